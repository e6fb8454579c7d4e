#pragma once
// FrmDctoPrestamo, "Descuento en Préstamos": a new instalment plan for an
// amount handed over (SeleccionSaldo: usually a loan's balance), without a
// loan line (loans/cuotas_prestamo.h). "Ver" builds the plan after the
// same four checks as the grant; "Todos" offers the process's other
// deductions instead of its repayment concepts (a new process choice
// offers the repayment concepts again); "Procesar" writes the plan after
// its question and closes. Esc closes without writing.
#include "loans/cuotas_prestamo.h"
#include "loans/ui/plan_cuotas.h"

class QCheckBox;

class FrmDctoPrestamo : public PlanCuotas {
    Q_OBJECT
public:
    FrmDctoPrestamo(const SeleccionSaldo& seleccion, QWidget* padre = nullptr);

    void procesar();

    QCheckBox* chkTodos;

private:
    SeleccionSaldo seleccion_;
};
