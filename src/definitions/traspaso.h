#pragma once
// What the payroll-definition windows hand to the windows they open: the
// typed argument of the opening (common/ui/ventanas.h), which the window
// takes when it is built.
#include <QString>

// FrmConceptos: the process whose concepts it shows first, by its name as
// the processes window listed it (empty or "(Nuevo)": none).
struct EntregaConceptos {
    QString proceso;
};

// FrmFormula: the concept whose formula it edits (its code) and its process.
struct EntregaFormula {
    QString concepto;
    int id_proceso = 0;
};

// FrmExportar: the process the concepts are copied into.
struct EntregaCopiaConceptos {
    int id_proceso = 0;
};

// FrmAcum and the budget accounts window: the concept (id_concepto_nomina)
// whose accumulator or budget accounts they show.
struct EntregaConcepto {
    int id_concepto = 0;
};
