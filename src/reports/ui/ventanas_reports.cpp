#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_rep_tc.h"

void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
}
