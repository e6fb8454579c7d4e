/*
 * Builds Banco de Venezuela's file through archivo_cobrados, with a header that takes the run's
 * total as its argument, so no `cierre` is set, and a fixed-width record per worker. A part that
 * does not fit its field returns its error in place of the text.
 */
#include "payment/bank_layouts/venezuela.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// A name trimmed, then cut or blank-filled to 40.
QString texto_40(const QString& texto)
{
    // Trimming comes before the cut so that leading blanks do not use up places of the 40.
    return con_blancos(texto.trimmed().left(40), 40);
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_venezuela(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const QString tecleado = d.documento.trimmed();
    // Only the first two characters count: "123" gives "12", "5" gives "05" and a blank gives
    // "01".
    const auto documento = tecleado.isEmpty()
                               ? Resultado<QString>(QStringLiteral("01"))
                               : digitos_con_ceros(tecleado.left(2), 2, QStringLiteral("El Nro. Doc."), tecleado);
    if (!documento)
        return documento.error();
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_venezuela);
    x.cabecera = [&](const Decimal& total) -> Resultado<QString> {
        const auto numero = numero_cuenta_empresa(s);
        if (!numero)
            return numero.error();
        const auto cuenta = digitos_con_ceros(*numero, 20, QStringLiteral("La cuenta de la empresa"));
        if (!cuenta)
            return cuenta.error();
        const auto t = total_en_centavos(total, 13);
        if (!t)
            return t.error();
        // The widths are 1, 40, 20, 2, 8, 13 and 6, which make the 90 of the header.
        return QStringLiteral("H") + texto_40(d.empresa_razon_social) + *cuenta + *documento +
               d.fecha_envio.toString(QStringLiteral("dd/MM/yy")) + *t + QStringLiteral("03291 ");
    };
    x.registro = [digitos = x.digitos_cedula](const FilaNeto& f) -> Resultado<QString> {
        const auto cuenta = digitos_con_ceros(f.nro_cb, 20, QStringLiteral("La cuenta"));
        if (!cuenta)
            return cuenta.error();
        const auto monto = monto_en_centavos(f.total, 11);
        if (!monto)
            return monto.error();
        const auto cedula = digitos_con_ceros(f.cedula, digitos, QStringLiteral("La cédula"));
        if (!cedula)
            return cedula.error();
        // Only the exact type "CC" counts as a current account; whatever else is stored, blank
        // included, takes the other pair. The flag picks both the leading "0" or "1" and the later
        // "0770" or "1770", so the two agree.
        const bool corriente = f.tipo_cb == QLatin1String("CC");
        return (corriente ? QStringLiteral("0") : QStringLiteral("1")) + *cuenta + *monto +
               (corriente ? QStringLiteral("0770") : QStringLiteral("1770")) + texto_40(f.nombre_trabajador) + *cedula +
               QStringLiteral("003291  ");
    };
    return archivo_cobrados(c, s, x);
}
