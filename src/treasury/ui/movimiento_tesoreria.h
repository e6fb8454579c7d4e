#pragma once
// The movement window as other windows open it.
//
// A window that has something to pay hands a request (kind, account to
// preselect, preset lines, payee and concept presets, and the action the
// recording runs inside its transaction with the new id) and learns the id
// of the movement recorded, or nothing when the window closed without
// recording one:
//
//     SolicitudMovimiento s;
//     s.lineas.push_back({cuenta, QStringLiteral("Sueldo"), monto, {}, {}});
//     s.tipo_beneficiario = 2;
//     if (const auto id = abrir_movimiento_tesoreria(s, this)) ...
#include <optional>
#include <vector>

#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class QWidget;

// Shows the window modally on a new movement of the request.
std::optional<qint64> abrir_movimiento_tesoreria(const SolicitudMovimiento& solicitud, QWidget* padre = nullptr);

// What a paying window says once the window above recorded its payment:
// "Proceso Completado: " and the expense, what it paid once and the bank
// charges recorded with it (aviso_pago_registrado, treasury/pagos_unicos.h),
// or why that cannot be read (the payment stands all the same).
void mostrar_pago_registrado(qint64 id_mov);

// Shows a recorded movement of that kind and id modally.
void mostrar_movimiento_tesoreria(LadoMovimiento lado, qint64 id_mov, QWidget* padre = nullptr);

// Shows a payment's failure (common warning box). One that refuses to pay
// again what a standing expense paid names it and carries its id
// (Fallo::id_movimiento, treasury/pagos_unicos.h): when the user may annul
// movements (puede_anular_movimientos, the movement window's own check;
// its failed read is shown too, and nothing asked), it then asks, No by
// default, "¿Desea abrir el movimiento N para anularlo?", and Yes shows
// that expense, where «Anular» is at hand. Every window whose payment can
// be refused so shows the refusal through it.
void mostrar_rechazo_pago(const Fallo& fallo, QWidget* padre = nullptr);

// Offers the expenses that paid something the clerk asked to pay, for
// annulment, after the refusal that named them: when the user may annul
// movements (as mostrar_rechazo_pago), with several the clerk first picks
// one from a list naming each (nombre_egreso, treasury/pagos_unicos.h;
// cancelling opens none), then is asked, No by default, "¿Desea abrir el
// movimiento N para anularlo?", and Yes shows that expense. A failed read
// is shown and nothing offered.
void ofrecer_anular_egresos(const std::vector<qint64>& ids, QWidget* padre = nullptr);
