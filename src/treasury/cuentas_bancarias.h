#pragma once
// The company's bank and cash accounts (cuentas_bancarias) as their list and
// their editor keep them: the code (the key, matched without regard to
// case), the account's number of 20 digits (what the bank files write as
// the account to debit), description, cash flag, bank entity, ledger account, branch, the
// commission rates of card payments, the transfer charge and the
// high-value surcharge of other banks. The cheque layout columns of the
// same row belong to the cheque layout editor and are never touched here.
//
// The rights are those of the menu code the caller gives ("11.004.006" on
// the accounts road): a read-only user changes nothing, `modificar` saves,
// `incluir` as well creates, `eliminar` deletes. Every change writes its
// audit row (module "Movimientos") in the change's own transaction.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

// A row of the account list.
struct FilaCuentaBancaria {
    QString codigo;
    QString descripcion;
    bool caja = false;  // a cash account
};

// Every account, in the order the database gives them.
Resultado<std::vector<FilaCuentaBancaria>> listar_cuentas_bancarias(Conexion& c);

// The balance of every account that has movements, by its code in upper
// case: the lines of its incomes less those of its expenses, annulled
// movements aside, a line counted as its amount divided by its exchange
// divisor (preferencial) when that is above 0, to the cent. Two
// statements whatever the number of movements.
Resultado<std::map<QString, Decimal>> saldos_cuentas_bancarias(Conexion& c);

// What the editor shows and saves of one account.
struct CuentaBancaria {
    QString codigo;
    QString nro_cuenta;  // the account's number as typed; empty: none (a cash box)
    QString descripcion;
    bool caja = false;
    qint64 id_banco = 0;  // bancos.id_banco; 0: no entity (Null on file)
    QString cc_banco;     // ledger account
    Decimal porc_tc;      // credit-card commission, %
    Decimal porc_td;      // debit-card commission, %
    Decimal porc_islr;    // income-tax withholding on card payments, %
    Decimal monto_tr;     // charge of a transfer
    Decimal min_ob;       // amount from which other banks' surcharge applies
    Decimal min_bs;       // fixed amount of that surcharge
    Decimal porc_ob;      // percentage of that surcharge
    int campus = 0;       // branch (campus.cam_id); 0: none
};

// The editor's figures as typed, each in the box its caption names.
struct CifrasEscritasCuenta {
    QString porc_tc;    // "Tarjeta de Crédito (TC) %"
    QString porc_td;    // "Tarjeta de Débito (TD) %"
    QString porc_islr;  // "ISLR (TC) %"
    QString monto_tr;   // "Monto Transferencia"
    QString min_ob;     // "A partir de"
    QString min_bs;     // "Monto. del Recargo"
    QString porc_ob;    // "% del Recargo Fijo"
};

// Reads the typed figures into the account by the one reader of typed
// numbers (numero_de_campo, common/formato.h): an empty box is 0; the first
// that is no number ("1,5%") is refused naming its box, and the account is
// left as it was.
Resultado<void> leer_cifras_cuenta(const CifrasEscritasCuenta& escritas, CuentaBancaria& cuenta);

// The account of that code (Null numbers read 0); nullopt when there is
// none (an empty code included).
Resultado<std::optional<CuentaBancaria>> leer_cuenta_bancaria(Conexion& c, const QString& codigo);

// The account's number as the record keeps it: the digits, the "-", "."
// and blanks between their groups dropped (leer_numero_cuenta,
// common/numero_cuenta.h); empty for none. Refused when it holds anything
// else or is not of 20 digits.
Resultado<QString> numero_cuenta_escrito(const QString& texto);

// The number of the account of that code (empty when it has none, or there
// is no such account).
Resultado<QString> numero_cuenta_bancaria(Conexion& c, const QString& codigo);

// Saves the account under the rights of `codigo_menu`, in this order: the
// rights (read-only or no `modificar`: refused), the code, description and
// entity required ("Debe colocar un código para continuar", "Debe colocar
// una descripción para continuar", "Debe colocar una entidad bancaria para
// continuar", cash accounts too), the number read by numero_cuenta_escrito,
// the texts and the seven rates and charges against their columns (one
// below 0 refused, "El campo A partir de «-1» no puede ser negativo";
// one beyond its column refused with the largest it takes, "El campo Monto
// Transferencia admite hasta 99.999.999,99", or with more decimals than it
// keeps), then the thirteen columns of the account
// of that code updated; when no account has it, a new row of the fourteen
// columns (the rest at their defaults), which needs `incluir` too. Audit
// "Modificó Cuentas Bancarias <code>" or "Registró Cuentas Bancarias
// <code>". A failing statement writes nothing and answers why. Answers
// true when the save created the account.
Resultado<bool> guardar_cuenta_bancaria(Conexion& c, const Contexto& contexto, const CuentaBancaria& cuenta,
                                        const QString& codigo_menu);

// The checks of a delete under the rights of `codigo_menu` (read-only or
// no `eliminar`: refused): refused for an empty code or one that names no
// account, and while movements, cheque books or statement balances name
// it. The window then asks "¿Confirma eliminar la cuenta bancaria?".
Resultado<void> verificar_eliminacion_cuenta_bancaria(Conexion& c, const Contexto& contexto, const QString& codigo,
                                                      const QString& codigo_menu);

// Deletes the account (refused as verificar_eliminacion_cuenta_bancaria
// refuses) with its audit row "Eliminó Cuentas Bancarias <code>".
Resultado<void> eliminar_cuenta_bancaria(Conexion& c, const Contexto& contexto, const QString& codigo,
                                         const QString& codigo_menu);
