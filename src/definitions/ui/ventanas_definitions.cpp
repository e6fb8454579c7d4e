#include "definitions/ui/ventanas_definitions.h"

#include "common/ui/ventanas.h"
#include "definitions/ui/frm_cac.h"
#include "definitions/ui/frm_conceptos.h"
#include "definitions/ui/frm_nomina.h"

void registrar_ventanas_definitions()
{
    registrar_ventana(QStringLiteral("FrmNomina"), [](QWidget* padre) -> QWidget* { return new FrmNomina(padre); });
    registrar_ventana(QStringLiteral("FrmConceptos"),
                      [](QWidget* padre) -> QWidget* { return new FrmConceptos(padre); });
    registrar_ventana(QStringLiteral("FrmCAC"), [](QWidget* padre) -> QWidget* { return new FrmCAC(padre); });
}
