#pragma once
// Recording a new expense from the movement window's model: in one write
// transaction the header (its id drawn under the treasury lock), the
// account's surcharge settings, the "compegr" voucher and the cheque-book
// mark of a cheque, the currency hook, the charges of a transfer (the fee,
// the high-value surcharge and the other-bank commission, each in a
// savepoint of its own), the lines, and then the request's action with the
// new id. Any failure but a charge's rolls everything back. After the
// commit the audit row "Registró ..." is written.
#include <QString>
#include <functional>
#include <optional>

#include "treasury/edicion_movimiento.h"

class Conexion;

struct EgresoRegistrado {
    qint64 id_mov = 0;
    QString comprobante;  // the cheque's voucher; empty for other forms
};

// The new expense; nullopt with the reason in ultimo_error() when nothing
// was recorded (the action's refusal included). `usuario` signs the header
// and the charges.
std::optional<EgresoRegistrado> registrar_egreso(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                                                 const std::function<bool(Conexion&, qint64)>& al_registrar = {});

// Why "Actualizar" refuses the movement (the text to show), empty when it
// may go on to the confirmation; checked in this order: the rights of the
// window's menu (read-only, no `modificar`), the date, the account, the
// last administrative close, the month's close, the lines and, for a new
// movement, `incluir` (a recorded one goes on to its update).
QString rechazo_grabar(Conexion& c, const ModeloMovimiento& m);
// The first required header field left empty: its message; empty when none.
QString falta_campo_obligatorio(const ModeloMovimiento& m);
// The confirmation's question, six lines, and its audit sentence; both name
// the account chosen in the window.
QString resumen_movimiento(const ModeloMovimiento& m);
QString auditoria_confirmacion(const ModeloMovimiento& m);

// An amount as the summary and its audit sentence write it: a point for
// decimals, no grouping, no trailing zeros, no zero before the point, and a
// blank before it when not negative (" 1234.5", " .5", "-20").
QString numero_llano(const Decimal& valor);
