#pragma once
// The years-of-service comparison ("Cuadro Comparativo Art. 142 Literal C")
// that closes the benefit table when a liquidation date is set: what the
// years-of-service method gives one worker at that date (service time,
// daily integral salary, days and amount), to be compared by eye with the
// guarantee accumulated above it. It is shown only, never stored: its rows
// carry no worker id in the table's id column, so the save passes over
// them.
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;

// Where the comparison's monthly salary comes from.
enum class FuenteSueldoLiteralC {
    Nomina,     // the integral salary posted for the month before the date's
    Historial,  // nothing posted: the salary his history gives at that month's end
    Ficha,      // "Literal C Sueldo Trabajador", or no history either: his recorded salary
};

// The comparison's figures.
struct LiteralC {
    QString tiempo_servicio;  // texto_antiguedad(hire date, date)
    int meses = 0;            // m: the month part (0 to 11) of the service at the date
    // n: the calendar years between the hire year and the date's, one more
    // when m is 6 or more (not the whole years served).
    int anios = 0;
    int anios_completos = 0;  // W: whole years at the end of the date's month, 0 when negative
    Decimal utilidad;         // U: profit-sharing rate of the month before, plus the agreement's interest
    Decimal bono_ley;         // B: the company's statutory bonus days
    Decimal sueldo;           // M: the monthly salary
    FuenteSueldoLiteralC fuente = FuenteSueldoLiteralC::Nomina;
    QDate mes_sueldo;  // the month before the date's, whose salary M is
    QDate egreso;      // his recorded egress (read with a payroll's salary); null when none
    // The days of that month he served (dias_servidos_mes), 30 when whole:
    // a payroll's salary is his pay for them. Read with a payroll's salary.
    int dias_servidos = 30;
    // d = M / 30, to the cent, halves to the even cent; a payroll's salary
    // over the days served, from the exact pay (benefits/mes_parcial.h).
    Decimal diario;
    Decimal salario_integral;  // S = d + d × U + d × (W + first-year bonus + B) / 360, to the cent (halves even)
    Decimal dias;              // N = 30 n + n (n − 1); 0 when n is 0 or below
    Decimal monto;             // A = N × S
};

// The days by the years of service: 30 for the first calendar year counted
// and 2 more for each further one. Fills meses, anios and dias.
void dias_literal_c(const QDate& ingreso, const QDate& fecha, LiteralC& l);

// The comparison of the worker hired on `ingreso` at `fecha`. With
// `con_sueldo_trabajador` ("Literal C Sueldo Trabajador") the salary is the
// worker's recorded salary; without it, the integral salary posted for the
// month before the date's, both benefit flags; in a month he served in
// part (a hire or his recorded egress inside it) what it paid him for the
// days served (a run past the egress counted to it, mes_parcial.h), over
// those days. When that gives nothing, the
// salary his history says he earned at the end of that month, else his
// recorded salary; when that is nothing too, the comparison is refused
// naming the worker and the month: it is never valued at 0. A salary
// posted for a month whose payroll is not converted to its end (or his
// egress) is not known yet either: refused naming the spans missing. The month's
// profit-sharing factor is the rate table's plus his agreement's
// (factor_utilidad_mes: a month the table lacks, a figure below 0, or a
// factor of 0 while the company grants profit-sharing days is refused).
// `bono_primer_anio` adds the first year to the bonus days.
Resultado<LiteralC> calcular_literal_c(Conexion& c, const QDate& ingreso, int id_trabajador, const QDate& fecha,
                                       bool bono_primer_anio, bool con_sueldo_trabajador);

// Appends the six rows of the comparison at the end of the sheet: the
// title, an empty row, "Tiempo de Servicio:", "Salario Integral:" (with the
// worker's salary) or "Último Salario Integral:", "Días:" and "Monto:",
// labels bold in column 1 and the values in column 4.
void escribir_literal_c(Hoja& h, const LiteralC& l, bool con_sueldo_trabajador);

// calcular_literal_c, then escribir_literal_c; a failure appends nothing.
Resultado<void> comparativo_literal_c(Conexion& c, Hoja& h, const QDate& ingreso, int id_trabajador, const QDate& fecha,
                                      bool bono_primer_anio, bool con_sueldo_trabajador);
