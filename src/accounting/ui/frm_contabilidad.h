#pragma once
// FrmContabilidad, "Contabilidad": a report window of the main frame
// (hoja/ui/ventana_reporte.h) on the accounting report of a payroll
// (accounting/reporte_contable.h). The user picks a process, a worker type,
// a branch, a period with unpaid lines (or types the dates), the payment
// form and "Resumen"; the toolbar's "Ver" lays the report on the grid
// fpReporte, which "Imprimir" and "Exportar" take. A run hands the process,
// the worker type and the dates over as the session's current selection
// (common/sesion.h), as the processed-payroll window does.
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

class FrmContabilidad : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmContabilidad(QWidget* padre = nullptr);

    void verReporte() override;

    QComboBox* cmbProceso;
    QComboBox* cmbNomina;
    QComboBox* cmbSucursal;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbCBT;
    QCheckBox* ChkResumen;
    QLabel* pLogo;
    GridHoja* fpReporte;

private:
    void cargar_periodos_proceso();
};
