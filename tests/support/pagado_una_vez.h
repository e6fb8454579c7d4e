#pragma once
// What every path that pays or credits money to a worker or a beneficiary
// passes: paid, it is refused when paid again, naming the first payment,
// with nothing written; undone (its movement annulled, or the lines that
// credited it deleted), it is paid again, once.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "bd/resultado.h"

struct CaminoPago {
    const char* nombre;
    // Prepares the payment and records it, as the clerk does; answers what
    // names the payment (its movement; for a credit written as payroll
    // lines, what the refusal names). A refusal is its failure.
    std::function<Resultado<qint64>()> pagar;
    // The refusal of a second payment, naming the first (pagar's answer).
    std::function<QString(qint64 primero)> rechazo;
    // What paying writes, counted: a refusal leaves it as it was.
    std::function<qint64()> escrito;
    // Undoes the payment: annuls its movement, or deletes the lines that
    // credited it.
    std::function<void(qint64 primero)> deshacer;
};

inline void probar_pagado_una_vez(const CaminoPago& k)
{
    SCOPED_TRACE(k.nombre);
    const Resultado<qint64> primero = k.pagar();
    ASSERT_TRUE(primero) << primero.error().mensaje().toStdString();
    const qint64 escrito = k.escrito();
    const Resultado<qint64> otra_vez = k.pagar();
    ASSERT_FALSE(otra_vez);
    EXPECT_EQ(otra_vez.error().mensaje(), k.rechazo(*primero));
    EXPECT_EQ(k.escrito(), escrito);

    k.deshacer(*primero);
    const Resultado<qint64> segundo = k.pagar();
    ASSERT_TRUE(segundo) << segundo.error().mensaje().toStdString();
    const qint64 escrito_de_nuevo = k.escrito();
    const Resultado<qint64> tercero = k.pagar();
    ASSERT_FALSE(tercero);
    EXPECT_EQ(tercero.error().mensaje(), k.rechazo(*segundo));
    EXPECT_EQ(k.escrito(), escrito_de_nuevo);
}
