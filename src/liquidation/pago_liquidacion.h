#pragma once
// The payment of a liquidation through treasury: the lines of the sheet on
// screen handed to the movement window as a new expense, after a look for
// an earlier payment of the same total to the same worker. The liquidation
// keeps no link to the movement recorded; recording it refuses the same
// payment recorded meanwhile by another clerk.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// The warning for an earlier expense made out to the worker whose total,
// taken to whole units (halves to even), is the amount's (expenses of one
// bank, date and concept count as one total; the newest is named): "Ya
// existe un pago asociado", then "Banco ", "Fecha " (DD/MM/YYYY) and
// "Concepto " lines; empty when there is none.
Resultado<QString> monto_pagado(Conexion& c, int id_trabajador, const Decimal& monto);

// What "Liquidar" hands to the movement window: an expense with no account
// or payee preset, the payment lines as they are, and as its action on
// recording, inside the recording's transaction, the treasury's
// pago_sin_repetir for the worker (an expense of the same total made out
// to him and recorded since this was prepared is refused as a conflict),
// then the worker left as the liquidation leaves him (marcar_liquidado);
// their total (every line) and monto_pagado's warning for it.
struct PagoLiquidacion {
    SolicitudMovimiento solicitud;
    Decimal total;
    QString aviso;
};
// `codigo` is the worker code as typed: one that is no whole number is
// refused with "Debe seleccionar una trabajador". No payment lines (no
// sheet drawn, or its payment already handed over) are refused: a payment
// of 0,00 is never offered. `egreso` is the egress date of the sheet the
// lines come from.
Resultado<PagoLiquidacion> preparar_pago_liquidacion(Conexion& c, const QString& codigo,
                                                     const std::vector<LineaPago>& lineas, const QDate& egreso);

// The worker paid his liquidation: condition "Liquidado" and leaving date
// `egreso` (the payroll runs take him no more after it, the search lists
// leave him out). Refused when no worker has that id.
Resultado<void> marcar_liquidado(Conexion& c, int id_trabajador, const QDate& egreso);
