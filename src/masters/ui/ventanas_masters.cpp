#include "masters/ui/ventanas_masters.h"

#include "common/ui/ventanas.h"
#include "masters/ui/frm_empresa.h"
#include "masters/ui/frm_tasa_int.h"

void registrar_ventanas_masters()
{
    registrar_ventana(QStringLiteral("FrmEmpresa"), [](QWidget* padre) -> QWidget* { return new FrmEmpresa(padre); });
    registrar_ventana(QStringLiteral("FrmTasaInt"), [](QWidget* padre) -> QWidget* { return new FrmTasaInt(padre); });
}
