#pragma once
// Recording a new expense from the movement window's model: in one write
// transaction the "compegr" voucher and
// the cheque-book mark of a cheque, the header with its lines (its id drawn
// under the treasury lock; a total of 0 or below refused, in the words of
// the request's operation), the currency hook, the charges of a transfer
// (registrar_cargos: the fee, the high-value surcharge and the other-bank
// commission, each in a savepoint of its own and linked to the expense),
// and then the request's action with the new id.
// Any failure but a charge's rolls everything back. After the commit the
// audit row "Registró ..." is written.
#include <QString>
#include <functional>
#include <vector>

#include "bd/resultado.h"
#include "treasury/cargos.h"
#include "treasury/edicion_movimiento.h"

class Conexion;
struct Contexto;

struct EgresoRegistrado {
    qint64 id_mov = 0;
    QString comprobante;         // the cheque's voucher; empty for other forms
    std::vector<qint64> cargos;  // the charges recorded with it
};

// The charges the expense of the model brings, as its recording asks them
// (a transfer's fee, and with "Recargo Comisión" the high-value charges on
// its total; the concepts name "TR", its number and payee).
PagoConCargos cargos_movimiento(const ModeloMovimiento& m, const QString& usuario);

// The new expense, or why nothing was recorded (the action's refusal
// included; an action that fails without a message reads "El pago no pudo
// completarse"). The context's user signs the header, the charges and the audit row.
Resultado<EgresoRegistrado> registrar_egreso(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                             const std::function<Resultado<void>(Conexion&, qint64)>& al_registrar = {},
                                             const AvisoCargo& al_fallar_cargo = {});

// Refused when "Actualizar" may not go on to the confirmation: a recorded
// movement that could not be read, with its read's failure, or that was
// read annulled (rechazo_anulado); then, in
// this order, the context's user's rights on the movements' menu (read-only, no `modificar`),
// the date, the account, the last administrative close, the month's close,
// the lines, an expense's total of 0 or below (verificar_total_egreso, in
// the words of the request's operation), the payee's code in its kind's
// form (verificar_pagado) and,
// for a new movement, `incluir` (a recorded one goes on to its update).
Resultado<void> rechazo_grabar(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m);
// The first required header field left empty: its message; empty when none.
QString falta_campo_obligatorio(const ModeloMovimiento& m);
// The confirmation's question of a new expense: resumen_movimiento, then
// the charges it will record (anuncio_cargos) when it brings any.
Resultado<QString> pregunta_egreso(Conexion& c, const ModeloMovimiento& m, const QString& nombre_cuenta, bool caja);
// The confirmation's question, six lines, and its audit sentence. The
// question names the account chosen by its kind ("del banco UNO", "de la
// caja CAJA PRINCIPAL" when `caja`) and the name the window shows
// (`nombre_cuenta`; its code when that is empty) and writes the total as
// amounts show ("257.436,11"); the audit sentence keeps the code and the
// plain number (numero_llano).
QString resumen_movimiento(const ModeloMovimiento& m, const QString& nombre_cuenta, bool caja);
QString auditoria_confirmacion(const ModeloMovimiento& m);

// An amount as the summary and its audit sentence write it: a point for
// decimals, no grouping, no trailing zeros, no zero before the point, and a
// blank before it when not negative (" 1234.5", " .5", "-20").
QString numero_llano(const Decimal& valor);
