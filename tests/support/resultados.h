#pragma once
// A core outcome read in a test: its value, or a test failure with the
// failure's message (and the value's default).
#include <gtest/gtest.h>

#include <optional>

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
