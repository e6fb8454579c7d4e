#pragma once
// The checks that guard treasury postings: the administrative close of the
// suite (cierre_adm), the last closed journal entry, reconciliation, whether
// a document already went to the journal, and repeated cheques, payments and
// income movements. Each only reads; the caller decides (refuse, ask, go
// on). They run inside the caller's transaction when it has one.
//
// A failing query comes back as a failure: the caller refuses, it never
// reads it as "allowed" or "no duplicate". They show and ask nothing: a
// repeated cheque answers the warning and a repeated income the question,
// for the window to show or ask.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// "La fecha seleccionada es mayor al ultimo cierre" when the day of the date
// lies after the last administrative close (the greatest
// cierre_adm.ca_fecha; today when there is none), else the empty text.
Resultado<QString> validar_cierre(Conexion& c, const QDate& fecha);
inline const QString mensaje_fecha_cierre = QStringLiteral("La fecha seleccionada es mayor al ultimo cierre");

// True when the month of the date takes movements: no cierre_adm row in
// that month, or the first one with ca_activo other than 0.
Resultado<bool> mes_abierto(Conexion& c, const QDate& fecha);

// The date of the last closing journal entry (as_cierre true), 01/01/1900
// when there is none.
Resultado<QDateTime> fecha_cierre_contable(Conexion& c);

struct FechaDespuesCierre {
    bool despues = false;           // the date is later than the close
    QDateTime fecha_ultimo_cierre;  // the close it was compared with
};
Resultado<FechaDespuesCierre> fecha_despues_cierre(Conexion& c, const QDateTime& fecha);

// A treasury movement: income (enc_cxc) or expense (enc_cxp).
enum class ClaseMovimiento { Ingreso = 3, Egreso = 4 };

// True when the movement has a reconciliation date (false as well when there
// is no such movement).
Resultado<bool> fecha_conciliacion(Conexion& c, qint64 id_mov, ClaseMovimiento clase);

// The documents whose journal entry numero_asiento looks up.
enum class DocumentoAsiento {
    Venta = 1,       // encventa by number, or by control number and issue date
    Compra = 2,      // enccompra by type, number and supplier
    Ingreso = 3,     // enc_cxc by id
    Egreso = 4,      // enc_cxp by id
    Nomina = 5,      // a processed payroll run
    Inventario = 6,  // enc_mov_inv by id and warehouse
};

struct ClaveAsiento {
    DocumentoAsiento documento = DocumentoAsiento::Egreso;
    QString clave1;  // document type (sales, purchase); movement id (inventory)
    // Document number, movement id or warehouse; "(Nuevo)" is read as "0",
    // and numero_asiento hands it back so.
    QString clave2;
    QString proveedor;         // purchase
    bool por_control = false;  // sales: by control number and issue date
    QDate fecha;               // sales by control number
    // The payroll run: its period, process, worker type and worker (the last
    // two left out when 0).
    QDate desde;
    QDate hasta;
    int id_proceso = 0;
    int id_nomina = 0;
    int id_trabajador = 0;
};

// True when the document (or run) went to the journal: its nro_asi begins
// with a digit (Null, the empty text and "Contado..." do not).
Resultado<bool> numero_asiento(Conexion& c, ClaveAsiento& clave);
bool asiento_contabilizado(const QVariant& nro_asi);

// When an expense of that account already carries the number (of a cheque
// when the payment form is "CH"), the warning to show: "Ya existe un cheque
// de número ..."; nullopt when none does.
Resultado<std::optional<QString>> cheque_duplicado(Conexion& c, const QString& numero, const QString& cuenta,
                                                   const QString& forma_pago);

// The description of the latest expense whose total, taken to whole units
// (a half to the even neighbour), is the amount's: "Ya existe un pago
// asociado", then its bank, date and concept, one line each; the empty text
// when there is none. Expenses of one bank, date and concept count as one
// total. With a worker, only the expenses made out to him (id_trabajador).
Resultado<QString> pago_duplicado(Conexion& c, const Decimal& monto, std::optional<int> id_trabajador = std::nullopt);

// What a payment prepared now has seen of the expenses: the highest
// expense id (0 when there is none). Its recording compares with it.
Resultado<qint64> egresos_vistos(Conexion& c);

// Inside the recording of the expense `id_mov`, under the treasury's
// numbering lock, for a payment prepared when the expenses ran up to
// `vistos` (egresos_vistos): refused as a conflict when an expense recorded
// meanwhile (after `vistos` and before `id_mov`: another clerk's) totals
// what `id_mov` totals, both taken to whole units as pago_duplicado takes
// them, and, with a worker, is made out to him: "Este pago ya fue
// registrado por el movimiento N mientras se preparaba (Banco X, Fecha
// DD/MM/YYYY, Concepto C); actualice la lista", carrying N
// (Fallo::id_movimiento) for the window to offer opening it. So two clerks who prepared
// the same payment never both record it; one prepared after the other's
// recording is asked about it by pago_duplicado instead.
Resultado<void> rechazo_pago_registrado(Conexion& c, qint64 vistos, qint64 id_mov,
                                        std::optional<int> id_trabajador = std::nullopt);

// The same as the action a payment request runs on recording
// (SolicitudMovimiento::al_registrar).
std::function<Resultado<void>(Conexion&, qint64)> pago_sin_repetir(qint64 vistos,
                                                                   std::optional<int> id_trabajador = std::nullopt);

// When an income of that account already carries the number, the question
// whether to go on ("Ya existe un Movimiento de número ... ¿Desea
// Continuar?"); nullopt when none does.
Resultado<std::optional<QString>> movimiento_duplicado(Conexion& c, const QString& numero, const QString& cuenta);
