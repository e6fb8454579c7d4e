// Catalogue look-ups and the combo fillers every window repeats.
#include "bd/consulta.h"
#include "common/listas.h"
#include "masters/catalogos.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// The descriptions and combos are read from rows laid in preparar, and each test adds or drops
// what it needs. Failures must come back to the caller or the list, so the tests keep checking
// that avisos_->mostrados stays empty.
class CatalogosEmpresa : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Laid only by the upgrade scripts.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "create table campus (cam_id int(10) not null, cam_des varchar(100), "
                                 "primary key (cam_id))"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos values (1,'Analista'),(2,NULL)"));
        // No column list, so the table must have exactly three columns in this starting state.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_tipo_empleado values (2,'Obrero',0),(1,'Empleado',0)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_turno (id_turno, descripcion) values (3,'Nocturno')"));
        ASSERT_TRUE(insertar_trabajadores_muestra(c()));
    }
};
TAZVEL_AMBOS_TIPOS(CatalogosEmpresa);

TEST_P(CatalogosEmpresa, DescripcionesPorClave)
{
    EXPECT_EQ(leido(descripcion_cargo(c(), 1)), "Analista");
    EXPECT_EQ(leido(descripcion_cargo(c(), 2)), "");  // a NULL description reads as empty
    // A key with no row reads as empty too, so the text alone does not tell it from a NULL
    // description.
    EXPECT_EQ(leido(descripcion_cargo(c(), 99)), "");
    EXPECT_EQ(leido(descripcion_tipo_empleado(c(), 2)), "Obrero");
    EXPECT_EQ(leido(descripcion_turno(c(), 3)), "Nocturno");
    EXPECT_EQ(leido(descripcion_dpto(c(), 4)), "Ventas");
    EXPECT_EQ(leido(descripcion_dpto(c(), 5)), "");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(CatalogosEmpresa, FallosAlLlamador)
{
    // Dropping the table makes the query itself fail, which must be told apart from a missing row:
    // an error of type BaseDatos with a message, not an empty text.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_turno"));
    const auto turno = descripcion_turno(c(), 3);
    ASSERT_FALSE(turno);
    EXPECT_EQ(turno.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(turno.error().mensaje().isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(CatalogosEmpresa, CombosComunes)
{
    // Two rows of code 4, one of 6 and one of 7: with the "(Seleccione)" entry the first two
    // fillers give 3 and 2 entries.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into clasificacion (cla_id, cla_des, cla_cod) values "
                             "(1,'Caracas',4),(2,'Libertador',6),(3,'Valencia',4),(4,'Catedral',7)"));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into obras (obr_id, obr_des, obr_obs) values (2,'Puente',''),(1,'Galpón','')"));
    ListaEnMemoria l;
    cargar_clasificacion_4(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Seleccione)");
    EXPECT_EQ(l.indice(), 0);
    // The same list is filled again and again, so a filler must replace the old entries: without
    // that, this count would be above 2.
    cargar_clasificacion_6(c(), l);
    ASSERT_EQ(l.cantidad(), 2);
    EXPECT_EQ(l.texto(1), "Libertador");
    cargar_clasificacion_7(c(), l);
    l.seleccionar(1);
    // The data of the chosen entry is the row's cla_id, 4 for Catedral, not its class code 7.
    EXPECT_EQ(item_data_combo(l), 4);
    cargar_obras(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    // Puente was inserted first but is listed second, so insertion order does not rule; the data
    // of entry 2 is its obr_id.
    EXPECT_EQ(l.texto(1), "Galpón");
    EXPECT_EQ(l.dato(2).toInt(), 2);

    cargar_tipos_empleado(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Todos)");
    EXPECT_EQ(l.indice(), 0);
    // With false there are just the two types and nothing is selected (-1); with true a first
    // entry is added and selected, and its data is 0.
    llenar_combo_tipo_empleado(c(), l, false);
    EXPECT_EQ(l.cantidad(), 2);
    EXPECT_EQ(l.indice(), -1);
    llenar_combo_tipo_empleado(c(), l, true);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.indice(), 0);
    EXPECT_EQ(item_data_combo(l), 0);

    // An empty table is no failure: the list holds its first entry alone.
    ASSERT_TRUE(llenar_combo_sucursales(c(), l));
    ASSERT_EQ(l.cantidad(), 1);
    EXPECT_EQ(l.texto(0), "(Seleccione Sucursal)");
    EXPECT_EQ(l.indice(), 0);
    ASSERT_TRUE(ejecutar_sql(c(), "insert into campus values (2,'Valencia'),(1,NULL)"));
    ASSERT_TRUE(llenar_combo_sucursales(c(), l));
    ASSERT_EQ(l.cantidad(), 3);
    // The branch with a NULL description keeps its place as a blank entry instead of being
    // dropped.
    EXPECT_EQ(l.texto(1), "");
    EXPECT_EQ(l.texto(2), "Valencia");
    EXPECT_EQ(l.dato(2).toInt(), 2);
    EXPECT_TRUE(avisos_->mostrados.empty());

    EXPECT_TRUE(l.fallos.empty());

    ASSERT_TRUE(ejecutar_sql(c(), "drop table campus"));
    // This filler tells its failure through its result, while cargar_obras below leaves it in the
    // list's fallos.
    EXPECT_FALSE(llenar_combo_sucursales(c(), l));
    EXPECT_TRUE(avisos_->mostrados.empty());

    // A filler's failure goes to the control, the first entry kept.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table obras"));
    cargar_obras(c(), l);
    EXPECT_EQ(l.cantidad(), 1);
    ASSERT_EQ(l.fallos.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.empty());
}
