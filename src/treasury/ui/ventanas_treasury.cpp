#include "treasury/ui/ventanas_treasury.h"

#include "common/ui/enlace_tesoreria.h"
#include "treasury/ui/movimiento_tesoreria.h"

void registrar_ventanas_treasury()
{
    instalar_abridor_movimiento([](bool ingreso, qint64 id_mov, QWidget* padre) {
        mostrar_movimiento_tesoreria(ingreso ? LadoMovimiento::Ingreso : LadoMovimiento::Egreso, id_mov, padre);
    });
}
