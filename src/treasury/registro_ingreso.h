#pragma once
// Recording a new income from the movement window's model, the twin of the
// expense's: in one write transaction the header (its id drawn under the
// treasury lock) with the "comping" voucher, the currency hook, the lines,
// and then the request's action with the new id. An income makes no
// charges, marks no cheque and prints nothing; every form of payment is
// numbered while income numbering is on. Any failure rolls everything back,
// the counter included. The confirmation writes the audit row.
#include <QString>
#include <functional>

#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// The new income's id, or why nothing was recorded (the action's refusal
// included; an action that fails without a message reads "El cobro no pudo
// completarse"). `usuario` signs the header. While "comping" holds "N/A"
// (or nothing) comp_ing is Null and the counter is left alone.
Resultado<qint64> registrar_ingreso(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                                    const std::function<Resultado<void>(Conexion&, qint64)>& al_registrar = {});
