// The warehouses box narrowed to the user's branch, and the stock of the
// selection dialog for a user with a branch, on the column alm_art.campus
// that the log-on upgrade lays.
#include "bd/consulta.h"
#include "common/almacenes.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class Almacenes : public PruebaBD {
protected:
    // The starting state must already hold alm_art.campus, because preparar inserts into that
    // column.
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        // Two warehouses of branch 2, one of branch 3, one of none.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into alm_art (id_alm, desc_alm, campus) values "
                                      "(1,'Central',0),(2,'Valencia',2),(3,'Maracay',3),(4,'Valencia Norte',2)"));
    }
    // Turns each entry into "text=data" in list order, so one comparison checks the captions, the
    // stored codes and their order.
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
    // Branch 0 applies no filter, so even the warehouse with campus 0 is listed. Branch 2 keeps
    // warehouses 2 and 4. Branch 5 has none, which leaves the first entry alone and is still a
    // success.
    const struct {
        int campus;
        QStringList esperado;
    } casos[] = {
        {0, {"(Seleccione)=0", "Central=1", "Valencia=2", "Maracay=3", "Valencia Norte=4"}},
        {2, {"(Seleccione)=0", "Valencia=2", "Valencia Norte=4"}},
        {5, {"(Seleccione)=0"}},
    };
    for (const auto& k : casos) {
        sesion().campus_actual = k.campus;
        ListaEnMemoria l;
        // An entry left from before: it must be gone after the load, which shows that
        // cargar_almacenes empties the list first.
        l.agregar("vieja", 9);
        ASSERT_TRUE(cargar_almacenes(l, "(Seleccione)")) << ultimo_error().toStdString();
        EXPECT_EQ(entradas(l), k.esperado) << k.campus;
        EXPECT_EQ(l.indice(), 0);
    }
    // Without a first entry nothing is selected.
    sesion().campus_actual = 3;
    ListaEnMemoria l;
    ASSERT_TRUE(cargar_almacenes(l, ""));
    EXPECT_EQ(entradas(l), QStringList{"Maracay=3"});
    EXPECT_EQ(l.indice(), -1);
}

TEST_P(Almacenes, ExistenciaParaUnUsuarioConSucursal)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                                  "compra, id_almacen) values (1,'A','1','1','Fondo',0,0,2),(2,'B','1','1','Patio',0,0,3)"));
    // Both headers get mi_id 1 and differ only in warehouse, so a movement is identified by the
    // two together. Matching lines on the id alone would pair each line with both headers and
    // count it twice.
    const char* mov = "insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, mi_confirmado) "
                      "values (?,?,1,'2024-02-01',-1)";
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 2}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 3}));
    const char* linea = "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_cod_art, mid_cantidad, "
                        "mid_id_ubicacion) values (1,?,'ART-1',?,?)";
    // Seven units go to warehouse 2 at location 1 and forty to warehouse 3 at location 2.
    ASSERT_TRUE(ejecutar_sql(c(), linea, {2, 7, 1}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {3, 40, 2}));

    // The selection takes its article, date and mode from the session, so these must be set before
    // cargar_seleccion. The movements of 1 February fall before the 1 March cut-off and therefore
    // count.
    sesion().texto_parametro = "ART-1";
    sesion().fecha_desde_actual = QDate(2024, 3, 1);
    sesion().modo_seleccion = 2;
    // Branch 0 adds both warehouses, 7 + 40 = 47; branches 2 and 3 see only the stock of their
    // own, 7 and 40.
    for (const auto& [campus, esperado] : {std::pair<int, const char*>{0, "47"}, {2, "7"}, {3, "40"}}) {
        sesion().campus_actual = campus;
        ListaEnMemoria l;
        cargar_seleccion(l);
        EXPECT_EQ(l.textos(), QStringList{QString("Existencia al 01/03/2024 de ") + esperado}) << campus;
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached while no
    // warning was shown.
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->textos().front().toStdString();
}
