#pragma once
// FrmDistSI, "Distribución Salario Integral": the modal dialog that splits
// the integral-salary rows of the worker handed over (EntregaTrabajador)
// and one period that spans two months between the
// months (benefits/distribucion_si.h). "Calendario:" lists the periods;
// the grid fpReporte shows the worker's rows of the chosen one with the
// amount of each month, which the user types (leaving a month cell fills
// the other with the rest of the row's amount); "Guardar" replaces the rows
// after a confirmation, "Salir" or Escape closes without saving.
#include <QDialog>
#include <vector>

#include "benefits/distribucion_si.h"

class GridHoja;
class QComboBox;
class QPushButton;

class FrmDistSI : public QDialog {
    Q_OBJECT
public:
    explicit FrmDistSI(QWidget* padre = nullptr, int id_trabajador = 0);

    // Fills the list with the periods.
    void buscar_calendarios(QComboBox* combo);
    // The current worker's rows of the chosen period.
    void cargar_lineas();
    // Leaving the cell (col, fila): a month column takes the other's rest.
    void salir_celda(int col, int fila);
    // "Guardar".
    void guardar();

    // The period whose rows are shown.
    const PeriodoSi& periodo() const { return periodo_; }

    QComboBox* cmbProCan;
    GridHoja* fpReporte;
    QPushButton* cmdguardar;
    QPushButton* cmdSalir;

private:
    int id_trabajador_ = 0;
    PeriodoSi periodo_;
    std::vector<LineaSi> lineas_;
    int col_anterior_ = 0;
    int fila_anterior_ = 0;
};
