/*
 * Does exact decimal arithmetic on an integer that counts millionths: 2.5 is held as 2500000.
 * Integers, doubles, texts and driver values are read into that integer or refused with a Fallo.
 * Arithmetic does not fail that way: its result may carry a mark for out of range or division by
 * zero, which later additions, products and quotients pass on, so a formula can be checked once at
 * its end. redondeado(), multiplicar() and dividir() share one rounding division, and both written
 * forms share one writer.
 */
#include "bd/decimal.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "bd/textos.h"

namespace {

using Entero = Decimal::Entero;

// Exponents reach 27, in multiplicar() at -15 places, far past what 64 bits hold. A negative n
// gives 1, so callers pick the side to scale themselves.
constexpr Entero potencia10(int n)
{
    Entero r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

constexpr Entero millon = potencia10(Decimal::escala);

// Places of a rounding, within what a Decimal can tell apart.
int acotar(int decimales)
{
    // Negative places count to the left of the decimal mark: -2 rounds to hundreds. Asking for 9
    // places gives 6.
    return decimales < -Decimal::digitos_enteros ? -Decimal::digitos_enteros
                                                 : (decimales > Decimal::escala ? Decimal::escala : decimales);
}

// n / d for d > 0, rounded.
Entero dividir_redondeado(Entero n, Entero d, Redondeo modo)
{
    // Division truncates towards zero and the remainder takes the sign of n, so q only ever has to
    // move one step away from zero.
    Entero q = n / d;
    const Entero r = n % d;
    if (r == 0)
        return q;
    // The remainder is doubled rather than d halved, which would lose the half of an odd d.
    const Entero doble = (r < 0 ? -r : r) * 2;
    // 25 / 10 leaves q = 2 and a tie: half away from zero gives 3, the other mode keeps the even
    // 2. 35 / 10 gives 4 in both, and -25 / 10 gives -3 or -2.
    if (doble > d || (doble == d && (modo == Redondeo::MitadLejosDeCero || q % 2 != 0)))
        q += n < 0 ? -1 : 1;
    return q;
}

const QString& texto_rango()
{
    static const QString t = QStringLiteral("hasta ±999.999.999.999.999,999999");
    return t;
}

// What cannot be read as an amount is a rule failure, not a database one.
Fallo rechazar(const QString& motivo)
{
    return Fallo::regla(motivo);
}

Fallo fuera_de_rango(const QString& valor)
{
    return rechazar(QStringLiteral("El valor %1 está fuera del rango de los importes (%2)").arg(valor, texto_rango()));
}

Fallo no_es_numero(QStringView texto)
{
    return rechazar(citar(texto.toString()) + QStringLiteral(" no es un número"));
}

// The digits of a value: sign, whole part with `miles` between groups,
// then `coma` and the decimals (exactly `decimales` of them, or those
// needed when negative).
QString escribir(Entero v, int decimales, QChar coma, QChar miles)
{
    const bool negativo = v < 0;
    // Made positive first, as / and % on a negative number would give negative digits.
    if (negativo)
        v = -v;
    // Written into a buffer of characters: a run writes millions of them.
    char entero[24];
    const int n_entero =
        static_cast<int>(std::to_chars(entero, entero + sizeof entero, static_cast<qint64>(v / millon)).ptr - entero);
    char fraccion[Decimal::escala];
    qint64 f = static_cast<qint64>(v % millon);
    // Filled from the right to keep leading zeros: 12.05 is 12050000, whose rest 50000 becomes
    // "050000".
    for (int i = Decimal::escala - 1; i >= 0; --i) {
        fraccion[i] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    int n_fraccion = Decimal::escala;
    int ceros = 0;
    if (decimales < 0) {
        while (n_fraccion > 0 && fraccion[n_fraccion - 1] == '0')
            --n_fraccion;
    } else if (decimales < Decimal::escala) {
        // This cuts and does not round; texto() and texto_sql() have rounded the value before.
        n_fraccion = decimales;
    } else {
        // Places past the sixth are plain zeros: 8 decimals add two.
        ceros = decimales - Decimal::escala;
    }
    QVarLengthArray<QChar, 64> t;
    if (negativo && v != 0)
        t.append(QLatin1Char('-'));
    for (int i = 0; i < n_entero; ++i) {
        // A separator goes where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (!miles.isNull() && i > 0 && (n_entero - i) % 3 == 0)
            t.append(miles);
        t.append(QLatin1Char(entero[i]));
    }
    if (n_fraccion + ceros > 0) {
        t.append(coma);
        for (int i = 0; i < n_fraccion; ++i)
            t.append(QLatin1Char(fraccion[i]));
        for (int i = 0; i < ceros; ++i)
            t.append(QLatin1Char('0'));
    }
    return QString(t.constData(), t.size());
}

}  // namespace

Resultado<Decimal> Decimal::leer_entero(qint64 unidades)
{
    // Checked before scaling, and widened to Entero for it: 15 digits times a million no longer
    // fit in 64 bits.
    if (unidades <= -1000000000000000LL || unidades >= 1000000000000000LL)
        return fuera_de_rango(QString::number(unidades));
    return Decimal(crudo_t{}, static_cast<Entero>(unidades) * factor_);
}

Resultado<Decimal> Decimal::leer_doble(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return rechazar(QStringLiteral("El valor %1 no es un número finito").arg(valor));
    decimales = acotar(decimales);
    // Quick path: when the nearest double to n / 10^decimales is the value
    // itself and doubles there lie closer than 10^-decimales, that quotient
    // is the only one of so few decimals that reads as the value, and so its
    // shortest form (a DECIMAL read back from SQLite's REAL).
    static constexpr double potencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    // Negative places have no entry in the table and go through the text.
    if (decimales >= 0) {
        const double escalado = valor * potencias[decimales];
        if (std::fabs(escalado) < 4e15) {
            // 2.675 at 3 places gives n = 2675, and 2675 / 1000 is the same double, so it is
            // taken. At 2 places neither 267 / 100 nor 268 / 100 equals it, so the text below is
            // read and rounded.
            const double n = std::nearbyint(escalado);
            const Entero v = static_cast<Entero>(static_cast<qint64>(n)) * potencia10(escala - decimales);
            if (n / potencias[decimales] == valor && v > -limite_ && v < limite_)
                return Decimal(crudo_t{}, v);
        }
    }
    // The shortest text that reads back as the same double: REAL 0.1 is
    // "0.1", 2.675 is "2.675" (not 2.67499999...).
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    Entero v = 0;
    // The text of a finite double is a number, so the only refusal left to report is the range.
    if (leer(static_cast<const char*>(buf), static_cast<const char*>(r.ptr), decimales, v) != Lectura::Bien)
        return fuera_de_rango(QString::fromLatin1(buf, r.ptr - buf));
    return Decimal(crudo_t{}, v);
}

// Reads the database's form, with a point as decimal mark; what a person types, with a comma, goes
// to leer_texto().
Resultado<Decimal> Decimal::leer_sql(QStringView texto, int decimales)
{
    const QStringView t = texto.trimmed();
    Entero v = 0;
    switch (leer(t.utf16(), t.utf16() + t.size(), acotar(decimales), v)) {
        case Lectura::Bien:
            return Decimal(crudo_t{}, v);
        case Lectura::NoEsNumero:
            return no_es_numero(texto);
        case Lectura::FueraDeRango:
            break;
    }
    return fuera_de_rango(t.toString());
}

// Picks the reader by the type the driver gave, and reads types without a branch of their own
// through their text. NULL and an invalid variant read 0, so a caller who must tell them apart
// asks es_nulo().
Resultado<Decimal> Decimal::leer_valor_sql(const QVariant& valor, int decimales)
{
    if (!valor.isValid() || valor.isNull())
        return Decimal();
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return leer_doble(valor.toDouble(), decimales);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: {
            // Whole numbers have no decimals to lose, but negative places still round them: 1260
            // at -2 is 1300.
            const auto d = leer_entero(valor.toLongLong());
            return d ? Resultado<Decimal>(d->redondeado(decimales)) : d;
        }
        case QMetaType::ULongLong: {
            const qulonglong u = valor.toULongLong();
            // Compared while still unsigned: the largest values would turn negative as a qint64
            // and could pass for small ones.
            if (u >= 1000000000000000ULL)
                return fuera_de_rango(QString::number(u));
            return Decimal(crudo_t{}, static_cast<Entero>(u) * factor_).redondeado(decimales);
        }
        default:
            break;
    }
    // A type registered at run time has no constant for a case label, so it is compared apart.
    if (valor.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = valor.value<Decimal>();
        if (!d.valido())
            return rechazar(d.motivo());
        return d.redondeado(decimales);
    }
    return leer_sql(QStringView(valor.toString()), decimales);
}

// Reads an amount with points between thousands and a comma before the decimals: "1.234.567,89" is
// rewritten as "1234567.89". A point is not taken as a decimal mark, so "1.500" is 1500 and "1.5"
// is refused.
Resultado<Decimal> Decimal::leer_texto(QStringView texto)
{
    // Rewritten in the plain form ("-1234567.89") and read as such.
    const QStringView t = texto.trimmed();
    QVarLengthArray<char16_t, 64> plano;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        plano.append(t[i++].unicode());
    // Whole part: digits, with points between groups of three when grouped.
    int en_grupo = 0;
    bool agrupado = false;
    int digitos = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            plano.append(c.unicode());
            ++en_grupo;
            ++digitos;
        } else if (c == QLatin1Char('.')) {
            // The first group may have one to three digits, and each one after a point exactly
            // three.
            if (en_grupo == 0 || en_grupo > 3 || (agrupado && en_grupo != 3))
                return no_es_numero(texto);
            agrupado = true;
            en_grupo = 0;
        } else {
            break;
        }
    }
    if (agrupado && en_grupo != 3)
        return no_es_numero(texto);
    if (i < t.size() && t[i] == QLatin1Char(',')) {
        plano.append(u'.');
        for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            plano.append(t[i].unicode());
            ++digitos;
        }
    }
    // Refuses trailing characters, as in "12 x", and a sign or comma with no digit at all.
    if (i != t.size() || digitos == 0)
        return no_es_numero(texto);
    Entero v = 0;
    if (leer(plano.constData(), plano.constData() + plano.size(), escala, v) != Lectura::Bien)
        return fuera_de_rango(t.toString());
    return Decimal(crudo_t{}, v);
}

QString Decimal::motivo() const
{
    if (valido())
        return {};
    if (v_ == division_por_cero_)
        return QStringLiteral("División entre cero");
    return QStringLiteral("El resultado está fuera del rango de los importes (%1)").arg(texto_rango());
}

Decimal Decimal::redondeado(int decimales, Redondeo modo) const
{
    if (!valido() || decimales >= escala)
        return *this;
    // k is one unit of the last kept place, in millionths. At 2 places it is 10000, so 1.235
    // (1235000) is 123.5 units, becomes 124 and is scaled back to 1.24. The result is checked
    // again because rounding up can cross the upper limit.
    const Entero k = potencia10(escala - acotar(decimales));
    return verificado(dividir_redondeado(v_, k, modo) * k);
}

Decimal Decimal::truncado(int decimales) const
{
    if (!valido() || decimales >= escala)
        return *this;
    const Entero k = potencia10(escala - acotar(decimales));
    // Cutting goes towards zero (-1.239 at 2 places is -1.23), so the result cannot leave the
    // range and needs no check.
    return Decimal(crudo_t{}, v_ / k * k);
}

Decimal operator+(Decimal a, Decimal b)
{
    // The first invalid operand is returned as it is, which keeps the original reason for
    // motivo().
    if (!a.valido())
        return a;
    if (!b.valido())
        return b;
    return Decimal::verificado(a.v_ + b.v_);
}

Decimal operator-(Decimal a, Decimal b)
{
    return a + (-b);
}

Decimal operator*(Decimal a, Decimal b)
{
    return multiplicar(a, b, Decimal::escala, Redondeo::MitadLejosDeCero);
}

Decimal multiplicar(Decimal a, Decimal b, int decimales, Redondeo modo)
{
    if (!a.valido())
        return a;
    if (!b.valido())
        return b;
    decimales = acotar(decimales);
    // a * b in 10^-12 units, split so that nothing overflows: with a = q*10^6
    // + r, a*b = q*b*10^6 + r*b. q*b is about the result in millionths.
    const Entero q = a.v_ / millon;
    const Entero r = a.v_ % millon;
    const Entero qb = q * b.v_;
    // q and r share a sign, so the true product is at least as large as qb and past this bound is
    // surely out of range. Stopping here keeps the multiplication by a million small; results just
    // over the limit are left to verificado().
    if (qb >= 2 * Decimal::limite_ || qb <= -2 * Decimal::limite_)
        return Decimal(Decimal::crudo_t{}, Decimal::fuera_de_rango_);
    const Entero producto = qb * millon + r * b.v_;
    // Rounded once from all 12 decimals. Going through six places first would turn 0.0049999995
    // into 0.005 and then into 0.01 at 2 places, where 0.00 is right.
    const Entero resultado = dividir_redondeado(producto, potencia10(2 * Decimal::escala - decimales), modo);
    return Decimal::verificado(resultado * potencia10(Decimal::escala - decimales));
}

Decimal dividir(Decimal a, Decimal b, int decimales, Redondeo modo)
{
    if (!a.valido())
        return a;
    if (!b.valido())
        return b;
    if (b.v_ == 0)
        return Decimal(Decimal::crudo_t{}, Decimal::division_por_cero_);
    decimales = acotar(decimales);
    // a/b = a.v/b.v; at `decimales` places it is round(a.v * 10^decimales / b.v).
    Entero n = a.v_;
    Entero d = b.v_;
    // dividir_redondeado() needs a positive divisor, so the sign moves to n.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // 1 / 3 at 2 places is 100000000 / 3000000, rounded to 33 hundredths. With negative places the
    // divisor grows instead, as a power of ten with a negative exponent is no integer.
    if (decimales >= 0)
        n *= potencia10(decimales);
    else
        d *= potencia10(-decimales);
    const Entero resultado = dividir_redondeado(n, d, modo);
    // Checked before scaling back, which could overflow otherwise.
    const Entero tope = potencia10(Decimal::digitos_enteros + decimales);
    if (resultado >= tope || resultado <= -tope)
        return Decimal(Decimal::crudo_t{}, Decimal::fuera_de_rango_);
    return Decimal::verificado(resultado * potencia10(Decimal::escala - decimales));
}

QString Decimal::texto_sql(int decimales) const
{
    // A negative count here means as many decimals as needed, not tens or hundreds, so it must not
    // reach redondeado(). An invalid value gives a null text.
    const Decimal r = decimales >= 0 ? redondeado(decimales) : *this;
    return r.valido() ? escribir(r.v_, decimales, QLatin1Char('.'), QChar()) : QString();
}

QString Decimal::texto(int decimales) const
{
    const Decimal r = decimales >= 0 ? redondeado(decimales) : *this;
    return r.valido() ? escribir(r.v_, decimales, QLatin1Char(','), QLatin1Char('.')) : QString();
}

double Decimal::a_doble() const
{
    if (!valido())
        return std::numeric_limits<double>::quiet_NaN();
    // Below 2^53 millionths both numbers are exact doubles and the quotient
    // is the nearest double; above, the text is read.
    constexpr Entero exacto = static_cast<Entero>(1) << 53;
    // That is up to about 9007 million in whole units.
    if (v_ > -exacto && v_ < exacto)
        return static_cast<double>(static_cast<qint64>(v_)) / 1e6;
    const QByteArray t = texto_sql().toLatin1();
    double d = 0;
    // from_chars() reads a point whatever the locale, matching what texto_sql() writes.
    std::from_chars(t.constData(), t.constData() + t.size(), d);
    return d;
}

std::ostream& operator<<(std::ostream& os, const Decimal& d)
{
    // An invalid value prints its reason in parentheses, where texto_sql() alone would print
    // nothing.
    return os << (d.valido() ? d.texto_sql() : QStringLiteral("(") + d.motivo() + QLatin1Char(')')).toStdString();
}
