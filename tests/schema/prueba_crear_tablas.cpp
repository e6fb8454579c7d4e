// The base schema laid on both kinds.
#include <QDir>
#include <QFile>

#include "bd/consulta.h"
#include "schema/creacion.h"
#include "schema/esquema.h"
#include "support/volcado.h"
#include "support/base_prueba.h"

// Checks the base schema at three levels: the table list and the reader that parses it, the SQL
// written for each kind of database, and the script run on a database of each kind. The plain
// TESTs need no connection; the TEST_P ones take theirs from the fixture. This fixture keeps the
// default starting state, so its tests call crear_tablas themselves, while ConEsquema starts with
// the schema laid.
class CrearTablas : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(CrearTablas);

namespace {
QString leer(const QString& ruta)
{
    QFile f(ruta);
    // A file that can't be opened reads as empty text, which is why the caller asserts that the
    // text is not empty before comparing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(EsquemaBase, OrdenYCuentas)
{
    const auto& t = tablas_base();
    ASSERT_EQ(t.size(), 135u);
    int sin_si_no_existe = 0;
    QSet<QString> nombres;
    for (size_t i = 0; i < t.size(); ++i) {
        // Statements are numbered from 1 while the list counts from 0, so t[66] is statement 67.
        // Its repite of 66 is a statement number too; as an index it would name itself.
        EXPECT_EQ(t[i].sentencia, static_cast<int>(i) + 1);
        EXPECT_EQ(t[i].nombre, t[i].nombre.toLower());
        sin_si_no_existe += t[i].sin_si_no_existe;
        nombres.insert(t[i].nombre);
    }
    // One name fewer than statements, because one table is written twice in the script.
    EXPECT_EQ(nombres.size(), 134);
    EXPECT_EQ(sin_si_no_existe, 42);
    EXPECT_EQ(t[66].repite, 66);
    EXPECT_EQ(t[66].nombre, "tipo_servicio");
    EXPECT_EQ(tabla_base("bancos")->auto_incremento_inicial, 7);
    EXPECT_TRUE(tabla_base("vehiculo")->sin_juego_caracteres);
    EXPECT_EQ(tabla_base("clasificacion")->columna("cla_cod")->comentario, "0=> Proveedor 1=>Clientes");
}

TEST(EsquemaBase, LecturaDeColumnas)
{
    auto c = leer_columna("condicion varchar(1000) not null default ''");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tipo, "varchar(1000)");
    EXPECT_TRUE(c->no_nulo);
    // An empty-string default keeps its quotes, which sets it apart from no default at all;
    // DEFAULT NULL, further down, leaves defecto unset.
    EXPECT_EQ(*c->defecto, "''");
    c = leer_columna("`Id` int(10) unsigned NOT NULL AUTO_INCREMENT COMMENT 'a''b'");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->sin_signo && c->auto_incremento);
    EXPECT_EQ(c->comentario, "a'b");
    c = leer_columna("monto double(15, 5) default NULL");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tipo, "double(15,5)");
    EXPECT_FALSE(c->defecto);
    // Words the reader doesn't know and a quote left open refuse the whole column, rather than
    // yield a half-read one.
    EXPECT_FALSE(leer_columna("x varchar(10) sin sentido"));
    EXPECT_FALSE(leer_columna("x varchar(10) default 'abierto"));
    const auto t = leer_tablas("table 1 a\n  x int(10)\n  raro\nend\n", "prueba");
    ASSERT_FALSE(t);
    EXPECT_EQ(t.error().mensaje(), "prueba:3: raro\n");
}

TEST(EsquemaBase, RenderizadoParaSQLite)
{
    const QStringList s = sql_escritorio(*tabla_base("trab_conceptos"));
    // The auto-numbered id is the key; the two-column key stays unique.
    EXPECT_TRUE(s[0].contains("\"id_concepto_nomina\" INTEGER PRIMARY KEY AUTOINCREMENT")) << s[0].toStdString();
    EXPECT_TRUE(s[0].contains("UNIQUE (\"Id_tipo_nomina\",\"id_concepto\")")) << s[0].toStdString();
    EXPECT_FALSE(s[0].contains("IF NOT EXISTS"));
    const QStringList b = sql_escritorio(*tabla_base("bancos"));
    // SQLite keeps its autoincrement counters in sqlite_sequence, so the starting number needs a
    // statement of its own after the table; the server takes it as a table option.
    EXPECT_TRUE(b.last().contains("sqlite_sequence")) << b.last().toStdString();
    EXPECT_TRUE(sql_servidor(*tabla_base("bancos")).endsWith("AUTO_INCREMENT=7"));
    EXPECT_FALSE(sql_servidor(*tabla_base("vehiculo")).contains("CHARSET"));
}

TEST_P(CrearTablas, EsquemaComoElEsperado)
{
    const ResultadoScript r = crear_tablas(c());
    ASSERT_TRUE(r.estado) << r.sentencia_fallida << ": " << r.estado.error().mensaje().toStdString();
    // The repeated table counts as a statement run, so 135 here goes with 134 tables in the dump.
    EXPECT_EQ(r.ejecutadas, 135);
    const QString volcado = volcar_esquema(c()).valor();
    const QString nombre = es_servidor() ? "base_servidor.txt" : "base_escritorio.txt";
    const QString ruta = QDir(TAZVEL_DIR_PRUEBAS).filePath("schema/esperado/" + nombre);
    // With the variable set, this run's dump replaces the expected file before it is read below,
    // so the comparison then proves nothing about the schema. The block also closes the file, so
    // the text is written out before leer opens it.
    if (qEnvironmentVariableIsSet("TAZVEL_REGENERAR")) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(volcado.toUtf8());
    }
    // The dump's first table has no line break before it, so startsWith adds the one that count
    // misses.
    EXPECT_EQ(volcado.count("\ntable ") + volcado.startsWith("table "), 134);
    const QString esperado = leer(ruta);
    ASSERT_FALSE(esperado.isEmpty()) << ruta.toStdString();
    EXPECT_TRUE(volcado == esperado) << "el volcado difiere de " << ruta.toStdString();
}

TEST_P(CrearTablas, SegundaVezSeDetieneEnLaPrimera)
{
    ASSERT_TRUE(crear_tablas(c()).estado);
    const QString antes = volcar_esquema(c()).valor();
    const ResultadoScript r = crear_tablas(c());
    ASSERT_FALSE(r.estado);
    // consolidado is the first statement and has no IF NOT EXISTS, so a second run fails there and
    // no later statement gets to touch the schema.
    EXPECT_EQ(r.sentencia_fallida, 1);
    const QString motivo = r.estado.error().detalle();
    EXPECT_TRUE(motivo.contains("consolidado", Qt::CaseInsensitive)) << motivo.toStdString();
    EXPECT_EQ(volcar_esquema(c()).valor(), antes);
}

TEST_P(CrearTablas, TablasExistentesHastaLaPrimeraMarcada)
{
    // maquinaria (statement 2) exists: consolidado is made, then the script
    // stops at maquinaria, which has no IF NOT EXISTS.
    ASSERT_TRUE(ejecutar_sql(c(), "create table maquinaria (x int)"));
    const ResultadoScript r = crear_tablas(c());
    EXPECT_FALSE(r.estado);
    EXPECT_EQ(r.sentencia_fallida, 2);
    EXPECT_TRUE(ejecutar_sql(c(), "select * from consolidado"));
    // A failed statement ends the run instead of being skipped, so tables further down the script
    // are not made.
    EXPECT_FALSE(ejecutar_sql(c(), "select * from activo_fijo"));
}

// Starts with the tables laid and asks for no database of its own; its test adds rows but leaves
// the schema as it was.
class ConEsquema : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    bool necesita_base_propia() const override { return false; }
};
TAZVEL_AMBOS_TIPOS(ConEsquema);

TEST_P(ConEsquema, InsercionQueOmiteColumnasObligatorias)
{
    // The worker import leaves out foto, vendedor, instalador, cobrador, zurdo.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trabajador (id_trabajador, nombre, apellido) values (1,'Ana','Pérez')"))
        << c().fallo().mensaje().toStdString();
    Consulta q(c(), "select vendedor, instalador, cobrador, zurdo, foto from trabajador");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.entero(i), 0);
    // Holds for both NULL and an empty value, since a null variant converts to an empty byte
    // array.
    EXPECT_TRUE(q.valor(4).toByteArray().isEmpty());
    // The first bank created after the seed row gets 7.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into bancos (descripcion) values ('Banco de Venezuela')"))
        << c().fallo().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c(), "select max(id_banco) from bancos").toInt(), 7);
}
