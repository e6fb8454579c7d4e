#pragma once
// Annulling and deleting a recorded treasury movement, and what they release.
//
// Both run the same checks in order (rights on the movement window's menu,
// the last administrative close, the month's close, the reconciliation
// question, the journal entry of the movement and of its linked movement),
// then ask for confirmation and, when there is a linked movement (the other
// side of a transfer), whether it goes too. Every question is asked before
// anything is written; the writes then run in one write transaction with
// the audit row, so a failure leaves every table as it was.
//
// An expense releases what it paid: the payroll lines stamped with it, the
// commitment instalments, its financial-transactions tax movement and the
// purchase documents its lines name. An income releases only the sales
// documents its lines name. The linked movement is annulled or deleted by
// itself, releasing nothing. A movement already annulled cannot be annulled
// again, and deleting it releases nothing a second time (its annulment did).
#include <QDate>
#include <QString>

#include "treasury/movimientos.h"

class Conexion;

// The recorded movement as its window holds it.
struct MovimientoAnulable {
    LadoMovimiento lado = LadoMovimiento::Egreso;
    qint64 id_mov = 0;
    QDate fecha;           // the window's date, checked against the closes
    QString texto_cuenta;  // the account as the window shows it (audit sentence)
    QString beneficiario;  // the payee's name (audit sentence)
};

enum class DesenlaceAnulacion {
    Rechazado,     // a check refused: `mensaje`; nothing written, the window stays
    Desistido,     // No to the reconciliation question: nothing written, the window stays
    NoConfirmado,  // No to the confirmation: nothing written, the window closes
    Hecho,         // written and audited: the window closes
    Fallido,       // a failure: `mensaje`, nothing written, the window stays
};

struct ResultadoAnulacion {
    DesenlaceAnulacion desenlace = DesenlaceAnulacion::Rechazado;
    QString mensaje;
    // Whether the window closes now.
    bool cerrar() const
    {
        return desenlace == DesenlaceAnulacion::Hecho || desenlace == DesenlaceAnulacion::NoConfirmado;
    }
};

// Status 'ANULADO', lines at monto 0 and preferencial 0, the releases.
ResultadoAnulacion anular_movimiento(Conexion& c, const MovimientoAnulable& m);
// The header and its lines deleted, the releases.
ResultadoAnulacion eliminar_movimiento(Conexion& c, const MovimientoAnulable& m);

// The purchase documents named by an expense's lines (tipo_doc, numero and
// codprov, each once) back to 'PENDIENTE'; the sales documents named by an
// income's lines (tipo_doc, numero) back to sta_pago 'PENDIENTE'. Lines
// without a type or number are passed over. False on a failure
// (ultimo_error()); they run inside the caller's transaction.
bool reversar_cxp_movimiento(Conexion& c, qint64 id_mov);
bool reversar_cxc_movimiento(Conexion& c, qint64 id_mov);

inline const QString aviso_movimiento_conciliado = QStringLiteral("¿Movimiento esta conciliado desea continuar?");
inline const QString aviso_asociado_contabilizado =
    QStringLiteral("El movimiento asociado al egreso ya fue contabilizado");
