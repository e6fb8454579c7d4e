/*
 * Builds a header and one 215-character record per credited worker. The header's first part, the
 * tax id and the company account, is checked before the rows are read; archivo_cobrados adds the
 * count, total and date to it after the records.
 */
#include "payment/bank_layouts/exterior.h"

#include "payment/bank_layouts/construccion.h"

namespace {

Resultado<QString> registro_exterior(const FilaNeto& f)
{
    const auto nombre = campo_con_blancos(f.nombre_trabajador, 60, QStringLiteral("El nombre"));
    if (!nombre)
        return nombre.error();
    const auto monto = monto_en_centavos(f.total, 12);
    if (!monto)
        return monto.error();
    // This field is text, filled with blanks and not zeros, so the dots must be taken out by hand.
    // The letter goes in front, hence the 1 added to the cédula's width.
    QString cedula = cedula_limpia(f.cedula);
    cedula.remove(QLatin1Char('.'));
    // The letter and the cédula share a field of 60.
    const auto identidad =
        campo_con_blancos(f.venezolano + cedula, 1 + campo_cedula(diseno_exterior), QStringLiteral("La cédula"));
    if (!identidad)
        return identidad.error();
    const auto cuenta = digitos_con_ceros(f.nro_cb, 20, QStringLiteral("La cuenta"));
    if (!cuenta)
        return cuenta.error();
    return *nombre + *monto + *identidad + con_blancos(QStringLiteral("PAGO NOMINA"), 60) + QStringLiteral("115") +
           *cuenta;
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_exterior(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const auto rif = rif_sin_guiones(d.empresa_rif);
    if (!rif)
        return rif.error();
    const auto numero = numero_cuenta_empresa(s);
    if (!numero)
        return numero.error();
    const auto cuenta = digitos_con_ceros(*numero, 20, QStringLiteral("La cuenta de la empresa"));
    if (!cuenta)
        return cuenta.error();
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_exterior);
    x.variante.nombre_primero = true;
    x.variante.primero_recortado = true;
    x.cabecera = [&](const Decimal&) -> Resultado<QString> {
        return *rif + *cuenta;
    };
    // Twelve records give "0012". rightJustified does not cut, so from 10000 on the count takes a
    // fifth digit and the header grows by one.
    x.cierre = [&](int registros, const Decimal& total) -> Resultado<QString> {
        const auto t = total_en_centavos(total, 13);
        if (!t)
            return t.error();
        return QString::number(registros).rightJustified(4, QLatin1Char('0')) + *t +
               d.fecha_envio.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("02");
    };
    x.registro = &registro_exterior;
    return archivo_cobrados(c, s, x);
}
