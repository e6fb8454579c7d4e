#pragma once
// frmAConcepto, "Ajustar Conceptos de Nómina Trabajador": one worker's
// computed "Total" lines of one run, with their note, quantity and amount
// to correct, and his observation (payroll/ajuste_conceptos.h). It works on
// the SeleccionAjuste its opener hands it: the worker, the process, the
// run's days and whether the lines are the processed payroll's or the
// pre-payroll's. Paid
// lines are shown locked. "Guardar" writes every row back and closes;
// "Salir" and Escape close without saving.
#include <QDialog>
#include <vector>

#include "payroll/ajuste_conceptos.h"

class GridHoja;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

class frmAConcepto : public QDialog {
    Q_OBJECT
public:
    explicit frmAConcepto(QWidget* padre = nullptr, const SeleccionAjuste& seleccion = {});

    void mostrar_conceptos_trabajador();
    void guardar_ajustes_conceptos();

    GridHoja* fpReporte;
    QCheckBox* chkAporte;
    QPushButton* cmdAgregar;
    QPushButton* cmdSalir;
    QLabel* Label1;
    QTextEdit* txtObser;

    // The grid's first row of lines (row 1 holds the headings).
    static constexpr int primera_fila = 2;

private:
    void agregar_fila_concepto(const LineaAjuste& l);

    SeleccionAjuste seleccion_;
    std::vector<LineaAjuste> lineas_;
};
