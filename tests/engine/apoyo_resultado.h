#pragma once
// Outcomes in the expectations of the engine's, payroll's and accounting's
// tests: EXPECT_EQ(monto_prestamos(7, true), 250_d) holds when the look-up
// succeeded with that value; a failure prints its message.
#include <gtest/gtest.h>

#include <ostream>

#include "bd/resultado.h"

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

// The failure's message, for a test's message: empty when it succeeded.
template <class T>
std::string mensaje_de(const Resultado<T>& r)
{
    return r ? std::string() : r.error().mensaje().toStdString();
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
