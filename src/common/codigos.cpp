#include "common/codigos.h"

namespace {
bool es_digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool son_digitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (!es_digito(c))
            return false;
    }
    return true;
}

// The digits without their leading zeros ("0" when nothing is left).
QString sin_ceros(const QString& digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() - 1 && digitos[i] == QLatin1Char('0'))
        ++i;
    return digitos.isEmpty() ? QStringLiteral("0") : digitos.mid(i);
}

// The number written in the digits plus one, as plain decimal text.
QString sumar_uno(const QString& digitos)
{
    QString n = sin_ceros(digitos);
    qsizetype i = n.size() - 1;
    for (; i >= 0; --i) {
        if (n[i] == QLatin1Char('9')) {
            n[i] = QLatin1Char('0');
        } else {
            n[i] = QChar(n[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        n.prepend(QLatin1Char('1'));
    return n;
}

// The number written on a display mask: "0" is a digit always written (a
// zero when the number has no digit left for it), "#" a digit written only
// when there is one, any other character is written as it stands. Digits
// that find no place go before the leftmost placeholder.
QString escribir_con_mascara(const QString& numero, const QString& mascara)
{
    qsizetype primero = -1;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == QLatin1Char('0') || mascara[i] == QLatin1Char('#')) {
            primero = i;
            break;
        }
    }
    if (primero < 0)
        return numero;
    QString resultado;
    qsizetype d = numero.size() - 1;  // next digit, from the right
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        const QChar m = mascara[i];
        if (m == QLatin1Char('0') || m == QLatin1Char('#')) {
            if (d >= 0)
                resultado.prepend(numero[d--]);
            else if (m == QLatin1Char('0'))
                resultado.prepend(QLatin1Char('0'));
            if (i == primero && d >= 0)
                resultado.prepend(numero.left(d + 1));
        } else {
            resultado.prepend(m);
        }
    }
    return resultado;
}
}  // namespace

QString incrementar_codigo_ancho(const QString& codigo, int ancho)
{
    if (ancho < 0)
        ancho = 0;
    // Characters before the first digit among the first `ancho`.
    int p = 0;
    for (int i = 0; i < ancho && i < codigo.size(); ++i) {
        if (es_digito(codigo[i])) {
            p = i;
            break;
        }
    }
    const QString cola = codigo.right(ancho - p).trimmed();
    const QString n = son_digitos(cola) ? sumar_uno(cola) : QStringLiteral("1");
    if (n.size() < ancho)
        return codigo.left(ancho - n.size()) + n;
    return codigo.startsWith(QLatin1Char('A')) ? QLatin1Char('A') + n : n;
}

QString incrementar_codigo(const QString& codigo)
{
    const qsizetype largo = codigo.trimmed().size();
    qsizetype i = 0;
    while (i < largo && !es_digito(codigo[i]))
        ++i;
    const QString prefijo = codigo.left(i);
    const QString numero = codigo.mid(i).trimmed();
    const qsizetype ancho = largo - i;
    const QString siguiente = son_digitos(numero) ? sumar_uno(numero) : solo_digitos(codigo);
    return prefijo.trimmed() + siguiente.rightJustified(ancho, QLatin1Char('0'));
}

QString incrementar_codigo_prefijo(const QString& codigo, const QString& mascara)
{
    const QString t = codigo.trimmed();
    qsizetype i = t.size();
    while (i > 0 && es_digito(t[i - 1]))
        --i;
    const QString digitos = t.mid(i);
    const QString cabeza = mascara.left(i);
    const QString formato = mascara.right(digitos.size());
    const QString siguiente = son_digitos(digitos) ? sumar_uno(digitos) : solo_digitos(codigo);
    return cabeza + escribir_con_mascara(siguiente, formato);
}

QString solo_digitos(const QString& codigo)
{
    QString digitos;
    for (QChar c : codigo) {
        if (es_digito(c))
            digitos += c;
    }
    return sin_ceros(digitos);
}
