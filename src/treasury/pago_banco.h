#pragma once
// What the bank payment listing is handed by the window that opens it: the
// bank-file window (the workers and amounts of the file its selection
// builds, and that file's total) or the trust-deposit window (the deposits
// ticked in its list). It carries the values themselves; the listing reads
// no other window and no table.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"

// One worker's line: of the bank file, or of the trust window's list.
struct RegistroPagoBanco {
    QString nombre;  // apellido, a blank, nombre
    QString cedula;  // the nationality letter and the identity number
    QString cuenta;  // the account to credit (trust: or the window's warning text)
    Decimal monto;
    bool seleccionado = false;  // the payroll file's lines always are
};

struct SeleccionPagoBanco {
    // True: the payroll listing; false: the trust deposits.
    bool es_nomina_procesada = true;

    // The payroll file: its document as typed, the account to debit and the
    // file's total.
    QString documento;
    QString cuenta_empresa;
    Decimal total;

    // Both: the period the caller lists and the send date.
    QDate desde;
    QDate hasta;
    QDate fecha_envio;

    // The trust deposits: the trust bank as the window shows it.
    QString banco_fideicomiso;
    // The lines: the file's workers, or the trust window's list.
    std::vector<RegistroPagoBanco> registros;
    // The payroll file: what was paid the workers of the run apart from
    // the file (by cheque, in cash, or from another account), which the
    // file does not credit: a line per worker and movement, the movement
    // where the account to credit goes ("Cheque 500, Id Movimiento 6,
    // BANCO1"), the amount it paid him.
    std::vector<RegistroPagoBanco> pagados_aparte;
};
