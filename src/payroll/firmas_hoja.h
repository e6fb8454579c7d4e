#pragma once
// The end of the pre-payroll horizontal sheet for a government employer:
// the row of totals by concept ("TOTAL GENERAL:", for a sheet broken down
// by department or branch) and the signature block with who prepared and
// who supervised the sheet.
#include <QString>
#include <map>

#include "bd/decimal.h"

class Hoja;

// Appends to the sheet, whose last row is empty: with `totales` the
// "TOTAL GENERAL:" row in that last row (under each concept column, read by
// its code in hidden row 6, the run's total of the concept; 0 under the
// totals of assignments and deductions; under the last column the sum of
// every concept column) and one empty row; then the captions "Elaborado
// por " (columns 1-2) and "Supervisado por " (the last three columns), two
// empty rows for the signatures and the titles of the two signatories.
// `primera_columna` is the sheet's first concept column.
void firmas_horizontal(Hoja& h, int primera_columna, const std::map<QString, Decimal>* totales);
