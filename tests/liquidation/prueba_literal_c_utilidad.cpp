// The profit share in the Literal C of a settlement, on both kinds: a rate
// year whose profit-sharing factor nobody gave is refused, never valued as
// an integral salary without its profit-sharing aliquot.
#include <gtest/gtest.h>

#include "benefits/literal_c.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "liquidation/datos_liquidacion.h"
#include "masters/tasa_interes.h"

namespace {

class LiteralCConUtilidad : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // María (worker 7): hired 01/03/2021, 180.000,00 a month on her record;
    // the company grants 15 bonus days and 30 profit-sharing days a year.
    // 2025 was created with "+" and "Utilidad" left empty when that meant 0.
    void preparar() override
    {
        trabajador(7);
        sql("update trabajador set sueldo=180000, fecha_ing=? where id_trabajador=7", {QDate(2021, 3, 1)});
        sql("update empresa set emp_bono_vac_ley=15, emp_utilidad=30");
        anios_de_tasa(c(), 2025, 2025);
    }
};
TAZVEL_AMBOS_TIPOS(LiteralCConUtilidad);

// Leaving on 15/01/2026: 150 days (five years of service) at the daily
// integral salary of December 2025: 6.000,00 + 20 bonus days' aliquot
// (333,33) + the profit share. December's factor 0 would give 6.333,33 a day
// (950.000,00): refused, naming the month and where to give the factor. The
// year created again with the box empty takes the company's 30 days / 360,
// and Literal C carries the profit share: 6.833,31 a day, about
// 1.025.000,00; the ledger's comparison sheet writes the same daily figure.
TEST_P(LiteralCConUtilidad, LlevaLaAlicuotaDeUtilidades)
{
    const QDate ingreso(2021, 3, 1);
    const QDate egreso(2026, 1, 15);
    const QString sin_factor = rechazo_de(literal_c_liquidacion(c(), 7, ingreso, egreso, true, true));
    EXPECT_TRUE(sin_factor.startsWith(
        "El factor de utilidad de 12/2025, que necesita el salario integral de ese mes, es 0 en la tabla de Tasa de "
        "Interés"))
        << sin_factor.toStdString();
    EXPECT_TRUE(
        sin_factor.contains("(30 / 360 = 0,08333) en la columna \"Utilidad\" de ese mes en Configuración → "
                            "Tasa de Interés (el año 2025)"));

    sql("delete from trab_tasa_interes where tasa_periodo=2025");
    const auto creados = crear_periodos(c(), contexto_de(sesion()), {2025}, QString(), QString());
    ASSERT_TRUE(creados) << mensaje_de(creados);
    const auto l = literal_c_liquidacion(c(), 7, ingreso, egreso, true, true);
    ASSERT_TRUE(l) << mensaje_de(l);
    EXPECT_EQ(l->dias, 150);
    EXPECT_EQ(l->salario, 6833.31_d);
    EXPECT_EQ(l->monto, 1024996.5_d);  // 150 days at the integral salary shown
    EXPECT_EQ(l->tipo_salario, "Integral del Sueldo de Ficha");

    Hoja h;
    h.poner_columnas(4);
    const auto escrito = comparativo_literal_c(c(), h, ingreso, 7, egreso, true, true);
    ASSERT_TRUE(escrito) << mensaje_de(escrito);
    ASSERT_EQ(h.filas(), 6);
    EXPECT_EQ(h.texto(1, 4), "Salario Integral:");
    EXPECT_EQ(h.texto(4, 4), "6.833,31");
}

}  // namespace
