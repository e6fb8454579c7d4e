/*
 * Writes an amount in words by cutting its whole part into four groups of three digits and wording
 * each one with the same function. The text grows from right to left: units first, then thousands,
 * millions and thousands of millions are put in front, each with its scale word. Every group
 * brings its own leading blank, so the pieces join without separators and an empty group adds
 * nothing. Range checks come before the cutting, which relies on the top group staying below 1000.
 */
#include "common/letras.h"

#include "common/formato.h"

namespace {
// Indexed by the number itself, 0 to 29, since these are written as one word; entry 0 is empty.
const char* const unidades[] = {
    "",           "UNO",        "DOS",        "TRES",         "CUATRO",      "CINCO",      "SEIS",
    "SIETE",      "OCHO",       "NUEVE",      "DIEZ",         "ONCE",        "DOCE",       "TRECE",
    "CATORCE",    "QUINCE",     "DIECISEIS",  "DIECISIETE",   "DIECIOCHO",   "DIECINUEVE", "VEINTE",
    "VEINTIUN",   "VEINTIDOS",  "VEINTITRES", "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const char* const decenas[] = {"",          "DIEZ",    "VEINTE",  "TREINTA", "CUARENTA",
                               "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const centenas[] = {"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                                "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// Largest amount written: 999.999.999.999,99.
constexpr qint64 tope = 1000000000000LL;

// One group of three digits, each word preceded by a blank.
QString grupo_en_letras(int grupo)
{
    // For 134 the text goes from " CUATRO" to " TREINTA Y CUATRO" to " CIENTO TREINTA Y CUATRO"; 0
    // gives empty text.
    const int u = grupo % 10;
    const int d = grupo / 10 % 10;
    const int c = grupo / 100;
    QString texto;
    if (u != 0)
        texto = QLatin1Char(' ') + QLatin1String(unidades[u]);
    // Replaces the unit word instead of preceding it: 15 takes entry 15, "QUINCE".
    if (d == 1 || d == 2)
        texto = QLatin1Char(' ') + QLatin1String(unidades[10 * d + u]);
    else if (d >= 3)
        texto = QLatin1Char(' ') + QLatin1String(decenas[d]) + (u != 0 ? QStringLiteral(" Y") : QString()) + texto;
    if (c != 0)
        texto = (c == 1 && d == 0 && u == 0 ? QStringLiteral(" CIEN") : QLatin1Char(' ') + QLatin1String(centenas[c])) +
                texto;
    return texto;
}

Fallo rechazar(const QString& motivo)
{
    return Fallo::regla(motivo);
}
}  // namespace

Resultado<QString> monto_en_letras(Decimal& monto)
{
    if (!monto.valido())
        return rechazar(QStringLiteral("El monto no se puede escribir en letras: ") + monto.motivo());
    const QString demasiado = QStringLiteral("El monto no se puede escribir en letras: el mayor es 999.999.999.999,99");
    if (monto.absoluto().parte_entera() >= tope)
        return rechazar(demasiado);
    // Rounded to the cent, the tie going to the even cent.
    monto = redondear(monto, 2, Redondeo::MitadPar);
    // Tested after rounding, so the caller's variable already holds the rounded value when a
    // negative amount is refused.
    if (monto < 0)
        return rechazar(QStringLiteral("Un monto negativo no se puede escribir en letras"));
    const qint64 entero = monto.parte_entera();
    // Checked again because rounding can reach the limit: 999999999999.995 passes the first check
    // and becomes 1000000000000.00.
    if (entero >= tope)
        return rechazar(demasiado);
    // Rounding has left two decimals at most, so the product is whole: 1234.56 gives 0.56, then
    // 56.
    const int centimos = static_cast<int>(((monto - Decimal::de_entero(entero).value()) * 100).parte_entera());
    const int g1 = static_cast<int>(entero % 1000);
    const int g2 = static_cast<int>(entero / 1000 % 1000);
    const int g3 = static_cast<int>(entero / 1000000 % 1000);
    const int g4 = static_cast<int>(entero / 1000000000);

    // No whole part reads "CERO": a receipt of 0,00 or of céntimos alone
    // never says "SON CON ...".
    QString texto = entero == 0 ? QStringLiteral(" CERO") : grupo_en_letras(g1);
    // The scale word depends on the group: 1000000 has no thousands, and a bare " MIL" would
    // otherwise appear.
    if (entero >= 1000)
        texto = grupo_en_letras(g2) + (g2 != 0 ? QStringLiteral(" MIL") : QString()) + texto;
    // Here the word is needed even when the group is 0: 2000000000 has g4 = 2 and g3 = 0 and reads
    // " DOS MIL MILLONES".
    if (entero >= 1000000)
        texto = grupo_en_letras(g3) + (g3 == 1 && g4 == 0 ? QStringLiteral(" MILLON") : QStringLiteral(" MILLONES")) +
                texto;
    if (g4 != 0)
        texto = grupo_en_letras(g4) + QStringLiteral(" MIL") + texto;
    // "UNO MIL" also covers "UNO MILLON" and "UNO MILLONES".
    texto.replace(QStringLiteral("UNO MIL"), QStringLiteral("UN MIL"));
    return texto + QStringLiteral(" CON ") + QStringLiteral("%1").arg(centimos, 2, 10, QLatin1Char('0')) +
           QStringLiteral("/100 CENTIMOS ");
}
