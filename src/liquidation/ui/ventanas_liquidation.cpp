#include "liquidation/ui/ventanas_liquidation.h"

#include "benefits/ui/seleccion_liquidacion.h"
#include "common/ui/ventanas.h"
#include "liquidation/ui/frm_liquidacion.h"

void registrar_ventanas_liquidation()
{
    registrar_ventana(QStringLiteral("FrmLiquidacion"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          // The worker and date handed over (SeleccionLiquidacion), if any.
                          auto* v = new FrmLiquidacion(padre, argumento_ventana<SeleccionLiquidacion>(argumento));
                          v->tomar_argumento(argumento);
                          return v;
                      });
}
