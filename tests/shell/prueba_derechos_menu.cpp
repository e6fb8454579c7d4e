// A user's rights on each menu item of a module: the listing with its
// indents, ticking and unticking an item, and the four flags of its row.
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "shell/derechos_menu.h"
#include "support/base_prueba.h"

// Rights are followed from the permisologia rows to the menu listing and to the check that reads
// the session's user. marcar_item creates or removes the row of an item, guardar_derechos_item
// only changes the flags of a row that exists, and derechos_item and tiene_permiso read them back.
// Users V-8 and J-8 share the code 8 and differ only in tipo, so a statement that left tipo out
// would mix their rows and show up here.
TEST(ItemsDeMenu, SangriaPorProfundidad)
{
    // The expected blanks equal the length of the trimmed code plus one: "11.003.004" has 10
    // characters and gets 11. The last case, with blanks around the code, gets 7 like "11.001", so
    // outer blanks must not count.
    const struct {
        const char* codigo;
        int blancos;
    } casos[] = {{"11.001", 7}, {"11.001.003", 11}, {"11.003.004", 11}, {"11.003.004.001", 15}, {" 11.003 ", 7}};
    for (const auto& k : casos) {
        const QString t = texto_item_menu(QString::fromLatin1(k.codigo), "Prestaciones");
        EXPECT_EQ(t, QString(k.blancos, ' ') + "Prestaciones") << k.codigo;
    }
}

class DerechosMenu : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, activo) values "
                                 "('V','8','OCHO',-1),('J','8','OCHO CA',-1)"));
        // J-8 holds the item with other rights: V-8's changes never reach it.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('11.003.004.001','J','8',-1,0,0,0)"));
    }
    // The flags of V-8's row as the rights check reads them.
    QList<int> flags_leidos(const QString& menu)
    {
        // The session is shared state and stays on V;8 after the call, so a check on another user
        // has to set it again. The list runs lectura, incluir, modificar, eliminar; 99 is no flag
        // value, so a failed check shows as a mismatch.
        sesion().usuario_tipo_codigo = "V;8";
        return {tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_lectura, menu).valor_o(99),
                tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_incluir, menu).valor_o(99),
                tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_modificar, menu).valor_o(99),
                tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_eliminar, menu).valor_o(99)};
    }
    qint64 filas_v8(const QString& menu)
    {
        return valor_unico(c(), "select count(*) from permisologia where men_id=? and tipo='V' and codigo='8'", {menu})
            .toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(DerechosMenu);

TEST_P(DerechosMenu, ItemsDelModulo)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into permisologia (men_id, tipo, codigo) values ('11.003.004','V','8')"));
    const auto items = items_modulo(c(), "11", "V", "8");
    ASSERT_TRUE(items);
    // The expected count comes from the menu table itself, so new items need no change here. The
    // pattern '11.%' leaves out a bare "11", in line with the size check in the loop.
    ASSERT_EQ(static_cast<qint64>(items->size()),
              valor_unico(c(), "select count(*) from menu where codigo like '11.%'").toLongLong());
    QStringList marcados;
    for (size_t i = 0; i < items->size(); ++i) {
        const ItemMenu& m = (*items)[i];
        EXPECT_GT(m.codigo.size(), 2);
        EXPECT_TRUE(m.codigo.startsWith("11."));
        if (i > 0) {
            // Strictly less, so this checks both the ascending order and that no code comes twice.
            EXPECT_LT((*items)[i - 1].codigo, m.codigo);
        }
        if (m.marcado)
            marcados << m.codigo;
        if (m.codigo == "11.003.004") {
            EXPECT_TRUE(m.principal);
            EXPECT_EQ(m.texto, QString(11, ' ') + m.descripcion);
        }
        if (m.codigo == "11.003.004.001") {
            EXPECT_FALSE(m.principal);
            EXPECT_EQ(m.texto, QString(15, ' ') + "Fideicomiso");
        }
    }
    // J-8's item is not V-8's.
    EXPECT_EQ(marcados, QStringList{"11.003.004"});
}

TEST_P(DerechosMenu, MarcarYDesmarcarUnItem)
{
    const QString item = "11.003.004.001";
    ASSERT_TRUE(marcar_item(c(), item, "V", "8", true));
    EXPECT_EQ(filas_v8(item), 1);
    // A newly ticked item starts with lectura at 0 and the other three at -1, the value for a
    // granted flag.
    EXPECT_EQ(flags_leidos(item), (QList<int>{0, -1, -1, -1}));
    EXPECT_EQ(
        valor_unico(c(), "select pedido from permisologia where men_id=? and tipo='V' and codigo='8'", {item}).toInt(),
        0);
    // Ticked twice: the row is there already.
    const auto dos_veces = marcar_item(c(), item, "V", "8", true);
    // The second tick must fail as Duplicado instead of passing silently or adding a second row.
    ASSERT_FALSE(dos_veces);
    EXPECT_FALSE(dos_veces.error().mensaje().isEmpty());
    EXPECT_EQ(dos_veces.error().tipo(), TipoFallo::Duplicado);

    // Rights changed, then unticked and ticked again: the rights of a new item.
    DerechosItem d;
    // Only lectura is set, so the save must also take the three other flags from -1 back to 0.
    d.lectura = true;
    ASSERT_TRUE(guardar_derechos_item(c(), item, "V", "8", d));
    EXPECT_EQ(flags_leidos(item), (QList<int>{-1, 0, 0, 0}));
    // Unticking deletes the row and its flags with it, which is why the next tick gives 0, -1, -1,
    // -1 and not the saved -1, 0, 0, 0.
    ASSERT_TRUE(marcar_item(c(), item, "V", "8", false));
    EXPECT_EQ(filas_v8(item), 0);
    ASSERT_TRUE(marcar_item(c(), item, "V", "8", true));
    EXPECT_EQ(flags_leidos(item), (QList<int>{0, -1, -1, -1}));

    // J-8's row stayed as it was all along.
    sesion().usuario_tipo_codigo = "J;8";
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_lectura, item).valor_o(99), -1);
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_incluir, item).valor_o(99), 0);
}

TEST_P(DerechosMenu, FlagsDelItem)
{
    const QString item = "11.002.004";
    // No row: four empty boxes, and a save writes nothing.
    auto d = derechos_item(c(), item, "V", "8");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->lectura || d->incluir || d->modificar || d->eliminar);
    DerechosItem todos;
    todos.lectura = todos.incluir = todos.modificar = todos.eliminar = true;
    // Saving without a row reports success yet inserts nothing; the row has to come from
    // marcar_item first.
    EXPECT_TRUE(guardar_derechos_item(c(), item, "V", "8", todos));
    EXPECT_EQ(filas_v8(item), 0);

    // A row with a 1 stored by another program.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                             "eliminar) values (?,'V','8',1,0,-1,0)",
                             {item}));
    // Both 1 and -1 must read as ticked.
    d = derechos_item(c(), item, "V", "8");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->lectura);
    EXPECT_FALSE(d->incluir);
    EXPECT_TRUE(d->modificar);
    EXPECT_FALSE(d->eliminar);

    ASSERT_TRUE(guardar_derechos_item(c(), item, "V", "8", todos));
    // The stored 1 is now -1 too: a save rewrites all four flags in the program's own form.
    EXPECT_EQ(flags_leidos(item), (QList<int>{-1, -1, -1, -1}));
}
