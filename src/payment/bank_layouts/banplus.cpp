/*
 * Builds Banplus' semicolon-separated file through archivo_cobrados, which takes three functions:
 * one begins the header, one ends it when the count and total are known, and one writes each
 * worker's line. The random generator is checked before anything else because the end of the
 * header draws from it.
 */
#include "payment/bank_layouts/banplus.h"

#include "payment/bank_layouts/construccion.h"

namespace {

const QChar separador_banplus = QLatin1Char(';');

// The amount in cents without fill, at least two digits: 05, 1200, 155040.
Resultado<QString> centavos_planos(const Decimal& monto)
{
    // Asks for room for every whole digit plus two decimals, then strips the zeros down to two
    // digits: 7.50 ends as "750" and 0 as "00".
    const auto t = monto_en_centavos(monto, Decimal::digitos_enteros + 2);
    if (!t)
        return t;
    QString c = *t;
    while (c.size() > 2 && c.startsWith(QLatin1Char('0')))
        c.remove(0, 1);
    return c;
}

// The fields joined by the separator; one holding it fails, named.
Resultado<QString> campos(std::initializer_list<std::pair<QString, QString>> valores)
{
    QStringList r;
    for (const auto& [campo, valor] : valores) {
        // A ";" inside a value would add a field and shift the rest. The callers leave the name
        // empty for values they form themselves, which cannot hold one.
        const auto v = sin_separador(valor, separador_banplus, campo);
        if (!v)
            return v;
        r << *v;
    }
    return r.join(separador_banplus);
}

// The name in upper case without "Ñ", in 40.
QString nombre_40(const QString& nombre)
{
    // Upper case comes first so that "ñ" is replaced too: "Peña" gives "PENA". The replacement is
    // one for one, so the cut at 40 is not affected.
    return nombre.toUpper().replace(QChar(0x00D1), QLatin1Char('N')).left(40);
}

Resultado<QString> linea_trabajador(const FilaNeto& f)
{
    const auto monto = centavos_planos(f.total);
    if (!monto)
        return monto.error();
    QString cuenta = f.nro_cb.trimmed();
    cuenta.remove(QLatin1Char('-'));
    // The order here is the order in the file; the empty sixth value leaves ";;" between the
    // amount and the e-mail.
    return campos({
        {QString(), f.venezolano == QLatin1String("V") ? QStringLiteral("01") : QStringLiteral("08")},
        {QStringLiteral("La cédula"), cedula_limpia(f.cedula)},
        {QStringLiteral("El nombre"), nombre_40(f.nombre_trabajador)},
        {QStringLiteral("La cuenta"), cuenta},
        {QString(), *monto},
        {QString(), QString()},
        {QStringLiteral("El correo"), f.email.trimmed()},
        {QString(), QStringLiteral("SI")},
    });
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_banplus(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    if (auto r = con_sorteo(d); !r)
        return r.error();
    DisenoCobrados x;
    x.cabecera = [&](const Decimal&) -> Resultado<QString> {
        const auto numero = numero_cuenta_empresa(s);
        if (!numero)
            return numero.error();
        return campos({{QStringLiteral("El RIF de la empresa"), d.empresa_rif.trimmed()},
                       {QStringLiteral("La cuenta de la empresa"), *numero}});
    };
    x.cierre = [&](int registros, const Decimal& total) -> Resultado<QString> {
        const auto mostrado = total_mostrado(total);
        if (!mostrado)
            return mostrado.error();
        const auto t = centavos_planos(*mostrado);
        if (!t)
            return t.error().con_prefijo(QStringLiteral("Total de la nómina: "));
        // Begins with the separator because it continues the header's two fields: 3 workers and
        // 1550.40 sent on 15 December 2026 give ";3;155040;20261215;" and the drawn number. Each
        // build draws again, so repeating one can change the header.
        return separador_banplus + QString::number(registros) + separador_banplus + *t + separador_banplus +
               d.fecha_envio.toString(QStringLiteral("yyyyMMdd")) + separador_banplus +
               QString::number(d.sorteo(100000, 999999));
    };
    x.registro = linea_trabajador;
    return archivo_cobrados(c, s, x);
}
