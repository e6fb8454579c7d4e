#include "common/formato.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

#include "bd/textos.h"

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

namespace {

// One piece of a number pattern: a digit place ("0" always written, "#"
// only when needed) or a literal text written as it stands.
struct PiezaPatron {
    QChar lugar;  // '0' or '#'; null for a literal
    QString literal;
};

struct PatronNumero {
    std::vector<PiezaPatron> entera;
    std::vector<PiezaPatron> decimal;
    bool agrupar = false;
};

// Splits a pattern (without its final "%") into its pieces: "0" and "#"
// places, "," grouping thousands in the integer part, the first "." starting
// the decimals, "\x" the character x and "..." a quoted text as literals,
// and any other character as a literal of its own.
PatronNumero leer_patron(const QString& patron)
{
    PatronNumero p;
    bool en_decimales = false;
    auto literal = [&](const QString& texto) {
        auto& piezas = en_decimales ? p.decimal : p.entera;
        if (!piezas.empty() && piezas.back().lugar.isNull())
            piezas.back().literal += texto;
        else
            piezas.push_back({QChar(), texto});
    };
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar ch = patron.at(i);
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            (en_decimales ? p.decimal : p.entera).push_back({ch, QString()});
        } else if (ch == QLatin1Char('.') && !en_decimales) {
            en_decimales = true;
        } else if (ch == QLatin1Char(',') && !en_decimales) {
            p.agrupar = true;
        } else if (ch == QLatin1Char('\\') && i + 1 < patron.size()) {
            literal(patron.at(++i));
        } else if (ch == QLatin1Char('"')) {
            const qsizetype fin = patron.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype hasta = fin < 0 ? patron.size() : fin;
            literal(patron.mid(i + 1, hasta - i - 1));
            i = hasta;
        } else {
            literal(ch);
        }
    }
    return p;
}

int contar_lugares(const std::vector<PiezaPatron>& piezas, QChar lugar = QChar())
{
    int n = 0;
    for (const auto& pieza : piezas) {
        if (!pieza.lugar.isNull() && (lugar.isNull() || pieza.lugar == lugar))
            ++n;
    }
    return n;
}

}  // namespace

QString texto_no_es_numero(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("No se escribió ningún número")
                                     : citar(texto.trimmed()) + QStringLiteral(" no es un número");
}

Resultado<Decimal> texto_a_numero(const QString& texto)
{
    QString numero;
    if (texto.contains(QLatin1Char(','))) {
        if (!numero_con_coma(texto, &numero))
            return Fallo::regla(texto_no_es_numero(texto));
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
    return Decimal::leer_sql(numero);
}

namespace {

// How a typed text reads by the one amount rule.
enum class FormaEscrita { Numero, NoEsNumero, FueraDeRango, MasDecimales };
struct NumeroLeido {
    FormaEscrita forma = FormaEscrita::NoEsNumero;
    Decimal valor;
};

NumeroLeido leer_escrito(const QString& texto)
{
    // The sign, then the integer part and the decimals of one of the shapes
    // a clerk types; the integer part's thousands point groups by exactly
    // three and never follows a lone 0.
    static const QRegularExpression con_coma(QStringLiteral("^([-+]?)([1-9]\\d{0,2}(?:\\.\\d{3})+|\\d*),(\\d*)$"));
    static const QRegularExpression con_miles(QStringLiteral("^([-+]?)([1-9]\\d{0,2}(?:\\.\\d{3})+)()$"));
    static const QRegularExpression con_punto(QStringLiteral("^([-+]?)(\\d*)\\.(\\d{1,2})$"));
    static const QRegularExpression entero(QStringLiteral("^([-+]?)(\\d+)()$"));
    const QString t = texto.trimmed();
    for (const QRegularExpression* forma : {&con_coma, &con_miles, &con_punto, &entero}) {
        const auto m = forma->match(t);
        if (!m.hasMatch())
            continue;
        QString parte_entera = m.captured(2);
        QString decimales = m.captured(3);
        if (parte_entera.isEmpty() && decimales.isEmpty())
            break;
        parte_entera.remove(QLatin1Char('.'));
        // A decimal an amount cannot keep is never rounded into another
        // number ("1,0000004" is not 1).
        while (decimales.endsWith(QLatin1Char('0')))
            decimales.chop(1);
        if (decimales.size() > Decimal::escala)
            return {FormaEscrita::MasDecimales, Decimal()};
        const auto v = Decimal::leer_sql(m.captured(1) + (parte_entera.isEmpty() ? QStringLiteral("0") : parte_entera) +
                                         (decimales.isEmpty() ? QString() : QLatin1Char('.') + decimales));
        if (!v)
            return {FormaEscrita::FueraDeRango, Decimal()};
        return {FormaEscrita::Numero, *v};
    }
    return {};
}

const QString& texto_maximo_monto()
{
    static const QString t = QStringLiteral("un monto llega hasta 999.999.999.999.999,999999");
    return t;
}

}  // namespace

Resultado<Decimal> leer_numero_escrito(const QString& texto)
{
    const NumeroLeido n = leer_escrito(texto);
    switch (n.forma) {
        case FormaEscrita::Numero:
            return n.valor;
        case FormaEscrita::FueraDeRango:
            return Fallo::regla(QStringLiteral("El número %1 es demasiado grande: ").arg(citar(texto.trimmed())) +
                                texto_maximo_monto());
        case FormaEscrita::MasDecimales:
            return Fallo::regla(QStringLiteral("El número %1 tiene más de %2 decimales")
                                    .arg(citar(texto.trimmed()))
                                    .arg(Decimal::escala));
        case FormaEscrita::NoEsNumero:
            break;
    }
    return Fallo::regla(texto_no_es_numero(texto));
}

std::optional<Decimal> numero_escrito(const QString& texto)
{
    const auto r = leer_numero_escrito(texto);
    return r ? std::optional<Decimal>(*r) : std::nullopt;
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
    return contar_lugares(leer_patron(patron).decimal);
}

QString formatear_numero(const Decimal& valor, const QString& patron)
{
    if (patron.endsWith(QLatin1Char('%'))) {
        const QString numero = formatear_numero(valor * Decimal(100), patron.chopped(1));
        return valor.valido() ? numero + QLatin1Char('%') : numero;
    }
    const PatronNumero p = leer_patron(patron);
    const int decimales = contar_lugares(p.decimal);
    const int decimales_fijos = contar_lugares(p.decimal, QLatin1Char('0'));
    const int enteros_fijos = contar_lugares(p.entera, QLatin1Char('0'));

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
    // Optional integer digits: a zero integer part is left out only when
    // nothing follows it; before decimals it is written ("0,50", "-0,65"),
    // the one way every screen, sheet and print of the program shows a
    // number under one.
    if (ent == QLatin1String("0") && enteros_fijos == 0 && dec.isEmpty() && decimales_fijos == 0)
        ent.clear();

    // The integer part from its right end: each place takes the next digit
    // ("0" writes a zero when the digits ran out), the leftmost place all the
    // digits left, literals stand where the pattern puts them.
    QString s;
    qsizetype quedan = ent.size();
    int escritos = 0;
    auto escribir_digito = [&](QChar d) {
        if (p.agrupar && escritos > 0 && escritos % 3 == 0)
            s.prepend(QLatin1Char('.'));
        s.prepend(d);
        ++escritos;
    };
    auto escribir_resto = [&] {
        while (quedan > 0)
            escribir_digito(ent.at(--quedan));
    };
    qsizetype primer_lugar = -1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(p.entera.size()) && primer_lugar < 0; ++i) {
        if (!p.entera[i].lugar.isNull())
            primer_lugar = i;
    }
    if (primer_lugar < 0)
        escribir_resto();  // no place: the digits stand before the decimals
    for (qsizetype i = static_cast<qsizetype>(p.entera.size()) - 1; i >= 0; --i) {
        const PiezaPatron& pieza = p.entera[i];
        if (pieza.lugar.isNull()) {
            s.prepend(pieza.literal);
            continue;
        }
        if (quedan > 0)
            escribir_digito(ent.at(--quedan));
        else if (pieza.lugar == QLatin1Char('0'))
            escribir_digito(QLatin1Char('0'));
        if (i == primer_lugar)
            escribir_resto();
    }

    if (!dec.isEmpty() || decimales_fijos > 0)
        s += QLatin1Char(',');
    int k = 0;
    for (const auto& pieza : p.decimal) {
        if (pieza.lugar.isNull())
            s += pieza.literal;
        else if (k < dec.size())
            s += dec.at(k++);
    }
    if (negativo)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString formatear_monto(const Decimal& valor)
{
    return formatear_numero(valor, QStringLiteral("###,###.00"));
}

QString en_lista(const QStringList& l)
{
    if (l.size() < 2)
        return l.join(QString());
    return l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + l.back();
}

QString con_mayuscula(const QString& texto)
{
    if (texto.isEmpty())
        return texto;
    return texto.at(0).toUpper() + texto.mid(1);
}

QString si_no(bool si)
{
    return si ? QStringLiteral("Si") : QStringLiteral("No");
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

Resultado<Decimal> numero_de_campo(const QString& campo, const QString& texto, std::optional<Decimal> vacio)
{
    if (vacio && texto.trimmed().isEmpty())
        return *vacio;
    const NumeroLeido n = leer_escrito(texto);
    switch (n.forma) {
        case FormaEscrita::Numero:
            return n.valor;
        case FormaEscrita::FueraDeRango:
            return Fallo::regla(QStringLiteral("El campo %1 %2 es demasiado grande: ").arg(campo, citar(texto)) +
                                texto_maximo_monto());
        case FormaEscrita::MasDecimales:
            return Fallo::regla(
                QStringLiteral("El campo %1 %2 admite %3 decimales").arg(campo, citar(texto)).arg(Decimal::escala));
        case FormaEscrita::NoEsNumero:
            break;
    }
    return Fallo::regla(QStringLiteral("El campo %1 %2 no es un número válido").arg(campo, citar(texto)));
}

namespace {

// Why a value that is not valido() is refused, naming the field: out of the
// range of amounts it is too large (whatever its sign, which it has lost);
// else what it is. `escrito` is quoted when given.
QString motivo_invalido(const QString& campo, const Decimal& valor, const QString& escrito)
{
    const QString cita = escrito.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + citar(escrito.trimmed());
    if (valor.desbordado())
        return QStringLiteral("El campo %1%2 es demasiado grande: ").arg(campo, cita) + texto_maximo_monto();
    QString motivo = valor.motivo();
    motivo[0] = motivo.at(0).toLower();
    return QStringLiteral("El campo %1%2 no tiene un monto que se pueda guardar: %3").arg(campo, cita, motivo);
}

}  // namespace

QString motivo_no_positivo(const QString& campo, const Decimal& valor, const QString& escrito)
{
    if (valor.valido() && valor > Decimal())
        return QString();
    if (!valor.valido())
        return motivo_invalido(campo, valor, escrito);
    const QString visto = escrito.trimmed().isEmpty() ? numero_en_caja(valor) : escrito.trimmed();
    return QStringLiteral("El campo %1 %2 debe ser mayor que 0").arg(campo, citar(visto));
}

QString motivo_negativo(const QString& campo, const Decimal& valor, const QString& escrito)
{
    if (valor.valido() && valor >= Decimal())
        return QString();
    if (!valor.valido())
        return motivo_invalido(campo, valor, escrito);
    const QString visto = escrito.trimmed().isEmpty() ? numero_en_caja(valor) : escrito.trimmed();
    return QStringLiteral("El campo %1 %2 no puede ser negativo").arg(campo, citar(visto));
}
