#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_hoja_revision.h"
#include "reports/ui/frm_rep_ce.h"
#include "reports/ui/frm_rep_empleados.h"
#include "reports/ui/frm_rep_gen.h"
#include "reports/ui/frm_rep_tc.h"
#include "reports/ui/frm_rpago.h"

void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
    registrar_ventana(QStringLiteral("FrmHojaRevision"),
                      [](QWidget* padre) -> QWidget* { return new FrmHojaRevision(padre); });
    registrar_ventana(QStringLiteral("FrmRpago"), [](QWidget* padre) -> QWidget* { return new FrmRpago(padre); });
    registrar_ventana(QStringLiteral("FrmRepCE"), [](QWidget* padre) -> QWidget* { return new FrmRepCE(padre); });
    registrar_ventana(QStringLiteral("FrmRepEmpleados"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepEmpleados(padre); });
    registrar_ventana(QStringLiteral("FrmRepGen"), [](QWidget* padre) -> QWidget* { return new FrmRepGen(padre); });
}
