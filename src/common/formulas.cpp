/*
 * Finds and replaces names in formula text. buscar_nombre does the scanning and the border test,
 * and both nombra and reemplazar_nombre rest on it, so a name that tests as present is also one
 * that gets replaced.
 */
#include "common/formulas.h"

bool letra_de_nombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

qsizetype buscar_nombre(const QString& formula, const QString& nombre, qsizetype desde)
{
    if (nombre.isEmpty())
        return -1;
    // A hit that fails the border test moves the search on by one character, not past the hit, so
    // an overlapping candidate is still tried.
    for (qsizetype i = formula.indexOf(nombre, desde, Qt::CaseInsensitive); i >= 0;
         i = formula.indexOf(nombre, i + 1, Qt::CaseInsensitive)) {
        const qsizetype fin = i + nombre.size();
        const bool libre_antes = i == 0 || !letra_de_nombre(formula.at(i - 1));
        const bool libre_despues = fin >= formula.size() || !letra_de_nombre(formula.at(fin));
        if (libre_antes && libre_despues)
            return i;
    }
    return -1;
}

bool nombra(const QString& formula, const QString& nombre)
{
    return buscar_nombre(formula, nombre) >= 0;
}

QString reemplazar_nombre(const QString& formula, const QString& nombre, const QString& nuevo)
{
    QString r;
    qsizetype desde = 0;
    for (qsizetype i = buscar_nombre(formula, nombre); i >= 0; i = buscar_nombre(formula, nombre, desde)) {
        r += QStringView(formula).mid(desde, i - desde);
        r += nuevo;
        // The search goes on in the original formula after the old name, so a `nuevo` that holds
        // `nombre` is not replaced again: "P1*2" with "(P1)" gives "(P1)*2".
        desde = i + nombre.size();
    }
    r += QStringView(formula).mid(desde);
    return r;
}
