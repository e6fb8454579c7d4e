#pragma once
// FrmRNP, "Nóminas Procesadas" (menu "Nóminas"): the worker-by-concept
// sheet of the processed payroll (reports/nominas_procesadas.h) on the
// report-window base. It opens on the current month so far with the audit
// row "Entró al formulario de nómina procesada" and marks the session's run
// as processed. The grouping (CmbAd) is kept under SistNPW/"RegPNO"/"Dep" at
// each choice; "Filtro" opens the saved-filter editor ("FrmFiltros") and
// fills the saved filters again.
//
// A double-click on the headings' row or on a worker row opens the concepts
// per worker ("FrmEmpxCon") on that worker (all of them from the headings),
// the sheet's dates and the column's concept; other rows do nothing.
// "Liquidar" (enabled while a saved filter is chosen) pays the sheet last
// shown through the treasury's movement window: "Detallado" its cells,
// "Resumido" its sums per account and concept.
#include <QDate>
#include <vector>

#include "hoja/ui/base_reporte.h"
#include "reports/nominas_procesadas.h"

class CampoTrabajador;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class FrmRNP : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRNP(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    FiltroNominasProcesadas filtro() const;
    // The drill-down of the cell (col, fila), numbered from 1.
    void doble_clic(int col, int fila);
    void liquidar(Liquidacion modo);
    // "Filtro": the editor, then the saved filters again ("(Ninguno)").
    void crear_filtros();

    QComboBox* cmbProcesos;
    QComboBox* cmbProCan;
    QComboBox* cmbNomina;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLabel* Label3;
    CampoTrabajador* trabajador;
    QComboBox* cmbObra;
    QComboBox* cmbOrdenar;
    QComboBox* CmbAd;
    QComboBox* cmbFiltros;
    QPushButton* cmdCrear;
    QCheckBox* chkCantidad;
    QCheckBox* chkAportes;
    QFrame* FrLiquidar;
    QToolButton* tbLiquidar;
    QAction* mnDetallado;
    QAction* mnResumido;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    void cargar_filtros();

    // What the last "Ver" showed, for the payment.
    FiltroNominasProcesadas vista_;
    std::vector<int> filtro_vista_;
};
