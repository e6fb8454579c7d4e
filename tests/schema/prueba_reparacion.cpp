// The repair commands: the repair table script and key script laid on the
// open company, on both kinds.
#include <QSet>

#include "bd/consulta.h"
#include "schema/reparacion.h"
#include "support/volcado.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {
// Gives the first table with that name, which matters for tipo_servicio, listed twice. The result
// is null for an unknown name, and points into the list of tablas_reparacion(), so it must not
// outlive that list.
const Tabla* tabla(const QString& nombre)
{
    for (const Tabla& t : tablas_reparacion())
        if (t.nombre == nombre)
            return &t;
    return nullptr;
}

// Keeps the order of the definition, because the tests compare positions as well as names.
QStringList nombres_columnas(const Tabla& t)
{
    QStringList r;
    for (const Columna& c : t.columnas)
        r << c.nombre;
    return r;
}

// SQLite keeps tables of its own, such as sqlite_sequence, in the same catalogue; they are left
// out so that both kinds give the same number.
int tablas_en_base(Conexion& c)
{
    return contar_filas(c, c.es_servidor()
                               ? "select count(*) from information_schema.tables where table_schema=database()"
                               : "select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'");
}

// Gives the columns in table order. A table that does not exist gives an empty list on both kinds
// and no failure, which is how the tests prove that a table is absent.
QStringList columnas_en_base(Conexion& c, const QString& tabla)
{
    QStringList r;
    if (c.es_servidor()) {
        Consulta q(c,
                   "select column_name from information_schema.columns where table_schema=database() and "
                   "table_name=? order by ordinal_position");
        EXPECT_TRUE(q.ejecutar({tabla}));
        while (q.siguiente())
            r << q.texto(0);
    } else {
        Consulta q(c, QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla));
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(1);
    }
    return r;
}
}  // namespace

TEST(ScriptReparacion, DiferenciasConLaBase)
{
    const auto& t = tablas_reparacion();
    ASSERT_EQ(t.size(), 132u);
    QSet<QString> nombres;
    int planas = 0, con_juego = 0, tipo_servicio = 0;
    for (const Tabla& x : t) {
        nombres.insert(x.nombre);
        // A bool adds 0 or 1, so these sums count tables. The next one is negated: it counts the
        // tables that do state a character set.
        planas += x.sin_si_no_existe;
        con_juego += !x.sin_juego_caracteres;
        tipo_servicio += x.nombre == "tipo_servicio";
    }
    // One less than the 132 statements, because tipo_servicio appears twice and the set keeps it
    // once.
    EXPECT_EQ(nombres.size(), 131);
    // These tables are created without "if not exists". They are the reason why a repair of a
    // company that has its tables reports 40 failed statements.
    EXPECT_EQ(planas, 40);
    EXPECT_EQ(con_juego, 7);
    EXPECT_EQ(tipo_servicio, 2);
    for (const char* fuera : {"maquinaria", "obras", "clasificacion"})
        EXPECT_FALSE(nombres.contains(fuera)) << fuera;
    EXPECT_EQ(t.front().nombre, "consolidado");
    EXPECT_EQ(t.back().nombre, "poliza");
    // In the base's order.
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_LT(t[i - 1].sentencia, t[i].sentencia);

    const Tabla* tn = tabla("trab_tipo_nomina");
    // Stops here when the table is missing, since the lines below follow the pointer.
    ASSERT_TRUE(tn);
    EXPECT_EQ(nombres_columnas(*tn),
              QStringList({"id_tipo_nomina", "descripcion", "periodicidad", "dias", "prestamo", "vacacion"}));
    EXPECT_TRUE(tn->sin_si_no_existe);
    ASSERT_EQ(tn->llaves.size(), 1u);
    EXPECT_EQ(tn->llaves[0].tipo, TipoLlave::Primaria);
    EXPECT_TRUE(sql_servidor(*tn).endsWith("ENGINE=InnoDB DEFAULT CHARSET=latin1"));
    EXPECT_TRUE(sql_servidor(*tabla("bancos")).endsWith("ENGINE=InnoDB AUTO_INCREMENT=7"));

    // Each case holds the whole server definition of a column, so type, null rule and default are
    // checked in one comparison.
    struct Caso {
        const char* tabla;
        const char* columna;
        const char* definicion;
    } columnas[] = {
        {"activo_fijo_dep", "afd_fecha", "`afd_fecha` datetime NOT NULL DEFAULT '0000-00-00 00:00:00'"},
        {"trab_retencion", "fecha", "`fecha` datetime NOT NULL DEFAULT '0000-00-00 00:00:00'"},
        {"encventa", "tipo_doc", "`tipo_doc` varchar(50) NOT NULL"},
        {"cy_correlativos", "comping", "`comping` varchar(10) NOT NULL DEFAULT 'N/A'"},
        {"enc_cxc", "comp_ing", "`comp_ing` varchar(10)"},
    };
    for (const Caso& k : columnas) {
        const Columna* c = tabla(k.tabla)->columna(k.columna);
        ASSERT_TRUE(c) << k.tabla;
        EXPECT_EQ(columna_servidor(*c), k.definicion);
    }
    const QStringList correlativos = nombres_columnas(*tabla("cy_correlativos"));
    // indexOf gives -1 for a missing name, but these pairs would only agree by accident in that
    // case; what is checked is that one column directly follows the other.
    EXPECT_EQ(correlativos.indexOf("comping"), correlativos.indexOf("compegr") + 1);
    const QStringList cxc = nombres_columnas(*tabla("enc_cxc"));
    // The column must be there once, between status and banco_mov, and not be added a second time
    // at the end.
    EXPECT_EQ(cxc.count("comp_ing"), 1);
    EXPECT_EQ(cxc.indexOf("comp_ing"), cxc.indexOf("status") + 1);
    EXPECT_EQ(cxc.indexOf("banco_mov"), cxc.indexOf("comp_ing") + 1);
    struct Ultima {
        const char *tabla, *columna;
    } ultimas[] = {{"empresa", "emp_cuenta"},
                   {"ren_asiento", "das_cc_banco"},
                   {"tipo_doc", "td_pago"},
                   {"trabajador", "islr"},
                   {"vendedores", "activo"}};
    // The last column shows where each definition ends, so a column added after it or a lost
    // ending is noticed.
    for (const Ultima& k : ultimas)
        EXPECT_EQ(tabla(k.tabla)->columnas.back().nombre, k.columna) << k.tabla;

    // Key script: the base's 59 statements, renventa with fk_rv_evta after
    // fk_rv_ev.
    const auto& llaves = llaves_reparacion();
    ASSERT_EQ(llaves.size(), 59u);
    // One statement may add several constraints: 59 statements hold 71 of them.
    int restricciones = 0;
    for (const SentenciaLlaves& s : llaves)
        restricciones += static_cast<int>(s.llaves.size());
    EXPECT_EQ(restricciones, 71);
    // The list counts from 0 and the statements from 1, so index 27 is statement 28.
    const SentenciaLlaves& rv = llaves[27];
    EXPECT_EQ(rv.numero, 28);
    ASSERT_EQ(rv.llaves.size(), 3u);
    EXPECT_EQ(rv.llaves[1].nombre, "fk_rv_ev");
    EXPECT_EQ(rv.llaves[2].nombre, "fk_rv_evta");
    EXPECT_TRUE(sql_llaves_servidor(rv).endsWith(
        "ADD CONSTRAINT `fk_rv_evta` FOREIGN KEY (`tipo_doc`,`numero`) REFERENCES `encventa` (`tipo_doc`,`numero`) "
        "ON DELETE CASCADE ON UPDATE CASCADE"));
}

TEST(ScriptReparacion, LecturaRechazaLoQueNoConoce)
{
    // Each of the four lines is wrong in its own way. The reader has to go on after the first
    // error and gather them, since all four are looked for in one message.
    const auto r =
        leer_reparacion("omit no_existe\nlast empresa no_hay\nalgo raro\nkey 99 renventa fk_x (a) -> b (c)\n");
    ASSERT_FALSE(r);
    const QString error = r.error().mensaje();
    EXPECT_TRUE(error.contains("tabla desconocida no_existe")) << error.toStdString();
    EXPECT_TRUE(error.contains("sin columna no_hay")) << error.toStdString();
    EXPECT_TRUE(error.contains("algo raro")) << error.toStdString();
    EXPECT_TRUE(error.contains("sentencia de llaves desconocida 99")) << error.toStdString();
}

TEST(ScriptReparacion, MensajesDeCierre)
{
    AvisosGuion avisos;
    ResultadoReparacion bien;
    // 40 failed statements still end well, because the closing message looks at inesperadas, which
    // stays 0 here.
    bien.sentencias = 132;
    bien.fallidas = 40;
    EXPECT_EQ(leido(cierre_reparacion_tablas(bien)), "listo");
    EXPECT_EQ(leido(cierre_reparacion_llaves(bien)), "Proceso Completado");
    // The copy keeps 132 and 40, so the change of outcome comes from the unexpected failures
    // alone.
    ResultadoReparacion mal = bien;
    mal.inesperadas = 2;
    mal.detalles = QStringList{"renventa: sin tabla", "rencompra: sin tabla"};
    const auto llaves = cierre_reparacion_llaves(mal);
    ASSERT_FALSE(llaves);
    EXPECT_EQ(llaves.error().mensaje(),
              "Proceso Completado, pero 2 sentencias fallaron:\nrenventa: sin tabla\nrencompra: sin tabla");
    // One failure needs the singular, "1 sentencia falló", where two gave "2 sentencias fallaron".
    mal.inesperadas = 1;
    mal.detalles = QStringList{"empresa: disco lleno"};
    const auto tablas = cierre_reparacion_tablas(mal);
    ASSERT_FALSE(tablas);
    EXPECT_EQ(tablas.error().mensaje(), "listo, pero 1 sentencia falló:\nempresa: disco lleno");
    // The closing functions hand their text back and show nothing themselves; the caller decides
    // how to present it.
    EXPECT_TRUE(avisos.mostrados.empty());
}

class Reparacion : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(Reparacion);

TEST_P(Reparacion, BaseVaciaYSegundaCorrida)
{
    // Tables come before keys, since a foreign key needs both of its tables.
    const ResultadoReparacion t = reparar_tablas(c());
    EXPECT_EQ(t.sentencias, 132);
    EXPECT_EQ(t.inesperadas, 0) << t.detalles.join('\n').toStdString();
    // 132 statements leave 131 tables, as tipo_servicio is created by two of them.
    EXPECT_EQ(tablas_en_base(c()), 131);
    EXPECT_EQ(columnas_en_base(c(), "trab_tipo_nomina").size(), 6);
    EXPECT_EQ(columnas_en_base(c(), "empresa").last(), "emp_cuenta");
    for (const char* fuera : {"maquinaria", "obras", "clasificacion"})
        EXPECT_TRUE(columnas_en_base(c(), fuera).isEmpty()) << fuera;
    const ResultadoReparacion l = reparar_llaves(c());
    EXPECT_EQ(l.inesperadas, 0) << l.detalles.join('\n').toStdString();
    if (es_servidor()) {
        EXPECT_EQ(l.sentencias, 59);
        // The two statements that reuse a constraint name of an earlier one.
        EXPECT_EQ(l.fallidas, 2);
        EXPECT_EQ(contar_filas(c(),
                               "select count(*) from information_schema.referential_constraints where "
                               "constraint_schema=database() and table_name='renventa' and "
                               "constraint_name in ('fk_rv_ev','fk_rv_evta')"),
                  2);
    } else {
        // SQLite adds no key to a table: the tables came with theirs.
        EXPECT_EQ(l.sentencias, 0);
        EXPECT_EQ(
            contar_filas(c(), "select count(*) from pragma_foreign_key_list('renventa') where \"table\"='encventa'"),
            4);
    }

    // Again: nothing changes, only "already there".
    const QString antes = volcar_esquema(c()).valor();
    const ResultadoReparacion t2 = reparar_tablas(c());
    const ResultadoReparacion l2 = reparar_llaves(c());
    EXPECT_EQ(diferencias(antes, volcar_esquema(c()).valor()), "");
    EXPECT_EQ(t2.fallidas, 40);
    EXPECT_EQ(t2.inesperadas, 0) << t2.detalles.join('\n').toStdString();
    // On the server each of the 59 key statements now finds its constraint in place and fails as
    // expected; on SQLite none is run.
    EXPECT_EQ(l2.fallidas, es_servidor() ? 59 : 0);
    EXPECT_EQ(l2.inesperadas, 0) << l2.detalles.join('\n').toStdString();
}

class ReparacionSobreEsquema : public PruebaBD {
    // The company starts with the base tables, so the repair meets tables that are already there.
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(ReparacionSobreEsquema);

// A company with every base table: the tables keep their columns (also those
// the repair script lacks); a missing table comes back.
TEST_P(ReparacionSobreEsquema, TablasPresentesQuedanComoEstan)
{
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_turno_renglon"));
    // Taken after the drop, so that the returning table shows up as an addition.
    const QString sin_ella = volcar_esquema(c()).valor();
    const ResultadoReparacion t = reparar_tablas(c());
    EXPECT_EQ(t.inesperadas, 0) << t.detalles.join('\n').toStdString();
    // The count stays at 40 with one table missing, so the dropped table is not among those
    // created without "if not exists".
    EXPECT_EQ(t.fallidas, 40);
    const QString despues = volcar_esquema(c()).valor();
    const QString cambio = diferencias(sin_ella, despues);
    // Only added lines are allowed: a removed or altered line of another table would not begin
    // with "+ ". An empty difference fails too, because split gives one empty string.
    for (const QString& l : cambio.split('\n'))
        EXPECT_TRUE(l.startsWith("+ ")) << l.toStdString();
    EXPECT_TRUE(cambio.contains("+ table trab_turno_renglon"));
    // In the repair script empresa ends in emp_cuenta and trab_tipo_nomina has 6 columns. Finding
    // cc_oe and 11 here shows that the existing tables were not made again.
    EXPECT_EQ(columnas_en_base(c(), "empresa").last(), "cc_oe");
    EXPECT_EQ(columnas_en_base(c(), "trab_tipo_nomina").size(), 11);
}

// Server only, because on SQLite no key statement is run and so none can fail.
class ReparacionServidor : public PruebaBD {};
TAZVEL_SOLO_SERVIDOR(ReparacionServidor);

// A key statement that fails for another reason than "already there" is
// counted and reported.
TEST_P(ReparacionServidor, FallosInesperadosContados)
{
    reparar_tablas(c());
    // The drop has to come between the two repairs: after the tables exist, and before a foreign
    // key refers to articulos and makes the server refuse it.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table articulos"));
    AvisosGuion& avisos = *avisos_;
    const ResultadoReparacion l = reparar_llaves(c());
    // articulos itself, and rencompra, rencontrato, renventa, sub_articulos
    // whose keys point at it.
    EXPECT_EQ(l.inesperadas, 5) << l.detalles.join('\n').toStdString();
    const auto cierre = cierre_reparacion_llaves(l);
    ASSERT_FALSE(cierre);
    EXPECT_TRUE(cierre.error().mensaje().startsWith("Proceso Completado, pero 5 sentencias fallaron:\n"));
    // The failures are reported in the returned error, with no message shown on the way.
    EXPECT_TRUE(avisos.mostrados.empty());
}
