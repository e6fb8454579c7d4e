// The pay of a run: its lines of "Total" concepts that are no contribution,
// by process and worker type (0 every one), start and end on the run's
// days, unpaid ones alone when asked; on both kinds.
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/total_pagado.h"

class TotalPagado : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        trabajador(1, 1);
        trabajador(2, 1);
        proceso(10);
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
        concepto(1, QStringLiteral("AP1"), 9003, aportes);
        concepto(1, QStringLiteral("C01"), 9004, cantidad);
        concepto(10, QStringLiteral("B01"), 9010);
        linea_procesada(1, 1, 9001, "100.10");
        linea_procesada(1, 1, 9002, "-0.10");
        linea_procesada(1, 1, 9003, "7");  // a contribution
        linea_procesada(1, 1, 9004, "3");  // a quantity
        linea_procesada(2, 2, 9001, "200.005");
        const int pagada = linea_procesada(2, 2, 9001, "50");
        sql("update trab_nomina set fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), pagada});
        linea_procesada(1, 1, 9010, "1000", "1", 10);
        // Another period that overlaps the run's.
        linea_procesada(1, 1, 9001, "5000", "1", 1, desde_prueba(), hasta_prueba().addDays(1));
    }
};
TAZVEL_AMBOS_TIPOS(TotalPagado);

TEST_P(TotalPagado, PorCorridaYFiltro)
{
    const QString tabla = QStringLiteral("trab_nomina");
    struct Caso {
        CorridaPago corrida;
        bool sin_pagar;
        const char* total;
    };
    const Caso casos[] = {
        {{1, 0, desde_prueba(), hasta_prueba()}, false, "350.005"},
        {{1, 0, desde_prueba(), hasta_prueba()}, true, "300.005"},
        {{1, 2, desde_prueba(), hasta_prueba()}, true, "200.005"},
        {{0, 1, desde_prueba(), hasta_prueba()}, false, "1100"},
        {{1, 0, desde_prueba().addDays(1), hasta_prueba()}, false, "0"},
    };
    for (const Caso& k : casos) {
        FiltroTotalPagado f;
        f.sin_pagar = k.sin_pagar;
        EXPECT_EQ(total_pagado_periodo(c(), tabla, k.corrida, f), *Decimal::de_sql(QString::fromLatin1(k.total)))
            << k.total;
    }
    EXPECT_FALSE(total_pagado_periodo(c(), QStringLiteral("trab_nomina;x"), {1, 0, desde_prueba(), hasta_prueba()}));
}
