#pragma once
// An amount of money written in Spanish words, for receipts, cheques and
// documents.
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

// The amount in upper-case words without accents, followed by the céntimos:
// " UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100 CENTIMOS " for 1234.56 (a
// leading and a trailing blank; a whole part of zero reads "CERO": " CERO CON
// 50/100 CENTIMOS " for 0.50).
// The amount is first rounded to the cent, a tie going to the even cent, and
// the caller's variable keeps the rounded value. Amounts from 0 up to
// 999.999.999.999,99 are written (thousands of millions read "MIL MILLONES");
// a negative amount, a larger one or one that is not valido() is refused
// with the reason.
Resultado<QString> monto_en_letras(Decimal& monto);
