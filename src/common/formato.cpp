#include "common/formato.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// A text with a comma as plain SQL number text ("1.234,5" -> "1234.5");
// false when it is no such number. Thousands points are optional but must
// group by three.
bool numero_con_coma(const QString& texto, QString* numero)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+])?\\s*(\\d{1,3}(\\.\\d{3})+|\\d*),(\\d*)\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return false;
    QString entero = m.captured(2);
    entero.remove(QLatin1Char('.'));
    *numero = m.captured(1) + (entero.isEmpty() ? QStringLiteral("0") : entero) + QLatin1Char('.') + m.captured(4);
    return true;
}

// Only a plain decimal number: no hexadecimal, infinity or nan forms.
const QRegularExpression& numero_plano()
{
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    return re;
}

}  // namespace

Resultado<Decimal> texto_a_numero(const QString& texto)
{
    QString numero;
    if (texto.contains(QLatin1Char(','))) {
        if (!numero_con_coma(texto, &numero))
            return Fallo::regla(QStringLiteral("No coinciden los tipos"));
    } else {
        // Leading number with "." as decimal point; blanks, tabs and line
        // feeds inside it are skipped.
        QString limpio;
        for (QChar c : texto) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                continue;
            limpio += c;
        }
        const auto m = numero_plano().match(limpio);
        if (!m.hasMatch())
            return Decimal();
        numero = m.captured(0);
    }
    QString motivo;
    const auto d = Decimal::de_sql(numero, Decimal::escala, &motivo);
    if (!d)
        return Fallo::regla(motivo);
    return *d;
}

std::optional<Decimal> numero_escrito(const QString& texto, QString* motivo)
{
    QString numero;
    bool es_numero;
    if (texto.contains(QLatin1Char(','))) {
        es_numero = numero_con_coma(texto, &numero);
    } else {
        numero = texto.trimmed();
        const auto m = numero_plano().match(numero);
        es_numero = m.hasMatch() && m.capturedLength(0) == numero.size();
    }
    if (!es_numero) {
        if (motivo)
            *motivo = QStringLiteral("No coinciden los tipos");
        return std::nullopt;
    }
    return Decimal::de_sql(numero, Decimal::escala, motivo);
}

QString numero_en_caja(const Decimal& valor)
{
    return valor.texto_sql().replace(QLatin1Char('.'), QLatin1Char(','));
}

Decimal redondear(const Decimal& valor, int decimales, Redondeo modo)
{
    return valor.redondeado(decimales, modo);
}

int decimales_patron(const QString& patron)
{
    if (patron.endsWith(QLatin1Char('%')))
        return decimales_patron(patron.chopped(1)) + 2;
    const int punto = patron.indexOf(QLatin1Char('.'));
    return punto < 0 ? 0 : static_cast<int>(patron.size()) - punto - 1;
}

QString formatear_numero(const Decimal& valor, const QString& patron)
{
    if (patron.endsWith(QLatin1Char('%'))) {
        const QString numero = formatear_numero(valor * Decimal(100), patron.chopped(1));
        return valor.valido() ? numero + QLatin1Char('%') : numero;
    }
    const int punto = patron.indexOf(QLatin1Char('.'));
    const QString parte_entera = punto < 0 ? patron : patron.left(punto);
    const QString parte_decimal = punto < 0 ? QString() : patron.mid(punto + 1);
    const int decimales = parte_decimal.size();
    const int decimales_fijos = parte_decimal.count(QLatin1Char('0'));
    const bool agrupar = parte_entera.contains(QLatin1Char(','));
    const int enteros_fijos = parte_entera.count(QLatin1Char('0'));

    const Decimal r = valor.redondeado(decimales);
    if (!r.valido())
        return QStringLiteral("#ERROR");
    const bool negativo = r < 0;
    const QString digitos = r.absoluto().texto_sql(decimales);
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
    if (negativo)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString formatear_monto(const Decimal& valor)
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
