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

#include "treasury/edicion_movimiento.h"

class QWidget;

// Shows the window modally on a new movement of the request.
std::optional<qint64> abrir_movimiento_tesoreria(const SolicitudMovimiento& solicitud, QWidget* padre = nullptr);

// Shows a recorded movement of that kind and id modally.
void mostrar_movimiento_tesoreria(LadoMovimiento lado, qint64 id_mov, QWidget* padre = nullptr);
