#pragma once
// Paying a processed payroll run from the payment window: what the window
// holds when "Procesar" is pressed, and the checks that come before any
// payment is written, in the window's order.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payment/lineas_pago.h"
#include "payroll/total_pagado.h"
#include "treasury/registro_egreso.h"

class Conexion;

// The menu code of the payment window, whose rights the payment asks.
inline const QString menu_pago_nomina = QStringLiteral("11.002.003");

// The window's values at the moment of paying.
struct PagoNomina {
    QString cuenta;       // the company's bank or cash account (cuentas_bancarias.codigo)
    QString forma_pago;   // "EF", "CH", "DP" or "TR"
    QDate fecha;          // the payment date; invalid when the box is empty
    QString numero;       // the movement's number
    QString codigo_beneficiario;  // beneficiarios.benef_id
    QString beneficiario;         // its name
    bool recargo = false;  // "Recargo Comisión"
    bool resumen = false;  // the rows are summed by account
    CorridaPago corrida;   // the run shown in the window
    QString texto_proceso;  // the process as shown ("(Todos)" for every one)
    QString texto_nomina;   // the worker type as shown
    std::vector<FilaPago> filas;  // the rows of the last listing, with their ticks
    Decimal total;                // the total shown
};

// The first check that refuses the payment, in order: the user's rights on
// the window's menu (read-only access, or no right to change), the payment
// form, the account, a listing, a ticked row, the date, the administrative
// close, the beneficiary, the month's close. Each refusal carries the text
// the window shows.
Resultado<void> rechazo_pago_nomina(Conexion& c, const PagoNomina& pago);

// What the payment needs besides the window's values.
struct OpcionesPagoNomina {
    QString usuario;                    // who records the bank charges
    QDate hoy = QDate::currentDate();   // a movement typed without a number takes this day ("ddMMyyyy")
    AvisoCargo al_fallar_cargo;         // a bank charge that failed and was left out
};

// The expense movement's concept: "PAGO NÓMINA/", the process as shown in
// capitals, "/", the worker type as shown, " DIA " and the payment date
// ("PAGO NÓMINA/QUINCENAL/(Todos) DIA 15/01/2024").
QString concepto_pago_nomina(const PagoNomina& pago);

// Pays the ticked rows as one expense movement of the account, in one
// write transaction: the header (payee kind "Otros", the beneficiary's
// code; a cheque takes the next "compegr" voucher, other forms none), one
// line per ticked row in the list's order (its text, concept, amount with
// its sign, account, cost centre, and the line key on a summary, the
// worker on a line row), the payment marks on the payroll lines the ticked
// rows pay that are still unpaid (a line row its own line, a summary row
// the lines it sums), and, for a transfer with the surcharge ticked, the
// account's high-value surcharge and commission on the total shown. A
// failing charge is told and left out; any other failure leaves nothing.
// Answers the new movement's id. The checks (rechazo_pago_nomina) come
// first, from the window.
Resultado<qint64> procesar_pago(Conexion& c, const PagoNomina& pago, const OpcionesPagoNomina& opciones = {});
