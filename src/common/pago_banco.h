#pragma once
// What the bank payment listing is handed by the window that opens it: the
// bank-file window (the net pay of a processed payroll run, by transfer) or
// the trust-deposit window (the deposits ticked in its list). It carries the
// values themselves; the listing reads no other window.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"

// One line of the trust window's list.
struct RegistroPagoBanco {
    QString nombre;  // apellido, a blank, nombre
    QString cedula;  // the nationality letter and the identity number
    QString cuenta;  // the trust account, or the window's warning text
    Decimal monto;
    bool seleccionado = false;
};

struct SeleccionPagoBanco {
    // True: the payroll listing; false: the trust deposits.
    bool es_nomina_procesada = true;

    // The payroll run (0: every process, every worker type) and the bank
    // file's filters: the bank of the paying account and the payment date
    // (never the branch).
    int id_proceso = 0;
    int id_nomina = 0;
    QDate desde;
    QDate hasta;
    std::optional<qint64> id_banco;
    QDate fecha_pago;
    QString documento;       // as typed
    QString cuenta_empresa;  // the code of the company account to debit

    // Both: the send date.
    QDate fecha_envio;

    // The trust deposits: the trust bank as the window shows it, and its lines.
    QString banco_fideicomiso;
    std::vector<RegistroPagoBanco> registros;
};
