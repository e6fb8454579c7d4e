/*
 * Builds a report's statement in two parallel buffers, the SQL text and the list of bound values.
 * Each filter with a value goes through y(), which extends both at once, so the nth "?" keeps
 * matching the nth value. Calls must follow SQL order: filters, then the fixed tail, then the
 * order clause.
 */
#include "common/consulta_reporte.h"

#include <QVariant>

ConsultaReporte& ConsultaReporte::y(const QString& condicion, const QVariantList& valores)
{
    // The base text must already hold a where clause, and a condition with "or" needs its own
    // parentheses.
    sql_ += QStringLiteral(" and ") + condicion;
    valores_ += valores;
    return *this;
}

ConsultaReporte& ConsultaReporte::y(const CondicionSql& condicion)
{
    return y(condicion.texto, condicion.valores);
}

ConsultaReporte& ConsultaReporte::igual(const QString& columna, qint64 id)
{
    return id > 0 ? y(columna + QStringLiteral("=?"), {id}) : *this;
}

ConsultaReporte& ConsultaReporte::igual(const QString& columna, const QString& texto)
{
    return texto.isEmpty() ? *this : y(columna + QStringLiteral("=?"), {texto});
}

ConsultaReporte& ConsultaReporte::contiene(const QString& columna, const QString& texto)
{
    return texto.isEmpty() ? *this
                           : y(columna + QStringLiteral(" like ?"), {QLatin1Char('%') + texto + QLatin1Char('%')});
}

ConsultaReporte& ConsultaReporte::rango(const QString& inicio, const QString& fin, const QDate& desde,
                                        const QDate& hasta)
{
    if (desde.isValid())
        y(inicio + QStringLiteral(">=?"), {desde});
    // The end is exclusive: a `hasta` of 31/01 binds 01/02, so 31/01 at 18:00 still matches.
    if (hasta.isValid())
        y(fin + QStringLiteral("<?"), {hasta.addDays(1)});
    return *this;
}

ConsultaReporte& ConsultaReporte::dia(const QString& columna, const QDate& fecha)
{
    return y(QStringLiteral("%1>=? and %1<?").arg(columna), {fecha, fecha.addDays(1)});
}

ConsultaReporte& ConsultaReporte::en(const QString& columna, const QStringList& valores, bool negado)
{
    if (valores.isEmpty())
        return *this;
    QStringList marcas;
    QVariantList v;
    for (const QString& x : valores) {
        marcas << QStringLiteral("?");
        v << x;
    }
    // One mark per value: two values give "col in (?,?)".
    const QString no = negado ? QStringLiteral("not ") : QString();
    return y(QStringLiteral("%1%2 in (%3)").arg(no, columna, marcas.join(QLatin1Char(','))), v);
}

ConsultaReporte& ConsultaReporte::texto(const QString& texto)
{
    sql_ += texto;
    return *this;
}

ConsultaReporte& ConsultaReporte::ordenar(const ClaveOrden* tabla, std::size_t n, int clave)
{
    // Keeps the fallback to the first entry from reading an empty table.
    if (n == 0)
        return *this;
    const ClaveOrden* elegida = tabla;
    for (std::size_t i = 0; i < n; ++i) {
        if (tabla[i].clave == clave) {
            elegida = tabla + i;
            break;
        }
    }
    sql_ += QStringLiteral(" order by ") + QLatin1String(elegida->orden);
    return *this;
}
