#pragma once
// FrmPrestamo, "Préstamo a Trabajadores": grants one loan handed over by
// the loans sheet (SeleccionPrestamo): "Crear" makes a repayment concept in
// the chosen process, "Visualizar" builds the instalment plan (PlanCuotas),
// "Procesar" stores the loan line, the plan and the worker's removal from
// the loans list (loans/prestamo.h) and closes; Esc or "Salir" close
// without writing.
#include "loans/ui/plan_cuotas.h"

class FrmPrestamo : public PlanCuotas {
    Q_OBJECT
public:
    FrmPrestamo(const SeleccionPrestamo& seleccion, QWidget* padre = nullptr);

    void crear();
    void procesar();

    QPushButton* cmdCrear;
    QPushButton* CmdSalir;

private:
    SeleccionPrestamo seleccion_;
};
