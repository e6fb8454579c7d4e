#pragma once
// FrmInces, "Declaracion trimestral INCES": a report window of the main
// frame (hoja/ui/ventana_reporte.h) on the INCES declaration
// (statutory/inces.h). The toolbar's "Ver" (F5) builds fpReporte for the
// quarter and year, one row per payroll type, or one row per concept with
// "Detallados"; the summary build shows its progress with the seconds of
// the last base. A double-click on the "HONORARIOS PROFESIONALES" row opens
// the fees listing (FrmRepHP) for the quarter built last; one on a concept
// row of the detailed build offers to exclude the concept from INCES.
//
// Settings (SistFPW "RepNon"): "Uti" ("Incluir Utilidades") and "Liq"
// ("Incluir Liquidados", shared with the housing-fund window), saved the
// moment they change.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
struct OpcionesInces;

class FrmInces : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the year the window opens on.
    explicit FrmInces(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // A double-click on a cell of fpReporte (sheet column and row, from 1).
    void doble_clic(int col, int fila);
    OpcionesInces opciones() const;

    QComboBox* cmbTrimestre;
    QLineEdit* txtAnio;
    QCheckBox* chkDirectivo;
    QCheckBox* ChkDet;
    QCheckBox* ChkUti;
    QCheckBox* chkLiq;
    QLabel* lblProcesando;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    QDate hoy_;
    QDate fin_trimestre_;  // the last day of the quarter built last
};
