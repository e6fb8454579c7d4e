#pragma once
// Updating a recorded movement from the movement window's model: the checks
// (the date after the last closing journal entry, a payee, the linked
// movement not accounted and of one line at most), then in one write
// transaction the egress voucher a cheque expense lacks, the header (only
// while the movement is not accounted), the cheque-book mark, the lines
// replaced, the linked movement's line at the new total, the
// financial-transactions tax when a rate applies, and the audit row. Any
// failure rolls everything back, the voucher counter included, and the
// model keeps the voucher it had.
#include <QDate>
#include <QString>
#include <functional>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;
struct Contexto;

// The financial-transactions tax an expense's update offers: a rate above
// 0 (percent) from a start date (none: always).
struct TasaTransaccionesMovimiento {
    Decimal tasa;
    QDate desde;
};

// What the update asks and tells halfway, inside its transaction.
struct PreguntasActualizacion {
    // "¿Confirma Generar IGTF al movimiento?", asked of an expense when a
    // tax rate is given, before the tax movement; true for Yes. Unset: No.
    std::function<bool(const QString& pregunta)> confirmar;
    // A tax movement that failed and was left out (the update stands).
    std::function<void(const Fallo& fallo)> avisar;
};

// What the window shows in the information box after an update, and when
// there was nothing to update.
inline const QString aviso_proceso_completado = QStringLiteral("Proceso Completado");
inline const QString aviso_sin_cambios =
    QStringLiteral("El movimiento no tiene cambios que guardar: no se escribió nada");

// A recorded expense that paid something (payroll lines, a liquidation,
// trust deposits, FAOV, a report sheet's concepts: lo_pagado_por_egreso)
// keeps what it paid: refused by rule, nothing written, when the model
// would change the money it moved as stored now: its lines (how many,
// their amounts, ledger accounts, workers or documents, each line matched
// by what it pays, so that lines swapped change nothing:
// cambio_de_lineas), its account, its date or its form of payment (a
// cheque turned into a transfer would be paid again by the bank's file).
// The refusal names the movement, what it paid and the change, and the
// road: annul it with «Anular», then pay again. What moves no
// money (concept, voucher, payee, notes, the lines' descriptions and cost
// centres) may change. An income, or an expense that paid none of those,
// passes.
Resultado<void> verificar_cambio_pagado(Conexion& c, const ModeloMovimiento& m);

// Whether the recorded expense of the model paid something (as
// verificar_cambio_pagado judges it): it keeps its account, date, form and
// lines, and the window offers neither «Banco/Caja» nor «Forma de Pago»
// to change. False for an income or a movement not recorded.
Resultado<bool> guarda_lo_pagado(Conexion& c, const ModeloMovimiento& m);

// Updates the movement `m.mov_actual` of its kind; a refusal or failure
// for the warning box (a movement that could not be read is refused with
// its read's failure, its lines untouched; one read annulled by rule,
// rechazo_anulado; a payee's code not in its kind's form,
// verificar_pagado, too; an expense that paid something changed in the
// money it moved, verificar_cambio_pagado, before anything and again
// under the treasury's numbering lock, in case it was paid meanwhile).
// Under that lock (an expense's; an income's rows alone) the movement as
// stored, header and lines, must be what the model read or last wrote:
// annulled, deleted, accounted or changed by another clerk since, it is
// refused as a conflict naming what changed (releer_sin_cambios,
// treasury/movimiento_guardado.h), nothing written; its own earlier update
// or reprint is no change. A cheque expense's number changes only to one
// no other standing cheque of its account carries (refused by rule naming
// it), and the number it leaves (another number, or another form) goes
// back to the cheque book unused. A movement that holds what was read
// of it (movimiento_sin_cambios, which the window asks first to say so) is
// left as it is, nothing written and no audit row, unless a tax rate gives
// the tax to offer. On success the model's
// voucher is the one written (a cheque expense's new one included), what
// it holds is the movement as read, and the movement as written is what it
// keeps as stored. The context's user signs a tax
// movement and the audit row.
Resultado<void> actualizar_movimiento(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                      const TasaTransaccionesMovimiento& impuesto = {},
                                      const PreguntasActualizacion& preguntas = {});
