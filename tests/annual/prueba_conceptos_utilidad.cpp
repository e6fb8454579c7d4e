// The concepts the profit-sharing window lets the clerk pick, and the
// condition text the picked ones make.
#include <gtest/gtest.h>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/conceptos_utilidad.h"

// Named: the room's tests are built together.
namespace prueba_conceptos_utilidad {

// Covers the SQL condition built from picked concept ids and the query that offers the concepts to
// pick from. In the condition a comma follows each id and -1 closes the list, so an empty pick
// still gives valid SQL that matches no real concept instead of empty parentheses. The query is
// tried against posted payroll lines of seven concepts, of which three come back.
TEST(FiltroConceptos, TextoDeLosMarcados)
{
    EXPECT_EQ(filtro_conceptos({3, 8}), " and id_concepto_nomina in (\r\n3,\r\n8,\r\n-1)");
    EXPECT_EQ(filtro_conceptos({12, 15, 40}), " and id_concepto_nomina in (\r\n12,\r\n15,\r\n40,\r\n-1)");
    EXPECT_EQ(filtro_conceptos({}), " and id_concepto_nomina in (\r\n-1)");
}

class ConceptosUtilidad : public PruebaDatosAdicionales {};
TAZVEL_AMBOS_TIPOS(ConceptosUtilidad);

TEST_P(ConceptosUtilidad, SoloLosDelSalarioIntegralConMonto)
{
    proceso(21);
    proceso(22);
    concepto(21, "SUELDO", 2101, sueldo_integral);
    concepto(21, "BONO", 2102, sueldo_integral);
    concepto(21, "NUNCA", 2103, sueldo_integral);            // never paid
    concepto(21, "CERO", 2104, sueldo_integral);             // only with 0
    concepto(21, "ISLR", 2105, deduccion);                   // not integral
    concepto(22, "DIAS", 2201, sueldo_integral | cantidad);  // not a total
    concepto(22, "COMISION", 2202, sueldo_integral);
    trabajador(7);
    trabajador(8);
    const QDate d(2024, 11, 1), h(2024, 11, 15);
    linea_nomina(7, 21, 2101, d, h, 11, 2024, "1000");
    // A second worker paid the same concept must not list it twice: 2101 has lines of 1000 and 900
    // and one entry in the result.
    linea_nomina(8, 21, 2101, d, h, 11, 2024, "900");
    // A negative amount counts as paid, so 2102 is offered with only -50 posted.
    linea_nomina(7, 21, 2102, d, h, 11, 2024, "-50");
    linea_nomina(7, 21, 2104, d, h, 11, 2024, "0");
    linea_nomina(7, 21, 2105, d, h, 11, 2024, "-30");
    linea_nomina(7, 22, 2201, d, h, 11, 2024, "15");
    linea_nomina(8, 22, 2202, d, h, 11, 2024, "120");

    const auto r = conceptos_utilidad(c());
    ASSERT_TRUE(r) << mensaje_de(r);
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ((*r)[0].id, 2101);
    EXPECT_EQ((*r)[0].concepto, "CONCEPTO SUELDO / PROCESO 21");
    EXPECT_EQ((*r)[1].id, 2102);
    EXPECT_EQ((*r)[2].id, 2202);
    EXPECT_EQ((*r)[2].concepto, "CONCEPTO COMISION / PROCESO 22");
}

}  // namespace prueba_conceptos_utilidad
