#pragma once
// Calendar and shift arithmetic shared by the engine, the attendance windows,
// vacations, benefits, liquidation, loans and the personnel reports.
//
// Weekday numbers run from 1 (Sunday) to 7 (Saturday). Clock hours are whole
// hours 0 to 23, and up to 47 where a time after midnight is carried into the
// next day by adding 24.
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;

// ---- Building and stepping dates ----

// The date of that year, month and day with the overflow carried the way
// the old DateSerial did: month 0 is December of the year before, month 13
// January of the next; day 0 is the last day of the month before, day 32 of
// January is 1 February. Invalid only outside QDate's range.
QDate fecha_serial(int anio, int mes, int dia);
// The date `meses` months on (or back, when negative): the day is kept, or
// falls back to the last day of the target month (31/01 + 1 = 29/02 in a
// leap year).
QDate sumar_meses(const QDate& fecha, int meses);
QDate primer_dia_mes(const QDate& fecha);
QDate ultimo_dia_mes(const QDate& fecha);
// A month as one number (year × 12 + month), so that year and month compare
// together.
inline int indice_mes(const QDate& fecha)
{
    return fecha.year() * 12 + fecha.month();
}
// Weekday number of the date counted from Sunday (1) to Saturday (7); 0 for
// an invalid date.
int dia_semana(const QDate& fecha);

// ---- Weekdays and holidays ----

// "Domingo" ... "Sábado" for the weekday number; 0 takes the number from the
// date; any other number gives an empty text.
QString nombre_dia(const QDate& fecha, int dia = 0);
// "Enero" ... "Diciembre" for the month number 1 to 12; any other number
// gives an empty text.
QString nombre_mes(int mes);
// How many dates from `desde` to `hasta`, both included, fall on that
// weekday; 0 when `desde` is after `hasta` or either date is invalid.
int contar_dia_semana(const QDate& desde, const QDate& hasta, int dia);
// The days from `desde` to `hasta`, both included, as the payroll counts
// them: every month of 30 days (a 31st counts none; the last day of a month
// counts the days up to its 30th, so the end of February fills it); 0 when
// `desde` is after `hasta` or either date is invalid. 16/12 to 31/12 are 15.
int dias_de_nomina(const QDate& desde, const QDate& hasta);
// The days of the month of `mes` from the hire `ingreso` to the egress
// `egreso` (either null: no bound); `desde` after `hasta` when he served
// none of it.
struct TramoMes {
    QDate desde;
    QDate hasta;
};
TramoMes tramo_servido_mes(const QDate& mes, const QDate& ingreso, const QDate& egreso);

// ---- Shift hours ----

// Hours from `inicio` to `fin`, going past midnight when `fin` is earlier.
int horas_entre(int inicio, int fin);
// Night hours of a worked period from `inicio` to `fin` (hour marks, both
// included), the night running from `inicio_noche` to `inicio_dia` of the
// next morning.
int contar_horas_nocturnas(int inicio, int fin, int inicio_dia, int inicio_noche);
// Daytime hours worked outside the shift from `entrada` to `salida`: for a
// day shift the hours before the entry and after the exit, up to the night
// start; for a shift that begins after the night start, the hours before the
// night start; a shift that begins at the night start yields nothing.
int contar_horas_rango(int inicio, int fin, int inicio_dia, int inicio_noche, int entrada, int salida);

// ---- Years between dates ----

// Complete years from `desde` to `hasta`; negative when `hasta` is earlier.
int anios_completos(const QDate& desde, const QDate& hasta);
// The same as decimal text.
QString anios_texto(const QDate& desde, const QDate& hasta);
QString anios_entre_fechas(const QDate& desde, const QDate& hasta);
// The length of service from `desde` to `hasta` as the worker window shows
// it: "04Año(s) 09 Mes(es) 26 Día(s)  Trabajados " (calendar years; missing
// days are lent by the month of `desde`, missing months by the year).
QString texto_antiguedad(const QDate& desde, const QDate& hasta);
