#pragma once
// The automatic movements an expense from a bank account brings: the bank's
// charge (an "ND" expense of its own) and the financial-transactions tax
// (one "TF" expense per parent movement), with the account settings and
// ledger accounts they read.
//
// They run inside the caller's open transaction, each within a savepoint of
// its own: one that fails leaves nothing of itself and answers its failure,
// which the caller has shown while its movement goes on and commits
// without it.
//
// A payment that brings charges says so before it is written, naming each
// with its amount and account (anuncio_cargos, from the same rules the
// recording follows), and once written names those recorded, read back by
// the expense they were charged on (aviso_cargos_registrados).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/movimientos.h"

class Conexion;

// The charges a transfer brings, as the account's window names their
// settings.
enum class ClaseCargo {
    Transferencia,  // the fee of every transfer, "Monto Transferencia"
    AltoValor,      // the high-value surcharge, "Monto. del Recargo"
    OtrosBancos,    // the commission on transfers to other banks, "% del Recargo Fijo"
};

struct CargoBancario {
    QString cuenta;      // the paying account's code
    QString otro_banco;  // the other side's bank id; empty for none
    QString concepto;    // the charge's identity: one standing charge per concept and expense
    QDate fecha;
    QString numero;
    Pagado pagado;
    QString beneficiario;  // the payee's name
    Decimal monto;         // 0: the account's transfer charge (monto_tr)
    QString usuario;       // who records it
    ClaseCargo clase = ClaseCargo::Transferencia;
    qint64 id_origen = 0;  // the expense it is charged on (id_origen); 0: none
};

// Posts the charge: its movement id, or 0 when none is due (the other bank
// is the account's own bank, the amount is not above 0, or it is recorded
// already: a standing charge of that concept on the same expense, on none
// for a charge on none). A charge annulled, or one of another expense, does
// not count: a payment annulled and made again records its own. A failure
// undoes the charge alone.
Resultado<qint64> registrar_cargo_bancario(Conexion& c, const CargoBancario& cargo);

// Told of a charge that failed and was left out, at the moment it fails
// (the window shows it); the payment goes on without it.
using AvisoCargo = std::function<void(const Fallo&)>;

// A payment that may bring charges, as its payer records it.
struct PagoConCargos {
    // The account, date, number, payee and user every charge takes.
    CargoBancario cargo;
    QString forma_pago;    // only a transfer ("TR") brings charges
    Decimal total;         // the payment's total as recorded
    bool recargo = false;  // "Recargo Comisión" ticked: the high-value charges
    // The account's fee on the transfer (the movement window charges it;
    // the payroll payment does not).
    bool con_comision = true;
    // Without it, why the payer leaves the fee out, as its question says
    // ("el pago de nómina no la registra").
    QString sin_comision;
    // The payment as the concepts name it ("TR 900 Ana Díaz").
    QString identidad;
};

// The charges the payment brings, in the order they are recorded, each
// with its amount as it would be recorded (a surcharge of 0 takes the
// account's fee) and those the charge service passes over left out (not
// above 0, the account's own bank; a payment not yet recorded has no
// charge recorded): the same whichever road pays (by line, by summary,
// after an annulment) the same total from the same account. A transfer's
// fee ("Pago a Terceros Movimiento " + identity + " monto " + total), then,
// with "Recargo Comisión" and a threshold above 0 (min_ob), the surcharge
// once the total reaches it ("RECARGO TX ALTO VALOR ...") and the
// commission on other banks whenever its rate is set (total × porc_ob to
// the cent, " 1.5% COMISIÓN TRF OTROS BANCOS ...").
Resultado<std::vector<CargoBancario>> cargos_del_pago(Conexion& c, const PagoConCargos& pago);

// What the payment's question says of them, before anything is written:
// "Registrará además en la cuenta BANCO1 - UNO, como nota de débito
// aparte, la comisión por transferencia («Monto Transferencia» de la
// cuenta) de 1,50."; for a transfer whose payer records no fee
// (con_comision false) while the account charges one, that it does not
// and why: "No registrará la comisión por transferencia («Monto
// Transferencia» de la cuenta) de 1,50: <sin_comision>; si el banco la
// cobra, regístrela aparte como nota de débito de la cuenta BANCO1 -
// UNO." Empty when there is nothing to say.
Resultado<QString> anuncio_cargos(Conexion& c, const PagoConCargos& pago);

// Records the payment's charges, inside the caller's transaction and
// after its expense `id_origen`, each in a savepoint of its own (one that
// fails is told and left out) and linked to that expense. Answers the
// charges' ids; fails only when the account's settings cannot be read.
Resultado<std::vector<qint64>> registrar_cargos(Conexion& c, const PagoConCargos& pago, qint64 id_origen,
                                                const AvisoCargo& al_fallar = {});

// What a payment says once written of the standing charges recorded on
// those expenses, read back: "Registró además en la cuenta BANCO1 - UNO, como
// nota de débito aparte, la comisión por transferencia («Monto
// Transferencia» de la cuenta) de 1,50 (Id Movimiento 2)." Empty when none.
Resultado<QString> aviso_cargos_registrados(Conexion& c, const std::vector<qint64>& ids);
// The standing charges recorded on the expense, one line each as its
// voucher lists them: "La comisión por transferencia («Monto Transferencia» de la
// cuenta) de 1,50, nota de débito Id Movimiento 2 de la cuenta BANCO1 -
// UNO".
Resultado<QStringList> lineas_cargos_registrados(Conexion& c, qint64 id_mov);
// A payment's closing text, then that of its charges when it has any.
Resultado<QString> con_cargos_registrados(Conexion& c, const QString& texto, const std::vector<qint64>& ids);

// A charge recorded on an expense (id_origen), as annulling or deleting
// that expense names and checks it.
struct CargoRegistrado {
    qint64 id_mov = 0;
    ClaseCargo clase = ClaseCargo::Transferencia;
    Decimal monto;   // the sum of its lines: 0 once annulled
    QString cuenta;  // "BANCO1 - UNO"
    bool anulado = false;
    bool conciliado = false;     // f_conciliacion set
    bool contabilizado = false;  // its journal entry (nro_asi)
};
// Every charge recorded on those expenses, annulled ones too, by id; two
// statements.
Resultado<std::vector<CargoRegistrado>> cargos_registrados(Conexion& c, const std::vector<qint64>& ids);
// "Id Movimiento 3 (el recargo por transferencia de alto valor («Monto. del
// Recargo» de la cuenta) de 4,00)"; an annulled one without its amount
// ("..., anulada)").
QString nombre_cargo_registrado(const CargoRegistrado& k);

struct ImpuestoTransacciones {
    QString cuenta;
    QString concepto;
    QDate fecha;
    QString numero;
    Decimal base;      // the taxed amount
    Decimal tasa;      // percentage
    qint64 padre = 0;  // the taxed movement's id
    Pagado pagado;
    QString beneficiario;
    int diferido = 0;
    QString usuario;
};

// Whether the tax applies to a movement of that date: a rate above 0 and no
// start date after it.
bool aplica_impuesto_transacciones(const Decimal& tasa, const QDate& desde, const QDate& fecha);

// Posts, or posts again, the tax movement of a parent: its header is made
// once, its one line (base × rate / 100 to the cent, a half away from zero,
// on the company's cc_igtf, cost centre igtf_cc or Null) replaced each time. Nothing on a cash account
// (answer 0). A failure undoes the tax movement alone.
Resultado<qint64> registrar_igtf(Conexion& c, const ImpuestoTransacciones& impuesto);

// The account's transfer charge: monto_tr, 0 when Null or when there is no
// such account.
Resultado<Decimal> tasas_cuenta_bancaria(Conexion& c, const QString& cuenta);

// The ledger account a kind of posting goes to: 1 the client's cc_cxc (code
// as a client payee's), 2 the supplier's cc_cxp, each else the company's;
// 3 cc_tc, 4 cc_td, 5 cc_islr, 6 cc_tr (bank charges), 7 cc_igtf (the tax)
// of the company. Empty when none; any other kind answers empty.
Resultado<QString> cuenta_contable_tipo(Conexion& c, int tipo, const QString& codigo = QString());

// A bank account's high-value surcharge settings; all 0 for a cash account
// or an unknown code.
struct MinimosCuenta {
    Decimal min_ob;   // threshold
    Decimal min_bs;   // surcharge amount
    Decimal porc_ob;  // other-bank commission as a fraction (porc_ob / 100)
    qint64 id_banco = 0;
};
Resultado<MinimosCuenta> minimos_cuenta_bancaria(Conexion& c, const QString& cuenta);
