#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_nomina_gte.h"
#include "reports/ui/frm_rep_conceptos.h"
#include "reports/ui/frm_rep_tc.h"

void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
    registrar_ventana(QStringLiteral("FrmNominaGte"),
                      [](QWidget* padre) -> QWidget* { return new FrmNominaGte(padre); });
    registrar_ventana(QStringLiteral("FrmRepConceptos"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepConceptos(padre); });
}
