#pragma once
// The profit-sharing salary grid: one row per worker in service with the
// salary base on which profit sharing is computed, in one of three layouts
// the window's options choose:
// - the month grid, standard: one column per month of the period holding
//   the integral salary posted for it, adjusted by the options, then the
//   row's total and its daily salary: the average month with pay over 30
//   ("Salario Diario") or, on request, the integral daily salary that adds
//   the vacation-bonus aliquot ("Salario Integral");
// - the month grid, remainder: the same, each month holding the excess of
//   its salary over the worker's historical salary (all of it for a worker
//   flagged to count only what he collected);
// - the period grid: one daily salary for the whole period.
// Every layout ends with "Diario Pagado": the daily salary the process's
// formula paid each worker in the pre-payroll of the payment date, which
// may not be the grid's (annual/base_utilidades.h); empty until the run.
//
// The grid is a sheet: the headings are the columns' titles, worker rows
// are rows 1 to n in query order (column 1 the mark, 2 the name, 3 the hire
// date, 4 the worker id), then the month grid's totals row, whose cells sum
// the worker rows ("SUM(E1:En)"). The profit-sharing run takes each marked
// row's worker and its salary column (the one before "Diario Pagado"); the
// exact figures come back beside the sheet.
//
// Speed: whatever the number of workers, the build reads by a fixed number
// of set statements (the workers, the posted integral salary by worker and
// month, the salary histories, the vacation rows, the vacation lines of the
// last month and the month rates, each once), then computes in memory.
#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;

// The profit-sharing window's options, dates and filters.
struct EntradaSueldosUtilidades {
    bool remanente = false;               // "Remanente de utilidades"
    bool solo_periodo = false;            // "Usar solo el período seleccionado para el cálculo del sueldo"
    bool salario_integral = false;        // "Calcular salario integral (sueldo + Alic. Vacaciones)"
    bool sueldo_base_vacaciones = false;  // "Salario base durante el período de vacaciones"
    bool evaluar_vacaciones = false;      // "Evaluar vacaciones en el último mes"
    bool validar_mes_ingreso = false;     // "Validar mes de ingreso del trabajador"
    bool incluir_mes_pago = false;        // "Incluir sueldo en el mes de pago"
    bool multiplicar_alicuota = false;    // "Multiplicar por la alícuota de utilidades"
    QDate desde;                          // "Sueldo Acumulado" from (invalid: empty)
    QDate hasta;                          // to (invalid: empty)
    QDate fecha_pago;                     // "Fecha Pago:"
    QDate fecha_corte;                    // "Fecha Corte:" (invalid: empty)
    std::optional<int> id_nomina;         // worker type; none: all
    std::optional<int> id_sucursal;       // branch (cla_id); none: all
    // Order of the remainder grid: 0 surname, 1 name, 2 hire date, 3
    // identity; any other, none.
    int orden = 0;
    // The present day: a later month with nothing posted takes the salary.
    QDate hoy = QDate::currentDate();
};

enum class DisenoUtilidades {
    Meses,           // the month grid, standard
    MesesRemanente,  // the month grid, remainder
    Periodo,         // the period grid
};

// One worker's row with its exact figures.
struct FilaSueldoUtilidad {
    int id_trabajador = 0;
    bool marcada = false;  // trabajador.remu
    QString trabajador;    // surname, a blank, name
    QDate fecha_ingreso;
    std::vector<Decimal> meses;               // the month grid's month values
    Decimal total;                            // "Total General"
    std::optional<Decimal> salario_integral;  // "Salario Integral" (with its option)
    std::optional<Decimal> salario_diario;    // "Salario Diario" (the month grid without that option)
    std::optional<Decimal> sueldo;            // the period grid's daily salary (when above 0)
    // What the run takes: the row's salary column, a daily salary (empty: 0).
    Decimal salario() const;
};

struct SueldosUtilidades {
    DisenoUtilidades diseno = DisenoUtilidades::Meses;
    std::vector<QDate> meses;  // the month columns: the dates their headings come from
    std::vector<FilaSueldoUtilidad> filas;
    int columna_pagado = 0;  // "Diario Pagado", the last column (0: no grid)
};

// The grid's first columns.
constexpr int col_marca_utilidad = 1;
constexpr int col_trabajador_utilidad = 2;
constexpr int col_ingreso_utilidad = 3;
constexpr int col_id_utilidad = 4;
constexpr int col_primer_mes_utilidad = 5;

// Checks the dates ("La fecha de corte no puede ser menor a la fecha de
// pago", "Debe seleccionar un período para el cálculo del sueldo"; the
// sheet is left as it was) and builds the layout the options choose: the
// remainder grid when `remanente`, else the period grid when `solo_periodo`,
// else the standard month grid. A failure while building stops it: the
// rows written so far stay, the totals row is missing.
Resultado<SueldosUtilidades> verReporte(Conexion& c, const EntradaSueldosUtilidades& e, Hoja& fpListado);

// The month grid (remainder mode with `remanente`). With "Multiplicar por
// la alícuota de utilidades", a month whose profit-sharing factor the rate
// table does not give (missing, below 0, or 0 while the company grants
// profit-sharing days) refuses it before any row, naming the month.
Resultado<SueldosUtilidades> cargar_sueldos_utilidades(Conexion& c, const EntradaSueldosUtilidades& e, bool remanente,
                                                       Hoja& fpListado);

// The period grid.
Resultado<SueldosUtilidades> cargar_sueldo_periodo(Conexion& c, const EntradaSueldosUtilidades& e, Hoja& fpListado);

// With a name: appends a worker's row (mark, name, hire date, id) and, when
// `valor` is above 0, writes it into column 5 (a locked number). Without a
// name and with a month: writes `valor` into the current row's month column
// whose heading falls in that month.
void escribir_fila_utilidades(Hoja& h, const QString& nombre, const QDate& fecha_ingreso, const QString& id,
                              const Decimal& valor, const QDate& mes, int marca);

// Writes each worker row's "Diario Pagado" from `diarios` (by worker id,
// annual/base_utilidades.h: diarios_pagados); a worker without one gets an
// empty cell.
void escribir_diarios_pagados(Hoja& h, const SueldosUtilidades& sueldos, const std::map<int, Decimal>& diarios);

// Appends the month grid's totals row: "Total Trabajadores (n)", "Total
// General" and, under every column from the first month on, the sum of the
// worker rows.
void agregar_totales_utilidades(Hoja& h);

// A vacation period of a worker as the grid reads it.
struct VacacionUtilidad {
    QDate inicio;
    QDate fin;
    QDate regreso;
    Decimal sueldo;  // tv_sueldo
};
// The first days of the months touched by the worker's vacations that start
// in the year of `desde` or of `hasta` (the present year for an empty one),
// in the order gathered: a month touched twice is listed twice.
std::vector<QDate> cargar_meses_vacaciones(const std::vector<VacacionUtilidad>& vacaciones, const QDate& desde,
                                           const QDate& hasta, const QDate& hoy);
