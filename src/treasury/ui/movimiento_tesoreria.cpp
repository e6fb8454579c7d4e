#include "treasury/ui/movimiento_tesoreria.h"

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "treasury/anulacion_movimiento.h"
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

void mostrar_rechazo_pago(const Fallo& fallo, QWidget* padre)
{
    mostrar_error(fallo);
    const qint64 id_mov = fallo.id_movimiento();
    if (id_mov <= 0)
        return;
    const auto puede = puede_anular_movimientos(conexion(), contexto_sesion());
    if (!puede)
        mostrar_error(puede.error());
    if (!puede || !*puede)
        return;
    if (!preguntar_no(QStringLiteral("¿Desea abrir el movimiento ") + QString::number(id_mov) +
                      QStringLiteral(" para anularlo?")))
        return;
    mostrar_movimiento_tesoreria(LadoMovimiento::Egreso, id_mov, padre);
}
