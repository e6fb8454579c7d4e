#pragma once
// Annulling and deleting a recorded treasury movement, and what they release.
//
// Each declares what it does on which movement before its first read ("No
// se pudo anular el egreso Id Movimiento 12: ..." for any failure inside
// it, the rights' read included), then runs the same checks in order
// (rights on the movement window's menu, the movement still as its window
// read it (`leido`), the last administrative close, the month's close,
// the reconciliation question, the journal entry of the movement and of
// its linked movement), reads what it would put back, asks
// for confirmation naming it and, when there is a linked movement (the
// other side of a transfer), whether it goes too. The questions are the
// caller's (PreguntasAnulacion), asked at those moments; every one is
// asked before anything is written; the writes then run in one write
// transaction with the audit row, so a failure leaves every table as it
// was.
//
// An expense releases what it paid: the things paid once
// (treasury/pagos_unicos.h, with what the rooms above undo for them: a
// liquidated worker back to his condition), the payroll lines stamped with
// it, the commitment instalments and the purchase documents its lines
// name. An income releases only the sales documents its lines name. The
// linked movement is annulled or deleted by itself, releasing nothing. A movement already annulled cannot be annulled
// again, and deleting it releases nothing a second time (its annulment did).
//
// An expense's bank charges (treasury/cargos.h, the "ND" movements whose
// id_origen it is) and its financial-transactions tax movements ("TF",
// id_igtf) go with it, in the same transaction, held under its lock:
// annulling annuls its standing charges, deleting deletes every one; the
// tax movements are deleted either way. They are checked as the movement
// is: an accounted one refuses the operation naming it ("No se puede
// anular un movimiento cuya nota de débito Id Movimiento 3 (...) ya está
// contabilizada", "... cuyo egreso del impuesto a las grandes
// transacciones financieras Id Movimiento 7 (de 3,00) ya está
// contabilizado"), a reconciled one asks ("Su nota de débito Id
// Movimiento 3 (...) está conciliada. ¿Desea continuar?"). The
// confirmation and what the window is told name them first ("La
// anulación incluye su nota de débito Id Movimiento 3 (el recargo por
// transferencia de alto valor («Monto. del Recargo» de la cuenta) de
// 4,00); elimina su egreso del impuesto a las grandes transacciones
// financieras Id Movimiento 7 (de 3,00); deja sin pagar ..."); any of
// them changed or accounted after the question (another clerk) refuses
// the writes as a change.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "bd/resultado.h"
#include "treasury/modelo_movimiento.h"
#include "treasury/movimientos.h"
#include "treasury/pagos_unicos.h"

class Conexion;
struct Contexto;

// The recorded movement as its window holds it.
struct MovimientoAnulable {
    LadoMovimiento lado = LadoMovimiento::Egreso;
    qint64 id_mov = 0;
    QDate fecha;           // the window's date, checked against the closes
    QString texto_cuenta;  // the account as the window shows it (audit sentence)
    QString beneficiario;  // the payee's name (audit sentence)
};

// The questions, each answered true for Yes; an unset one is answered No.
struct PreguntasAnulacion {
    // The decision box: the reconciliation questions (the movement's, its
    // charges'), then the confirmation, which names the charges that go
    // with it and what the operation puts back ("¿Desea anular el egreso Id
    // Movimiento 12? La anulación deja sin pagar la liquidación de Rodríguez
    // José, devuelve a Rodríguez José su condición anterior («Activo») y su
    // fecha de egreso anterior (ninguna); deja sin pagar la nómina de ARIAS
    // Nombre2 por 110.000,00; deja sin pagar la nómina de ZAPATA Nombre1 por
    // 266.206,96." — the payroll lines paid named by worker, the first twenty
    // one by one and the rest together), No by default.
    std::function<bool(const QString& pregunta)> confirmar;
    // Whether the linked movement goes too, in a box titled "Tazvel Manager".
    std::function<bool(const QString& pregunta)> confirmar_enlazado;
};

// How an operation ended that refused nothing and did not fail (a refusal
// or failure comes back as the Resultado's failure: nothing written, the
// window shows it and stays).
enum class DesenlaceAnulacion {
    Desistido,     // No to the reconciliation question: nothing written, the window stays
    NoConfirmado,  // No to the confirmation: nothing written, the window stays
    Hecho,         // written and audited: the window closes
};

struct Anulacion {
    DesenlaceAnulacion desenlace = DesenlaceAnulacion::NoConfirmado;
    // Hecho: what it put back, for the window to confirm ("Se anuló el
    // egreso Id Movimiento 12. La anulación deja sin pagar ..."); empty
    // when it put back nothing.
    QString aviso;
};

// Whether the context's user may annul or delete movements: on the movement
// window's menu (menu_movimientos) not read-only, with the delete right.
// Both operations refuse first when not, "No posee los suficientes permisos
// para realizar esta operación"; a failed read of the rights is a failure,
// never "no right".
Resultado<bool> puede_anular_movimientos(Conexion& c, const Contexto& contexto);

// `leido`: the movement as its window read it from the store, or last
// wrote it (ModeloMovimiento::guardado): another clerk's deletion (its id
// taken by another movement too), annulment, accounting or change since
// refuses the operation before any question and again under its lock,
// naming what happened, nothing written (releer_sin_cambios,
// treasury/movimiento_guardado.h). None: a caller that read nothing of
// it, no such check.
//
// Status 'ANULADO', lines at monto 0 and preferencial 0, the releases.
Resultado<Anulacion> anular_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                       const PreguntasAnulacion& preguntas,
                                       const std::shared_ptr<const ModeloMovimiento>& leido = {});
// The header and its lines deleted, the releases.
Resultado<Anulacion> eliminar_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                         const PreguntasAnulacion& preguntas,
                                         const std::shared_ptr<const ModeloMovimiento>& leido = {});

// The purchase documents named by an expense's lines (tipo_doc, numero and
// codprov, each once) back to 'PENDIENTE'; the sales documents named by an
// income's lines (tipo_doc, numero) back to sta_pago 'PENDIENTE'. Lines
// without a type or number are passed over. They run inside the caller's
// transaction and answer what they put back (Consultar: would), as
// liberar_pagos_unicos: "deja pendientes los documentos de compra FA 100,
// FA 101", "deja pendiente de cobro el documento de venta FA 200".
Resultado<QStringList> reversar_cxp_movimiento(Conexion& c, qint64 id_mov, ModoLiberacion modo);
Resultado<QStringList> reversar_cxc_movimiento(Conexion& c, qint64 id_mov, ModoLiberacion modo);

inline const QString aviso_movimiento_conciliado = QStringLiteral("¿Movimiento esta conciliado desea continuar?");
inline const QString aviso_asociado_contabilizado =
    QStringLiteral("El movimiento asociado al egreso ya fue contabilizado");
