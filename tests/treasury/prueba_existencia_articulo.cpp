// The stock of an article: for a user with a branch (the column
// alm_art.campus that the log-on upgrade lays), before a movement, by lot,
// and the quantity column refused when it is no plain column.
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "support/resultados.h"
#include "treasury/consultas_treasury.h"
#include "treasury/existencia_articulo.h"
#include "support/base_prueba.h"

class Existencias : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        registrar_consultas_treasury();
        // Two warehouses of branch 2, one of branch 3, one of none.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into alm_art (id_alm, desc_alm, campus) values "
                                 "(1,'Central',0),(2,'Valencia',2),(3,'Maracay',3),(4,'Valencia Norte',2)"));
    }
};
TAZVEL_AMBOS_TIPOS(Existencias);

TEST_P(Existencias, ParaUnUsuarioConSucursal)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                             "compra, id_almacen) values (1,'A','1','1','Fondo',0,0,2),(2,'B','1','1','Patio',0,0,3)"));
    const char* mov =
        "insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, mi_confirmado) "
        "values (?,?,1,'2024-02-01',-1)";
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 2}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 3}));
    const char* linea =
        "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_tipo_mov, mid_cod_art, mid_cantidad, "
        "mid_id_ubicacion) values (1,?,1,'ART-1',?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), linea, {2, 7, 1}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {3, 40, 2}));

    PeticionSeleccion p;
    p.articulo = "ART-1";
    p.fecha = QDate(2024, 3, 1);
    p.modo = 2;
    for (const auto& [campus, esperado] : {std::pair<int, const char*>{0, "47"}, {2, "7"}, {3, "40"}}) {
        p.campus = campus;
        ListaEnMemoria l;
        cargar_seleccion(c(), l, p);
        EXPECT_EQ(l.textos(), QStringList{QString("Existencia al 01/03/2024 de ") + esperado}) << campus;
    }
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->textos().front().toStdString();
}

// The columns of the suite's inventory program (tipo_alm, mid_nro_lote)
// come with the suite upgrade.
class ExistenciasSuite : public Existencias {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};
TAZVEL_AMBOS_TIPOS(ExistenciasSuite);

TEST_P(ExistenciasSuite, AntesDeUnMovimiento)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                             "compra, id_almacen) values (1,'A','1','1','Fondo',0,0,1)"));
    // Entries 1 and 4, exits 2, 3 and 5, all on warehouse 1.
    const struct {
        int id, tipo, cantidad;
    } movimientos[] = {{1, 1, 100}, {2, -1, 10}, {3, -1, 20}, {4, 1, 50}, {5, -1, 5}};
    for (const auto& m : movimientos) {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, "
                                 "mi_confirmado) values (?,1,?,'2024-02-01 10:00:00',-1)",
                                 {m.id, m.tipo}));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_tipo_mov, mid_cod_art, "
                                 "mid_cantidad, mid_id_ubicacion, mid_nro_lote) values (?,1,?,'ART-1',?,1,'L1')",
                                 {m.id, m.tipo, m.cantidad}));
    }
    const struct {
        int movimiento;
        const char* lote;
        int esperado;
    } casos[] = {
        {0, "", 115},   // everything
        {3, "", 85},    // entry 1; exits 2 and 5 (not 3 itself); entry 4 is numbered after
        {4, "L1", 65},  // entry 1; every exit
        {0, "L2", 0},   // another lot
    };
    for (const auto& k : casos) {
        QString lote = k.lote;
        EXPECT_EQ(leido(existencia_articulo(c(), "ART-1", QDate(2024, 2, 2), 0, 0, lote, 0, k.movimiento,
                                            "dmi.mid_cantidad", 0)),
                  Decimal(k.esperado))
            << k.movimiento << " " << k.lote;
    }
    // The cut date is a day without its time: the movements of that day at
    // 10:00 are after it.
    QString lote;
    EXPECT_EQ(leido(existencia_articulo(c(), "ART-1", QDate(2024, 2, 1), 0, 0, lote, 0, 0, "dmi.mid_cantidad", 0)),
              Decimal(0));
    // A lot "NULL" is none, and emptied.
    lote = "nUlL";
    EXPECT_EQ(leido(existencia_articulo(c(), "ART-1", QDate(2024, 2, 2), 0, 0, lote, 0, 0, "dmi.mid_cantidad", 0)),
              Decimal(115));
    EXPECT_TRUE(lote.isEmpty());
    const auto mala = existencia_articulo(c(), "ART-1", QDate(2024, 3, 1), 0, 0, lote, 0, 0, "1;drop table x", 0);
    ASSERT_FALSE(mala);
    EXPECT_EQ(mala.error().mensaje(), "Expresión de cantidad no válida: 1;drop table x");
    EXPECT_TRUE(avisos_->mostrados.empty());
}
