/*
 * Works out working days, vacation ends, return dates and holiday counts from dates alone, once
 * the holidays are in memory. Feriados::leer fills an ordered set of days, and the date functions
 * receive that set together with the week kind and the rest days. Stepping functions ask dia_habil
 * about one day at a time, while the table counters walk the set through contar_en_tabla with a
 * condition of their own. The week kind can be had from dias_turno, which counts a shift's
 * timetable rows and maps the count with tipo_semana_turno.
 */
#include "engine/calendario.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"

namespace {

constexpr int domingo = 1;
constexpr int sabado = 7;

// Goes by weekday number, so Saturday and Sunday count as weekend whatever the worker's rest days
// are; dia_habil compares rest-day names instead.
bool es_fin_de_semana(const QDate& d)
{
    const int w = dia_semana(d);
    return w == domingo || w == sabado;
}

// Whether the day is a working day for that week kind and rest days.
bool dia_habil(const QDate& d, int tipo_semana, const QString& descanso1, const QString& descanso2,
               const Feriados& feriados)
{
    const QString nombre = nombre_dia(d);
    if (tipo_semana == 2)
        return nombre != descanso1 && nombre != descanso2 && !feriados.contiene(d);
    // A six-day week rests only on descanso2, so a day named by descanso1 is a working day here.
    if (tipo_semana == 1)
        return nombre != descanso2 && !feriados.contiene(d);
    return true;
}

// Table holidays from `desde` to `hasta` (both included) that `cuenta` admits.
template <typename Cuenta>
int contar_en_tabla(const QDate& desde, const QDate& hasta, const Feriados& feriados, Cuenta cuenta)
{
    // An invalid date counts nothing here, unlike in Feriados::leer, where it leaves that side
    // open.
    if (!desde.isValid() || !hasta.isValid() || hasta < desde)
        return 0;
    int n = 0;
    // The set is sorted, so the walk starts at the first holiday not before `desde` and stops at
    // the first one past `hasta`, without visiting each day of the range.
    for (auto i = feriados.dias().lower_bound(desde); i != feriados.dias().end() && *i <= hasta; ++i)
        n += cuenta(*i) ? 1 : 0;
    return n;
}

}  // namespace

Resultado<Feriados> Feriados::leer(Conexion& cx, const QDate& desde, const QDate& hasta)
{
    QString sql = QStringLiteral("select dia_feriado from trab_dia_feriado where 1=1");
    QVariantList valores;
    if (desde.isValid()) {
        sql += QStringLiteral(" and dia_feriado>=?");
        valores << desde;
    }
    // Comparing below the following day keeps rows that carry a time of day on the last date; "<=
    // hasta" would lose them.
    if (hasta.isValid()) {
        sql += QStringLiteral(" and dia_feriado<?");
        valores << hasta.addDays(1);
    }
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::set<QDate> dias;
    while (q.siguiente()) {
        const QDate d = q.fecha(0);
        if (d.isValid())
            dias.insert(d);
    }
    return Feriados(std::move(dias));
}

QDate primer_dia_habil(const QDate& fecha, const QString& descanso1, const QString& descanso2, const Feriados& feriados)
{
    QDate d = fecha;
    // The fixed kind 2 makes both rest days count, whatever the worker's own week kind. A vacation
    // in a six-day week therefore cannot start on descanso1 either, although dia_habil accepts
    // that day later in the count.
    while (d.isValid() && !dia_habil(d, 2, descanso1, descanso2, feriados))
        d = d.addDays(1);
    return d;
}

QDate siguiente_no_feriado(const QDate& fecha, const Feriados& feriados)
{
    QDate d = fecha;
    while (d.isValid() && feriados.contiene(d))
        d = d.addDays(1);
    return d;
}

QDate fecha_fin_habiles(const QDate& inicio, const Decimal& dias1, const Decimal& dias2, const Decimal& dias3,
                        int tipo_semana, int& ya_contados, const QString& descanso1, const QString& descanso2,
                        const Feriados& feriados)
{
    constexpr int tope = 300;
    const qint64 total = (dias1 + dias2 + dias3).redondeado(0, Redondeo::MitadPar).parte_entera();
    const QDate comienzo = primer_dia_habil(inicio, descanso1, descanso2, feriados);
    qint64 numero = ya_contados + 1;
    if (total <= ya_contados || !comienzo.isValid())
        return comienzo;
    // The incoming count is kept for the offset before the caller's variable is cleared. With a
    // total of 5, a Monday start, kind 2 and a Saturday and Sunday rest, a count of 0 numbers
    // Tuesday 2 and ends on Friday as 5. A count of 2 makes Monday number 3, passes over Tuesday
    // and Wednesday, numbers Thursday 4 and also ends on Friday.
    const int saltados = ya_contados;
    ya_contados = 0;
    QDate d = comienzo;
    for (int paso = 1; numero < total; ++paso) {
        d = comienzo.addDays(paso + saltados);
        const qint64 distancia = comienzo.daysTo(d);
        // From this distance on the number follows the calendar, so the loop ends even if few
        // working days were found. A total of 400 that gets this far ends 399 days after the
        // start.
        if (distancia >= tope)
            numero = distancia + 1;
        else if (dia_habil(d, tipo_semana, descanso1, descanso2, feriados))
            ++numero;
    }
    return d;
}

QDate fecha_reintegro(const QDate& ultimo_dia, int tipo_semana, int tipo_regreso, const QString& descanso1,
                      const QString& descanso2, const Feriados& feriados)
{
    if (tipo_regreso == 1)
        return ultimo_dia.addDays(1);
    if (tipo_regreso != 0)
        return QDate(1899, 12, 30);
    // When the last day is the first rest day, the jump of two also clears the day after it: a
    // vacation ending on Saturday, with Saturday as descanso1, gives Monday. One ending on Friday
    // gives Saturday here, and the loop below moves it on to Monday.
    QDate r = tipo_semana == 2 && nombre_dia(ultimo_dia) == descanso1
                  ? ultimo_dia.addDays(2)
                  : siguiente_no_feriado(ultimo_dia.addDays(1), feriados);
    r = siguiente_no_feriado(r, feriados);
    if (tipo_semana == 1 || tipo_semana == 2) {
        while (r.isValid() && !dia_habil(r, tipo_semana, descanso1, descanso2, feriados))
            r = r.addDays(1);
    }
    return r;
}

int contar_sabados(const QDate& desde, const QDate& hasta, int tipo_semana)
{
    if (tipo_semana != 0 && tipo_semana != 2)
        return 0;
    return contar_dia_semana(desde, hasta, sabado);
}

int contar_domingos(const QDate& desde, const QDate& hasta)
{
    return contar_dia_semana(desde, hasta, domingo);
}

int contar_feriados(const QDate& desde, const QDate& hasta, int tipo_semana, bool todos, bool fijos,
                    const Feriados& feriados)
{
    if (!desde.isValid() || !hasta.isValid())
        return 0;
    // Leaves the end date out of both counts below; with equal dates the range is empty and the
    // result is 0.
    const QDate ultimo = hasta.addDays(-1);
    int n = 0;
    if (fijos) {
        for (QDate d = desde; d <= ultimo; d = d.addDays(1)) {
            const int dia = d.day();
            const int mes = d.month();
            const bool fijo = (mes == 1 && (dia == 1 || dia == 14)) || (mes == 5 && dia == 1) ||
                              (mes == 12 && (dia == 24 || dia == 25 || dia == 31));
            n += fijo && es_fin_de_semana(d) ? 1 : 0;
        }
    }
    n += contar_en_tabla(desde, ultimo, feriados, [&](const QDate& d) {
        if (todos)
            return true;
        if (tipo_semana == 2)
            return !es_fin_de_semana(d);
        if (tipo_semana == 1)
            return dia_semana(d) != domingo;
        return false;
    });
    return n;
}

int contar_feriados_fin_semana(const QDate& desde, const QDate& hasta, const Feriados& feriados)
{
    return contar_en_tabla(desde, hasta, feriados, es_fin_de_semana);
}

int contar_feriados_semana(const QDate& desde, const QDate& hasta, const Feriados& feriados)
{
    return contar_en_tabla(desde, hasta, feriados, [](const QDate& d) { return !es_fin_de_semana(d); });
}

int tipo_semana_turno(int dias_turno)
{
    // Shifts of 6 or 7 days both give 1. A shift of 3 stays 3, a kind for which dia_habil accepts
    // every day.
    if (dias_turno == 5)
        return 2;
    if (dias_turno >= 6)
        return 1;
    return dias_turno;
}

Resultado<int> dias_turno(Conexion& cx, int id_trabajador)
{
    Consulta q(cx, QStringLiteral("select count(r.id_dia) from trabajador t inner join trab_turno_renglon r "
                                  "on t.tipoturno=r.id_turno where t.id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    // A count without grouping gives a row even when nothing matches, so a worker without shift
    // rows gets 0. The grouped overload below has no row for him, and its callers must read a
    // missing id as 0.
    return tipo_semana_turno(q.siguiente() ? q.valor(0).toInt() : 0);
}

Resultado<std::map<int, int>> dias_turno(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids)
{
    Consulta q(cx, QStringLiteral("select t.id_trabajador,count(r.id_dia) from trabajador t "
                                  "inner join trab_turno_renglon r on t.tipoturno=r.id_turno "
                                  "where t.id_trabajador in (") +
                       sql_ids + QStringLiteral(") group by t.id_trabajador"));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    std::map<int, int> r;
    while (q.siguiente())
        r[q.valor(0).toInt()] = tipo_semana_turno(q.valor(1).toInt());
    return r;
}
