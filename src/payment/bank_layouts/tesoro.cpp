/*
 * Builds Banco del Tesoro's file through archivo_cobrados from a header begun in `cabecera`,
 * finished in `cierre`, and a record per worker. The document number is checked first, so a bad
 * one is refused before archivo_cobrados is called. The functions hold references to locals, which
 * outlive them because the call is made before returning.
 */
#include "payment/bank_layouts/tesoro.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// The company's tax id upper-cased without "-": ten characters, or digits
// only zero-filled to ten.
Resultado<QString> rif_10(const QString& rif)
{
    QString t = rif.trimmed().toUpper();
    t.remove(QLatin1Char('-'));
    // Ten characters pass as they are, letter included: "J-12345678-9" becomes "J123456789".
    // Digits alone are filled, "12345678" giving "0012345678", while "J-1234567" leaves eight
    // characters with a letter and is refused.
    if (t.size() == 10)
        return t;
    const QString campo = QStringLiteral("El RIF de la empresa");
    // Starts false for a blank tax id, which would otherwise count as all digits and be filled
    // with zeros.
    bool digitos = !t.isEmpty();
    for (const QChar ch : t)
        digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (digitos)
        return digitos_con_ceros(t, 10, campo);
    return Fallo::regla(QStringLiteral("%1 «%2» no cabe en 10 caracteres").arg(campo, rif.trimmed()));
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_tesoro(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const auto documento = numero_tecleado(d.documento, 4, QStringLiteral("El Nro. Doc."));
    if (!documento)
        return documento.error();
    DisenoCobrados x;
    x.cabecera = [&](const Decimal&) -> Resultado<QString> {
        const auto numero = numero_cuenta_empresa(s);
        if (!numero)
            return numero.error();
        const auto cuenta = digitos_con_ceros(*numero, 20, QStringLiteral("La cuenta de la empresa"));
        if (!cuenta)
            return cuenta.error();
        const auto rif = rif_10(d.empresa_rif);
        if (!rif)
            return rif.error();
        const QString envio = d.fecha_envio.toString(QStringLiteral("yyMMdd"));
        // The widths are 1, 4, 10, 20, 10, 5 and twice 6, that is 62; the 20 of `cierre` complete
        // the 82 of the header.
        return QStringLiteral("H") + *documento + QStringLiteral("0000000001") + *cuenta + *rif +
               QStringLiteral("     ") + envio + envio;
    };
    x.cierre = [](int registros, const Decimal& total) -> Resultado<QString> {
        const auto t = total_mostrado_en_centavos(total, 15);
        if (!t)
            return t.error();
        return QString::number(registros).rightJustified(5, QLatin1Char('0')) + *t;
    };
    x.digitos_cedula = campo_cedula(diseno_tesoro);
    x.registro = [digitos = x.digitos_cedula](const FilaNeto& f) -> Resultado<QString> {
        const auto cuenta = digitos_con_ceros(f.nro_cb, 20, QStringLiteral("La cuenta"));
        if (!cuenta)
            return cuenta.error();
        const auto cedula = digitos_con_ceros(f.cedula, digitos, QStringLiteral("La cédula"));
        if (!cedula)
            return cedula.error();
        const auto monto = monto_en_centavos(f.total, 15);
        if (!monto)
            return monto.error();
        return QStringLiteral("D") + *cuenta + f.venezolano + *cedula + QStringLiteral("     ") + *monto;
    };
    return archivo_cobrados(c, s, x);
}
