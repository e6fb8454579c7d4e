#pragma once
// FrmHojaRevision, "Hoja de Revisión": the review sheet of a loans
// pre-payroll run (reports/hoja_revision.h), a child window opened
// maximised by the loans window. It takes the run from the session's
// current selection (process and start date; the end date for the title)
// when it opens and builds the sheet then, once: it has no filters and
// the toolbar's "Ver" leaves the sheet as it is; "Imprimir" and
// "Exportar" take the sheet.
#include "hoja/ui/base_reporte.h"

class FrmHojaRevision : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmHojaRevision(QWidget* padre = nullptr);

protected:
    Resultado<void> construir(Hoja& h) override;
};
