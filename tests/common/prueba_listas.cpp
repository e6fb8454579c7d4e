// List fillers on both kinds.
#include "bd/consulta.h"
#include "common/listas.h"
#include "support/base_prueba.h"

// Fills an in-memory control from a three-row table, on both kinds of database, and checks its
// entries, its selection and the failures handed to it. One row has blanks around its description
// and another has a NULL one, and the expectations rest on both. Each test reuses one list, so a
// refill must also drop the old entries, while the failures add up from call to call.
class Listas : public PruebaBD {
protected:
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "create table dpto (dpt_id int, dpt_des varchar(30))"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto values (7,' Ventas '),(3,'Compras'),(9,NULL)"));
    }
};
TAZVEL_AMBOS_TIPOS(Listas);

TEST_P(Listas, LlenarComboConPrimeraEntrada)
{
    ListaEnMemoria l;
    llenar_combo(c(), "(Todos)", l, "select dpt_id, dpt_des from dpto where dpt_id<>? order by dpt_id", {9});
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_TRUE(l.habilitada);
    EXPECT_EQ(l.texto(0), "(Todos)");
    // Ordered by id, 3 comes before 7, so Ventas follows the first entry and Compras; the combo
    // drops its blanks.
    EXPECT_EQ(l.texto(2), "Ventas");
    EXPECT_EQ(l.indice(), 0);
    l.seleccionar(2);
    EXPECT_EQ(item_data_combo(l), 7);

    llenar_combo(c(), "(Seleccione)", l, "select dpt_id, dpt_des from dpto where dpt_id>100");
    ASSERT_EQ(l.cantidad(), 1);
    EXPECT_EQ(l.indice(), 0);

    llenar_combo(c(), "", l, "select dpt_id, dpt_des from dpto order by dpt_id");
    EXPECT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(2), "");  // a NULL description contributes nothing
    EXPECT_EQ(item_data_combo(l), -1);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Listas, TextoTablaYFallos)
{
    ListaEnMemoria l;
    llenar_texto(c(), l, "select dpt_id, dpt_des from dpto where dpt_id=?", {7});
    EXPECT_EQ(l.texto_visible, " Ventas ");
    llenar_texto(c(), l, "select dpt_id, dpt_des from dpto where dpt_id=?", {1});
    // No row has id 1, and the text of the earlier call stays. A found text keeps its blanks,
    // unlike a combo entry.
    EXPECT_EQ(l.texto_visible, " Ventas ");

    llenar_combo_tabla(c(), l, "DPTO");
    EXPECT_EQ(l.cantidad(), 3);

    // Failures go to the control; the core shows nothing.
    llenar_combo(c(), "(Todos)", l, "select x from no_existe");
    EXPECT_EQ(l.cantidad(), 1);
    ASSERT_EQ(l.fallos.size(), 1u);
    EXPECT_EQ(l.fallos[0].tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(l.fallos[0].mensaje().isEmpty());
    llenar_combo_tabla(c(), l, "dpto; delete from dpto");
    ASSERT_EQ(l.fallos.size(), 2u);
    EXPECT_EQ(l.fallos[1].mensaje(), "Nombre de tabla no válido: dpto; delete from dpto");
    // Still three rows: the name was refused before any part of it ran as a statement.
    EXPECT_EQ(valor_unico(c(), "select count(*) from dpto").toInt(), 3);
    EXPECT_TRUE(avisos_->mostrados.empty());
}
