/*
 * Sends the currency data of documents to the server's procedures and reads it back, with each
 * read and write gated by one process-wide switch. A write first reads the currencies in force,
 * may then replace their rates with those held for a document, and registers them one currency at
 * a time. A read asks for the values stored for the document and, finding none, works them out
 * from the rates in force. Both go through llamada, which loads session variables of the
 * connection, so a statement it returns has to run on that same connection before the next one is
 * built.
 */
#include "treasury/multimonedas.h"

#include <QStringList>
#include <atomic>

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

std::atomic<bool> activas{false};

// A date as the procedures take it: text in the company's SQL date format.
QString fecha_sql(const Conexion& c, const QDate& fecha)
{
    return formatear_fecha(fecha, c.dialecto().formato_fecha_sql);
}

// Each currency row's rate replaced by the document's value of the same
// currency (the first currency row of that id; a later value of the same
// currency wins).
void aplicar_valores_documento(std::vector<MonedaVigente>& vigentes, const std::vector<MonedaDocumento>& valores)
{
    // A currency in `valores` that is not in force finds no row and is dropped; a row in force
    // without a document value keeps its rate.
    for (const MonedaDocumento& d : valores) {
        for (MonedaVigente& m : vigentes) {
            if (m.mm_con == d.mon_id) {
                m.valor = d.mm_valor;
                break;
            }
        }
    }
}

// The statement that calls a procedure with these arguments. The values go
// into session variables through a statement of their own, bound, and the
// call names the variables: a procedure's rows come back only to a call
// sent as plain text. Fails when the values cannot be set.
Resultado<QString> llamada(Conexion& c, const QString& procedimiento, QVariantList valores)
{
    // An empty text goes as one, never as Null.
    for (QVariant& v : valores) {
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QStringLiteral("");
    }
    // Numbered from 1 by position: two values give "set @tazvel_mm_1=?,@tazvel_mm_2=?" and then
    // "call p(@tazvel_mm_1,@tazvel_mm_2)", so the order of `valores` is the order of the
    // procedure's parameters.
    QStringList variables;
    for (int i = 1; i <= valores.size(); ++i)
        variables << QStringLiteral("@tazvel_mm_%1").arg(i);
    QStringList asignaciones;
    for (const QString& v : variables)
        asignaciones << v + QStringLiteral("=?");
    Consulta q(c, QStringLiteral("set ") + asignaciones.join(QLatin1Char(',')));
    if (!q.ejecutar(valores))
        return q.fallo();
    return QStringLiteral("call %1(%2)").arg(procedimiento, variables.join(QLatin1Char(',')));
}

// Makes one call per currency, with the rates as they stand after any replacement. The first
// failure stops the loop, and the currencies registered before it are left for the caller's
// transaction to undo.
Resultado<void> registrar(Conexion& c, const std::vector<MonedaVigente>& vigentes, const QString& modulo,
                          const QString& tipo, const QString& documento, const QString& codigo, int id_1, int id_2)
{
    const QString hoy = fecha_sql(c, QDate::currentDate());
    for (const MonedaVigente& m : vigentes) {
        // id_1 goes before codigo here, while consultarMMValor takes codigo first; the variables
        // are positional, so the two lists cannot be swapped or shared.
        const auto sql = llamada(c, QStringLiteral("registrar_multimonedas"),
                                 {modulo, tipo, documento, id_1, codigo, id_2, hoy, m.mm_con, m.mm_fac, m.valor});
        if (!sql)
            return sql.error();
        if (auto r = ejecutar_sql(c, *sql); !r)
            return r;
    }
    return {};
}

// Builds the document's values when the server holds none: the rate in force becomes mm_valor and
// the converted amount becomes valor. With a rate of 40 that divides, an amount of 100 gives 2.5.
std::vector<MonedaDocumento> a_valores(const std::vector<MonedaVigente>& vigentes, const Decimal& monto)
{
    std::vector<MonedaDocumento> r;
    for (const MonedaVigente& m : vigentes) {
        MonedaDocumento d;
        d.mon_id = m.mm_con;
        d.mon_des = m.mon_des;
        d.mon_sim = m.sim_mm;
        d.mm_valor = m.valor;
        d.valor = convertir_moneda(m.valor, m.mm_fac, monto);
        r.push_back(d);
    }
    return r;
}

}  // namespace

bool multimonedas_activas()
{
    return activas.load();
}

void activar_multimonedas(bool a)
{
    activas.store(a);
}

Resultado<std::vector<MonedaVigente>> consultar_monedas(Conexion& c, const QDate& fecha, int opcion)
{
    std::vector<MonedaVigente> r;
    if (!multimonedas_activas())
        return r;
    const QString prefijo = QStringLiteral("No se pudieron leer las monedas vigentes: ");
    const auto sql = llamada(c, QStringLiteral("monedas.consultarMMActual"), {opcion, fecha_sql(c, fecha)});
    if (!sql)
        return sql.error().con_prefijo(prefijo);
    Consulta q(c, *sql);
    if (!q.ejecutar())
        return q.fallo().con_prefijo(prefijo);
    while (q.siguiente()) {
        MonedaVigente m;
        bool ok = false;
        m.mm_pri = q.texto(QStringLiteral("mm_pri"));
        m.mm_con = q.valor(QStringLiteral("mm_con")).toInt(&ok);
        m.mon_des = q.texto(QStringLiteral("mon_des"));
        m.mm_fac = q.texto(QStringLiteral("mm_fac"));
        m.sim_mm = q.texto(QStringLiteral("sim_mm"));
        // toInt gives 0 for an id it cannot convert, so without this test a bad row would pass as
        // currency 0. One bad row rejects the whole list.
        if (!ok)
            return Fallo::base_datos(prefijo + QStringLiteral("moneda no válida ") + q.texto(QStringLiteral("mm_con")));
        const auto valor = q.decimal(QStringLiteral("valor"));
        if (!valor)
            return q.fallo().con_prefijo(prefijo);
        m.valor = *valor;
        r.push_back(m);
    }
    return r;
}

Resultado<void> registrar_monedas_documento(Conexion& c, const QString& modulo, const QString& tipo,
                                            const QString& documento, const QString& codigo, int id_1, int id_2,
                                            const QDate& fecha)
{
    if (!multimonedas_activas())
        return {};
    const auto vigentes = consultar_monedas(c, fecha);
    if (!vigentes)
        return vigentes.error();
    return registrar(c, *vigentes, modulo, tipo, documento, codigo, id_1, id_2);
}

Resultado<void> registrar_monedas_asiento(Conexion& c, const QString& modulo, int id, const QDate& fecha,
                                          const ClaveMultimoneda& origen)
{
    if (!multimonedas_activas())
        return {};
    // When nothing is held for the source document, this falls back to the rates in force at
    // `fecha`, and replacing those rates by themselves changes nothing.
    const auto valores = consultar_valor_moneda(c, origen, fecha);
    if (!valores)
        return valores.error();
    auto vigentes = consultar_monedas(c, fecha, origen.opcion);
    if (!vigentes)
        return vigentes.error();
    aplicar_valores_documento(*vigentes, *valores);
    // The entry's id travels as id_2; the null texts reach the procedure as empty ones through
    // llamada.
    return registrar(c, *vigentes, modulo, QString(), QString(), QString(), 0, id);
}

Resultado<void> registrar_monedas_tasa(Conexion& c, const ClaveMultimoneda& clave, const QDate& fecha,
                                       const std::vector<MonedaDocumento>& valores)
{
    if (!multimonedas_activas())
        return {};
    auto vigentes = consultar_monedas(c, fecha, clave.opcion);
    if (!vigentes)
        return vigentes.error();
    aplicar_valores_documento(*vigentes, valores);
    return registrar(c, *vigentes, clave.modulo, clave.tipo, clave.documento, clave.codigo, clave.id_1, clave.id_2);
}

Resultado<std::vector<MonedaDocumento>> consultar_valor_moneda(Conexion& c, const ClaveMultimoneda& clave,
                                                               const QDate& fecha)
{
    std::vector<MonedaDocumento> r;
    if (!multimonedas_activas())
        return r;
    {
        // The block destroys this query before the fallback below sends other calls on the same
        // connection. id_1 goes as text here and as a number in registrar.
        const auto sql = llamada(c, QStringLiteral("consultarMMValor"),
                                 {clave.modulo, clave.tipo, clave.documento, clave.codigo, QString::number(clave.id_1),
                                  clave.id_2, clave.monto, clave.opcion});
        if (!sql)
            return sql.error();
        Consulta q(c, *sql);
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            MonedaDocumento d;
            bool ok = false;
            d.mon_id = q.valor(QStringLiteral("mon_id")).toInt(&ok);
            d.mon_des = q.texto(QStringLiteral("mon_des"));
            d.mon_sim = q.texto(QStringLiteral("mon_sim"));
            d.mm_fac = q.texto(QStringLiteral("mm_fac"));
            if (!ok)
                return Fallo::base_datos(QStringLiteral("Moneda no válida en los valores del documento: ") +
                                         q.texto(QStringLiteral("mon_id")));
            const auto mm_valor = q.decimal(QStringLiteral("mm_valor"));
            const auto valor = q.decimal(QStringLiteral("valor"));
            if (!mm_valor || !valor)
                return q.fallo();
            d.mm_valor = *mm_valor;
            d.valor = *valor;
            r.push_back(d);
        }
    }
    // Tries the document's date and then today, stopping at the first that yields a list. A failed
    // read ends it at once, without trying the next day.
    for (const QDate& dia : {fecha, QDate::currentDate()}) {
        if (!r.empty())
            break;
        const auto vigentes = consultar_monedas(c, dia, clave.opcion);
        if (!vigentes)
            return vigentes.error();
        r = a_valores(*vigentes, clave.monto);
    }
    return r;
}

Decimal convertir_moneda(const Decimal& factor, const QString& operacion, const Decimal& monto)
{
    if (!factor.valido() || factor <= Decimal(0))
        return monto;
    // The match is exact, case included: with a rate of 2, "Multiplica" turns 10 into 20 and
    // anything else, an empty text too, turns it into 5.
    if (operacion == QLatin1String("Multiplica"))
        return monto * factor;
    return dividir(monto, factor, Decimal::escala);
}
