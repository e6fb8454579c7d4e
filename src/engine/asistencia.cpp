/*
 * Answers how many days or hours of leave, rest, overtime and marked work days a worker has in a
 * period. cargar reads the selection's rows into three maps by worker, plus an hours threshold,
 * and the counting methods then work from memory without touching the database. The central
 * distinction is whether a leave has a process date: with one it belongs to the period holding
 * that date, without one its own days decide. The periods asked should lie within the span given
 * to cargar, since dated rows outside it are not read.
 */
#include "engine/asistencia.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "engine/calendario.h"
#include "engine/lectura.h"

namespace {

// An invalid date is never inside a period; callers rely on this to drop leaves without a process
// date.
bool en(const QDate& d, const QDate& desde, const QDate& hasta)
{
    return d.isValid() && d >= desde && d <= hasta;
}

int dias_de(const QDate& desde, const QDate& hasta)
{
    // Both ends count, so 1 to 3 March is 3 days and a single day is 1. The absolute value makes
    // swapped dates give the same length.
    return static_cast<int>(std::abs(desde.daysTo(hasta))) + 1;
}

QVariantList con_fechas(QVariantList valores, const QDate& desde, const QDate& hasta)
{
    // The dates go after the subquery's values because their markers come after the subquery in
    // each statement; binding is by position.
    valores << desde << hasta;
    return valores;
}

}  // namespace

template <typename T>
const std::vector<T>& AsistenciaTrabajadores::de(const std::map<int, std::vector<T>>& m, int id)
{
    // A worker without rows gets this shared empty vector, so the loops need no test of their own,
    // and looking him up adds no entry to the map.
    static const std::vector<T> ninguno;
    const auto i = m.find(id);
    return i == m.end() ? ninguno : i->second;
}

Resultado<void> AsistenciaTrabajadores::cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                               const QDate& desde, const QDate& hasta)
{
    // Emptied first, so a second load replaces the records instead of adding to them. After a
    // failure the maps may hold only part of the data.
    permisos_.clear();
    horas_extra_.clear();
    dias_.clear();
    const QVariantList valores = con_fechas(valores_ids, desde, hasta);
    {
        // Leaves without a process date are read whatever their days, because the rest rules look
        // at rests that began or ended before the period. The order by start date is needed by
        // dias_reposo_pendientes, which compares each day with the one before it.
        LecturaMasiva q(cx, QStringLiteral("select tp_trab,tp_desde,tp_hasta,tp_hora,tp_proceso,tp_tipo "
                                           "from trab_permisos where tp_trab in (") +
                                sql_ids +
                                QStringLiteral(") and (tp_proceso is null or (tp_proceso>=? and tp_proceso<=?)) "
                                               "order by tp_trab,tp_desde"));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente()) {
            // A null process date is kept as an invalid QDate, the sign of an unassigned leave.
            // Null hours become 0, which makes it a leave counted in days.
            poner(static_cast<int>(q.entero(0)),
                  Permiso{q.fecha(1), q.fecha(2), q.decimal(3, 2).value_or(Decimal()),
                          q.es_nulo(4) ? QDate() : q.fecha(4), static_cast<int>(q.entero(5))});
        }
    }
    {
        LecturaMasiva q(cx, QStringLiteral("select id_trabajador,fecha_nomina,turno,total_hora from trab_the "
                                           "where id_trabajador in (") +
                                sql_ids + QStringLiteral(") and fecha_nomina>=? and fecha_nomina<=?"));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            poner(static_cast<int>(q.entero(0)),
                  HoraExtra{q.fecha(1), static_cast<int>(q.entero(2)), q.decimal(3).value_or(Decimal())});
    }
    {
        // The day is stored with a time of day: the span ends before the
        // day after its end.
        // Only the Sundays' and holidays' hours are counted: the other days'
        // are left unread.
        LecturaMasiva q(cx, QStringLiteral("select id_trabajador,fecha,case when domingo<>0 or feriado<>0 then th end,"
                                           "ttv,domingo,feriado,descanso,reposo,inasistente,"
                                           "case when domingo<>0 or feriado<>0 then ed end,"
                                           "case when domingo<>0 or feriado<>0 then en end "
                                           "from trab_dias_trabajados where id_trabajador in (") +
                                sql_ids + QStringLiteral(") and fecha>=? and fecha<?"));
        if (!q.ejecutar(con_fechas(valores_ids, desde, hasta.addDays(1))))
            return q.fallo();
        while (q.siguiente()) {
            DiaTrabajado d;
            d.fecha = q.fecha(1);
            // Null is kept apart from 0: horas_domingo_feriado refuses a day whose needed hours
            // are missing but accepts one with 0 hours.
            d.horas = q.es_nulo(2) ? std::nullopt : q.decimal(2, 5);
            d.tipo_nulo = q.es_nulo(3);
            d.tipo = q.texto(3);
            d.domingo = q.entero(4) != 0;
            d.feriado = q.entero(5) != 0;
            d.descanso = q.entero(6) != 0;
            d.reposo = q.entero(7) != 0;
            d.inasistente = q.entero(8) != 0;
            d.diurnas = q.es_nulo(9) ? std::nullopt : q.decimal(9, 5);
            d.nocturnas = q.es_nulo(10) ? std::nullopt : q.decimal(10, 5);
            poner(static_cast<int>(q.entero(0)), d);
        }
    }
    // The least hours a Sunday needs to count in domingos_trabajados.
    const auto umbral = primer_decimal(cx, QStringLiteral("select hora_extra_SD from trab_he"), {}, 0);
    if (!umbral)
        return umbral.error();
    umbral_ = *umbral;
    return {};
}

void AsistenciaTrabajadores::poner(int id_trabajador, const Permiso& p)
{
    permisos_[id_trabajador].push_back(p);
}

void AsistenciaTrabajadores::poner(int id_trabajador, const HoraExtra& h)
{
    horas_extra_[id_trabajador].push_back(h);
}

void AsistenciaTrabajadores::poner(int id_trabajador, const DiaTrabajado& d)
{
    dias_[id_trabajador].push_back(d);
}

// Adds up hours or days, never both: `horas` chooses the leaves that carry hours above 0 and sums
// those, otherwise the ones without hours and sums their days.
Decimal AsistenciaTrabajadores::contar_permisos(int id_trabajador, const QDate& desde, const QDate& hasta, bool horas,
                                                TipoAusencia tipo) const
{
    Decimal total;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo != static_cast<int>(tipo) || (p.horas > Decimal()) != horas)
            continue;
        // With a process date the leave counts whole in that date's period; without one it counts
        // only when it lies entirely inside. A leave from 30 March to 2 April with process date 15
        // April gives April 4 days; without that date it gives none to either month.
        const bool cuenta = p.proceso.isValid() ? en(p.proceso, desde, hasta) : p.desde >= desde && p.hasta <= hasta;
        if (cuenta)
            total = total + (horas ? p.horas : Decimal(dias_de(p.desde, p.hasta)));
    }
    return total;
}

int AsistenciaTrabajadores::dias_reposo_ley(int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    int total = 0;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        // Unassigned rests drop out here, as en refuses their invalid process date. The full
        // length counts, even days outside the period.
        if (p.tipo == static_cast<int>(TipoAusencia::Reposo) && en(p.proceso, desde, hasta))
            total += dias_de(p.desde, p.hasta);
    }
    return total;
}

// Calls `tomar` once for each rest day of the period, so the callers differ only in what they
// count. `asignados` picks the rests with a process date or those without, never a mix.
template <typename Tomar>
void AsistenciaTrabajadores::dias_de_reposo(int id_trabajador, const QDate& desde, const QDate& hasta, bool asignados,
                                            Tomar tomar) const
{
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo != static_cast<int>(TipoAusencia::Reposo) || p.proceso.isValid() != asignados)
            continue;
        if (asignados) {
            if (en(p.proceso, desde, hasta) && p.hasta >= p.desde) {
                // The process date is handed over once per day of the rest, not the days
                // themselves: a rest of 10 to 12 March with process date 15 March gives the 15th
                // three times (n = 2, 1, 0).
                for (qint64 n = p.desde.daysTo(p.hasta); n >= 0; --n)
                    tomar(p.proceso);
            }
            continue;
        }
        // An unassigned rest is cut to the period: 28 March to 3 April over 1 to 15 April gives
        // the 1st, 2nd and 3rd. When they do not overlap, a is after b and the loop does not run.
        const QDate a = std::max(p.desde, desde);
        const QDate b = std::min(p.hasta, hasta);
        for (QDate d = a; d <= b; d = d.addDays(1))
            tomar(d);
    }
}

namespace {

// A period ending on a 31st taken to the 30th, when asked.
QDate fin_treinta(const QDate& hasta, bool treinta)
{
    // Dropping the 31st leaves out a rest day on it, and also an assigned rest whose process date
    // is the 31st.
    return treinta && hasta.day() == 31 ? hasta.addDays(-1) : hasta;
}

}  // namespace

int AsistenciaTrabajadores::dias_reposo_continuo(int id_trabajador, const QDate& desde, const QDate& hasta,
                                                 bool treinta, bool asignados) const
{
    int total = 0;
    dias_de_reposo(id_trabajador, desde, fin_treinta(hasta, treinta), asignados, [&total](const QDate&) { ++total; });
    return total;
}

int AsistenciaTrabajadores::dias_reposo_detalle(int id_trabajador, const QDate& desde, const QDate& hasta, bool treinta,
                                                bool asignados, ClaseDia clase, const Feriados& feriados) const
{
    int total = 0;
    dias_de_reposo(id_trabajador, desde, fin_treinta(hasta, treinta), asignados, [&](const QDate& d) {
        // Monday to Friday, holidays included, so a holiday on a weekday counts both as Habil and
        // as FeriadoHabil. For assigned rests the day judged is the process date: a three-day rest
        // assigned to a Friday gives 3 working days and no weekend day.
        const bool habil = d.dayOfWeek() <= 5;
        switch (clase) {
            case ClaseDia::Habil:
                total += habil ? 1 : 0;
                break;
            case ClaseDia::FinDeSemana:
                total += habil ? 0 : 1;
                break;
            case ClaseDia::FeriadoHabil:
                total += habil && feriados.contiene(d) ? 1 : 0;
                break;
        }
    });
    return total;
}

// Gives the whole length of a rest that ended one or two days before `fecha`, so that
// dias_reposo_pendientes can treat a new rest as its continuation. For 16 March, a rest of 13 to
// 14 March gives 2; one that ended on the 13th is three days away and gives 0.
int AsistenciaTrabajadores::dias_reposo_anteriores(int id_trabajador, const QDate& fecha) const
{
    // Of the rests that ended before the date, the one that ended last.
    const Permiso* ultimo = nullptr;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo == static_cast<int>(TipoAusencia::Reposo) && !p.proceso.isValid() && p.hasta < fecha &&
            (!ultimo || p.hasta > ultimo->hasta))
            ultimo = &p;
    }
    if (!ultimo)
        return 0;
    const qint64 despues = ultimo->hasta.daysTo(fecha);
    return despues == 1 || despues == 2 ? dias_de(ultimo->desde, ultimo->hasta) : 0;
}

// Finds how many of a rest's first three days are still to be counted in this period, from 0 to 3.
// Days that fell before the period use up the three. For 16 to 31 March and a rest of 14 to 20
// March, two days came before and the period's days are capped at 3, so 3 - 2 = 1 remains.
int AsistenciaTrabajadores::dias_reposo_pendientes(int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    // Every day of the unassigned rests that end in the period or after it,
    // the earliest rest first.
    std::vector<QDate> dias;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo != static_cast<int>(TipoAusencia::Reposo) || p.proceso.isValid() || p.hasta < desde)
            continue;
        for (QDate d = p.desde; d <= p.hasta; d = d.addDays(1))
            dias.push_back(d);
    }
    bool continua = true;
    int antes = 0;
    for (size_t i = 0; i < dias.size(); ++i) {
        // A gap breaks the continuity, and so does a day repeated by two overlapping rests.
        if (i > 0 && dias[i - 1].addDays(1) != dias[i])
            continua = false;
        if (dias[i] < desde && antes < 3)
            ++antes;
    }
    int total = 0;
    if (continua) {
        int dentro = 0;
        for (const QDate& d : dias) {
            if (en(d, desde, hasta) && dentro < 3)
                ++dentro;
        }
        total = dentro - antes;
    } else {
        // Each run of consecutive days pays its first three; a run longer
        // than three starts again after a day left out.
        int seguidos = 0;
        QDate anterior;
        for (const QDate& d : dias) {
            if (!en(d, desde, hasta))
                continue;
            if (anterior.isValid() && anterior.addDays(1) == d) {
                // A run of five days pays the first three, skips the fourth and pays the fifth, 4
                // in all before the limit below.
                if (seguidos >= 3) {
                    seguidos = 0;
                } else {
                    ++total;
                    ++seguidos;
                }
            } else {
                ++total;
                seguidos = 1;
            }
            anterior = d;
        }
        // With rests of 15 to 16 and 20 to 21 March in the period 16 to 31 March, three days are
        // counted and the one before the period is taken off, leaving 2.
        total = antes == 3 ? 0 : total - antes;
    }
    // No day is taken off twice: the rests gathered above end in the period or later, while this
    // one ended before it. A rest of 13 to 14 March leaves 3 - 2 = 1 day to one starting on the
    // 16th.
    total -= dias_reposo_anteriores(id_trabajador, desde);
    // The subtractions can go below 0 and separate runs can add up to more than 3.
    return std::clamp(total, 0, 3);
}

Decimal AsistenciaTrabajadores::horas_extra_turno(int id_trabajador, const QDate& desde, const QDate& hasta,
                                                  int turno) const
{
    Decimal total;
    for (const HoraExtra& h : de(horas_extra_, id_trabajador)) {
        if (h.turno == turno && en(h.nomina, desde, hasta))
            total = total + h.horas;
    }
    return total;
}

int AsistenciaTrabajadores::contar_tipo_dia(int id_trabajador, const QDate& desde, const QDate& hasta,
                                            const QString& tipo) const
{
    int n = 0;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        // The type must match exactly, letter case and blanks included, unlike
        // contar_dias_marcados, which trims it.
        if (!d.tipo_nulo && d.tipo == tipo && en(d.fecha, desde, hasta))
            ++n;
    }
    return n;
}

int AsistenciaTrabajadores::domingos_trabajados(int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    int n = 0;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        // Reaching the threshold is enough. A Sunday with null hours does not count, even with a
        // threshold of 0.
        if (d.domingo && d.horas && *d.horas >= umbral_ && en(d.fecha, desde, hasta))
            ++n;
    }
    return n;
}

bool AsistenciaTrabajadores::DiaTrabajado::marcado(MarcaDia m) const
{
    switch (m) {
        case MarcaDia::Domingo:
            return domingo;
        case MarcaDia::Feriado:
            return feriado;
        case MarcaDia::Descanso:
            return descanso;
        case MarcaDia::Reposo:
            return reposo;
        case MarcaDia::Inasistente:
            return inasistente;
        case MarcaDia::cantidad:
            break;
    }
    return false;
}

int AsistenciaTrabajadores::contar_dias_marcados(int id_trabajador, const QDate& desde, const QDate& hasta,
                                                 MarcaDia marca) const
{
    int n = 0;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        if (d.tipo_nulo || !d.marcado(marca) || !en(d.fecha, desde, hasta))
            continue;
        const QString tipo = d.tipo.trimmed();
        // The marked day counts only when its type is something other than blank, "-", "L" or "E";
        // trimming first makes a padded "L" count as "L".
        if (!tipo.isEmpty() && tipo != QLatin1String("-") && tipo != QLatin1String("L") && tipo != QLatin1String("E"))
            ++n;
    }
    return n;
}

// Sums day and night hours over Sundays and holidays; a day that is both is added once. A single
// day without its hours refuses the whole sum, and the message names the day and the worker.
Resultado<AsistenciaTrabajadores::HorasDomingoFeriado> AsistenciaTrabajadores::horas_domingo_feriado(
    int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    HorasDomingoFeriado r;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        if (!(d.domingo || d.feriado) || !en(d.fecha, desde, hasta))
            continue;
        const bool con_diurnas = d.diurnas && *d.diurnas > Decimal();
        // Night hours must be present, though they may be 0. Daytime hours may be missing or 0 as
        // long as the day's `horas` can stand in for them.
        if (!d.nocturnas || (!con_diurnas && !d.horas)) {
            return Fallo::regla(QStringLiteral("El día trabajado %1 del trabajador %2 no tiene sus horas.")
                                    .arg(d.fecha.toString(QStringLiteral("dd/MM/yyyy")))
                                    .arg(id_trabajador));
        }
        r.nocturnas += *d.nocturnas;
        // With 0 daytime hours, 8 in `horas` and 2 at night, the day adds 8 to diurnas and 2 to
        // nocturnas.
        r.diurnas += con_diurnas ? *d.diurnas : *d.horas;
    }
    return r;
}
