#pragma once
// Numbers and dates as a Venezuelan office writes them, whatever the
// machine's locale: decimal comma, thousands point, dates "DD/MM/YYYY";
// lists in words.
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class QDate;

// The number written in a text. With a comma anywhere the text is read with
// the office's rules ("1.234,56" is 1234.56; a text that is not such a number
// is refused with texto_no_es_numero). Otherwise the leading number is
// read with "." as decimal point ("12abc" is 12, "abc" and "" are 0). A
// number out of the range of amounts is refused with the reason. A window
// shows the refusal and takes 0 (valor_o_aviso, common/ui/fallos.h).
Resultado<Decimal> texto_a_numero(const QString& texto);
// Why a text is no number, in the clerk's words: "«12,3,4» no es un
// número", "No se escribió ningún número" (blank).
QString texto_no_es_numero(const QString& texto);

// The number typed in a box, checked and without a message, by the one
// amount rule of every box: blanks around it and a leading sign allowed; a
// point followed by groups of exactly three digits groups thousands
// ("130.000" is 130000, "1.234.567,5" is 1234567.5); the comma starts the
// decimals ("1234,5", ",5"); a lone point followed by one or two digits and
// no comma is a decimal point ("130.5", "3.50", as an English keyboard
// types them). Anything else ("1.23,4", "1,234.5", "12.34.5", "0.125",
// "1e3", an empty text) is refused, never read as another number, and the
// caller names its field; so is a number out of range (too large) or with
// more decimals than an amount keeps (never rounded).
Resultado<Decimal> leer_numero_escrito(const QString& texto);
// The same, nullopt when refused, for a box that only asks whether it holds
// a number.
std::optional<Decimal> numero_escrito(const QString& texto);
// A number as a box shows it for typing over: decimal comma, no thousands
// points, the decimals it needs ("1234,5", "0", "-0,25").
QString numero_en_caja(const Decimal& valor);

// A number shaped by a pattern such as "###,###.00" or "#,##0.00": "," groups
// thousands, "." starts the decimals, "0" is a digit always written and "#"
// a digit written only when needed; a zero integer part before decimals is
// written all the same ("###,###.00": 0 is "0,00", -0.65 "-0,65"). Rounded half away from zero. A value
// that is not valido() is written "#ERROR". A pattern ending in "%" writes
// the value as a percentage ("0.0%": 0.005 is "0,5%"). Any other character
// is written where it stands, and so are "\x" (the character x) and a text
// between double quotes: the integer digits fill the places from the right
// and the leftmost place takes those left over ("00000000-0": 123456789 is
// "12345678-9", 77 is "00000007-7"; "0000": 12345 is "12345").
QString formatear_numero(const Decimal& valor, const QString& patron);
// "###,###.00": the format of amounts on screens and sheets.
QString formatear_monto(const Decimal& valor);
// How many decimals of the value a pattern writes at most ("#,##0.00": 2;
// "0.0%": 3; literals are no places).
int decimales_patron(const QString& patron);
// A list in words: "a", "a y b", "a, b y c"; empty for none.
QString en_lista(const QStringList& l);
// The text with its first letter in capital, as a sentence begins ("el
// egreso 5" is "El egreso 5"); an empty text stays empty.
QString con_mayuscula(const QString& texto);
// "Si" or "No", as the lists show a flag.
QString si_no(bool si);
// "DD/MM/YYYY"; empty for an invalid date.
QString fecha_visible(const QDate& fecha);
// Reads "DD/MM/YYYY" (also "D/M/YYYY"); an invalid date otherwise.
QDate leer_fecha_visible(const QString& texto);

// Rounds to the given decimals, a tie away from zero (2.665 -> 2.67) or to
// the even digit (2.665 -> 2.66, 2.675 -> 2.68); exact, as Decimal is.
Decimal redondear(const Decimal& valor, int decimales = 2, Redondeo modo = Redondeo::MitadLejosDeCero);

// A number a clerk typed in the field `campo`, read by leer_numero_escrito.
// What it cannot read is refused naming the field and quoting the text
// ("El campo % ISLR «3,5%» no es un número válido"), never taken as 0; one
// out of the range of amounts is too large ("El campo Sueldo
// «1000000000000000» es demasiado grande: ..."). A box left empty (or blank) reads `vacio` when the field has one
// (nothing typed in a box the record may leave at 0), and is refused as well otherwise.
Resultado<Decimal> numero_de_campo(const QString& campo, const QString& texto,
                                   std::optional<Decimal> vacio = std::nullopt);

// Why an amount that only means something above 0 (a salary: 0 or less is
// no salary anybody gave) is refused, naming the field and quoting what was
// typed (`escrito`; the value as a box shows it when nothing is given):
// "El campo Sueldo «-1.500,00» debe ser mayor que 0". Empty when it is
// above 0. A value that is not valido() is refused for what it is: out of
// the range of amounts, "El campo Sueldo es demasiado grande: ...", never
// taken for a negative one.
QString motivo_no_positivo(const QString& campo, const Decimal& valor, const QString& escrito = QString());
// The same for an amount that may be 0 but never below (a percentage, a
// size, a field of the salary history): "El campo % ISLR «-5» no puede ser
// negativo". Empty when it is 0 or above; not valido(), as above.
QString motivo_negativo(const QString& campo, const Decimal& valor, const QString& escrito = QString());
