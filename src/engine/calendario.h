#pragma once
// Calendar counters that decide pay: Saturdays, Sundays and holidays between
// two dates, the day a vacation of so many working days ends and the day the
// worker returns, and the working week a worker's shift gives.
//
// The counting is done by plain functions over a holiday set (`Feriados`)
// read once, so a run or a window asks the database once per span rather
// than once per day. Weekday numbers and the day counts of common/fechas.h
// apply: Sunday 1 ... Saturday 7, both ends of a range included unless said
// otherwise.
//
// Working-week kind: 2 a five-day week (two rest days), 1 a six-day week
// (one rest day), any other value no weekly rest day. Rest days are given as
// weekday names ("Sábado", "Domingo", as nombre_dia() writes them); a text
// that is no weekday name matches no day.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <set>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The holidays of trab_dia_feriado, by day.
class Feriados {
public:
    Feriados() = default;
    explicit Feriados(std::set<QDate> dias) : dias_(std::move(dias)) {}
    // The holidays from `desde` to `hasta`, both included (a row stored with
    // a time of day counts on its day); an invalid date leaves that side
    // open. The statement's failure when it fails.
    static Resultado<Feriados> leer(Conexion& cx, const QDate& desde = {}, const QDate& hasta = {});

    bool contiene(const QDate& dia) const { return dias_.count(dia) > 0; }
    const std::set<QDate>& dias() const { return dias_; }

private:
    std::set<QDate> dias_;
};

// The given day, or the first one after it whose name is neither rest day
// and that is no holiday.
QDate primer_dia_habil(const QDate& fecha, const QString& descanso1, const QString& descanso2,
                       const Feriados& feriados);
// The given day, or the first one after it that is no holiday.
QDate siguiente_no_feriado(const QDate& fecha, const Feriados& feriados);

// The day on which a vacation of dias1 + dias2 + dias3 working days (the sum
// rounded half to even) ends. It starts on primer_dia_habil(inicio); the
// start is working day number `ya_contados` + 1 and the `ya_contados`
// calendar days right after it are passed over unseen; then each working day
// takes the next number (kind 2: neither rest day nor holiday; kind 1: not
// the second rest day nor a holiday; other kinds: every day) and the day
// numbered with the total is answered. A total not above `ya_contados` gives
// the start, with `ya_contados` untouched; otherwise `ya_contados` comes back
// 0. From 300 days after the start on, a day's number is its distance from
// the start plus one, so a total of 300 or less ends there at the latest.
QDate fecha_fin_habiles(const QDate& inicio, const Decimal& dias1, const Decimal& dias2, const Decimal& dias3,
                        int tipo_semana, int& ya_contados, const QString& descanso1, const QString& descanso2,
                        const Feriados& feriados);

// The first day of work after the last vacation day. Return kind 1: the next
// day. Return kind 0: the next day that is no holiday (two days on when kind
// 2 and the last day is the first rest day), then, for kind 2, past either
// rest day and holidays, for kind 1 past the second rest day and holidays.
// Any other return kind: 30 December 1899, the old zero date.
QDate fecha_reintegro(const QDate& ultimo_dia, int tipo_semana, int tipo_regreso, const QString& descanso1,
                      const QString& descanso2, const Feriados& feriados);

// Saturdays from `desde` to `hasta` for kinds 0 and 2; 0 for other kinds.
int contar_sabados(const QDate& desde, const QDate& hasta, int tipo_semana);
int contar_domingos(const QDate& desde, const QDate& hasta);
// Holidays from `desde` to the day before `hasta` (the end is left out).
// With `fijos`, each Saturday or Sunday that is 1 January, 14 January,
// 1 May, 24, 25 or 31 December adds 1 (a holiday of the table on such a day
// may count again below). Table holidays: with `todos` every one; else kind
// 2 those from Monday to Friday, kind 1 those from Monday to Saturday, other
// kinds none.
int contar_feriados(const QDate& desde, const QDate& hasta, int tipo_semana, bool todos, bool fijos,
                    const Feriados& feriados);
// Table holidays from `desde` to `hasta`, both included, falling on a
// Saturday or Sunday / from Monday to Friday.
int contar_feriados_fin_semana(const QDate& desde, const QDate& hasta, const Feriados& feriados);
int contar_feriados_semana(const QDate& desde, const QDate& hasta, const Feriados& feriados);

// The working-week kind of a shift with that many timetable days: 5 gives
// 2, 6 or more give 1, 0 to 4 stand as they are.
int tipo_semana_turno(int dias_turno);
// The kind of the worker's shift (rows of trab_turno_renglon of his
// tipoturno); the statement's failure when it fails.
Resultado<int> dias_turno(Conexion& cx, int id_trabajador);
// The kind of the shift of each worker whose id the subquery `sql_ids`
// gives (its values bound in order), in one statement; a worker whose shift
// has no rows is missing (kind 0).
Resultado<std::map<int, int>> dias_turno(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);
