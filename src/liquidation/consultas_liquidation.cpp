#include "liquidation/consultas_liquidation.h"

#include "liquidation/pago_liquidacion.h"
#include "treasury/pagos_unicos.h"

void registrar_consultas_liquidation()
{
    instalar_liberacion_egreso(QStringLiteral("liquidation"), devolver_liquidados);
}
