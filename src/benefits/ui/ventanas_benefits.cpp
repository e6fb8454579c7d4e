#include "benefits/ui/ventanas_benefits.h"

#include "benefits/ui/frm_rep_prestacion.h"
#include "common/ui/ventanas.h"

void registrar_ventanas_benefits()
{
    registrar_ventana(QStringLiteral("FrmRepPrestacion"), [](QWidget*) -> QWidget* { return new FrmRepPrestacion; });
}
