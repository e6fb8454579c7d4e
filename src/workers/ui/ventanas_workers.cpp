#include "workers/ui/ventanas_workers.h"

#include "common/ui/ventanas.h"
#include "workers/ui/frm_trab_det.h"

void registrar_ventanas_workers()
{
    registrar_ventana(QStringLiteral("frmtrabdet"), [](QWidget* padre) -> QWidget* { return new FrmTrabDet(padre); });
}
