#pragma once
// FrmRpago, "Reporte de Pagos ": the treasury movements that paid a
// processed payroll (reports/pagos_nomina.h), modal over the processed
// payroll window ("Ver Pago"). It takes the process, worker type and
// period its opener hands it (EntregaCorrida); the sheet is built when it
// opens and again at each click of "Detallado" (each movement's lines).
#include "common/ui/argumentos_nomina.h"
#include "hoja/ui/base_reporte.h"

class QCheckBox;

class FrmRpago : public BaseReporteModal {
    Q_OBJECT
public:
    explicit FrmRpago(QWidget* padre = nullptr, const EntregaCorrida& corrida = {});

    QCheckBox* chkDet;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    EntregaCorrida corrida_;
};
