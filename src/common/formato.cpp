#include "common/formato.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"

double texto_a_numero(const QString& texto)
{
    if (texto.contains(QLatin1Char(','))) {
        // Thousands points are optional but must group by three.
        static const QRegularExpression re(
            QStringLiteral("^\\s*([-+])?\\s*(\\d{1,3}(\\.\\d{3})+|\\d*),(\\d*)\\s*$"));
        const auto m = re.match(texto);
        if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty())) {
            ultimo_error() = QStringLiteral("No coinciden los tipos");
            mostrar_error();
            return 0;
        }
        QString entero = m.captured(2);
        entero.remove(QLatin1Char('.'));
        const QString numero = (entero.isEmpty() ? QStringLiteral("0") : entero) + QLatin1Char('.') +
                               (m.captured(4).isEmpty() ? QStringLiteral("0") : m.captured(4));
        const double v = numero.toDouble();
        return m.captured(1) == QLatin1String("-") ? -v : v;
    }
    // Leading number with "." as decimal point; blanks, tabs and line feeds
    // inside it are skipped.
    QString limpio;
    for (QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        limpio += c;
    }
    const QByteArray b = limpio.toLatin1();
    // Only a plain decimal number: no hexadecimal, infinity or nan forms.
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto m = numero.match(limpio);
    if (!m.hasMatch())
        return 0;
    return std::strtod(m.captured(0).toLatin1().constData(), nullptr);
}

double redondear(double valor, int decimales, Redondeo modo)
{
    if (!std::isfinite(valor) || valor == 0)
        return valor;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    // buf: "d.dddddddddddddde[+-]XX": 15 significant digits
    std::string digitos;
    digitos += buf[0];
    digitos.append(buf + 2, 14);
    const int exponente = std::atoi(std::strchr(buf, 'e') + 1);
    const int guardar = exponente + decimales + 1;  // digits kept
    if (guardar >= static_cast<int>(digitos.size()))
        return valor;
    if (guardar < 0)
        return 0.0 * valor;
    const char siguiente = digitos[static_cast<size_t>(guardar)];
    bool subir = siguiente > '5';
    if (siguiente == '5') {
        bool resto = false;
        for (size_t i = static_cast<size_t>(guardar) + 1; i < digitos.size(); ++i)
            resto = resto || digitos[i] != '0';
        const bool impar = guardar > 0 && (digitos[static_cast<size_t>(guardar) - 1] - '0') % 2 == 1;
        subir = modo == Redondeo::MitadLejosDeCero || resto || impar;
    }
    std::string kept = digitos.substr(0, static_cast<size_t>(guardar));
    int exp_final = exponente;
    if (subir) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++exp_final;
        }
    }
    if (kept.empty())
        return 0.0 * valor;
    // kept holds the leading digits of d.ddd x 10^exp_final.
    const std::string texto = kept.substr(0, 1) + "." + (kept.size() > 1 ? kept.substr(1) : "0") + "e" +
                              std::to_string(exp_final);
    const double r = std::strtod(texto.c_str(), nullptr);
    return valor < 0 ? -r : r;
}

QString formatear_numero(double valor, const QString& patron)
{
    const int punto = patron.indexOf(QLatin1Char('.'));
    const QString parte_entera = punto < 0 ? patron : patron.left(punto);
    const QString parte_decimal = punto < 0 ? QString() : patron.mid(punto + 1);
    const int decimales = parte_decimal.size();
    const int decimales_fijos = parte_decimal.count(QLatin1Char('0'));
    const bool agrupar = parte_entera.contains(QLatin1Char(','));
    const int enteros_fijos = parte_entera.count(QLatin1Char('0'));

    const double r = redondear(valor, decimales);
    const bool negativo = r < 0;
    QString digitos = QString::number(std::fabs(r), 'f', decimales);
    QString ent = decimales > 0 ? digitos.left(digitos.size() - decimales - 1) : digitos;
    QString dec = decimales > 0 ? digitos.right(decimales) : QString();
    // Optional decimals ("#") drop trailing zeros beyond the fixed ones.
    while (dec.size() > decimales_fijos && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    // Optional integer digits: a zero integer part is written only when the
    // pattern asks for a fixed digit there.
    if (ent == QLatin1String("0") && enteros_fijos == 0)
        ent.clear();
    while (ent.size() < enteros_fijos)
        ent.prepend(QLatin1Char('0'));
    if (agrupar) {
        for (int i = ent.size() - 3; i > 0; i -= 3)
            ent.insert(i, QLatin1Char('.'));
    }
    QString s = ent;
    if (!dec.isEmpty() || (decimales_fijos > 0))
        s += QLatin1Char(',') + dec;
    if (negativo && (r != 0))
        s.prepend(QLatin1Char('-'));
    return s;
}

QString formatear_monto(double valor)
{
    return formatear_numero(valor, QStringLiteral("###,###.00"));
}

QString fecha_visible(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate leer_fecha_visible(const QString& texto)
{
    QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
    return d;
}
