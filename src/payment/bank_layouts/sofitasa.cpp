/*
 * Builds Sofitasa's bank file by filling a DisenoCobrados with one function per part of the text
 * and giving it to archivo_cobrados. The header comes in two halves, `cabecera` for what is known
 * beforehand and `cierre` for the count and total, so their widths must add up: 35 and 20 make the
 * 55 characters.
 */
#include "payment/bank_layouts/sofitasa.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// The identity without every upper-case "V", "-" and ".", zero-filled to
// its field (15): only digits may be left.
Resultado<QString> cedula_15(const QString& cedula)
{
    QString t = cedula_limpia(cedula);
    t.remove(QLatin1Char('.'));
    // The range is compared by hand so that only the ASCII digits pass; a letter left over, such
    // as the "E" of "E-81234567", is refused here. The message quotes the stored text, not the
    // stripped one.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Fallo::regla(
                QStringLiteral("La cédula «%1» tiene caracteres que no son dígitos").arg(cedula.trimmed()));
    return digitos_con_ceros(t, campo_cedula(diseno_sofitasa), QStringLiteral("La cédula"));
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_sofitasa(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const auto documento = digitos_con_ceros(d.documento, 10, QStringLiteral("El Nro. Doc."));
    if (!documento)
        return documento.error();
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_sofitasa);
    x.cabecera = [&](const Decimal&) -> Resultado<QString> {
        const auto rif = rif_letra_y_numero(d.empresa_rif, 15);
        if (!rif)
            return rif.error();
        return QStringLiteral("0") + *rif + d.fecha_envio.toString(QStringLiteral("ddMMyyyy")) + *documento;
    };
    // With 12 workers and a total of 1500,00 this half reads "00012" followed by
    // "000000000150000", the amount in cents without a decimal mark.
    x.cierre = [](int registros, const Decimal& total) -> Resultado<QString> {
        const auto cuenta = numero_con_ceros(registros, 5);
        if (!cuenta)
            return cuenta.error();
        const auto t = total_en_centavos(total, 15);
        if (!t)
            return t.error();
        return *cuenta + *t;
    };
    x.registro = [](const FilaNeto& f) -> Resultado<QString> {
        const auto cedula = cedula_15(f.cedula);
        if (!cedula)
            return cedula.error();
        const auto monto = monto_en_centavos(f.total, 15);
        if (!monto)
            return monto.error();
        return QStringLiteral("1") + f.venezolano + *cedula + f.nro_cb.trimmed() + *monto +
               f.nombre_trabajador.left(32);
    };
    return archivo_cobrados(c, s, x);
}
