#pragma once
// FrmRpago, "Reporte de Pagos ": the treasury movements that paid a
// processed payroll (reports/pagos_nomina.h), modal over the processed
// payroll window ("Ver Pago"). It takes the process, worker type and
// period its opener hands it (EntregaCorrida); the sheet is built when it
// opens and again at each click of "Detallado" (each movement's lines).
// "Anular Pago" offers its movements for annulment (the clerk picks one
// when there are several, ofrecer_anular_egresos) and builds the sheet
// again once the movement window closes.
#include "common/ui/argumentos_nomina.h"
#include "hoja/ui/base_reporte.h"
#include "reports/pagos_nomina.h"

class QCheckBox;
class QPushButton;

class FrmRpago : public BaseReporteModal {
    Q_OBJECT
public:
    explicit FrmRpago(QWidget* padre = nullptr, const EntregaCorrida& corrida = {});

    QCheckBox* chkDet;
    QPushButton* cmdAnular;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    FiltroPagos filtro() const;
    void anular();

    EntregaCorrida corrida_;
};
