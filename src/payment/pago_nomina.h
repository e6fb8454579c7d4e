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
