#pragma once
// Composing a report's query: the statement's text as its report gives it,
// then one " and " condition per active filter with its value bound, then
// the fixed tail (group by) and the order clause the user chose. A filter
// at its first entry (0, an empty text, an invalid date) adds nothing.
// Dates are bound as QDate and compared by day, so a column that holds a
// date with a time of day (midnight, as some files store it) is found the
// same by a range and by an exact period on both kinds.
//
//     ConsultaReporte q("select ... from trab_nomina c join trabajador d on ... where b.aportes=0");
//     q.igual("c.id_proceso", f.id_proceso).rango("c.fecha_inicio", "c.fecha_fin", f.desde, f.hasta);
//     q.texto(" group by b.id_concepto").ordenar(ordenes, f.orden);
//     Consulta r(c, q.sql()); r.ejecutar(q.valores());
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>

// A piece of a where clause with its bound values, in order.
struct CondicionSql {
    QString texto;
    QVariantList valores;
};

// One entry of a report's order table: the key the window's order choice
// gives, and the order clause without "order by".
struct ClaveOrden {
    int clave;
    const char* orden;
};

class ConsultaReporte {
public:
    explicit ConsultaReporte(const QString& base) : sql_(base) {}

    // " and " + the condition, whose "?" take the values.
    ConsultaReporte& y(const QString& condicion, const QVariantList& valores = {});
    // A condition already composed, with its values.
    ConsultaReporte& y(const CondicionSql& condicion);
    // column = id, when the id is above 0.
    ConsultaReporte& igual(const QString& columna, qint64 id);
    // column = text, when the text is not empty.
    ConsultaReporte& igual(const QString& columna, const QString& texto);
    // column like %text%, when the text is not empty (the text as typed:
    // quotes and the like are values, never SQL).
    ConsultaReporte& contiene(const QString& columna, const QString& texto);
    // The period's days: `inicio` from the first day on and `fin` up to the
    // last day whole (either bound left out when its date is invalid).
    ConsultaReporte& rango(const QString& inicio, const QString& fin, const QDate& desde, const QDate& hasta);
    // The column on that day, whatever time it holds.
    ConsultaReporte& dia(const QString& columna, const QDate& fecha);
    // column in (...) or not in (...), when the list is not empty.
    ConsultaReporte& en(const QString& columna, const QStringList& valores, bool negado = false);
    // Fixed text appended as it stands (a group by clause).
    ConsultaReporte& texto(const QString& texto);
    // " order by " + the clause of the key, or of the table's first entry
    // when no entry has it.
    template <std::size_t N>
    ConsultaReporte& ordenar(const ClaveOrden (&tabla)[N], int clave)
    {
        return ordenar(tabla, N, clave);
    }
    ConsultaReporte& ordenar(const ClaveOrden* tabla, std::size_t n, int clave);

    const QString& sql() const { return sql_; }
    const QVariantList& valores() const { return valores_; }

private:
    QString sql_;
    QVariantList valores_;
};
