// The shared connection on both kinds: the dialect pieces, the functions the
// desktop file registers, ids, transactions and failures.
#include <QDate>
#include <QSqlQuery>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class Conexiones : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(Conexiones);

TEST_P(Conexiones, PrimeraFilaConElDialecto)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int, des varchar(10))"));
    for (int i : {3, 1, 2})
        ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (?,?)", {i, QStringLiteral("d%1").arg(i)}));
    const Dialecto& d = c().dialecto();
    EXPECT_EQ(valor_unico(c(), d.primera_fila("des from t order by id desc")).toString(), "d3");
    EXPECT_EQ(valor_unico(c(), d.primera_fila("count(*) from t where id>?"), {1}).toInt(), 2);
    // A full name and a conditional sum as every report builds them.
    EXPECT_EQ(valor_unico(c(), "select " + d.concatenar("'Pérez'", "'Ana'")).toString(), "Pérez Ana");
    EXPECT_EQ(valor_unico(c(), "select sum(" + d.sql_if + "(id>1,id,0)) from t").toInt(), 5);
    EXPECT_EQ(valor_unico(c(), "select count(*) from t where " + d.sql_funcion_formato + "(" +
                                   d.literal_fecha(QDate(2021, 1, 1)) + "," + d.sql_mascara_mes + ")='2021/01'")
                  .toInt(),
              3);
}

// Each expression gives on the desktop file what MariaDB answers for it.
TEST_P(Conexiones, FuncionesComoElServidor)
{
    struct Caso {
        const char* expresion;
        const char* esperado;  // "NULL" for NULL
    } casos[] = {
        {"IF(1>0,'si','no')", "si"},
        {"IF(NULL,1,2)", "2"},
        {"IF('1abc',1,2)", "1"},
        {"IF(0,1,2)", "2"},
        {"Concat('a','b','c')", "abc"},
        {"Concat('a',NULL)", "NULL"},
        {"Concat('n',7)", "n7"},
        {"Date_Format('2021-01-01','%Y/%m')", "2021/01"},
        {"Date_Format('2025-03-05 21:40:09','%d/%m/%Y %H:%i:%s')", "05/03/2025 21:40:09"},
        {"Date_Format('2025-03-05','%e-%c-%y %M %b %W %a %j')", "5-3-25 March Mar Wednesday Wed 064"},
        {"Date_Format('2021-01-01','%x/%v')", "2020/53"},
        {"Date_Format(NULL,'%Y')", "NULL"},
        {"year('2025-03-05 10:00:00')", "2025"},
        {"month('2025-03-05')", "3"},
        {"day('2025-03-05')", "5"},
        {"year(NULL)", "NULL"},
        {"datediff('2025-03-05','2025-02-01')", "32"},
        {"truncate(1.159,2)", "1.15"},
        {"truncate(-1.159,1)", "-1.1"},
        {"length(curdate())", "10"},
        {"length(now())", "19"},
    };
    for (const Caso& caso : casos) {
        Consulta q(c(), QStringLiteral("select ") + QString::fromUtf8(caso.expresion));
        ASSERT_TRUE(q.ejecutar()) << caso.expresion << ": " << q.error().toStdString();
        ASSERT_TRUE(q.siguiente());
        const QString obtenido = q.es_nulo(0) ? QStringLiteral("NULL") : q.texto(0);
        EXPECT_EQ(obtenido, QString::fromUtf8(caso.esperado)) << caso.expresion;
    }
    EXPECT_EQ(valor_unico(c(), "select curdate()").toString().left(10), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_P(Conexiones, ProximoId)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table dpto (dpt_id int, dpt_des varchar(20))"));
    EXPECT_EQ(proximo_id("dpt_id", "dpto").valor_o(-99), 0);
    ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto values (7,'Ventas'),(3,'Compras')"));
    EXPECT_EQ(proximo_id("dpt_id", "DPTO").valor_o(-99), 7);
    EXPECT_FALSE(proximo_id("no_existe", "dpto"));
    EXPECT_FALSE(proximo_id("dpt_id;drop table dpto", "dpto"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from dpto").toInt(), 2);
}

TEST_P(Conexiones, TransaccionSinConfirmarSeDeshace)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int)"));
    {
        Transaccion tx(c());
        ASSERT_TRUE(tx.iniciada());
        ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (2)"));
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from t").toInt(), 0);
    {
        Transaccion tx(c());
        ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (3)"));
        EXPECT_TRUE(tx.confirmar());
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from t").toInt(), 1);
}

// A writer's transaction takes the desktop file at its start: a second
// connection's writer is refused there, while it may still read; on the
// server both start and their rows decide.
TEST_P(Conexiones, TransaccionDeEscritura)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int)"));
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.ultimo_error().toStdString();
    if (!es_servidor()) {
        ASSERT_TRUE(ejecutar_sql(otra, "pragma busy_timeout=0"));
    }
    Transaccion primera(c(), ModoTransaccion::Escritura);
    ASSERT_TRUE(primera.iniciada());
    {
        Transaccion segunda(otra, ModoTransaccion::Escritura);
        EXPECT_EQ(segunda.iniciada(), es_servidor());
        EXPECT_EQ(valor_unico(otra, "select count(*) from t").toInt(), 0);
    }
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1)"));
    EXPECT_TRUE(primera.confirmar());
    Transaccion tercera(otra, ModoTransaccion::Escritura);
    EXPECT_TRUE(tercera.iniciada());
}

// A writer that waits longer than its wait for what another holds (the
// desktop file, a server row) fails in the clerk's words, as a conflict.
TEST_P(Conexiones, EsperaVencidaEnPalabrasDelUsuario)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int primary key, v int)"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1, 0)"));
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.ultimo_error().toStdString();
    ASSERT_TRUE(
        ejecutar_sql(otra, es_servidor() ? "set session innodb_lock_wait_timeout=1" : "pragma busy_timeout=100"));
    Transaccion primera(c(), ModoTransaccion::Escritura);
    ASSERT_TRUE(ejecutar_sql(c(), "update t set v=1 where id=1"));
    Transaccion segunda(otra, ModoTransaccion::Escritura);
    const Resultado<void> r =
        segunda.iniciada() ? ejecutar_sql(otra, "update t set v=2 where id=1") : Resultado<void>(segunda.fallo());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "La empresa está ocupada por otro usuario; intente de nuevo en unos segundos");
    EXPECT_EQ(r.error().tipo(), TipoFallo::Ocupada);
    EXPECT_EQ(r.error().codigo(), es_servidor() ? "1205" : "");
}

// A transaction begun inside another is a savepoint of it: its end undoes
// or keeps its own part only, and the outer end decides for everything.
TEST_P(Conexiones, TransaccionesAnidadas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int)"));
    auto filas = [&] {
        return valor_unico(c(), "select count(*) from t").toInt();
    };
    {
        Transaccion afuera(c());
        ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1)"));
        {
            Transaccion adentro(c());
            ASSERT_TRUE(adentro.iniciada());
            EXPECT_EQ(c().transacciones_abiertas(), 2);
            ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (2)"));
        }
        EXPECT_EQ(filas(), 1);
        {
            Transaccion adentro(c());
            ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (3)"));
            EXPECT_TRUE(adentro.confirmar());
        }
        EXPECT_EQ(filas(), 2);
        EXPECT_TRUE(afuera.confirmar());
    }
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(c().transacciones_abiertas(), 0);
    {
        Transaccion afuera(c());
        {
            Transaccion adentro(c());
            ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (4)"));
            EXPECT_TRUE(adentro.confirmar());
        }
    }
    EXPECT_EQ(filas(), 2);
    // Closing forgets what was open.
    Transaccion abierta(c());
    ASSERT_TRUE(abierta.iniciada());
    c().cerrar();
    EXPECT_EQ(c().transacciones_abiertas(), 0);
    ASSERT_TRUE(c().abrir(base_->parametros()));
    EXPECT_EQ(filas(), 2);
}

TEST_P(Conexiones, ValoresLigadosYFechas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (n varchar(40), f datetime, d date, b int)"));
    const QString raro = QStringLiteral("O'Brien'); drop table t; --");
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (?,?,?,?)",
                             {raro, QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)), QDate(2025, 3, 5), true}));
    Consulta q(c(), "select n, f, d, b from t where f>=? and d<=?");
    ASSERT_TRUE(q.ejecutar({QDate(2025, 3, 5), QDate(2025, 3, 5)}));
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.texto(0), raro);
    EXPECT_EQ(q.fecha_hora(1), QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)));
    EXPECT_EQ(q.fecha(2), QDate(2025, 3, 5));
    EXPECT_EQ(q.entero(3), -1);
}

// A statement run again binds its new values, a NULL among them, and a
// failed run does not spoil the next one.
TEST_P(Conexiones, UnaSentenciaSeEjecutaOtraVezConOtrosValores)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (n int primary key, m decimal(16,2))"));
    Consulta ins(c(), "insert into t values (?,?)");
    ASSERT_TRUE(ins.ejecutar({1, 10.5_d}));
    ASSERT_TRUE(ins.ejecutar({2, QVariant()}));
    EXPECT_FALSE(ins.ejecutar({1, 3_d}));  // the key is taken
    ASSERT_TRUE(ins.ejecutar({3, 7.25_d}));
    Consulta sel(c(), "select m from t where n=?");
    QStringList leidos;
    for (int n : {3, 2, 1, 4}) {
        ASSERT_TRUE(sel.ejecutar({n})) << sel.error().toStdString();
        leidos << (!sel.siguiente() ? QStringLiteral("-")
                   : sel.es_nulo(0) ? QStringLiteral("NULL")
                                    : sel.decimal(0, 2)->texto_sql(2));
    }
    EXPECT_EQ(leidos, (QStringList{"7.25", "NULL", "10.50", "-"}));
}

// A failure that refuses no row is told in the clerk's words with the
// server's number; the database's own description stays as its detail and
// as the connection's last error.
TEST_P(Conexiones, UnFalloDejaSuDescripcion)
{
    const auto r = ejecutar_sql(c(), "select * from tabla_que_no_existe");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("No se pudieron leer los datos: la base de datos no pudo hacerlo%1; el detalle quedó "
                             "anotado para el soporte técnico")
                  .arg(es_servidor() ? " (error 1146)" : ""));
    EXPECT_TRUE(r.error().detalle().contains("tabla_que_no_existe", Qt::CaseInsensitive))
        << r.error().detalle().toStdString();
    EXPECT_EQ(r.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_EQ(c().ultimo_error(), r.error().detalle());
    EXPECT_EQ(c().fallo().mensaje(), r.error().mensaje());
}

TEST(Conexion, SinAbrirNoEjecutaNada)
{
    Conexion cerrada;
    EXPECT_FALSE(cerrada.abierta());
    EXPECT_FALSE(ejecutar_sql(cerrada, "select 1"));
    Transaccion tx(cerrada);
    EXPECT_FALSE(tx.iniciada());
    EXPECT_FALSE(tx.confirmar());
}

TEST(Conexion, ServidorInalcanzableFallaConDescripcion)
{
    Conexion c;
    ParametrosConexion p;
    p.tipo = TipoBase::Servidor;
    p.servidor = "127.0.0.1";
    p.puerto = 1;  // nobody listens there
    p.usuario = "nadie";
    EXPECT_FALSE(c.abrir(p));
    EXPECT_FALSE(c.abierta());
    EXPECT_FALSE(c.ultimo_error().isEmpty());
}

TEST(Conexion, ArchivoDeEscritorioConSusAjustes)
{
    QTemporaryDir dir;
    Conexion c;
    ParametrosConexion p;
    p.archivo = dir.filePath("e.db");
    ASSERT_TRUE(c.abrir(p));
    EXPECT_EQ(valor_unico(c, "PRAGMA foreign_keys").toInt(), 1);
    EXPECT_EQ(valor_unico(c, "PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(valor_unico(c, "PRAGMA synchronous").toInt(), 2);
}

// Totals of a column added exactly in the program, on both kinds.
TEST_P(Conexiones, SumaDeDecimales)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (k int, m double(15,5))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1,0.1),(1,0.2),(1,NULL),(2,-1234567.89012)"));
    const QString sql = "select m from t where k=?";
    EXPECT_EQ(sumar_decimales(c(), sql, {1}, 5).valor_o(Decimal(-999)), 0.3_d);
    EXPECT_EQ(sumar_decimales(c(), sql, {2}, 5).valor_o(Decimal(-999)), -1234567.89012_d);
    EXPECT_EQ(sumar_decimales(c(), sql, {3}, 5).valor_o(Decimal(-999)), 0_d);
    const auto falla = sumar_decimales(c(), "select m from no_hay", {}, 5);
    ASSERT_FALSE(falla);
    EXPECT_FALSE(falla.error().mensaje().isEmpty());
}

// Times of day go in as "HH:MM:SS" on both kinds and come back as the same
// time, whether the column is a TIME, a date-time or text.
TEST_P(Conexiones, HorasLigadasYLeidas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int, h time, dt datetime, tx varchar(20))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1,?,?,?)",
                             {QTime(7, 5, 9), QDateTime(QDate(1900, 1, 1), QTime(13, 0)), QStringLiteral("16:30")}));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into t values (2,?,NULL,'no es hora')", {QVariant(QMetaType(QMetaType::QTime))}));
    Consulta q(c(), "select h, dt, tx, Concat(h,'') from t order by id");
    ASSERT_TRUE(q.ejecutar());
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.hora(0), QTime(7, 5, 9));
    EXPECT_EQ(q.hora(1), QTime(13, 0));
    EXPECT_EQ(q.hora(2), QTime(16, 30));
    EXPECT_EQ(q.texto(3), "07:05:09");
    ASSERT_TRUE(q.siguiente());
    EXPECT_TRUE(q.es_nulo(0));
    EXPECT_FALSE(q.hora(0).isValid());
    EXPECT_FALSE(q.hora(1).isValid());
    EXPECT_FALSE(q.hora(2).isValid());
    // A bound time finds its row.
    EXPECT_EQ(valor_unico(c(), "select id from t where h=?", {QTime(7, 5, 9)}).toInt(), 1);
}

// A new id is the maximum plus one; only a key conflict is tried again.
TEST_P(Conexiones, InsertarConIdNuevo)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "create table t (id int not null primary key, des varchar(10) not null, "
                             "otro int, unique (otro))"));
    const QString sql = "insert into t (id, des, otro) values (?,?,?)";
    EXPECT_EQ(insertar_con_id_nuevo(c(), "id", "t", sql, {"a", 1}).valor_o(-99), 1);
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (6,'b',6)"));
    EXPECT_EQ(insertar_con_id_nuevo(c(), "id", "t", sql, {"c", 2}).valor_o(-99), 7);
    // Another key refuses it every time: the tries stop, nothing written.
    const auto otra_clave = insertar_con_id_nuevo(c(), "id", "t", sql, {"d", 2});
    ASSERT_FALSE(otra_clave);
    EXPECT_EQ(otra_clave.error().tipo(), TipoFallo::Duplicado);
    // Any other failure is not tried again.
    EXPECT_FALSE(insertar_con_id_nuevo(c(), "id", "t", sql, {QVariant(QMetaType(QMetaType::QString)), 3}));
    EXPECT_FALSE(insertar_con_id_nuevo(c(), "id", "tabla_que_no_existe", sql, {"e", 4}));
    EXPECT_EQ(valor_unico(c(), "select count(*) from t").toInt(), 3);
}

// Two users saving at once on a server company: the one whose maximum was
// read before the other's row came tries the next id.
class IdsAlMismoTiempo : public PruebaBD {};
TAZVEL_SOLO_SERVIDOR(IdsAlMismoTiempo);

TEST_P(IdsAlMismoTiempo, ElSegundoTomaElSiguiente)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (id int not null primary key, des varchar(10))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t values (1,'a')"));
    Transaccion tx(c());
    ASSERT_TRUE(tx.iniciada());
    // This session's view of the table is taken here.
    EXPECT_EQ(proximo_id(c(), "id", "t").valor_o(-99), 1);
    {
        Conexion otra;
        ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.ultimo_error().toStdString();
        ASSERT_TRUE(ejecutar_sql(otra, "insert into t values (2,'otro')"));
    }
    EXPECT_EQ(insertar_con_id_nuevo(c(), "id", "t", "insert into t (id, des) values (?,?)", {"mio"}).valor_o(-99), 3);
    ASSERT_TRUE(tx.confirmar());
    EXPECT_EQ(valor_unico(c(), "select des from t where id=3").toString(), "mio");
}
