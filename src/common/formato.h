#pragma once
// Numbers and dates as a Venezuelan office writes them, whatever the
// machine's locale: decimal comma, thousands point, dates "DD/MM/YYYY".
#include <QString>

class QDate;

// The number written in a text. With a comma anywhere the text is read with
// the office's rules ("1.234,56" is 1234.56; a text that is not such a number
// shows the warning box and gives 0). Otherwise the leading number is read
// with "." as decimal point ("12abc" is 12, "abc" and "" are 0).
double texto_a_numero(const QString& texto);

// A number shaped by a pattern such as "###,###.00" or "#,##0.00": "," groups
// thousands, "." starts the decimals, "0" is a digit always written and "#"
// a digit written only when needed. Rounded half away from zero.
QString formatear_numero(double valor, const QString& patron);
// "###,###.00": the format of amounts on screens and sheets.
QString formatear_monto(double valor);
// "DD/MM/YYYY"
QString fecha_visible(const QDate& fecha);
// Reads "DD/MM/YYYY" (also "D/M/YYYY"); an invalid date otherwise.
QDate leer_fecha_visible(const QString& texto);

// How a tie rounds: away from zero (2.665 -> 2.67), or to the even digit
// (2.665 -> 2.66, 2.675 -> 2.68).
enum class Redondeo { MitadLejosDeCero, MitadPar };

// Rounds to the given decimals on the value's decimal text (15 significant
// digits), free of the binary representation error: 2.675 is 2.675, not
// 2.67499999...
double redondear(double valor, int decimales = 2, Redondeo modo = Redondeo::MitadLejosDeCero);
