#include "liquidation/ui/ventanas_liquidation.h"

#include "common/ui/ventanas.h"
#include "liquidation/ui/frm_liquidacion.h"

void registrar_ventanas_liquidation()
{
    registrar_ventana(QStringLiteral("FrmLiquidacion"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          // The worker and date handed over (SeleccionLiquidacion), if any,
                          // taken as by the open window.
                          auto* v = new FrmLiquidacion(padre);
                          v->tomar_argumento(argumento);
                          return v;
                      });
}
