#pragma once
// Decimal: the exact value of an amount of money, an exchange rate, a count
// of days or of hours. Every such value of the program is a Decimal; double
// stays for geometry, timings and what is only shown.
//
// A Decimal is a whole number of millionths (6 decimals) below 10^15 units
// in magnitude: 0.1 + 0.2 is 0.3, ten thousand lines of 0.01 add up to
// 100.00, and 2.675 is 2.675.
//
//     Decimal sueldo = 1500.75_d;                        // exact literal
//     auto m = Decimal::de_texto(u"1.234.567,89");       // es_VE text
//     auto t = q.decimal(0, 2);                          // column of scale 2
//     Decimal diario = dividir(sueldo, 30, 2);           // 50.03
//     Decimal neto = (sueldo - deducciones).redondeado(2, Redondeo::MitadPar);
//
// What comes from outside (text, SQL values, doubles) goes through the
// checked factories, which answer the reason (leer_*) or nullopt (de_*) when
// the text is no number or the value lies out of range; nothing is ever wrapped. A sum,
// product or quotient that leaves the range (or a division by zero) gives a
// value that is not valido(): it stays so through further arithmetic,
// compares unordered, and is refused where it leaves the program (bound to a
// statement, written in words; a sheet shows "#ERROR").
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

#include "bd/resultado.h"

// How a tie rounds: away from zero (2.665 -> 2.67, SQL's ROUND on decimals),
// or to the even digit (2.665 -> 2.66, 2.675 -> 2.68).
enum class Redondeo { MitadLejosDeCero, MitadPar };

class Decimal {
public:
    __extension__ typedef __int128 Entero;

    // Decimals held.
    static constexpr int escala = 6;
    // Whole digits: the magnitude stays below 10^15 units.
    static constexpr int digitos_enteros = 15;

    constexpr Decimal() = default;
    // Whole units (any int is in range).
    constexpr Decimal(int unidades) : v_(static_cast<Entero>(unidades) * factor_) {}
    // A double is no exact value: de_doble() says at what scale to take it.
    Decimal(double) = delete;
    Decimal(float) = delete;
    Decimal(long double) = delete;
    Decimal(bool) = delete;

    // ---- From outside: the value, or the reason it is refused ----
    static Resultado<Decimal> leer_entero(qint64 unidades);
    // A double taken at `decimales` places through its shortest decimal
    // form, rounded half away from zero: 1.005 at 2 places is 1.01, REAL 0.1
    // is 0.10. Infinite and NaN are refused.
    static Resultado<Decimal> leer_doble(double valor, int decimales);
    // Plain SQL text: "1234567.89", "-0.5", ".5", "1e3"; blanks around it
    // allowed. Decimals beyond `decimales` round half away from zero, as
    // the server does when it stores a DECIMAL.
    static Resultado<Decimal> leer_sql(QStringView texto, int decimales = escala);
    // A value read from either kind of database: text as above (MariaDB
    // answers DECIMAL columns and expressions so), a double through
    // leer_doble (SQLite's REAL), an integer as it is; NULL reads 0.
    static Resultado<Decimal> leer_valor_sql(const QVariant& valor, int decimales = escala);
    // es_VE text: "1.234.567,89", "-0,50", "1234567,89", "12"; thousands
    // points, when there are any, group by three. "1.5" is refused.
    static Resultado<Decimal> leer_texto(QStringView texto);
    // The same, nullopt when refused, for callers that only ask whether it
    // is a number.
    static std::optional<Decimal> de_entero(qint64 unidades) { return opcional(leer_entero(unidades)); }
    static std::optional<Decimal> de_doble(double valor, int decimales)
    {
        return opcional(leer_doble(valor, decimales));
    }
    static std::optional<Decimal> de_sql(QStringView texto, int decimales = escala)
    {
        return opcional(leer_sql(texto, decimales));
    }
    static std::optional<Decimal> de_valor_sql(const QVariant& valor, int decimales = escala)
    {
        return opcional(leer_valor_sql(valor, decimales));
    }
    static std::optional<Decimal> de_texto(QStringView texto) { return opcional(leer_texto(texto)); }

    // ---- State and parts ----
    bool valido() const { return v_ > -limite_ && v_ < limite_; }
    // Why the value is not valido() (empty when it is).
    QString motivo() const;
    // Not valido() for lying out of the range of amounts (a sum, product or
    // value too large either way), not for a division by zero.
    bool desbordado() const { return !valido() && v_ != division_por_cero_; }
    int signo() const { return valido() ? (v_ > 0) - (v_ < 0) : 0; }
    bool es_cero() const { return v_ == 0; }
    Decimal absoluto() const { return v_ < 0 && valido() ? Decimal(crudo_t{}, -v_) : *this; }
    // The whole units, the decimals cut off (for counts and indexes).
    qint64 parte_entera() const { return valido() ? static_cast<qint64>(v_ / factor_) : 0; }

    // ---- Rounding ----
    // To `decimales` places (negative: tens, hundreds...; 6 or more leaves
    // the value as it is).
    Decimal redondeado(int decimales, Redondeo modo = Redondeo::MitadLejosDeCero) const;
    Decimal truncado(int decimales) const;

    // ---- Arithmetic (an invalid operand gives an invalid result) ----
    Decimal operator-() const { return valido() ? Decimal(crudo_t{}, -v_) : *this; }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    // The product rounded half away from zero at 6 places; multiplicar()
    // rounds it once at the places wanted.
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal& operator+=(Decimal b) { return *this = *this + b; }
    Decimal& operator-=(Decimal b) { return *this = *this - b; }
    Decimal& operator*=(Decimal b) { return *this = *this * b; }
    friend Decimal multiplicar(Decimal a, Decimal b, int decimales, Redondeo modo);
    // a / b at `decimales` places; invalid when b is 0.
    friend Decimal dividir(Decimal a, Decimal b, int decimales, Redondeo modo);

    // ---- Comparison: an invalid value is unordered, like a NaN ----
    friend bool operator==(Decimal a, Decimal b) { return a.valido() && b.valido() && a.v_ == b.v_; }
    friend std::partial_ordering operator<=>(Decimal a, Decimal b)
    {
        if (!a.valido() || !b.valido())
            return std::partial_ordering::unordered;
        return a.v_ <=> b.v_;
    }

    // ---- To text and to other types ----
    // Plain SQL text: "1234567.89", "-0.5"; with `decimales` >= 0 rounded
    // (half away from zero) and written with exactly that many decimals,
    // else with those it needs. Empty when not valido().
    QString texto_sql(int decimales = -1) const;
    // es_VE text: "1.234.567,89", "-0,50"; `decimales` as in texto_sql().
    QString texto(int decimales = -1) const;
    // The nearest double, for showing and drawing (NaN when not valido()).
    double a_doble() const;
    // In a QVariant, as statements take their values.
    operator QVariant() const;

    // Literal for constants in code: 2.675_d (see below).
    static consteval Decimal literal(const char* texto);

private:
    static std::optional<Decimal> opcional(const Resultado<Decimal>& r)
    {
        return r ? std::optional<Decimal>(*r) : std::nullopt;
    }
    struct crudo_t {};
    constexpr Decimal(crudo_t, Entero v) : v_(v) {}
    static constexpr Entero factor_ = 1000000;
    static constexpr Entero limite_ = static_cast<Entero>(1000000000000000LL) * factor_;  // 10^15 units
    // Invalid values, each with its reason.
    static constexpr Entero fuera_de_rango_ = limite_ * 1000;
    static constexpr Entero division_por_cero_ = limite_ * 1001;
    static Decimal verificado(Entero v)
    {
        return Decimal(crudo_t{}, v > -limite_ && v < limite_ ? v : fuera_de_rango_);
    }

    Entero v_ = 0;  // millionths

public:
    // Reads a plain number (sign, digits, ".", exponent) at `decimales`
    // places, rounding half away from zero. The outcome says how it went.
    enum class Lectura { Bien, NoEsNumero, FueraDeRango };
    template <typename Car>
    static constexpr Lectura leer(const Car* p, const Car* fin, int decimales, Entero& millonesimas);
};

Q_DECLARE_METATYPE(Decimal)

inline Decimal::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

Decimal multiplicar(Decimal a, Decimal b, int decimales, Redondeo modo = Redondeo::MitadLejosDeCero);
Decimal dividir(Decimal a, Decimal b, int decimales, Redondeo modo = Redondeo::MitadLejosDeCero);

// Test messages print the plain SQL text.
std::ostream& operator<<(std::ostream& os, const Decimal& d);

template <typename Car>
constexpr Decimal::Lectura Decimal::leer(const Car* p, const Car* fin, int decimales, Entero& millonesimas)
{
    if (decimales > escala)
        decimales = escala;
    bool negativo = false;
    if (p != fin && (*p == '-' || *p == '+')) {
        negativo = *p == '-';
        ++p;
    }
    // The digits, and where the point stands among them.
    const Car* inicio = p;
    int enteros = 0;
    int fracciones = 0;
    bool punto = false;
    for (; p != fin; ++p) {
        if (*p >= '0' && *p <= '9') {
            (punto ? fracciones : enteros)++;
        } else if (*p == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    const Car* fin_digitos = p;
    if (enteros + fracciones == 0)
        return Lectura::NoEsNumero;
    long exponente = 0;
    if (p != fin && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exp_negativo = false;
        if (p != fin && (*p == '-' || *p == '+')) {
            exp_negativo = *p == '-';
            ++p;
        }
        if (p == fin)
            return Lectura::NoEsNumero;
        for (; p != fin && *p >= '0' && *p <= '9'; ++p) {
            if (exponente < 100000)
                exponente = exponente * 10 + (*p - '0');
        }
        if (exp_negativo)
            exponente = -exponente;
    }
    if (p != fin)
        return Lectura::NoEsNumero;

    // Each digit stands for 10^potencia; those down to 10^-decimales are
    // kept, the next one decides the rounding.
    long potencia = enteros - 1 + exponente;
    Entero guardado = 0;
    long ultima = 0;  // power of the last digit kept
    bool alguno = false;
    int siguiente = 0;
    for (const Car* q = inicio; q != fin_digitos; ++q) {
        if (*q == '.')
            continue;
        const int d = *q - '0';
        if (potencia >= -decimales) {
            if (d != 0 && potencia >= digitos_enteros)
                return Lectura::FueraDeRango;
            guardado = guardado * 10 + d;
            ultima = potencia;
            alguno = true;
        } else if (potencia == -decimales - 1) {
            siguiente = d;
        }
        --potencia;
    }
    if (alguno && guardado != 0) {
        for (long k = ultima; k > -decimales; --k)
            guardado *= 10;
    }
    if (siguiente >= 5)
        ++guardado;
    for (int k = decimales; k < escala; ++k)
        guardado *= 10;
    if (guardado >= limite_)
        return Lectura::FueraDeRango;
    millonesimas = negativo ? -guardado : guardado;
    return Lectura::Bien;
}

consteval Decimal Decimal::literal(const char* texto)
{
    const char* fin = texto;
    while (*fin)
        ++fin;
    Entero v = 0;
    if (leer(texto, fin, escala, v) != Lectura::Bien)
        throw "Literal decimal no válido";
    return Decimal(crudo_t{}, v);
}

// 2.675_d, 1000_d: the literal's own digits, exact.
consteval Decimal operator""_d(const char* texto)
{
    return Decimal::literal(texto);
}
