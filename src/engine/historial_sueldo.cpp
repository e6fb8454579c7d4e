/*
 * Works out a worker's salary at a date from the stored changes, either with one statement per
 * question or from histories loaded in advance. Each bulk reader is filled by its static leer,
 * which groups the rows by worker in date and entry order; its en_fecha then answers from memory
 * without a connection. Those in-memory searches rely on that order, so the "order by" clauses are
 * part of their logic. A base salary of 0 or below ends up as 0 on every path, but only
 * SueldosHistoricos goes on to look for another day's value.
 */
#include "engine/historial_sueldo.h"

#include <QStringList>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "engine/lectura.h"

namespace {
// ths_sdo_ant and ths_sdo_act are float(10,2); payroll amounts double(15,5).
constexpr int decimales_historial = 2;

// The value left by the changes of one day: that of its last change.
struct Dias {
    std::optional<Decimal> el_mismo;           // the date itself
    std::optional<Decimal> ultimo_anterior;    // the latest day before it
    std::optional<Decimal> primero_posterior;  // the earliest day after it
};

// `lista`: changes with a fecha and a valor, by date and, within a day, in
// the order they were entered.
template <class Lista>
Dias valores_alrededor(const Lista& lista, const QDate& fecha)
{
    // One pass is enough because the list is sorted: each change overwrites the one before it, so
    // what stays for a day is its last change. An unsorted list would give wrong values without
    // any error.
    Dias d;
    QDate posterior;
    for (const auto& c : lista) {
        if (c.fecha < fecha) {
            d.ultimo_anterior = c.valor;
        } else if (c.fecha == fecha) {
            d.el_mismo = c.valor;
        } else {
            // Only the first later day counts, with all its changes. Asked for 5 March with
            // changes on 3, 10, 10 and 15 March, the second change of the 10th stays and the loop
            // ends at the 15th. The isValid test lets the first later change in, when no later day
            // is known yet.
            if (posterior.isValid() && c.fecha != posterior)
                break;
            posterior = c.fecha;
            d.primero_posterior = c.valor;
        }
    }
    return d;
}

// A base salary of 0 or below, stored before salaries were checked where
// they are typed, is one nobody gave: 0, the unknown salary every reader
// refuses or asks for.
Decimal sueldo_dado(const Decimal& v)
{
    return v > 0 ? v : Decimal();
}

// The base salary: a value of 0 or below does not stop the search.
Decimal sueldo_base(const Dias& d)
{
    // The order of this list is the order of preference. With 0 on the date itself and 1200 on the
    // latest earlier day the answer is 1200; when none of the three is above 0 it is 0.
    for (const auto& v : {d.el_mismo, d.ultimo_anterior, d.primero_posterior}) {
        if (v && *v > 0)
            return *v;
    }
    return Decimal();
}

// An additional field: the first value found, 0 included.
Decimal valor_adicional(const Dias& d)
{
    // The tests ask whether there is a value, not whether it is above 0, so a field set to 0 on
    // the date hides an earlier 50.
    if (d.el_mismo)
        return *d.el_mismo;
    if (d.ultimo_anterior)
        return *d.ultimo_anterior;
    return d.primero_posterior.value_or(Decimal());
}

// The processed lines of additional concepts, joined to their concepts.
const char* const sql_adiciones =
    "from trab_nomina as a inner join trab_conceptos as b "
    "on a.id_concepto=b.id_concepto_nomina where b.adicional<>0";

// The ids of the additional fields that count as salary.
Resultado<QStringList> campos_sueldo(Conexion& cx)
{
    Consulta q(cx, QStringLiteral("select distinct id_adicional from trab_datos_adicionales where sueldo=?"));
    if (!q.ejecutar({cx.dialecto().valor_verdadero}))
        return q.fallo();
    // The ids are kept as text because they are matched against ths_var.
    QStringList ids;
    while (q.siguiente())
        ids << q.texto(0);
    return ids;
}
}  // namespace

Resultado<Decimal> sueldo_en_fecha(Conexion& cx, int id_trabajador, const QDate& fecha, CambioEnFecha cambio)
{
    // The four cases come down to two choices: the side of the date, which also picks the column
    // read (the salary set or the one replaced), and the end of that side to start from.
    // PrimeroDesde, for one, reads ths_sdo_ant with ">=" in ascending order.
    const bool hasta = cambio == CambioEnFecha::UltimoHasta || cambio == CambioEnFecha::PrimeroHasta;
    const bool ultimo = cambio == CambioEnFecha::UltimoHasta || cambio == CambioEnFecha::UltimoDesde;
    const QString orden = ultimo ? QStringLiteral(" desc") : QStringLiteral(" asc");
    // ths_id is sorted in the same direction as the date to settle several changes of one day.
    // With 1000 to 1200 and then 1200 to 1500 on the same day, UltimoHasta gives 1500 and
    // PrimeroDesde gives 1000.
    const auto sueldo = primer_decimal(cx,
                                       QStringLiteral("select ") +
                                           (hasta ? QStringLiteral("ths_sdo_act") : QStringLiteral("ths_sdo_ant")) +
                                           QStringLiteral(" from trab_hist_sdo where ths_fecha") +
                                           (hasta ? QStringLiteral("<=?") : QStringLiteral(">=?")) +
                                           QStringLiteral(" and ths_var='' and ths_trab=? order by ths_fecha") + orden +
                                           QStringLiteral(",ths_id") + orden,
                                       {fecha, id_trabajador}, decimales_historial);
    if (!sueldo)
        return sueldo;
    // Only the chosen row is considered: if it holds 0 or less the answer is 0, even when another
    // row has a salary.
    return sueldo_dado(*sueldo);
}

Resultado<HistorialesSueldo> HistorialesSueldo::leer(Conexion& cx, const QString& sql_ids,
                                                     const QVariantList& valores_ids)
{
    // The same filter and sort keys as in sueldo_en_fecha, so that en_fecha can pick the same row
    // by its position in the list.
    Consulta q(cx, QStringLiteral("select ths_trab,ths_fecha,ths_id,ths_sdo_ant,ths_sdo_act from trab_hist_sdo "
                                  "where ths_var='' and ths_trab in (") +
                       sql_ids + QStringLiteral(") order by ths_trab,ths_fecha,ths_id"));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    HistorialesSueldo h;
    while (q.siguiente()) {
        Cambio c;
        c.fecha = q.fecha_hora(1);
        c.id = q.entero(2);
        const auto anterior = leer_decimal(q, 3, decimales_historial);
        if (!anterior)
            return anterior.error();
        const auto actual = leer_decimal(q, 4, decimales_historial);
        if (!actual)
            return actual.error();
        c.anterior = *anterior;
        c.actual = *actual;
        h.cambios_[static_cast<int>(q.entero(0))].push_back(c);
    }
    return h;
}

Decimal HistorialesSueldo::en_fecha(int id_trabajador, const QDate& fecha, CambioEnFecha cambio) const
{
    const auto i = cambios_.find(id_trabajador);
    // A worker without changes reads 0, as the statement does when it finds no row.
    if (i == cambios_.end())
        return Decimal();
    const bool hasta = cambio == CambioEnFecha::UltimoHasta || cambio == CambioEnFecha::PrimeroHasta;
    const bool ultimo = cambio == CambioEnFecha::UltimoHasta || cambio == CambioEnFecha::UltimoDesde;
    // A stored date may carry a time: compared with the start of the day,
    // as the statement compares it with the bound date.
    const QDateTime limite(fecha, QTime(0, 0));
    const Cambio* elegido = nullptr;
    for (const Cambio& c : i->second) {
        // Skips the changes on the wrong side. One stored at 10:30 on the date itself is after the
        // limit, so the "hasta" cases leave it out and the "desde" cases take it.
        if (hasta ? c.fecha > limite : c.fecha < limite)
            continue;
        // The list is ascending, so the first match stays for the "primero" cases and each later
        // match replaces it for the "ultimo" ones.
        if (!elegido || ultimo)
            elegido = &c;
    }
    if (!elegido)
        return Decimal();
    return sueldo_dado(hasta ? elegido->actual : elegido->anterior);
}

std::vector<int> HistorialesSueldo::trabajadores() const
{
    std::vector<int> r;
    r.reserve(cambios_.size());
    for (const auto& [id, cambios] : cambios_)
        r.push_back(id);
    return r;
}

Resultado<SueldosHistoricos> SueldosHistoricos::leer(Conexion& cx, const QString& sql_ids,
                                                     const QVariantList& valores_ids, const QDate& desde,
                                                     const QDate& hasta)
{
    SueldosHistoricos r;
    const auto campos = campos_sueldo(cx);
    if (!campos)
        return campos.error();
    // The fields must be known before the history is read, since they decide which of its rows are
    // kept.
    r.campos_ = *campos;
    Consulta h(cx, QStringLiteral("select ths_trab,ths_var,ths_fecha,ths_sdo_act from trab_hist_sdo "
                                  "where ths_trab in (") +
                       sql_ids + QStringLiteral(") order by ths_trab,ths_fecha,ths_id"));
    if (!h.ejecutar(valores_ids))
        return h.fallo();
    while (h.siguiente()) {
        const QString variable = h.texto(1);
        // Keeps the base salary and the fields that count as salary. A row with a NULL ths_var
        // belongs to neither and is dropped.
        if (h.es_nulo(1) || (!variable.isEmpty() && !r.campos_.contains(variable)))
            continue;
        const auto valor = leer_decimal(h, 3, decimales_historial);
        if (!valor)
            return valor.error();
        r.historias_[static_cast<int>(h.entero(0))][variable].push_back({h.fecha(2), *valor});
    }
    // Year and month become one number so that a range can cross the year end: November 2023 is
    // 24287 and February 2024 is 24290, with December and January as 24288 and 24289 between them.
    Consulta a(cx, QStringLiteral("select a.id_trabajador,a.anio,a.periodo,a.monto ") + QLatin1String(sql_adiciones) +
                       QStringLiteral(" and a.id_trabajador in (") + sql_ids +
                       QStringLiteral(") and a.anio*12+a.periodo>=? and a.anio*12+a.periodo<=?"));
    // The subquery's placeholders come before the two month limits in the text, so its values must
    // be bound first.
    if (!a.ejecutar(valores_ids + QVariantList{desde.year() * 12 + desde.month(), hasta.year() * 12 + hasta.month()}))
        return a.fallo();
    while (a.siguiente()) {
        const auto monto = leer_decimal(a, 3, decimales_monto);
        if (!monto)
            return monto.error();
        // Several lines of one worker in the same month add up under one key.
        r.adiciones_[static_cast<int>(a.entero(0))][{static_cast<int>(a.entero(1)), static_cast<int>(a.entero(2))}] +=
            *monto;
    }
    return r;
}

Decimal SueldosHistoricos::en_fecha(int id_trabajador, const QDate& fecha, bool adicionales, bool historial) const
{
    // Shared empty containers let the lookups below return references even when the worker or the
    // field has no history, which then adds 0.
    static const std::map<QString, std::vector<Cambio>> sin_historias;
    static const std::vector<Cambio> sin_cambios;
    const auto t = historias_.find(id_trabajador);
    const auto& historias = t == historias_.end() ? sin_historias : t->second;
    auto historia = [&](const QString& variable) -> const std::vector<Cambio>& {
        const auto i = historias.find(variable);
        return i == historias.end() ? sin_cambios : i->second;
    };
    Decimal total;
    if (historial)
        total += sueldo_base(valores_alrededor(historia(QString()), fecha));
    if (adicionales) {
        if (const auto w = adiciones_.find(id_trabajador); w != adiciones_.end()) {
            // A month outside the range given to leer was not loaded and adds nothing here, with
            // no error.
            if (const auto m = w->second.find({fecha.year(), fecha.month()}); m != w->second.end())
                total += m->second;
        }
        // Each field is searched on its own, so its value may come from a different day than the
        // base salary. A base of 1200, postings of 150 and a field at 50 make 1400.
        for (const QString& campo : campos_)
            total += valor_adicional(valores_alrededor(historia(campo), fecha));
    }
    return total;
}
