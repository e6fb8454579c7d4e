/*
 * Loads payroll lines and calendar periods once for a span of months, then works out in memory
 * which days of a worker's month they leave uncovered. `leer` fills two maps, lines by worker and
 * periods by process, and `sin_convertir` joins them through the process id without going back to
 * the database. The gaps it returns are closed date ranges, which `texto_sin_convertir` turns into
 * text. Ask only about months inside the range given to `leer`, since rows that touch only other
 * months are not loaded.
 */
#include "engine/nomina_convertida.h"

#include <QStringList>
#include <algorithm>
#include <set>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"

QString texto_sin_convertir(const std::vector<TramoSinConvertir>& tramos)
{
    QStringList r;
    for (const TramoSinConvertir& t : tramos)
        r << fecha_visible(t.desde) + QStringLiteral(" - ") + fecha_visible(t.hasta) + QStringLiteral(" sin convertir");
    return r.join(QStringLiteral(", "));
}

Resultado<NominaConvertida> NominaConvertida::leer(Conexion& cx, const QString& sql_ids,
                                                   const QVariantList& valores_ids, const QDate& desde,
                                                   const QDate& hasta)
{
    NominaConvertida r;
    const QDate primero = primer_dia_mes(desde);
    const QDate despues = primer_dia_mes(hasta).addMonths(1);
    // Invalid or reversed months give an empty object, not a failure, and every later question to
    // it then answers with no gaps.
    if (!primero.isValid() || !despues.isValid() || despues <= primero)
        return r;
    // A stored date may carry a time: the range's end is exclusive.
    Consulta q(cx, QStringLiteral("select distinct a.id_trabajador,a.id_proceso,a.fecha_inicio,a.fecha_fin "
                                  "from (trab_nomina a inner join trab_conceptos b "
                                  "on b.id_concepto_nomina=a.id_concepto) "
                                  "inner join trab_tipo_nomina d on d.id_tipo_nomina=a.id_proceso "
                                  "where b.sueldo_integral<>0 and b.tipo_movimiento='Total' and d.especial=0 "
                                  "and a.fecha_inicio<? and (a.fecha_fin>=? or a.fecha_fin is null) "
                                  "and a.id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    // The two dates go first because their markers come before the subquery's in the text.
    if (!q.ejecutar(QVariantList{despues, primero} + valores_ids))
        return q.fallo();
    std::set<int> procesos;
    while (q.siguiente()) {
        Linea l;
        l.id_proceso = static_cast<int>(q.entero(1));
        l.inicio = q.fecha(2);
        // A line with no end counts as its start day alone. The query lets such lines in however
        // old they are, and `sin_convertir` drops them when they miss the month.
        l.fin = q.es_nulo(3) ? l.inicio : q.fecha(3);
        if (!l.inicio.isValid() || !l.fin.isValid())
            continue;
        r.lineas_[static_cast<int>(q.entero(0))].push_back(l);
        procesos.insert(l.id_proceso);
    }
    if (procesos.empty())
        return r;
    Consulta p(cx, QStringLiteral("select id_proceso,fecha_desde,fecha_hasta,procesado from trab_proceso_calendario "
                                  "where fecha_desde<? and (fecha_hasta>=? or fecha_hasta is null)"));
    if (!p.ejecutar({despues, primero}))
        return p.fallo();
    while (p.siguiente()) {
        const int id = static_cast<int>(p.entero(0));
        // The calendar statement does not filter by process, so periods no loaded line refers to
        // are dropped here.
        if (!procesos.contains(id))
            continue;
        Periodo d;
        d.desde = p.fecha(1);
        d.hasta = p.es_nulo(2) ? d.desde : p.fecha(2);
        d.procesado = p.entero(3) != 0;
        if (d.desde.isValid() && d.hasta.isValid())
            r.periodos_[id].push_back(d);
    }
    return r;
}

std::vector<TramoSinConvertir> NominaConvertida::sin_convertir(int id_trabajador, const QDate& mes,
                                                               const QDate& ingreso, const QDate& egreso) const
{
    std::vector<TramoSinConvertir> r;
    const auto [desde, hasta] = tramo_servido_mes(mes, ingreso, egreso);
    const auto t = lineas_.find(id_trabajador);
    if (!desde.isValid() || desde > hasta || t == lineas_.end())
        return r;
    // The days converted: his lines, and the periods of their processes
    // marked processed or holding the start of one of his lines.
    std::vector<std::pair<QDate, QDate>> cubiertos;
    std::set<int> procesos;
    for (const Linea& l : t->second) {
        if (l.inicio > hasta || l.fin < desde)
            continue;
        cubiertos.emplace_back(l.inicio, l.fin);
        procesos.insert(l.id_proceso);
    }
    if (cubiertos.empty())
        return r;
    for (const int id : procesos) {
        const auto p = periodos_.find(id);
        if (p == periodos_.end())
            continue;
        for (const Periodo& d : p->second) {
            // This looks at all his loaded lines of the process, even those outside the month: one
            // from 16/02 to 28/02 still makes a period 16/02 - 15/03 cover the first half of
            // March.
            const bool suyo = std::any_of(t->second.begin(), t->second.end(), [&](const Linea& l) {
                return l.id_proceso == id && l.inicio >= d.desde && l.inicio <= d.hasta;
            });
            if (d.procesado || suyo)
                cubiertos.emplace_back(d.desde, d.hasta);
        }
    }
    // The sweep below needs ascending starts; overlapping or repeated ranges do no harm.
    std::sort(cubiertos.begin(), cubiertos.end());
    QDate siguiente = desde;  // the first day not known to be converted
    for (const auto& [inicio, fin] : cubiertos) {
        if (siguiente > hasta)
            break;
        if (fin < siguiente)
            continue;
        // With 1-10 and 16-20 covered in a 31-day month, `siguiente` is 11 when the second range
        // comes, so 11-15 is a gap; it then moves to 21 and the tail 21-31 is added after the
        // loop. A period may start past the month, hence the cut at `hasta`.
        if (inicio > siguiente)
            r.push_back({siguiente, std::min(inicio.addDays(-1), hasta)});
        siguiente = std::max(siguiente, fin.addDays(1));
    }
    if (siguiente <= hasta)
        r.push_back({siguiente, hasta});
    return r;
}
