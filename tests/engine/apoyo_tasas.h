#pragma once
// The rate table of a test: the twelve months of each year from
// `desde` to `hasta` (the rows of those years there before are replaced),
// each month with the same interest rate, profit-sharing share and
// vacation-bonus days, written by one statement.
#include <gtest/gtest.h>

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"

inline void anios_de_tasa(Conexion& c, int desde, int hasta, const Decimal& porc = Decimal(),
                          const Decimal& utilidad = Decimal(), const Decimal& vacacion = Decimal())
{
    Consulta borrar(c, QStringLiteral("delete from trab_tasa_interes where tasa_periodo>=? and tasa_periodo<=?"));
    ASSERT_TRUE(borrar.ejecutar({desde, hasta})) << borrar.error().toStdString();
    QString filas;
    QVariantList valores;
    for (int anio = desde; anio <= hasta; ++anio) {
        for (int mes = 1; mes <= 12; ++mes) {
            filas += filas.isEmpty() ? QStringLiteral("(?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?)");
            valores << anio << mes << QVariant::fromValue(porc) << QVariant::fromValue(utilidad)
                    << QVariant::fromValue(vacacion);
        }
    }
    Consulta q(c, QStringLiteral("insert into trab_tasa_interes (tasa_periodo,tasa_mes,tasa_porc,tasa_utilidad,"
                                 "tasa_vacacion) values ") +
                      filas);
    ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString();
}
