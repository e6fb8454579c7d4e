#pragma once
// FrmDctoPrestamo, "Descuento en Préstamos": a new instalment plan for an
// amount handed over (SeleccionSaldo: usually a loan's balance), without a
// loan line (loans/cuotas_prestamo.h). "Ver" builds the plan after the
// same four checks as the grant; "Todos" offers the process's other
// deductions instead of its repayment concepts (a new process choice
// offers the repayment concepts again); "Procesar" writes the plan after
// its question and closes. Esc closes without writing. Opened by
// "Generar", the amount is the part of the loan's balance with no
// instalment, and lblSinCuota says so (texto_sin_cuota).
#include "loans/cuotas_prestamo.h"
#include "loans/ui/plan_cuotas.h"

class QCheckBox;
class QLabel;

class FrmDctoPrestamo : public PlanCuotas {
    Q_OBJECT
public:
    FrmDctoPrestamo(const SeleccionSaldo& seleccion, QWidget* padre = nullptr);

    void procesar();

    QCheckBox* chkTodos;
    QLabel* lblSinCuota;

private:
    SeleccionSaldo seleccion_;
};
