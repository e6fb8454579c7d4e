/*
 * Opens treasury movement windows for other code and handles what follows a refused payment. Each
 * window runs modally as a local object and is gone when its function returns. A refusal that
 * carries a movement id leads through mostrar_rechazo_pago to ofrecer_anular_egresos, which checks
 * the right, settles on one id, asks, and opens that movement; the annulment itself is left to the
 * window.
 */
#include "treasury/ui/movimiento_tesoreria.h"

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/pagos_unicos.h"
#include "treasury/ui/frm_ing_egr.h"

std::optional<qint64> abrir_movimiento_tesoreria(const SolicitudMovimiento& solicitud, QWidget* padre)
{
    FrmIngEgr ventana(solicitud, padre);
    ventana.exec();
    // Read while the window still exists, and whichever way it was closed.
    return ventana.id_registrado();
}

void mostrar_pago_registrado(qint64 id_mov)
{
    const auto aviso = aviso_pago_registrado(conexion(), id_mov);
    if (aviso)
        mostrar_informacion(*aviso);
    else
        mostrar_error(aviso.error());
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
    // An id of 0 or less names no movement, so nothing is offered after the error.
    if (id_mov > 0)
        ofrecer_anular_egresos({id_mov}, padre);
}

void ofrecer_anular_egresos(const std::vector<qint64>& ids, QWidget* padre)
{
    if (ids.empty())
        return;
    // Rights that cannot be read are said, and nothing is offered.
    const auto puede = puede_anular_movimientos(conexion(), contexto_sesion());
    if (!puede) {
        mostrar_error(puede.error());
        return;
    }
    // Lacking the right is no error: the offer is just not made.
    if (!*puede)
        return;
    qint64 id_mov = ids.front();
    // A single id goes straight to the question; the payments are read only to build a choice
    // among several.
    if (ids.size() > 1) {
        const auto egresos = leer_egresos(conexion(), ids);
        if (!egresos) {
            mostrar_error(egresos.error());
            return;
        }
        if (egresos->empty())
            return;
        QStringList opciones;
        // The labels keep the order of egresos, so the position chosen finds the movement: 1 takes
        // the second. No choice, or a position outside the list, ends without a message.
        for (const EgresoLeido& e : *egresos)
            opciones << nombre_egreso(e);
        const auto elegido =
            elegir_de_lista(QStringLiteral("Elija el egreso que desea abrir para anularlo:"), opciones);
        if (!elegido || *elegido < 0 || *elegido >= static_cast<int>(egresos->size()))
            return;
        id_mov = egresos->at(static_cast<size_t>(*elegido)).pago.id_mov;
    }
    if (!preguntar_no(QStringLiteral("¿Desea abrir el movimiento ") + QString::number(id_mov) +
                      QStringLiteral(" para anularlo?")))
        return;
    mostrar_movimiento_tesoreria(LadoMovimiento::Egreso, id_mov, padre);
}
