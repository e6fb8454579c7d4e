#pragma once
// Tidying a horizontal payroll sheet once it has its grand-total row: the
// worker columns, one column per concept (assignments first, then
// deductions, amounts signed as stored) and the three totals (assignments,
// deductions, to pay).
#include <QString>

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

// The first concept column: 5 for a government employer, 4 with the
// positions column, else 3.
int primera_columna_concepto(const DisposicionHoja& d);

// Moves the total of assignments in front of the first column whose grand
// total is negative (the first deduction), drops every column from the
// first concept column to the next-to-last whose grand total is 0 (the total
// to pay always stays), then lets text run on, joins row 3 over all columns
// but the last and freezes the first 5 columns (government employer) or 3.
void quitar_columnas_vacias(Hoja& h, const DisposicionHoja& d);
