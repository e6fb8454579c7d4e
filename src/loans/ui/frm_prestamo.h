#pragma once
// FrmPrestamo, "Préstamo a Trabajadores": grants one loan handed over by
// the loans sheet (SeleccionPrestamo): "Crear" makes a repayment concept in
// the chosen process, "Visualizar" builds the instalment plan, "Procesar"
// stores the loan line, the plan and the worker's removal from the loans
// list (loans/prestamo.h) and closes; Esc or "Salir" close without writing.
#include <QDialog>
#include <vector>

#include "loans/prestamo.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmPrestamo : public QDialog {
    Q_OBJECT
public:
    FrmPrestamo(const SeleccionPrestamo& seleccion, QWidget* padre = nullptr);

    void crear();
    void visualizar();
    void procesar();

    QLabel* lblTrabajador;
    QLineEdit* txtmonto;
    QLineEdit* txtPeriodos;
    QDateEdit* DTPInicio;
    QComboBox* cmbperiodo;
    QComboBox* cmbProcesos;
    QComboBox* cmbnomina;
    QPushButton* cmdCrear;
    QPushButton* cmdver;
    QPushButton* cmdProcesar;
    QPushButton* CmdSalir;
    QTreeWidget* lista;

private:
    // The repayment concepts of the chosen process; `codigo` selected when
    // given.
    void llenar_conceptos_abono(const QString& codigo = {});
    int proceso() const;
    QString codigo_abono() const;

    SeleccionPrestamo seleccion_;
    std::vector<CuotaPrestamo> plan_;
};
