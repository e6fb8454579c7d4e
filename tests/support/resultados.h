#pragma once
// A core outcome read in a test: its value, or a test failure with the
// failure's message (and the value's default).
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <ostream>

#include "bd/resultado.h"

template <class T>
T leido(const Resultado<T>& r)
{
    if (!r) {
        ADD_FAILURE() << "falló: " << r.error().mensaje().toStdString();
        return T();
    }
    return r.valor();
}

// The value, or nullopt when it failed (for tests that compare optional
// answers).
template <class T>
std::optional<T> opcional(const Resultado<T>& r)
{
    if (!r)
        return std::nullopt;
    return r.valor();
}

// The failure's message of an outcome; empty when it went well.
template <class T>
QString mensaje_de(const Resultado<T>& r)
{
    return r.ok() ? QString() : r.error().mensaje();
}

// The outcome is a failure that says why.
template <class T>
::testing::AssertionResult fallo_con_mensaje(const Resultado<T>& r)
{
    if (r)
        return ::testing::AssertionFailure() << "no falló";
    if (r.error().mensaje().isEmpty())
        return ::testing::AssertionFailure() << "falló sin decir por qué";
    return ::testing::AssertionSuccess();
}

// The text of a rule's refusal; empty when it succeeded or failed otherwise.
template <class T>
QString rechazo_de(const Resultado<T>& r)
{
    return !r && r.error().es_regla() ? r.error().mensaje() : QString();
}

// In an expectation an outcome compares like the optional it replaced:
// EXPECT_EQ(monto_prestamos(7, true), 250_d) holds when it succeeded with
// that value; a failure prints its message.
template <class T, class U>
bool operator==(const Resultado<T>& r, const U& valor)
{
    return r.ok() && *r == valor;
}

template <class T>
void PrintTo(const Resultado<T>& r, std::ostream* os)
{
    if (r)
        *os << ::testing::PrintToString(*r);
    else
        *os << "fallo: " << r.error().mensaje().toStdString();
}

inline void PrintTo(const Resultado<void>& r, std::ostream* os)
{
    if (r)
        *os << "hecho";
    else
        *os << "fallo: " << r.error().mensaje().toStdString();
}

// A text in a test's message (ASSERT_TRUE(r) << mensaje_de(r)).
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
