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
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/movimientos.h"

class Conexion;

struct CargoBancario {
    QString cuenta;      // the paying account's code
    QString otro_banco;  // the other side's bank id; empty for none
    QString concepto;    // the charge's identity: one charge per concept
    QDate fecha;
    QString numero;
    Pagado pagado;
    QString beneficiario;  // the payee's name
    Decimal monto;         // 0: the account's transfer charge (monto_tr)
    QString usuario;       // who records it
};

// Posts the charge: its movement id, or 0 when none is due (the other bank
// is the account's own bank, the amount is not above 0, or a movement with
// that concept is already there). A failure undoes the charge alone.
Resultado<qint64> registrar_cargo_bancario(Conexion& c, const CargoBancario& cargo);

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
