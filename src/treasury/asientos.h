#pragma once
// The journal-entry writer: an entry is one enc_asiento header and its
// ren_asiento lines. The caller begins a transaction, takes the entry's id
// (siguiente_asiento + 1) and day sequence (siguiente_asiento_dia + 1),
// writes the header and each line, and commits; on any failure it rolls
// back, so nothing of the entry stays. None of these begins, commits or
// shows anything: a failure comes back in the Resultado.
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/multimonedas.h"

class Conexion;

// The highest entry id, 0 for an empty journal.
Resultado<qint64> siguiente_asiento(Conexion& c);
// The highest day sequence of the entries of that calendar day, 0 when none.
Resultado<qint64> siguiente_asiento_dia(Conexion& c, const QDate& fecha);
// The entry number: "YYYYMMDD-" and the day sequence at least four digits
// wide ("20240731-0001", "20240731-10000").
QString numero_asiento(const QDate& fecha, qint64 dia);

struct Asiento {
    qint64 id = 0;
    QString numero;
    QString descripcion;
    QDate fecha;
    QString modulo;           // the entry's origin ("Conceptos Especiales")
    qint64 dia = 0;           // the day sequence
    ClaveMultimoneda origen;  // the document whose currency rates it takes
};
// Writes an ordinary entry's header (as_cierre 0) and registers it with the
// currency hook ("Contabilidad").
Resultado<void> guardar_asiento(Conexion& c, const Asiento& asiento);

struct RenglonAsiento {
    QString cuenta;
    QString descripcion;
    QString documento;
    Decimal debe;
    Decimal haber;
    qint64 id_asiento = 0;
    QString tipo;  // stored as given, empty too
    QString codigo;
    QString codprov;
    QVariant id_cc;  // Null (an invalid QVariant) stores Null
    QVariant id_trabajador;
    QDate fecha;
    QVariant cc_banco;
    qint64 id_obra = 0;
    QVariant id_beneficiario;
};
// A line's texts and its debit and credit are checked against their
// columns first: an amount the column cannot hold as given is refused
// naming the account ("El campo Debe (cuenta «1.1.01») admite hasta
// 9.999.999.999,99999"), never clipped or rounded.
Resultado<void> guardar_renglon_asiento(Conexion& c, const RenglonAsiento& renglon);
