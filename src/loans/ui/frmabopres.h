#pragma once
// Frmabopres, "Abonar a préstamos": an extra repayment of one loan of the
// worker, written as a negative processed payroll line of a loan process
// (loans/cuotas_prestamo.h). The amount is typed or one of the worker's
// bank receipts offered; the line links to no treasury movement. Opened by
// the plan editor with the worker and the context "tipo;dpto;sucursal;
// prestamo".
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTextEdit;

struct SeleccionAbono {
    int id_trabajador = 0;
    QString contexto;
};

class Frmabopres : public QDialog {
    Q_OBJECT
public:
    Frmabopres(const SeleccionAbono& seleccion, QWidget* padre = nullptr);

    void procesar();

    QComboBox* cmbPrestamos;
    QComboBox* cmbConcepto;
    QDateEdit* DTPFecha;
    QComboBox* cmbMonto;
    QTextEdit* txtObser;
    QPushButton* cmdAct;
    QPushButton* cmdSalir;

private:
    void cargar_conceptos();

    SeleccionAbono seleccion_;
};
