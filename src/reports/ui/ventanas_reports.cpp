#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_empx_con.h"
#include "reports/ui/frm_rep_tc.h"
#include "reports/ui/frm_rep_te.h"

void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
    registrar_ventana(QStringLiteral("FrmRepTe"), [](QWidget* padre) -> QWidget* { return new FrmRepTe(padre); });
    registrar_ventana(QStringLiteral("FrmEmpxCon"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        auto* v = new FrmEmpxCon(padre);
        v->tomar_argumento(argumento);
        return v;
    });
}
