/*
 * Splits a cédula into nationality letter and digits, and joins them again for writing.
 * leer_cedula starts with the letter letra_nacionalidad makes of the record, lets a leading letter
 * override it, then filters the remaining characters one by one.
 */
#include "common/identidad.h"

namespace {

bool separador(QChar ch)
{
    return ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-') || ch == QLatin1Char(' ');
}

}  // namespace

QString letra_nacionalidad(const QString& venezolano)
{
    return venezolano.trimmed().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0 ? QStringLiteral("V")
                                                                                      : QStringLiteral("E");
}

Resultado<Identidad> leer_cedula(const QString& cedula, const QString& venezolano)
{
    const QString t = cedula.trimmed();
    Identidad r;
    r.nacionalidad = letra_nacionalidad(venezolano);
    qsizetype i = 0;
    if (!t.isEmpty()) {
        const QChar letra = t.front().toUpper();
        if (letra == QLatin1Char('V') || letra == QLatin1Char('E')) {
            r.nacionalidad = QString(letra);
            i = 1;
        }
    }
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        // Compared against ASCII "0" to "9" because QChar::isDigit would also take the digits of
        // other scripts.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r.cedula += ch;
        else if (!separador(ch))
            return Fallo::regla(
                QStringLiteral("El campo Cédula admite solo dígitos, con una V o una E delante: «%1»").arg(t));
    }
    // Success does not promise digits: "", "V" and "E-" all arrive here with an empty `cedula`.
    return r;
}

QString cedula_con_letra(const Identidad& i)
{
    return i.cedula.isEmpty() ? QString() : i.nacionalidad + i.cedula;
}
