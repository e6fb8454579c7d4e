#pragma once
// Period entries and month pickers. A payroll window picks a process, fills
// its period combo with that process's periods (payroll/periodos_nomina.h)
// and, when a period is picked, copies its dates into its two date pickers.
//
// A period entry is one text of exactly 26 characters, with no data:
// "01/03/2024  Al  15/03/2024" (start, "  Al  ", end; "DD/MM/YYYY").
#include <QDate>
#include <QString>

class ControlLista;

// The entry of a period; a missing date is written as ten blanks so the
// layout holds.
QString entrada_periodo(const QDate& desde, const QDate& hasta);
// The dates of an entry (first and last ten characters of the trimmed text);
// a piece that is no date leaves its variable unchanged. False when neither
// piece is a date.
bool leer_periodo(const QString& entrada, QDate& desde, QDate& hasta);

// Copies the dates of the selected period entry into `desde` and `hasta`
// (see leer_periodo); nothing changes when the combo is empty or has no
// selection.
void asignar_periodo(const ControlLista& combo, QDate& desde, QDate& hasta);
// The entry to pick after the period ending on `tras` is done: the first
// that starts after it; -1 when none does (the calendar ends there), and
// for an empty combo.
int indice_periodo_siguiente(const ControlLista& combo, const QDate& tras);
// What a window says when no period follows the one done: "No hay otro
// período abierto en el calendario de NÓMINA QUINCENAL después del
// 31/12/2026: créelo con el botón \"...\" antes de la próxima pre-nómina".
QString aviso_sin_periodo_siguiente(const QString& proceso, const QDate& tras);
// Empties the combo and adds `primera`, then "Enero" ... "Diciembre" (data 0
// to 12), selecting the month before the month of `hoy` (in January,
// "Diciembre").
void cargar_meses(ControlLista& combo, const QString& primera, const QDate& hoy = QDate::currentDate());

// Modes of fijar_rango_fechas.
enum ModoRango {
    rango_hoy = 1,            // both today
    rango_mes_anterior = 2,   // the month before the start's month
    rango_mes_siguiente = 3,  // the month after the start's month
};
// Sets a date range: first, when either date is missing (invalid), both
// become `hoy`; then by mode (another mode changes nothing more). Modes 2 and
// 3 step from the start's current month, so repeated presses go month by
// month.
void fijar_rango_fechas(QDate& desde, QDate& hasta, int modo, const QDate& hoy = QDate::currentDate());
