#pragma once
// A bank account number as a clerk types it ("0105-0012-34-1234567890",
// "0105 0012 34 1234567890"): it is kept as its digits, the "-", "." and
// blanks between their groups dropped, never a digit lost. A savings or
// current account ("CA", "CC") has 20 digits; a box that holds anything
// else is refused naming its field.
#include <QString>

#include "bd/resultado.h"

// The digits of the number as typed; empty for none. Refused, naming
// `campo`, when it holds anything else than digits and those separators.
Resultado<QString> leer_numero_cuenta(const QString& texto, const QString& campo);

// Whether the kind of account ("CA", "CC", either case) is a savings or
// current account, whose number has 20 digits.
bool cuenta_de_20_digitos(const QString& tipo);

// The number of an account of a kind, as the record keeps it: its digits
// (leer_numero_cuenta); a savings or current account's that holds digits
// must hold 20 of them ("El campo Cta. Bancaria Nómina de una cuenta CA
// debe tener 20 dígitos; «0105001234» tiene 10"). No number is none.
Resultado<QString> numero_cuenta_de_tipo(const QString& texto, const QString& tipo, const QString& campo);
