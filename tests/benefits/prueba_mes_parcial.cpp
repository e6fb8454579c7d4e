// The days of a month of part service as the payroll counts them, 30 to a
// month: a hire or an egress inside it, a 31st, February's last day.
#include <gtest/gtest.h>

#include "benefits/mes_parcial.h"

namespace {

TEST(MesParcial, DiasComoLosCuentaLaNomina)
{
    const QDate ninguna;
    struct Caso {
        QDate mes;
        QDate ingreso;
        QDate egreso;
        int dias;
    } casos[] = {
        {{2026, 12, 1}, {2020, 1, 1}, ninguna, 30},
        {{2026, 12, 1}, {2026, 12, 16}, ninguna, 15},       // hired on the 16th
        {{2026, 12, 1}, {2020, 1, 1}, {2026, 12, 10}, 10},  // leaving on the 10th
        {{2026, 12, 1}, {2026, 12, 5}, {2026, 12, 10}, 6},  // both
        {{2026, 12, 1}, {2020, 1, 1}, {2026, 12, 31}, 30},  // the 31st is the 30th
        {{2026, 12, 1}, {2026, 12, 31}, ninguna, 0},        // the 31st counts no day
        {{2026, 2, 1}, {2020, 1, 1}, {2026, 2, 28}, 30},    // February's last day
        {{2026, 2, 1}, {2026, 2, 16}, ninguna, 15},         // February from the 16th
        {{2026, 2, 1}, {2020, 1, 1}, {2026, 2, 27}, 27},
        {{2026, 12, 1}, {2027, 1, 4}, ninguna, 0},         // hired later
        {{2026, 12, 1}, {2020, 1, 1}, {2026, 11, 30}, 0},  // gone before
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ingreso.toString(Qt::ISODate).toStdString() + " " +
                     k.egreso.toString(Qt::ISODate).toStdString() + " " + k.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dias_servidos_mes(k.mes, k.ingreso, k.egreso), k.dias);
    }
}

// A run of 01/12 to 15/12 to a worker leaving on 10/12 counts 10 of its 15
// days; one from 16/12, none.
TEST(MesParcial, DiasDeLaCorridaHastaElEgreso)
{
    LineaTrasEgreso l;
    l.inicio = QDate(2026, 12, 1);
    l.fin = QDate(2026, 12, 15);
    l.egreso = QDate(2026, 12, 10);
    EXPECT_EQ(l.dias(), 15);
    EXPECT_EQ(l.dias_hasta_egreso(), 10);
    l.inicio = QDate(2026, 12, 16);
    l.fin = QDate(2026, 12, 31);
    EXPECT_EQ(l.dias_hasta_egreso(), 0);
}

}  // namespace
