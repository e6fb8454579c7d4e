// Works on both kinds: new and hand-numbered works with their dates, cost
// centre and amount, the rights a save and a delete ask, the list narrowed
// to a cost centre, and what the income movements collected on a work.
#include "apoyo_catalogos.h"
#include "common/permisos.h"
#include "masters/obras.h"

// Checks saving, listing, deleting and totalling works, with the rows read back through the list
// or by direct SQL. The fixture builds on the catalogue one, whose context and menu go into the
// save and delete calls, and whose rights one test changes case by case. A work goes in through
// guardar_obra, which returns its id, and that id then drives the update and the look-ups. The
// income total is read from movement rows that the test writes itself, since no call here creates
// them.
class Obras : public PruebaCatalogos {
protected:
    // The id is not set, so the save takes the work as new unless the caller fills it in. Left
    // out, centro 0 means no cost centre and the null fin means no end date.
    Obra obra(const char* descripcion, int centro = 0, QDate fin = {})
    {
        Obra o;
        o.descripcion = descripcion;
        o.ubicacion = "Maracaibo";
        o.inicio = QDate(2024, 3, 1);
        o.fin = fin;
        o.centro = centro;
        o.monto = 1500.5_d;
        return o;
    }
    qint64 cuantas_obras() { return valor_unico(c(), "select count(*) from obras").toLongLong(); }
};
TAZVEL_AMBOS_TIPOS(Obras);

TEST_P(Obras, NuevaModificadaYNumeradaAMano)
{
    // Put in before the update that refers to it; the list later gives its name back as
    // nombre_centro.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into centro_costo (cc_id, descripcion) values (7,'Planta')"));
    Resultado<qint64> r = guardar_obra(c(), ctx(), menu(), obra("Galpón", 0, QDate(2024, 9, 30)));
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    const qint64 galpon = *r;
    EXPECT_GT(galpon, 0);
    // No cost centre: NULL.
    EXPECT_TRUE(valor_unico(c(), "select obr_cc from obras where obr_id=?", {galpon}).isNull());

    // Built without an end date, so this update has to clear the 30 September stored by the first
    // save.
    Obra cambio = obra("Galpón norte", 7);
    cambio.id = galpon;
    cambio.ubicacion = QString();
    ASSERT_TRUE(guardar_obra(c(), ctx(), menu(), cambio).ok());
    // No work 40 exists yet, so an id that is not found means an insert under that number, not a
    // failed update.
    r = guardar_obra(c(), ctx(), menu(), [&] {
        Obra o = obra("Muelle");
        o.id = 40;
        return o;
    }());
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, 40);

    const auto obras = listar_obras(c());
    ASSERT_TRUE(obras);
    ASSERT_EQ(obras->size(), 2u);
    const Obra& g = obras->at(0);
    EXPECT_EQ(g.descripcion, "Galpón norte");
    EXPECT_EQ(g.ubicacion, "");
    EXPECT_EQ(g.inicio, QDate(2024, 3, 1));
    // The end date unticked opens the work again.
    EXPECT_FALSE(g.fin.isValid());
    EXPECT_EQ(g.centro, 7);
    EXPECT_EQ(g.nombre_centro, "Planta");
    EXPECT_EQ(g.monto, 1500.5_d);
    EXPECT_EQ(obras->at(1).id, 40);
    // Narrowed to the centre.
    EXPECT_EQ(listar_obras(c(), 7)->size(), 1u);

    // Two blanks count as no description.
    EXPECT_EQ(guardar_obra(c(), ctx(), menu(), obra("  ")).error().mensaje(),
              "Debe especificar una descripción de la obra");
    EXPECT_EQ(guardar_obra(c(), ctx(), menu(), std::nullopt).error().mensaje(), "No hay información que procesar");
    // Still the two works saved above: neither refusal inserted a row.
    EXPECT_EQ(cuantas_obras(), 2);
}

TEST_P(Obras, DerechosDeGuardarYEliminar)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into obras (obr_id, obr_des, obr_obs, obr_mon) values (5,'Pozo','',0)"));
    // In these rows -1 turns a flag on and 0 turns it off. With lectura on, nothing is allowed
    // though the other two are on; with it off, modificar governs the save and eliminar the
    // deletion, so {0, -1, 0} saves but may not delete.
    const struct {
        int lectura, modificar, eliminar;
        bool guarda, elimina;
    } casos[] = {
        {-1, -1, -1, false, false},
        {0, -1, 0, true, false},  // deleting asks eliminar
        {0, 0, -1, false, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.lectura << k.modificar << k.eliminar);
        derechos(k.lectura, k.modificar, k.eliminar);
        const Resultado<qint64> r = guardar_obra(c(), ctx(), menu(), obra("Otra"));
        EXPECT_EQ(r.ok(), k.guarda);
        // Success is turned into an empty text, so one comparison covers both the allowed and the
        // refused case.
        EXPECT_EQ(r ? QString() : r.error().mensaje(), k.guarda ? QString() : aviso_sin_permiso());
        const Resultado<void> e = verificar_eliminacion_obra(c(), ctx(), menu(), 5);
        EXPECT_EQ(e ? QString() : e.error().mensaje(), k.elimina ? QString() : aviso_sin_permiso());
        // The real deletion is tried just where it must be refused, so work 5 is still there for
        // the one after the loop, which runs under the last case's rights.
        if (!k.elimina) {
            EXPECT_EQ(eliminar_obra(c(), ctx(), menu(), 5).error().mensaje(), aviso_sin_permiso());
        }
    }
    EXPECT_EQ(verificar_eliminacion_obra(c(), ctx(), menu(), 0).error().mensaje(), "No hay información que procesar");
    EXPECT_EQ(eliminar_obra(c(), ctx(), menu(), 0).error().mensaje(), "No hay información que procesar");
    ASSERT_TRUE(eliminar_obra(c(), ctx(), menu(), 5).ok());
    // An invalid value means that no row came back; a NULL column is checked with isNull instead.
    EXPECT_FALSE(valor_unico(c(), "select obr_id from obras where obr_id=5").isValid());
}

TEST_P(Obras, LoAbonadoPorLosMovimientos)
{
    // With no movements the sum is zero, not a NULL or an error.
    EXPECT_EQ(total_abonado_obra(c(), 5), 0_d);
    // Movements 1 and 2 belong to work 5, movement 3 to work 6.
    for (const auto& [mov, obra_id] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{3, 6}})
        ASSERT_TRUE(ejecutar_sql(c(), "insert into enc_cxc (id_mov, id_obr) values (?,?)", {mov, obra_id}));
    for (const auto& [mov, monto] :
         {std::pair{1, "100.10"}, std::pair{1, "0.20"}, std::pair{2, "50"}, std::pair{3, "999"}})
        ASSERT_TRUE(ejecutar_sql(c(), "insert into ren_cxc (id_mov, monto) values (?,?)",
                                 {mov, QVariant::fromValue(*Decimal::de_sql(QString::fromLatin1(monto)))}));
    // 100.10 + 0.20 + 50 = 150.30 over the lines of movements 1 and 2; the 999 is on work 6's
    // movement and stays out.
    EXPECT_EQ(total_abonado_obra(c(), 5), 150.3_d);
    EXPECT_EQ(total_abonado_obra(c(), 7), 0_d);
    EXPECT_EQ(total_abonado_obra(c(), 0), 0_d);
}
