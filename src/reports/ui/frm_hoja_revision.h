#pragma once
// FrmHojaRevision, "Hoja de Revisión": the review sheet of a loans
// pre-payroll run (reports/hoja_revision.h), a child window opened
// maximised by the loans window. It takes the run its opener hands it
// (EntregaCorrida: process and start date; the end date for the title)
// when it opens and builds the sheet then, once: it has no filters and
// offers no "Ver"; "Imprimir" and "Exportar" take the sheet.
#include "common/ui/argumentos_nomina.h"
#include "hoja/ui/base_reporte.h"

class FrmHojaRevision : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmHojaRevision(QWidget* padre = nullptr, const EntregaCorrida& corrida = {});

    OrdenesVentana acciones() const override { return {}; }

protected:
    Resultado<void> construir(Hoja& h) override;
};
