// Positions and worker types on both kinds: new codes one past the
// highest, the audit rows, and the imports from semicolon files (codes
// given, next free, replaced, refused) undone whole by a refused line.
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "masters/cargos.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

class Cargos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    Contexto ctx() const { return contexto_de(sesion()); }

    QString archivo(const QByteArray& bytes) { return archivo_de_prueba(dir_.path(), bytes); }
    QStringList cargos()
    {
        QStringList r;
        const auto leidos = listar_cargos(c());
        EXPECT_TRUE(leidos) << leidos.error().mensaje().toStdString();
        for (const Cargo& x : leidos.valor_o({}))
            r << QStringLiteral("%1=%2").arg(x.id).arg(x.descripcion);
        return r;
    }
    QStringList tipos()
    {
        QStringList r;
        const auto leidos = listar_tipos_empleado(c());
        EXPECT_TRUE(leidos) << leidos.error().mensaje().toStdString();
        for (const TipoEmpleado& t : leidos.valor_o({}))
            r << QStringLiteral("%1=%2/%3/%4").arg(t.id).arg(t.descripcion).arg(t.variable).arg(t.id_cc);
        return r;
    }

    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(Cargos);

TEST_P(Cargos, CodigosNuevosYAuditoria)
{
    struct Caso {
        std::vector<int> existentes;
        qint64 esperado;
    } casos[] = {{{}, 1}, {{2, 6}, 7}};
    for (const Caso& caso : casos) {
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_cargos"));
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_tipo_empleado"));
        for (int id : caso.existentes) {
            ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos values (?,'x')", {id}));
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trab_tipo_empleado (id_tipo_e,descripcion,variable) "
                                     "values (?,'x',0)",
                                     {id}));
        }
        Resultado<qint64> r = guardar_cargo(c(), ctx(), {0, "Analista"});
        ASSERT_TRUE(r) << r.error().mensaje().toStdString();
        EXPECT_EQ(*r, caso.esperado);
        r = guardar_tipo_empleado(c(), ctx(), {0, "Obreros", true, 0});
        ASSERT_TRUE(r) << r.error().mensaje().toStdString();
        EXPECT_EQ(*r, caso.esperado);
    }
    EXPECT_EQ(auditorias("Incluyó el Registro Cargo de Empleados 7 Analista"), 1);
    EXPECT_EQ(auditorias("Incluyó el Registro tipo de Empleado 7 Obreros"), 1);
    EXPECT_EQ(tipos().back(), "7=Obreros/1/0");

    ASSERT_TRUE(guardar_cargo(c(), ctx(), {7, "Jefe"}));
    ASSERT_TRUE(guardar_tipo_empleado(c(), ctx(), {7, "Fijos", false, 3}));
    EXPECT_EQ(auditorias("Actualizó el Registro Cargo de Empleados 7 Jefe"), 1);
    EXPECT_EQ(auditorias("Actualizó el Registro tipo de Empleado 7 Fijos"), 1);
    EXPECT_EQ(cargos(), (QStringList{"2=x", "6=x", "7=Jefe"}));
    EXPECT_EQ(tipos(), (QStringList{"2=x/0/0", "6=x/0/0", "7=Fijos/0/3"}));
    EXPECT_EQ(guardar_cargo(c(), ctx(), {0, ""}).error().mensaje(), "Los campos azules son obligatorios");
    EXPECT_FALSE(guardar_cargo(c(), ctx(), {40, "No existe"}));
    EXPECT_EQ(cargos().size(), 3);
}

TEST_P(Cargos, ImportacionDeCargos)
{
    const Importacion imp = importacion_cargos();
    // The title line left out; a code 0 takes the next free code, counted
    // inside the import; a code given is kept; an apostrophe is no fault.
    ResultadoImportacion r = cargar_archivo_importacion(
        c(), imp, archivo("Código;Descripción\r\n0;Analista\r\n0;Chofer\r\n9;Gerente d'Área\r\n"), true, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 3);
    EXPECT_EQ(cargos().mid(6), (QStringList{"7=Analista", "8=Chofer", "9=Gerente d'Área"}));

    struct Caso {
        const char* contenido;
        bool con_titulo;
        bool borrar;
        int linea;  // the line refused
    } fallidos[] = {
        {"Código;Descripción\n10;Diez", false, true, 1},  // the title taken as data
        {"10;Diez\nsiete;Siete", false, true, 2},         // a code that is no number
        {"10;Diez\n9;Otra vez", false, false, 2},         // a code already there
    };
    for (const Caso& caso : fallidos) {
        // The delete undone with the rest: the rows are as they were.
        r = cargar_archivo_importacion(c(), imp, archivo(caso.contenido), caso.con_titulo, caso.borrar);
        EXPECT_FALSE(r.estado.ok()) << caso.contenido;
        ASSERT_EQ(r.rechazadas.size(), 1u) << caso.contenido;
        EXPECT_EQ(r.rechazadas[0].numero, caso.linea) << caso.contenido;
        EXPECT_EQ(cargos().size(), 9) << caso.contenido;
    }

    // With the delete: only the file's rows stay.
    r = cargar_archivo_importacion(c(), imp, archivo("0;Uno\n5;Cinco\n0;Seis"), false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(cargos(), (QStringList{"1=Uno", "5=Cinco", "6=Seis"}));
}

TEST_P(Cargos, ImportacionDeTiposDeEmpleado)
{
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_tipo_empleado set variable=-1, id_cc=4 where id_tipo_e=1"));
    const ResultadoImportacion r = cargar_archivo_importacion(
        c(), importacion_tipos_empleado(ctx()), archivo("1;Nómina fija\n0;Código cero\n12;Doce\n"), false, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    // An existing code keeps its row, takes the description and loses its
    // flag and cost centre; 0 is a code like any other.
    EXPECT_EQ(tipos(), (QStringList{"0=Código cero/0/0", "1=Nómina fija/0/0", "2=OPERATIVO/0/0", "3=DIRECTIVOS/0/0",
                                    "4=GERENCIA/0/0", "5=VENDEDORES/0/0", "12=Doce/0/0"}));
    EXPECT_EQ(auditorias("Incluyó el Registro tipo de Empleado 1 Nómina fija"), 1);
    EXPECT_EQ(auditorias("Incluyó el Registro tipo de Empleado 12 Doce"), 1);

    // A refused line takes back the audit rows of the lines before it.
    const ResultadoImportacion fallo = cargar_archivo_importacion(c(), importacion_tipos_empleado(ctx()),
                                                                  archivo("20;Veinte\n;Sin código"), false, false);
    EXPECT_FALSE(fallo.estado.ok());
    EXPECT_EQ(auditorias("Incluyó el Registro tipo de Empleado 20 Veinte"), 0);
    EXPECT_EQ(tipos().size(), 7);
}

TEST_P(Cargos, CentrosDeCostoParaElTipo)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into tipo_centro_costo (tcc_id, descripcion) values (1,'Operación'),"
                             "(2,'Administración')"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'Planta',1),"
                             "(8,'Compras',2),(9,'Almacén',1)"));
    ListaEnMemoria lista;
    cargar_centros_costo(c(), lista);
    EXPECT_EQ(lista.textos(),
              (QStringList{"(Seleccione)", "Administración / Compras", "Operación / Almacén", "Operación / Planta"}));
    EXPECT_EQ(lista.dato(1).toInt(), 8);
    EXPECT_EQ(lista.indice(), 0);
}
