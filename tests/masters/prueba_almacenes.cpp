// The warehouses box narrowed to the user's branch, on the column
// alm_art.campus that the log-on upgrade lays, and the selections of
// warehouses and locations.
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "masters/almacenes.h"
#include "masters/consultas_masters.h"
#include "support/resultados.h"
#include "support/base_prueba.h"

// Seeds four warehouses over several branches, fills in-memory lists through cargar_almacenes and
// cargar_seleccion, and compares what ends up in them. Both fixtures share the seeding in preparar
// and the flattening in entradas; the derived one only starts from another database state. Tests
// lay their own locations on top of the seeded warehouses, so ids, names and branches must stay in
// step with the expected lists.
class Almacenes : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        registrar_consultas_masters();
        // Two warehouses of branch 2, one of branch 3, one of none.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into alm_art (id_alm, desc_alm, campus) values "
                                 "(1,'Central',0),(2,'Valencia',2),(3,'Maracay',3),(4,'Valencia Norte',2)"));
    }
    // Writes each entry as text=data in list order, so a comparison checks order as well as
    // content. The data goes through toString, so a number 2 and a text "2" look alike here.
    static QStringList entradas(const ListaEnMemoria& l)
    {
        QStringList r;
        for (const auto& e : l.entradas)
            r << e.texto + "=" + e.dato.toString();
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(Almacenes);

TEST_P(Almacenes, SoloLosDeLaSucursalDelUsuario)
{
    // Campus 0 narrows nothing and gives all four, 2 gives warehouses 2 and 4, and 5 matches none
    // yet keeps the first entry.
    const struct {
        int campus;
        QStringList esperado;
    } casos[] = {
        {0, {"(Seleccione)=0", "Central=1", "Valencia=2", "Maracay=3", "Valencia Norte=4"}},
        {2, {"(Seleccione)=0", "Valencia=2", "Valencia Norte=4"}},
        {5, {"(Seleccione)=0"}},
    };
    for (const auto& k : casos) {
        ListaEnMemoria l;
        // This leftover is in no expected list, so the loader must empty the list before filling
        // it.
        l.agregar("vieja", 9);
        ASSERT_TRUE(cargar_almacenes(c(), l, "(Seleccione)", k.campus));
        EXPECT_EQ(entradas(l), k.esperado) << k.campus;
        EXPECT_EQ(l.indice(), 0);
    }
    // Without a first entry nothing is selected.
    ListaEnMemoria l;
    ASSERT_TRUE(cargar_almacenes(c(), l, "", 3));
    EXPECT_EQ(entradas(l), QStringList{"Maracay=3"});
    EXPECT_EQ(l.indice(), -1);
}

// The columns of the suite's inventory program (tipo_alm, mid_nro_lote)
// come with the suite upgrade.
class AlmacenesSuite : public Almacenes {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};
TAZVEL_AMBOS_TIPOS(AlmacenesSuite);

TEST_P(AlmacenesSuite, PorTipoYDescripcion)
{
    ASSERT_TRUE(ejecutar_sql(c(), "update alm_art set tipo_alm=2 where id_alm in (2,3)"));
    // Warehouse 2 gets the only location with compra -1 and warehouse 3 gets none; SinCompra is
    // expected to give 1 and 4, then just 4 once narrowed to branch 2.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                             "compra, id_almacen) values (1,'A','1','1','Fondo',0,0,1),(2,'B','1','1','Patio',0,-1,2),"
                             "(3,'C','1','1','Patio',0,0,4)"));
    const struct {
        TipoAlmacenes tipo;
        int campus;
        QStringList esperado;
    } casos[] = {
        {TipoAlmacenes::SinCompra, 0, {"Central=1", "Valencia Norte=4"}},
        {TipoAlmacenes::SinCompra, 2, {"Valencia Norte=4"}},
        {TipoAlmacenes::Tipo2, 0, {"Valencia=2", "Maracay=3"}},
        {TipoAlmacenes::Tipo2, 3, {"Maracay=3"}},
    };
    for (const auto& k : casos) {
        ListaEnMemoria l;
        ASSERT_TRUE(cargar_almacenes(c(), l, "", k.campus, k.tipo));
        EXPECT_EQ(entradas(l), k.esperado) << static_cast<int>(k.tipo) << " " << k.campus;
    }
}

TEST_P(Almacenes, SeleccionDeAlmacenesYUbicaciones)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                             "compra, id_almacen) values (1,'A','1','2','Fondo',0,0,2),(2,'B','3','4','Entrada',0,0,2),"
                             "(3,'C','1','1','Patio',0,0,3)"));
    PeticionSeleccion p;
    p.modo = 15;
    ListaEnMemoria almacenes;
    EXPECT_EQ(cargar_seleccion(c(), almacenes, p).titulo, "Almacenes");
    // The order is by name, not by id: Maracay (3) comes before Valencia (2).
    EXPECT_EQ(entradas(almacenes),
              (QStringList{"(Seleccione)=0", "Central=1", "Maracay=3", "Valencia=2", "Valencia Norte=4"}));
    p.modo = 14;
    p.id_almacen = 2;
    p.valor = 1;
    ListaEnMemoria ubicaciones;
    EXPECT_EQ(cargar_seleccion(c(), ubicaciones, p).titulo, "Ubicaciones");
    // The text joins pasillo, estante, repisa and descripcion. Entrada comes before Fondo although
    // its aisle letter and id are higher, and the Patio of warehouse 3 stays out.
    EXPECT_EQ(entradas(ubicaciones), (QStringList{"(Seleccione)=0", "B 3 4 Entrada=2", "A 1 2 Fondo=1"}));
    // The request's valor of 1 selects location 1, the last in the list, and accepting hands it
    // back as text.
    EXPECT_EQ(aceptar_seleccion(ubicaciones, 14), QVariant("1"));
    EXPECT_TRUE(ubicaciones.fallos.empty());
}
