#pragma once
// FrmHistSdo ("Variación de Sueldos"): one worker's salary history, the
// rows of his monthly salary or of one additional field, newest first,
// after a first row "(Nuevo)", and his minimum-salary amount. It works on
// the PedidoHistorialSueldo its opener hands (the worker, the field, empty: the
// salary rows, and the description new rows of a field take). A
// double-click opens FrmHSEmp ("Histórico de Sueldo") on the
// row, the Delete key deletes it after asking.
#include <QDialog>
#include <QString>

#include "workers/ui/ventanas_workers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmHistSdo : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistSdo(const PedidoHistorialSueldo& historial, QWidget* padre = nullptr);

    // The grid and the minimum salary afresh.
    void cargar_historial_sueldo();
    // Double-click on row `fila` (0: "(Nuevo)"): the editor on it, then the
    // grid again.
    void editar_fila(int fila);
    // The Delete key on the current row.
    void eliminar_fila();
    // "Actualizar": stores the minimum salary.
    void actualizar_minimo();

    QTreeWidget* fpReporte;
    QLineEdit* txtSal;
    QPushButton* cmdAct;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int id_trabajador_ = 0;
    QString variable_;
    QString descripcion_;
};

// One row of the history: `id_fila` 0 for a new row; `variable` and
// `descripcion` are the ths_var and ths_var_nom the saved row gets.
class FrmHSEmp : public QDialog {
    Q_OBJECT
public:
    FrmHSEmp(int id_trabajador, int id_fila, const QString& variable, const QString& descripcion,
             QWidget* padre = nullptr);

    void actualizar();  // "Actualizar"
    void eliminar();    // "Eliminar"

    QLabel* lblCodigo;
    QLabel* lblDescripcion;
    QLineEdit* txtFecha;  // "DD/MM/YYYY"
    QLineEdit* txtNuevo;
    QLineEdit* txtAnterior;
    QPushButton* cmdAdd;
    QPushButton* cmdEli;
    QPushButton* CmdSalir;

private:
    int id_trabajador_;
    int id_fila_;
    QString variable_;
    QString descripcion_;
};
