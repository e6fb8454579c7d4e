#include "statutory/ui/ventanas_statutory.h"

#include "common/ui/ventanas.h"
#include "statutory/ui/frm_faov.h"
#include "statutory/ui/frm_islr_prov.h"

void registrar_ventanas_statutory()
{
    registrar_ventana(QStringLiteral("FrmFaov"), [](QWidget* padre) -> QWidget* { return new FrmFaov(padre); });
    registrar_ventana(QStringLiteral("FrmIslrProv"), [](QWidget* padre) -> QWidget* { return new FrmIslrProv(padre); });
}
