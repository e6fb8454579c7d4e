#include "annual/ui/ventanas_annual.h"

#include "annual/ui/frm_pro_vacaciones.h"
#include "common/ui/ventanas.h"

void registrar_ventanas_annual()
{
    registrar_ventana(QStringLiteral("FrmProVacaciones"),
                      [](QWidget* padre) -> QWidget* { return new FrmProVacaciones(padre); });
}
