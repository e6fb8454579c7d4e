#pragma once
// Payroll periods and month pickers. A payroll window picks a process, fills
// its period combo with that process's periods and, when a period is picked,
// copies its dates into its two date pickers.
//
// A period entry is one text of exactly 26 characters, with no data:
// "01/03/2024  Al  15/03/2024" (start, "  Al  ", end; "DD/MM/YYYY").
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// The entry of a period; a missing date is written as ten blanks so the
// layout holds.
QString entrada_periodo(const QDate& desde, const QDate& hasta);
// The dates of an entry (first and last ten characters of the trimmed text);
// a piece that is no date leaves its variable unchanged. False when neither
// piece is a date.
bool leer_periodo(const QString& entrada, QDate& desde, QDate& hasta);

// Modes and sources of cargar_periodos.
enum ModoPeriodos {
    periodos_abiertos = 0,    // open calendar periods, oldest first
    periodos_procesados = 1,  // processed calendar and payroll periods, newest 20
};
enum FuentePeriodos {
    fuente_pre_nomina = 0,  // pre-payroll periods
    fuente_nomina = 1,      // processed-payroll periods
    fuente_ninguna = 2,     // no second source
};

// Empties the combo and fills it with the periods of the process; selects no
// entry.
//  - mode 1: the calendar periods already processed together with every
//    period of the processed payroll, each once, newest first, at most 20;
//    any other mode: the open calendar periods, oldest first.
//  - When the calendar gives nothing, the source: 0 the pre-payroll periods
//    (nothing more when it has none), 1 the processed-payroll periods, any
//    other value none; a worker id above 0 restricts the source to his lines.
//  - Last, when still nothing was listed and the source is not 0: every
//    processed-payroll period of the process, newest first.
// Returns its failure (the control is not told); when the first query fails
// the combo keeps its entries.
Resultado<void> cargar_periodos(Conexion& c, int id_proceso, ControlLista& combo, int modo, int fuente,
                                int id_trabajador = 0);
// Empties the combo and fills it with the processed-payroll periods of the
// process that still have an unpaid line, newest first; selects no entry. A
// failure goes to the combo, which keeps what was added.
void llenar_combo_periodos(Conexion& c, int id_proceso, ControlLista& combo);
// Copies the dates of the selected period entry into `desde` and `hasta`
// (see leer_periodo); nothing changes when the combo is empty or has no
// selection.
void asignar_periodo(const ControlLista& combo, QDate& desde, QDate& hasta);
// The first start date (`inicio` true) or the last end date of the calendar
// periods that the process has in the month of `fecha` (periodo, anio); the
// date itself when there is none. Fails when the look-up fails.
Resultado<QDate> fecha_periodo(Conexion& c, const QDate& fecha, int id_proceso, bool inicio);
// Empties the combo and adds `primera`, then "Enero" ... "Diciembre" (data 0
// to 12), selecting the month before the month of `hoy` (in January,
// "Diciembre").
void cargar_meses(ControlLista& combo, const QString& primera, const QDate& hoy = QDate::currentDate());

// Modes of fijar_rango_fechas.
enum ModoRango {
    rango_hoy = 1,             // both today
    rango_mes_anterior = 2,    // the month before the start's month
    rango_mes_siguiente = 3,   // the month after the start's month
};
// Sets a date range: first, when either date is missing (invalid), both
// become `hoy`; then by mode (another mode changes nothing more). Modes 2 and
// 3 step from the start's current month, so repeated presses go month by
// month.
void fijar_rango_fechas(QDate& desde, QDate& hasta, int modo, const QDate& hoy = QDate::currentDate());
