#pragma once
// Tidying a horizontal payroll sheet once it has its grand-total row: the
// worker columns, one column per concept (assignments first, then
// deductions, amounts signed as stored) and the three totals (assignments,
// deductions, to pay). One rule for every such sheet: the ones laid out
// from memory ask columnas_con_total before they write, the ones written
// cell by cell tidy the sheet itself with quitar_columnas_vacias.
#include <QString>
#include <vector>

#include "bd/decimal.h"

class Hoja;

// What quitar_columnas_vacias needs of the sheet and the company.
struct DisposicionHoja {
    // Grouping of the sheet: 0 none, 1 by department, 2 by branch. A
    // grouped sheet is left as it is.
    int desglose = 0;
    bool incluir_cargos = false;  // the sheet has the positions column
    bool gobierno = false;        // the company is a government employer
    int fila_total = 0;           // the grand-total row
};

// The first concept column: 3, one more with the positions column, two
// more for a government employer (identity card and ingress date).
int primera_columna_concepto(bool cargos, bool gobierno);

// The columns a sheet without breakdown keeps, in their new order (numbers
// of the columns as they stand, from 1), given the grand total of every
// column (totales[0] is column 1's) and the first concept column. The total
// of assignments (third from the end) goes in front of the first column
// from the first concept on whose total is negative (the first deduction);
// every column from the first concept to the next-to-last whose total is 0
// goes; the columns before the concepts and the total to pay stay.
std::vector<int> columnas_con_total(const std::vector<Decimal>& totales, int primera);

// The rule above on the written sheet (the totals read from the row
// `fila_total`), then it lets text run on, joins row 3 over all columns but
// the last and freezes the first 5 columns (government employer) or 3.
void quitar_columnas_vacias(Hoja& h, const DisposicionHoja& d);
