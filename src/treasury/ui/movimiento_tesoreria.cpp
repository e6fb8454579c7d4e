#include "treasury/ui/movimiento_tesoreria.h"

#include "treasury/ui/frm_ing_egr.h"

std::optional<qint64> abrir_movimiento_tesoreria(const SolicitudMovimiento& solicitud, QWidget* padre)
{
    FrmIngEgr ventana(solicitud, padre);
    ventana.exec();
    return ventana.id_registrado();
}

void mostrar_movimiento_tesoreria(LadoMovimiento lado, qint64 id_mov, QWidget* padre)
{
    FrmIngEgr ventana(lado, id_mov, padre);
    ventana.exec();
}
