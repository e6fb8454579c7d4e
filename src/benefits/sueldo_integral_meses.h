#pragma once
// The integral salary by month ("Sueldo Integral"): for one worker type and
// one year, every active worker of the type with the sum of his
// integral-salary rows (trab_si, written when a run becomes the processed
// payroll) of each month. A row counts in the month its run starts, so a
// run that ends in the next month counts whole in the first one until it is
// distributed (benefits/distribucion_si.h).
//
// The sheet has 14 columns and no heading rows (the headings are the
// columns' titles): per worker his id, surname and name, and the twelve
// months as number cells of two decimals. Read with two statements whatever
// the number of workers.
#include <QString>

#include "bd/resultado.h"

class Conexion;
class Hoja;

constexpr int columnas_sueldo_integral = 14;
// Column of January; December is the last.
constexpr int col_enero_sueldo_integral = 3;

// The sheet empty, with its 14 columns, their titles and widths.
void preparar_sueldo_integral(Hoja& h);

// Builds the sheet for the worker type and the year as typed. Refused when
// the year is no whole number; a failure leaves the rows written so far,
// the sheet unlocked. Answers the workers listed.
Resultado<int> sueldo_integral_meses(Conexion& c, int id_tipo_empleado, const QString& anio, Hoja& h);
