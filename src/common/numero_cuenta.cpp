/*
 * Reduces a typed account number to its digits in one pass, then holds its length against the kind
 * of account. numero_cuenta_de_tipo reads the digits first, so a stray character is refused before
 * the length is looked at.
 */
#include "common/numero_cuenta.h"

Resultado<QString> leer_numero_cuenta(const QString& texto, const QString& campo)
{
    QString numero;
    for (const QChar ch : texto.trimmed()) {
        // An explicit range, since QChar::isDigit would also take digits of other scripts.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            numero += ch;
        else if (ch != QLatin1Char('-') && ch != QLatin1Char('.') && ch != QLatin1Char(' '))
            return Fallo::regla(QStringLiteral("El campo %1 admite solo dígitos: «%2»").arg(campo, texto.trimmed()));
    }
    return numero;
}

bool cuenta_de_20_digitos(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == QLatin1String("CA") || t == QLatin1String("CC");
}

Resultado<QString> numero_cuenta_de_tipo(const QString& texto, const QString& tipo, const QString& campo)
{
    const auto numero = leer_numero_cuenta(texto, campo);
    if (!numero)
        return numero;
    // For "ca", "0105-0012" leaves 8 digits and is refused, while "--" leaves none and passes.
    if (cuenta_de_20_digitos(tipo) && !numero->isEmpty() && numero->size() != 20)
        return Fallo::regla(QStringLiteral("El campo %1 de una cuenta %2 debe tener 20 dígitos; «%3» tiene %4")
                                .arg(campo, tipo.trimmed().toUpper(), *numero)
                                .arg(numero->size()));
    return numero;
}
