#pragma once
// What the payroll-definition windows hand to the windows they open. The
// opener sets the value, opens the window by name and the window reads it
// when it loads; nothing else reads them.
#include <QString>

struct TraspasoDefiniciones {
    // The process whose concepts the concepts window shows first: its name
    // as the processes window listed it ("(Nuevo)" or empty: none).
    QString proceso_seleccionado;
    // The concept whose formula the formula editor edits (its code) and the
    // id of its process, as text; the id is also the target process of the
    // concept copy, emptied when the copy closes.
    QString concepto_formula;
    QString proceso_formula;
    // id_concepto_nomina of the concept whose accumulator the accumulator
    // window edits, and of the concept whose budget accounts the budget
    // window shows.
    int concepto_acumulador = 0;
    int concepto_presupuesto = 0;
};

TraspasoDefiniciones& traspaso_definiciones();
// Back to nothing handed over (tests).
void reiniciar_traspaso_definiciones();
