/*
 * Plugs this room's two functions into the hooks of the lower rooms, which then call liquidation
 * code without including it.
 */
#include "liquidation/consultas_liquidation.h"

#include "liquidation/nomina_saldada.h"
#include "liquidation/pago_liquidacion.h"
#include "payroll/liquidaciones_corrida.h"
#include "treasury/pagos_unicos.h"

void registrar_consultas_liquidation()
{
    instalar_liberacion_egreso(QStringLiteral("liquidation"), devolver_liquidados);
    instalar_liquidaciones_corrida(liquidaciones_que_saldan);
}
