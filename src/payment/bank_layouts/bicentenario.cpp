/*
 * Builds Bicentenario's three fixed-width layouts, each by giving archivo_cobrados a function for
 * the worker's record. Two of them also give one function that begins the header and another that
 * ends it with the number of records. With no separators, a field's position depends on the widths
 * before it, so numbers are zero-filled and one that does not fit is an error. Two layouts check
 * the number typed in the document box before any row is read.
 */
#include "payment/bank_layouts/bicentenario.h"

#include "payment/bank_layouts/construccion.h"

namespace {

const QString la_cedula = QStringLiteral("La cédula");
const QString la_cuenta = QStringLiteral("La cuenta");

// The company account zero-filled to 20 and the sending date.
Resultado<QString> cuenta_y_envio(const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    // Shared by two headers, which both carry these 28 characters (20 + 8); a paying account
    // without a number fails here.
    const auto numero = numero_cuenta_empresa(s);
    if (!numero)
        return numero.error();
    const auto cuenta = digitos_con_ceros(*numero, 20, QStringLiteral("La cuenta de la empresa"));
    if (!cuenta)
        return cuenta.error();
    return *cuenta + d.fecha_envio.toString(QStringLiteral("yyyyMMdd"));
}

QString cuenta_registros(int n, int digitos)
{
    // 37 gives "0037" in the older header and "000037" in the newer one.
    return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_bicentenario(Conexion& c, const DatosArchivoBanco& d,
                                                 const SeleccionArchivoBanco& s)
{
    // A box left blank gives the default code; any other text goes in front of every record as
    // typed.
    const QString codigo = d.documento.trimmed().isEmpty() ? QStringLiteral("0198") : d.documento;
    DisenoCobrados x;
    // The total goes here, before the count that cierre adds, so this header reads account, date,
    // total, count. The newer layout puts the total after the count instead.
    x.cabecera = [&](const Decimal& total) -> Resultado<QString> {
        const auto inicio = cuenta_y_envio(d, s);
        if (!inicio)
            return inicio.error();
        const auto t = total_en_centavos(total, 17);
        if (!t)
            return t.error();
        return *inicio + *t;
    };
    x.cierre = [](int registros, const Decimal&) -> Resultado<QString> {
        return cuenta_registros(registros, 4);
    };
    x.digitos_cedula = campo_cedula(diseno_bicentenario);
    // The references to the code and the window's data stay valid because archivo_cobrados runs
    // before this method returns.
    x.registro = [&, digitos = x.digitos_cedula](const FilaNeto& f) -> Resultado<QString> {
        const auto monto = monto_en_centavos(f.total, 12);
        if (!monto)
            return monto.error();
        const auto cuenta = digitos_con_ceros(f.nro_cb, 20, la_cuenta);
        if (!cuenta)
            return cuenta.error();
        const auto cedula = digitos_con_ceros(f.cedula, digitos, la_cedula);
        if (!cedula)
            return cedula.error();
        // The amount takes 12 digits, so 1550.40 is written "000000155040".
        return codigo + *monto + *cuenta + *cedula + QStringLiteral("00000000");
    };
    return archivo_cobrados(c, s, x);
}

Resultado<ArchivoBanco> ver_proceso_bicentenario_nvo(Conexion& c, const DatosArchivoBanco& d,
                                                     const SeleccionArchivoBanco& s)
{
    // Checked before the rows are read, so a bad affiliation number is refused with no lines to
    // show.
    const auto afiliacion = numero_tecleado(d.documento, 6, QStringLiteral("El Nro. Afiliación"));
    if (!afiliacion)
        return afiliacion.error();
    DisenoCobrados x;
    x.cabecera = [&](const Decimal&) -> Resultado<QString> {
        const auto inicio = cuenta_y_envio(d, s);
        if (!inicio)
            return inicio.error();
        return QStringLiteral("10") + *afiliacion + *inicio;
    };
    // Count first and then the total, in 15 digits like the workers' amounts.
    x.cierre = [](int registros, const Decimal& total) -> Resultado<QString> {
        const auto t = total_en_centavos(total, 15);
        if (!t)
            return t.error();
        return cuenta_registros(registros, 6) + *t;
    };
    x.digitos_cedula = campo_cedula(diseno_bicentenario_nvo);
    x.registro = [digitos = x.digitos_cedula](const FilaNeto& f) -> Resultado<QString> {
        const auto cedula = digitos_con_ceros(f.cedula, digitos, la_cedula);
        if (!cedula)
            return cedula.error();
        const auto cuenta = digitos_con_ceros(f.nro_cb, 20, la_cuenta);
        if (!cuenta)
            return cuenta.error();
        const auto monto = monto_en_centavos(f.total, 15);
        if (!monto)
            return monto.error();
        // Either case of "V" counts; every other value is written as "E", so the letter is one
        // character whatever the row holds.
        const QChar letra = f.venezolano.toUpper() == QLatin1String("V") ? QLatin1Char('V') : QLatin1Char('E');
        // "20" opens a worker's record as "10" opens the header.
        return QStringLiteral("20") + letra + *cedula + *cuenta + *monto;
    };
    return archivo_cobrados(c, s, x);
}

Resultado<ArchivoBanco> ver_proceso_bicentenario_ct(Conexion& c, const DatosArchivoBanco& d,
                                                    const SeleccionArchivoBanco& s)
{
    const auto documento = numero_tecleado(d.documento, 2, QStringLiteral("El Nro. Doc."));
    if (!documento)
        return documento.error();
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_bicentenario_ct);
    // The record carries the identity and the amount but no account, as this layout credits a
    // card. The typed number was checked above, so it can be used here without another test.
    x.registro = [&, digitos = x.digitos_cedula](const FilaNeto& f) -> Resultado<QString> {
        const auto cedula = digitos_con_ceros(f.cedula, digitos, la_cedula);
        if (!cedula)
            return cedula.error();
        const auto monto = monto_en_centavos(f.total, 15);
        if (!monto)
            return monto.error();
        return QStringLiteral("900") + *documento + f.venezolano + *cedula + *monto;
    };
    // Neither cabecera nor cierre is set, as this layout gives only the workers' records.
    return archivo_cobrados(c, s, x);
}
