#pragma once
// FrmSi, "Sueldo Integral": a report window of the main frame
// (hoja/ui/ventana_reporte.h) with the integral salary of each active
// worker of one type month by month for a year
// (benefits/sueldo_integral_meses.h). "Ver" (F5) and choosing the type
// rebuild the grid fpReporte; a double-click on a month cell opens the
// distribution (FrmDistSI) for that row's worker and rebuilds the grid when
// it closes.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QComboBox;

class FrmSi : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmSi(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;

    // A double-click on the grid: on a month cell of a worker row, his
    // distribution; anything else does nothing.
    void doble_clic(int col, int fila);

    QComboBox* cmbNomina;
    QComboBox* CmbAnoD;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
};
