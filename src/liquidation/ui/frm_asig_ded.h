#pragma once
// FrmAsigDed ("Asignaciones/Deducciones"): the modal dialog of the
// liquidation's other lines, opened by "Otros Conceptos". It lists the
// other lines stored with the open liquidation (ren_man not 0; "Renglon"
// their line id) and then those not stored yet (the window's
// lineas_liquidacion, "Renglon" 0). "+" adds a line, or changes the one
// chosen by a double-click; the Delete key removes the selected one. A
// stored line is changed or deleted in the database at once; the lines not
// stored yet go back to lineas_liquidacion, in list order. Enter or F4 in
// the account box looks the account up; leaving it fills the description
// from the chart of accounts when none is typed. Esc closes.
#include <QDialog>
#include <vector>

#include "liquidation/registro_liquidacion.h"

class QEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmAsigDed : public QDialog {
    Q_OBJECT
public:
    // `id_liquidacion` the liquidation open in the window (0 a new one);
    // `lineas` its other lines not stored yet, kept up to date.
    FrmAsigDed(int id_liquidacion, std::vector<LineaLiquidacion>& lineas, QWidget* padre = nullptr);

    // "+".
    void agregar();
    // Double-click on row `i`: it becomes the line being edited.
    void editar(int i);
    // Delete key on the selected row.
    void eliminar();

    QGroupBox* Frame2;
    QLineEdit* txtCC;
    QLineEdit* txtConcepto;
    QLineEdit* txtCant;
    QLineEdit* txtMonto;
    QPushButton* cmdAdd;
    QTreeWidget* Lista;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void llenar_lista();
    void mostrar_lista();
    void devolver_lineas();
    void limpiar();
    void descripcion_de_cuenta();

    int id_liquidacion_;
    std::vector<LineaLiquidacion>& lineas_;
    std::vector<RenglonLiquidacion> filas_;
    int editando_ = -1;
};
