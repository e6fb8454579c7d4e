#pragma once
// FrmRepTe, "Reporte Total Por Trabajador" (menu "Total a Pagar a
// Trabajadores", desktop shortcut "R2"): the totals by worker
// (reports/total_trabajadores.h) on the report-window base, opened
// maximised, with the payroll filter frame, "Ordenar Por:" (on the order
// the pre-payroll window last used, read and never written), "Resumido"
// (ticked), "Incluir Cuentas Bancarias" and the font sizes. "Ver" hands the
// process, worker type and dates to the session's current selection.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class MarcoFiltroNomina;
class QCheckBox;
class QComboBox;

class FrmRepTe : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepTe(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    MarcoFiltroNomina* marco;
    QComboBox* cmbOrdenar;
    QCheckBox* chkResumido;
    QCheckBox* chkCuenta;

protected:
    Resultado<void> construir(Hoja& h) override;
};
