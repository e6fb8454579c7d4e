// The workers' look-ups of the shared dialogs: the search of workers and the
// selections of additional accounts, drivers and sellers.
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "support/base_prueba.h"
#include "support/resultados.h"
#include "workers/consultas_workers.h"

class ConsultasTrabajadores : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        registrar_consultas_workers();
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into cta_adicional (cta_id, cta_des) values (12,'Caja chica'),"
                                 "(3,'Anticipos')"));
        const char* trabajador =
            "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, chofer, "
            "vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {4, "Ana", "Pérez ", "Activo", -1, 0}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {5, "Luis", "Arias", "Liquidado", -1, -1}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {6, "Eva", "Sol", "Activo", 0, -1}));
    }
    AspectoSeleccion cargar(int modo, const QVariant& valor, ListaEnMemoria& l)
    {
        peticion_.modo = modo;
        peticion_.valor = valor;
        return cargar_seleccion(c(), l, peticion_);
    }
    QVariant aceptar(const ListaEnMemoria& l) { return aceptar_seleccion(l, peticion_.modo); }
    PeticionSeleccion peticion_;
};
TAZVEL_AMBOS_TIPOS(ConsultasTrabajadores);

// By surname or name, or both as the list shows them or the other way
// round, surname first; the liquidated only with every worker.
TEST_P(ConsultasTrabajadores, BusquedaDeTrabajadores)
{
    const auto descripciones = [this](const QString& texto, bool todos) {
        QStringList r;
        for (const FilaBusqueda& f : leido(filas_busqueda(c(), 10, texto, todos)))
            r << f.codigo + "=" + f.descripcion;
        return r;
    };
    EXPECT_EQ(descripciones("", false), (QStringList{"4=Pérez Ana", "6=Sol Eva"}));
    EXPECT_EQ(descripciones("", true), (QStringList{"5=Arias Luis", "4=Pérez Ana", "6=Sol Eva"}));
    EXPECT_EQ(descripciones("ari", true), QStringList{"5=Arias Luis"});
    EXPECT_EQ(descripciones("pérez an", false), QStringList{"4=Pérez Ana"});
    EXPECT_EQ(descripciones(" Ana Pérez ", false), QStringList{"4=Pérez Ana"});
    EXPECT_TRUE(descripciones("Ana Sol", false).isEmpty());
}

TEST_P(ConsultasTrabajadores, CuentasAdicionalesConPreseleccion)
{
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar(3, 12, l);
    EXPECT_EQ(a.titulo, "Cuentas Contables");
    EXPECT_EQ(a.boton, "Maquinarias");
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Seleccione)");
    EXPECT_EQ(l.texto(l.indice()), "Caja chica");
    EXPECT_EQ(aceptar(l), QVariant("12"));

    // No account 0, and no value at all: "(Seleccione)" stays, "Aceptar"
    // gives null, and nothing is shown.
    for (const QVariant& v : {QVariant(0), QVariant()}) {
        ListaEnMemoria m;
        cargar(3, v, m);
        EXPECT_EQ(m.indice(), 0);
        EXPECT_FALSE(aceptar(m).isValid());
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(ConsultasTrabajadores, ChoferesYVendedores)
{
    ListaEnMemoria choferes;
    AspectoSeleccion a = cargar(10, QVariant(), choferes);
    EXPECT_EQ(a.titulo, "Choferes");
    EXPECT_EQ(a.boton, "Choferes");
    EXPECT_FALSE(a.boton_habilitado);
    EXPECT_EQ(choferes.textos(), (QStringList{"(Seleccione)", "Ana Pérez"}));
    EXPECT_EQ(choferes.indice(), 0);

    ListaEnMemoria vendedores;
    a = cargar(11, 6, vendedores);
    EXPECT_EQ(a.titulo, "Vendedores");
    EXPECT_EQ(vendedores.textos(), (QStringList{"(Seleccione)", "Eva Sol"}));
    EXPECT_EQ(aceptar(vendedores), QVariant("6"));
    EXPECT_TRUE(avisos_->mostrados.empty());
}
