#pragma once
// What a treasury expense paid, so that it is paid once: a liquidation, the
// trust deposits (or advances) of some months, a worker's housing-fund
// contributions of a month, a report sheet's concept of a worker over a
// period. Each payment
// prepared in another room names what it pays (`CosaPagada`); its recording
// writes one row of trab_pago_unico per thing, with the movement's id.
//
// A thing is paid while a row of it stands: its movement exists and is not
// annulled. Annulling or deleting the movement releases it (the rows go with
// the annulment's own transaction, after the releases of the rooms above,
// `instalar_liberacion_egreso`), so it may be paid again, once.
//
// Two things are the same when they share the kind, the worker (0 for
// none) and the part (a sheet's concept code; empty for the whole) and
// their date ranges overlap: the liquidation of one employment (hire date
// to egress), the trust deposits of overlapping months.
//
// The check runs twice: when the payment is prepared (a refusal by rule,
// before any movement window opens) and inside the recording, under the
// treasury's numbering lock that every payer takes (a conflict: another
// clerk paid it meanwhile). Nothing is written when either refuses.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The kinds of things paid once.
inline const QString pago_liquidacion = QStringLiteral("LIQUIDACION");
inline const QString pago_fideicomiso = QStringLiteral("FIDEICOMISO");
inline const QString pago_anticipo_fideicomiso = QStringLiteral("ANTICIPO");
inline const QString pago_faov = QStringLiteral("FAOV");
inline const QString pago_hoja = QStringLiteral("HOJA");

struct CosaPagada {
    QString clase;          // pago_liquidacion, ...
    int id_trabajador = 0;  // 0: none
    QString referencia;     // the part paid (a sheet's concept code); empty: the whole
    QDate desde;            // the range the payment covers, both days in
    QDate hasta;
    // As the refusal names it: "la liquidación de RODRÍGUEZ JOSÉ".
    QString descripcion;
    // The worker's condition and leaving date before the payment, when the
    // payment changes them (a liquidation leaves him "Liquidado"), for the
    // room that puts them back on annulment. Empty / invalid: none.
    QString condicion_anterior;
    QDate egreso_anterior;
};

// The standing payment of a thing: the expense that paid it, as the clerk
// knows it in the movement window.
struct PagoVigente {
    int id_trabajador = 0;
    qint64 id_mov = 0;
    QDate fecha;            // the movement's date
    QString cuenta;         // its account's description (its code when none)
    QString codigo_cuenta;  // its account's code
    QString comprobante;    // its voucher (comp_egr); empty when none
    QString numero;         // its document number (nro_mov); empty when none
    // The worker it is made out to, whose "Pagos" tab lists it; 0 and
    // empty when it is made out to no worker.
    int id_trabajador_pagado = 0;
    QString nombre_pagado;
    QString descripcion;
};

// The refusal's text: what is paid, the expense that paid it (its id as
// the movement window shows it, its voucher and document number when it
// has them, its date, its account's code and description) and where it is
// annulled: "Ya existe el pago de la liquidación de Rodríguez José: el
// egreso Id Movimiento 12 del 30/11/2026 (Comprobante 00000004, Nro.
// Movimiento 123) de la cuenta CAJA_PRINCIPAL - CAJA PRINCIPAL. Para
// pagarlo de nuevo anule ese egreso con «Anular» en la ventana del
// movimiento, que se abre con doble clic en la pestaña «Pagos» de la ficha
// del trabajador Rodríguez José." (the tab named only when the expense is
// made out to a worker).
QString aviso_pago_vigente(const PagoVigente& p);
// The same for the standing payments of what a payment asks to pay again:
// the first one's expense, and every thing of those that it paid, in
// their order (twenty at most, then "y otros 3"): "Ya existe el pago de
// los aportes FAOV de Luis Pérez del ..., los aportes FAOV de Ana Ruiz del
// ... y los aportes FAOV de ...: el egreso Id Movimiento 5 ...". Empty
// when none.
QString aviso_pagos_vigentes(const std::vector<PagoVigente>& vigentes);

// The expense as that refusal names it: "el egreso Id Movimiento 12 del
// 30/11/2026 (Comprobante 00000004, Nro. Movimiento 123) de la cuenta
// CAJA_PRINCIPAL - CAJA PRINCIPAL" (the account left out when it has
// none).
QString nombre_egreso(const PagoVigente& p);

// A recorded expense read by its id: how the clerk finds it, and the sum of
// its lines.
struct EgresoLeido {
    PagoVigente pago;
    Decimal monto;
};
// The expenses of those ids that exist, in the order of the ids; one
// statement.
Resultado<std::vector<EgresoLeido>> leer_egresos(Conexion& c, const std::vector<qint64>& ids);
// "el egreso Id Movimiento 12 del ... de la cuenta ... por 1.234,56".
QString nombre_egreso(const EgresoLeido& e);

// What a paying window says once its payment is written, naming each
// movement it wrote as recorded (read back; the first twenty, then "… y 5
// movimientos más"): "Proceso Completado: el egreso Id Movimiento 1 del
// 31/01/2024 (Nro. Movimiento 31012024) de la cuenta BANCO1 - UNO por
// 376.206,96." ("Proceso Completado" alone when none is found), then the
// bank charges recorded with them (treasury/cargos.h,
// aviso_cargos_registrados: "Registró además en la cuenta ...").
Resultado<QString> aviso_pago_completado(Conexion& c, const std::vector<qint64>& ids);
// The same for the one expense a payment prepared in another room
// recorded, then what it paid once, when anything (cosas_pagadas): "...
// por 131,87. Pagó los aportes FAOV de José Díaz del ..., ... y los aportes
// FAOV de Ana Ruiz del ....", then its bank charges.
Resultado<QString> aviso_pago_registrado(Conexion& c, qint64 id_mov);

// A list as a sentence names it: "A", "A y B", "A, B y C"; past `tope`
// items, the first `tope` and "y otros N".
QString enumerar(const QStringList& partes, int tope = 20);

// The standing payments of those things, at most one per thing given, in
// their order; a fixed number of statements whatever their number (one per
// kind and range), matched in memory by worker and part. Empty when none
// is paid.
Resultado<std::vector<PagoVigente>> pagos_vigentes(Conexion& c, const std::vector<CosaPagada>& cosas);

// Refused by rule, naming the first standing payment with every thing it
// paid of those (aviso_pagos_vigentes), when one of the things is paid;
// the failure carries that movement's id
// (Fallo::id_movimiento) for the window to offer opening it
// (treasury/ui/movimiento_tesoreria.h, mostrar_rechazo_pago).
Resultado<void> rechazo_pago_vigente(Conexion& c, const std::vector<CosaPagada>& cosas);

// Inside the recording of `id_mov` (SolicitudMovimiento::al_registrar),
// under the numbering lock: a conflict, with nothing written, when one of
// the things was paid meanwhile (naming that movement and what it paid,
// carrying its id, as rechazo_pago_vigente's); otherwise writes their rows with
// the movement's id.
Resultado<void> registrar_pagos_unicos(Conexion& c, qint64 id_mov, const std::vector<CosaPagada>& cosas);

// The rows an expense wrote of a kind (every kind when `clase` is empty),
// for the releases of the rooms above.
Resultado<std::vector<CosaPagada>> cosas_pagadas(Conexion& c, qint64 id_mov, const QString& clase = QString());

// The payroll lines the expense paid (trab_nomina.id_mov), by worker in
// the order of their names, as what was paid to each: his "Total" lines
// that are no employer's contribution (a payment from his payroll history
// marks every line of the period, assignments and deductions too). "la
// nómina de ARIAS Nombre2 por 110.000,00", one each for the first twenty;
// past them one for the rest: "la nómina de otros 5 trabajadores por
// 1.250,00". One statement.
Resultado<QStringList> nominas_pagadas(Conexion& c, qint64 id_mov);

// Everything the expense paid, as a sentence names it (enumerar): each
// thing it paid once (cosas_pagadas: "la liquidación de Rodríguez José",
// "los aportes FAOV de ..."), then its payroll lines (nominas_pagadas).
// Empty when it paid none of them.
Resultado<QString> lo_pagado_por_egreso(Conexion& c, qint64 id_mov);

// Whether a release only reads what it would put back (the annulment's
// question, asked before anything is written) or puts it back.
enum class ModoLiberacion { Consultar, Liberar };

// What a room above undoes when an expense that paid one of its things is
// annulled or deleted (the liquidation puts the worker back): run inside
// the annulment's write transaction with the movement's id, before its
// rows of trab_pago_unico go; a failure undoes the whole annulment. It
// answers what it puts back (Consultar: would put back), one clause each
// with the annulment as its subject, as the question and the confirmation
// list them: "devuelve a Rodríguez José su condición anterior («Activo»)
// y su fecha de egreso anterior (ninguna)". Installed once per room by its
// registrar_consultas_<room>(); installing the same name again replaces
// it.
using LiberacionEgreso = std::function<Resultado<QStringList>(Conexion& c, qint64 id_mov, ModoLiberacion modo)>;
void instalar_liberacion_egreso(const QString& nombre, LiberacionEgreso liberar);

// The releases of the annulment or deletion of `id_mov` (each thing paid,
// "deja sin pagar la liquidación de Rodríguez José", then the installed
// ones; Liberar deletes its rows of trab_pago_unico after them), inside
// the caller's transaction; what they put back, in that order.
Resultado<QStringList> liberar_pagos_unicos(Conexion& c, qint64 id_mov, ModoLiberacion modo);
