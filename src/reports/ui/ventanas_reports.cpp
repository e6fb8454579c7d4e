#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_rep_cum.h"
#include "reports/ui/frm_rep_he.h"
#include "reports/ui/frm_rep_notas.h"
#include "reports/ui/frm_rep_tc.h"

void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
    registrar_ventana(QStringLiteral("FrmRepCum"), [](QWidget* padre) -> QWidget* { return new FrmRepCum(padre); });
    registrar_ventana(QStringLiteral("FrmRepHe"), [](QWidget* padre) -> QWidget* { return new FrmRepHe(padre); });
    registrar_ventana(QStringLiteral("FrmRepNotas"), [](QWidget* padre) -> QWidget* { return new FrmRepNotas(padre); });
}
