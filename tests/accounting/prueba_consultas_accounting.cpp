// Accounting's look-ups of the shared dialogs: the ledger accounts linked to
// a cost centre, and the cost centres.
#include "accounting/consultas_accounting.h"
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "support/base_prueba.h"
#include "support/resultados.h"

class ConsultasContables : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        registrar_consultas_accounting();
        // Rows of a few tables only: their parents are left out.
        if (!es_servidor()) {
            ASSERT_TRUE(ejecutar_sql(c(), "PRAGMA foreign_keys=OFF"));
        }
        const char* cuenta =
            "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, "
            "banco_caja, aju_inf, depreciable) values (?,?,-1,0,0,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"42", "CAJA"}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1101", "BANCO"}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1102", "BANCO DEL SUR"}));
        // Account 42 is linked to two cost centres, 1101 to one.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into ctroc_ctac (id_cc, id_cta_contable, mano_obra, carga_fabril, "
                                 "materia_prima) values (1,'42',0,0,0),(2,'42',0,0,0),(1,'1101',0,0,0)"));
    }
};
TAZVEL_AMBOS_TIPOS(ConsultasContables);

TEST_P(ConsultasContables, CuentasDeCentrosDeCosto)
{
    QStringList codigos;
    for (const FilaBusqueda& f : leido(filas_busqueda(c(), 11, "", false)))
        codigos << f.codigo;
    // Each account once.
    EXPECT_EQ(codigos, (QStringList{"1101", "42"}));
}
