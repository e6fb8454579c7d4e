#pragma once
// The part that the loan grant (FrmPrestamo) and the plan for a balance
// (FrmDctoPrestamo) share: the worker and the amount, the number of
// instalments, the first date, the period, the deducting process and its
// repayment concept, and the plan built from them ("Visualizar"/"Ver",
// after the four checks of rechazo_plan). Each window adds its own buttons
// and its own "Procesar".
#include <QDialog>
#include <vector>

#include "loans/prestamo.h"

class QComboBox;
class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

class PlanCuotas : public QDialog {
    Q_OBJECT
public:
    // "Visualizar" or "Ver" is the caption of the plan's button.
    PlanCuotas(int id_trabajador, const Decimal& monto, const QString& caption_ver, QWidget* padre = nullptr);

    void visualizar();

    QLabel* lblTrabajador;
    QLineEdit* txtmonto;
    QLineEdit* txtPeriodos;
    QDateEdit* DTPInicio;
    QComboBox* cmbperiodo;
    QComboBox* cmbProcesos;
    QComboBox* cmbnomina;
    QPushButton* cmdver;
    QPushButton* cmdProcesar;
    QTreeWidget* lista;

protected:
    // The repayment concepts of the chosen process (the other deductions
    // when asked); `codigo` selected when given.
    void llenar_conceptos_abono(const QString& codigo = {}, bool otras_deducciones = false);
    int proceso() const;
    QString codigo_abono() const;
    // Before the plan is written: an instalment above the worker's pay for
    // the plan's period asks first (aviso_cuota_sobre_sueldo), No by
    // default, ending with `pregunta`; false when the clerk says No or the
    // pay cannot be read (said).
    bool confirmar_cuota_sobre_sueldo(const QString& pregunta);

    // Where a window adds its controls: the concept's row and the buttons.
    QHBoxLayout* fila_concepto_;
    QVBoxLayout* todo_;

    int id_trabajador_;
    Decimal monto_;
    std::vector<CuotaPrestamo> plan_;
    PeriodoDescuento periodo_plan_ = PeriodoDescuento::Mensual;  // of plan_
};
