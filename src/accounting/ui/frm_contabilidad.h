#pragma once
// FrmContabilidad, "Contabilidad": a report window of the main frame
// (hoja/ui/base_reporte.h) on the accounting report of a payroll
// (accounting/reporte_contable.h). The user picks a process, a worker type,
// a branch, a period with unpaid lines (or types the dates), the payment
// form and "Resumen"; the toolbar's "Ver" lays the report on the grid
// fpReporte, which "Imprimir" and "Exportar" take; F5, F6 and F7 do the same. A run hands the process,
// the worker type and the dates over as the session's current selection
// (common/sesion.h), as the processed-payroll window does.
#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

class FrmContabilidad : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmContabilidad(QWidget* padre = nullptr);

    QComboBox* cmbProceso;
    QComboBox* cmbNomina;
    QComboBox* cmbSucursal;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbCBT;
    QCheckBox* ChkResumen;
    QLabel* pLogo;

protected:
    Resultado<void> construir(Hoja& h) override;
    void al_fallar(const Fallo& fallo) override;

private:
    void cargar_periodos_proceso();
};
