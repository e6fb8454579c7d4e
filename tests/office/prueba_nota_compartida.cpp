// Whether a desktop note is shared with a login.
#include "bd/consulta.h"
#include "office/notas.h"
#include "support/base_prueba.h"

// Checks nota_compartida against a single row of ncomp, with the matching pair of note and login
// and with pairs that differ in one of them.
class NotaCompartida : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Laid only by the upgrade scripts.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "create table ncomp (nco_id int(10) not null, nco_usu varchar(30) not null, "
                                 "nco_ver int(1) default 1, primary key (nco_id, nco_usu))"));
    }
};
TAZVEL_AMBOS_TIPOS(NotaCompartida);

TEST_P(NotaCompartida, SoloConElLoginDeLaFila)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into ncomp (nco_id, nco_usu) values (8,'ana')"));
    EXPECT_TRUE(nota_compartida(c(), 8, "ana"));
    EXPECT_FALSE(nota_compartida(c(), 8, "luis"));
    // The login is compared as plain text; pasted into the statement, its quotes would make the
    // condition true for ana's row.
    EXPECT_FALSE(nota_compartida(c(), 8, "x' or '1'='1"));
    EXPECT_FALSE(nota_compartida(c(), 9, "ana"));
}
