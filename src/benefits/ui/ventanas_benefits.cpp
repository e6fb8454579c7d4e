#include "benefits/ui/ventanas_benefits.h"

#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/frm_sip.h"
#include "common/ui/ventanas.h"

void registrar_ventanas_benefits()
{
    registrar_ventana(QStringLiteral("FrmRepPrestacion"), [](QWidget*) -> QWidget* { return new FrmRepPrestacion; });
    registrar_ventana(QStringLiteral("FrmSip"), [](QWidget* padre) -> QWidget* { return new FrmSip(padre); });
}
