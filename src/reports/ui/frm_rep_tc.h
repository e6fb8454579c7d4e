#pragma once
// FrmRepTc, "Reporte Total por Conceptos" (menu "Total a Pagar por
// Conceptos"): the totals by concept (reports/totales_concepto.h) on the
// report-window base, opened maximised, with the payroll filter frame,
// "Desglosar transferencias por bancos" and the font sizes. Margins
// 700/500/100/100 each time it becomes active. "Ver" hands the process,
// worker type and dates to the session's current selection.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class MarcoFiltroNomina;
class QCheckBox;

class FrmRepTc : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepTc(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    MarcoFiltroNomina* marco;
    QCheckBox* chkGB;

protected:
    Resultado<void> construir(Hoja& h) override;
};
