#pragma once
// Numbering of text codes that end in a number (voucher numbers, counters,
// article codes), the invoice-number mask of a document type, and the last
// occurrence of a text inside another.
//
// A digit is one of "0" to "9" and nothing else. Numeric parts of any length
// are counted exactly (no 32-bit limit).
#include <QString>

#include "bd/resultado.h"

class Conexion;

// The next code of that width (callers pass the length of the stored code).
// The number grows into the prefix when it needs the room: "CH0099" gives
// "CH0100", "CH9999" gives "C10000"; a number that fills the width stands
// alone ("999999" gives "1000000"), after "A" when the code begins with an
// upper-case "A" ("A99999" gives "A100000"). A tail that is not a number
// starts again at 1 (an empty code gives "1").
QString incrementar_codigo_ancho(const QString& codigo, int ancho);
// The next code, the number keeping its length with leading zeros and the
// prefix trimmed: "FAC-0099" gives "FAC-0100", "FAC 0012" "FAC0013", "99"
// "100". A code whose number cannot be read (no digit, a non-digit after the
// first digit) gets solo_digitos of itself, not increased ("ABC" gives
// "ABC0").
QString incrementar_codigo(const QString& codigo);
// The next code on a mask: the mask's first characters give the prefix (as
// many as the code has before its final digits), its last characters the
// display of the number ("0" a digit always written). "AB-0012" with the mask
// "AB-0000" gives "AB-0013".
QString incrementar_codigo_prefijo(const QString& codigo, const QString& mascara);
// The code's digits read as a number and written back: "AB-012" gives "12";
// a code without digits gives "0".
QString solo_digitos(const QString& codigo);
