// The search dialog's statements by kind, the text of its items, the choice
// and contar_busqueda.
#include <QSettings>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "support/base_prueba.h"

namespace {
void ajustes_de_prueba()
{
    static QTemporaryDir carpeta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
}

QStringList codigos(const std::vector<FilaBusqueda>& filas)
{
    QStringList r;
    for (const FilaBusqueda& f : filas)
        r << f.codigo + QLatin1Char('/') + f.tipo;
    return r;
}
}  // namespace

class Busqueda : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        ajustes_de_prueba();
        // Rows of a few tables only: their parents are left out.
        if (!es_servidor()) {
            ASSERT_TRUE(ejecutar_sql(c(), "PRAGMA foreign_keys=OFF"));
        }
        const char* cuenta = "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, "
                             "banco_caja, aju_inf, depreciable) values (?,?,?,0,0,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"42", "CAJA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1101", "BANCO O'HIGGINS", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1102", "BANCO DEL SUR", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"A-7", "CAJA CHICA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"9", "TITULO CAJA", 0}));
        // Account 42 is linked to two cost centres, 1101 to one.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into ctroc_ctac (id_cc, id_cta_contable, mano_obra, carga_fabril, "
                                 "materia_prima) values (1,'42',0,0,0),(2,'42',0,0,0),(1,'1101',0,0,0)"));
        const char* trabajador = "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, vendedor, "
                                 "instalador, cobrador, zurdo) values (?,?,?,?,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {1, "Ana", "Pérez ", "Activo"}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {2, "Luis", "Arias", "Liquidado"}));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into clientes (tipo, codigo, nombre, razonsocial, juridico, fec_ncto) "
                                      "values ('J','C1','ACME','ACME CA',0,'2020-01-01'),"
                                      "('V','C1','ACME DOS','ACME DOS',0,'2020-01-01')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into proveedor (codprov, tipo, codigo, nombre) values "
                                      "('P1','J','J-1','Papelera'),('P2','V','V-2','Pintores')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into rel_gto (id_rel, descrip_rel) values (5,'Viáticos')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_conceptos (Id_tipo_nomina, id_concepto, descripcion, "
                                      "valor_manual, sueldo_integral, id_concepto_nomina) "
                                      "values (1,'A001','SUELDO BASICO',0,0,31)"));
        // Two users share a code under different letters.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into vendedores (tipo, codigo, nombre, activo) values "
                                      "('J','123','ANA CA',-1),('V','123','ANA',-1),('V','9','BETO',0)"));
    }
};
TAZVEL_AMBOS_TIPOS(Busqueda);

TEST_P(Busqueda, FilasPorTipo)
{
    struct Caso {
        int tipo;
        const char* texto;
        bool todos;
        QStringList esperado;
    };
    const Caso casos[] = {
        // Every account that takes movements, by code.
        {0, "", false, {"1101/xx", "1102/xx", "42/xx", "A-7/xx"}},
        {0, "caja", false, {"42/xx", "A-7/xx"}},
        // A quote in the text is searched for, not a broken statement.
        {0, "o'h", false, {"1101/xx"}},
        // Linked to a cost centre, each account once.
        {11, "", false, {"1101/xx", "42/xx"}},
        {2, "acme dos", false, {"C1/V"}},
        {3, "pa", false, {"P1/J"}},
        {9, "pin", false, {"V-2/V"}},
        {4, "5", false, {"5/xx"}},
        {4, "cinco", false, {}},
        {7, "  ", false, {}},
        {8, "", false, {}},
        {9, "", false, {}},
        {10, "", false, {"1/xx"}},
        {10, "", true, {"2/xx", "1/xx"}},
        {12, "sueldo", false, {"31/A001"}},
        {13, "", false, {}},
        // Users by name, both letters of a shared code.
        {14, "", false, {"123/V", "123/J", "9/V"}},
        {14, "ana ca", false, {"123/J"}},
        {14, "9", false, {"9/V"}},
        {-1, "", false, {}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(codigos(filas_busqueda(c(), k.tipo, k.texto, k.todos)), k.esperado) << k.tipo << " " << k.texto;
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Two clients with the same code: only the first is listed.
    EXPECT_EQ(filas_busqueda(c(), 2, "acme", false).size(), 1u);

    const auto trabajadores = filas_busqueda(c(), 10, "", false);
    ASSERT_EQ(trabajadores.size(), 1u);
    EXPECT_EQ(trabajadores[0].descripcion, "Pérez Ana");
}

TEST_P(Busqueda, TextoDelItemYEleccion)
{
    const FilaBusqueda caja{"42", "CAJA", "xx"};
    EXPECT_EQ(texto_fila_busqueda(caja, true), "00000042  -  CAJA");
    EXPECT_EQ(texto_fila_busqueda(caja, false), "CAJA");
    EXPECT_EQ(texto_fila_busqueda({"A-7", "CAJA CHICA", "xx"}, true), "A-7  -  CAJA CHICA");

    const EleccionBusqueda e = elegir_fila_busqueda({" 42 ", "CAJA", "xx"});
    EXPECT_EQ(e.codigo, "42");
    EXPECT_EQ(e.tipo, "xx");
}

TEST_P(Busqueda, ContarBusqueda)
{
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "zzz", false, false, false)), "");
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "higgins", false, false, false)), "1101");
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "banco", false, false, false)), "");
    EXPECT_EQ(leido(contar_busqueda(c(), "proveedor", "codprov", "papel", true, false, false)), "P1");

    // Inactive clients do not count, in the count as in the fetch.
    (void)ejecutar_sql(c(), "alter table clientes add column inactivo int(1) not null default 0");
    EXPECT_EQ(leido(contar_busqueda(c(), "clientes", "codigo", "acme", false, false, false)), "");
    ASSERT_TRUE(ejecutar_sql(c(), "update clientes set inactivo=1 where tipo='V'"));
    EXPECT_EQ(leido(contar_busqueda(c(), "clientes", "codigo", "acme", false, false, false)), "C1");

    const auto nombre = contar_busqueda(c(), "plan_cuentas;", "codigo", "caja", false, false, false);
    ASSERT_FALSE(nombre);
    EXPECT_EQ(nombre.error().mensaje(), "Nombre de tabla o campo no válido: plan_cuentas;.codigo");
    EXPECT_FALSE(contar_busqueda(c(), "sin_tabla", "codigo", "caja", false, false, false));
}

TEST(BusquedaAjustes, TodosLosTrabajadoresRecordado)
{
    ajustes_de_prueba();
    guardar_todos_los_trabajadores(true);
    EXPECT_TRUE(todos_los_trabajadores());
    guardar_todos_los_trabajadores(false);
    EXPECT_FALSE(todos_los_trabajadores());
}
