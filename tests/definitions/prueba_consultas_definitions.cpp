// The payroll concepts' search of the shared dialog.
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "definitions/consultas_definitions.h"
#include "support/base_prueba.h"
#include "support/resultados.h"

// Checks that the shared dialog's search number 12 finds a payroll concept by either of two texts
// and returns its columns in the expected places. The fixture starts from the schema state,
// registers this module's queries and then inserts a single concept, so a match gives exactly one
// row. The test runs on both kinds of database.
class BusquedaConceptos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        registrar_consultas_definitions();
        // With foreign keys off on the desktop file, the concept can go in without the rows it
        // refers to.
        if (!es_servidor()) {
            ASSERT_TRUE(ejecutar_sql(c(), "PRAGMA foreign_keys=OFF"));
        }
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_conceptos (Id_tipo_nomina, id_concepto, descripcion, "
                                 "valor_manual, sueldo_integral, id_concepto_nomina) "
                                 "values (1,'A001','SUELDO BASICO',0,0,31)"));
    }
};
TAZVEL_AMBOS_TIPOS(BusquedaConceptos);

// By description or concept code; the row's type is the concept code.
TEST_P(BusquedaConceptos, PorDescripcionOCodigo)
{
    // "sueldo" is found only in the description and "a00" only in the code A001; both are lower
    // case against upper-case data, so letter case must not count.
    for (const char* texto : {"sueldo", "a00"}) {
        const auto filas = leido(filas_busqueda(c(), 12, texto, false));
        ASSERT_EQ(filas.size(), 1u) << texto;
        // The row's code is id_concepto_nomina, the number 31, not the concept's text code.
        EXPECT_EQ(filas[0].codigo, "31");
        EXPECT_EQ(filas[0].tipo, "A001");
        EXPECT_EQ(filas[0].descripcion, "SUELDO BASICO");
    }
    EXPECT_TRUE(leido(filas_busqueda(c(), 12, "zzz", false)).empty());
}
