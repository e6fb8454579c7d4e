// The bulk writer on both kinds: it stores what a bound Consulta stores,
// value for value; a refused row is named, and after the caller's rollback
// nothing of the run stays; rows that fill several statements all go in.
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"

class EscrituraMasivaBD : public PruebaBD {
protected:
    // Every column (c0, c1, ...) of every row as stored, on the desktop
    // file with the type SQLite keeps it as; the rows in the order of c0.
    QStringList guardadas(const QString& tabla, int columnas)
    {
        QStringList nombres;
        for (int i = 0; i < columnas; ++i)
            nombres << QStringLiteral("c%1").arg(i);
        return filas_guardadas(c(), nombres, QStringLiteral("from ") + tabla + QStringLiteral(" order by c0"));
    }

    qint64 filas(const QString& tabla)
    {
        return valor_unico(c(), QStringLiteral("select count(*) from ") + tabla).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(EscrituraMasivaBD);

// The same rows through a bound insert and through the writer, the values
// common to every row among them.
TEST_P(EscrituraMasivaBD, GuardaLoQueGuardaUnaConsulta)
{
    const QString columnas = QStringLiteral(
        "(c0 int, c1 bigint, c2 double(15,5), c3 decimal(16,2), c4 varchar(40), c5 datetime, c6 date, c7 int, "
        "c8 float(15,5), c9 int, c10 double(20,5), c11 varchar(10))");
    ASSERT_TRUE(ejecutar_sql(c(), "create table uno " + columnas));
    ASSERT_TRUE(ejecutar_sql(c(), "create table masiva " + columnas));
    const QVariantList comunes = {QDate(2024, 3, 15), 36.5_d, QStringLiteral("común")};
    const QList<QVariantList> cuatro = {
        {1, 7, 999999999.99_d, -0.01_d, QStringLiteral("O'Brien \\ \"ñ\"\n;--"),
         QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)), QDate(2024, 3, 1), true, 12.5_d},
        {2, QVariant(), -0.01_d, 999999999.99_d, QString(), QDateTime(), QDate(), false, Decimal()},
        {3, qint64(5000000000), 0.1_d, 1234567.891234_d, QString(""), QDate(2024, 2, 29), QDate(1999, 12, 31), -1,
         -0.00001_d},
        {4, QStringLiteral("12"), Decimal(), -12.345_d, QStringLiteral("x"), QVariant(), QVariant(), QVariant(2.5),
         0.3_d},
    };
    // The four rows twenty times over (more than a block of rows on the
    // desktop file), each copy with a c0 of its own.
    QList<QVariantList> filas_dadas;
    for (int r = 0; r < 20; ++r) {
        for (QVariantList f : cuatro) {
            f[0] = r * 10 + f[0].toInt();
            filas_dadas << f;
        }
    }
    for (const QVariantList& f : filas_dadas)
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into uno values (?,?,?,?,?,?,?,?,?,?,?,?)",
                         {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], comunes[0], comunes[1], comunes[2]}));
    const QStringList esperadas = guardadas("uno", 12);
    ASSERT_EQ(esperadas.size(), 80);
    // All rows through one writer (a column of several kinds of value), and
    // each row through a writer of its own (each column of one kind: on the
    // server the rows go bound as arrays).
    for (const bool una_por_escritura : {false, true}) {
        SCOPED_TRACE(una_por_escritura ? "una fila por escritura" : "todas juntas");
        ASSERT_TRUE(ejecutar_sql(c(), "delete from masiva"));
        Transaccion t(c());
        std::unique_ptr<EscrituraMasiva> w;
        for (const QVariantList& f : filas_dadas) {
            if (!w || una_por_escritura) {
                if (w) {
                    ASSERT_TRUE(w->terminar());
                }
                w = std::make_unique<EscrituraMasiva>(
                    c(), "masiva", QStringList{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"},
                    QList<std::pair<QString, QVariant>>{{"c9", comunes[0]}, {"c10", comunes[1]}, {"c11", comunes[2]}});
            }
            w->entero(f[0].toInt());
            for (int i = 1; i < f.size(); ++i) {
                if (f[i].metaType() == QMetaType::fromType<Decimal>() && i % 2 == 0)
                    w->decimal(f[i].value<Decimal>());
                else if (f[i].typeId() == QMetaType::QString && i == 4)
                    w->texto(f[i].toString());
                else if (!f[i].isValid())
                    w->nulo();
                else
                    w->valor(f[i]);
            }
            ASSERT_TRUE(w->fila());
        }
        ASSERT_TRUE(w->terminar());
        EXPECT_EQ(w->escritas(), una_por_escritura ? 1 : 80);
        ASSERT_TRUE(t.confirmar());
        EXPECT_EQ(guardadas("masiva", 12), esperadas);
    }
    // Amounts to the cent and the NULLs where they were given.
    Consulta q(c(), "select c2, c3, c4, c6 from masiva order by c0");
    ASSERT_TRUE(q.ejecutar());
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.decimal(0, 5), 999999999.99_d);
    EXPECT_EQ(q.decimal(1, 2), -0.01_d);
    EXPECT_EQ(q.fecha(3), QDate(2024, 3, 1));
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.decimal(0, 5), -0.01_d);
    EXPECT_TRUE(q.es_nulo(2));
    EXPECT_TRUE(q.es_nulo(3));
}

// Row 150 of 400 refused, by the database or by a value that cannot be
// stored: the writer names it and stops; the caller's rollback leaves no
// row. Long rows make the server's statements several, the refused row in
// the second one.
TEST_P(EscrituraMasivaBD, UnaFilaRechazadaSeNombra)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (c0 int, c1 int, c2 decimal(16,2), c3 text)"));
    ASSERT_TRUE(ejecutar_sql(c(), "create unique index t_c1 on t (c1)"));
    const QString largo(30000, QLatin1Char('x'));
    struct Caso {
        const char* causa;
        bool repetida;  // else an amount out of range
        TipoFallo tipo;
    } casos[] = {{"clave repetida", true, TipoFallo::Duplicado}, {"monto fuera de rango", false, TipoFallo::BaseDatos}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.causa);
        Transaccion t(c());
        EscrituraMasiva w(c(), "t", {"c0", "c1", "c2", "c3"});
        Resultado<void> r;
        for (int i = 0; i < 400 && r; ++i) {
            w.entero(i);
            w.entero(i == 149 && k.repetida ? 10 : i);
            w.decimal(i == 149 && !k.repetida ? 999999999999999_d * 10_d : Decimal(i));
            w.texto(largo);
            r = w.fila();
        }
        if (r)
            r = w.terminar();
        ASSERT_FALSE(r);
        EXPECT_EQ(w.fila_fallida(), 149);
        EXPECT_EQ(r.error().tipo(), k.tipo) << r.error().mensaje().toStdString();
        if (k.repetida) {
            EXPECT_EQ(r.error().mensaje(),
                      "No se pudo guardar el registro: ya existe un registro con los mismos datos");
        }
        EXPECT_EQ(c().fallo().mensaje(), r.error().mensaje());
        EXPECT_LT(w.escritas(), 150);
        // No row of the refused statement is there, and the writer stays
        // stopped.
        EXPECT_EQ(filas("t"), w.escritas());
        w.entero(500);
        w.entero(500);
        w.decimal(1_d);
        w.texto(QString());
        EXPECT_FALSE(w.fila());
        EXPECT_EQ(filas("t"), w.escritas());
        t.deshacer();
        EXPECT_EQ(filas("t"), 0);
    }
}

// Thousands of rows of long text, more than the server takes in one packet
// (18 MB, each ñ two bytes on the wire), all go in, none twice; a row of the
// wrong size, or a name that is no SQL name, is refused.
TEST_P(EscrituraMasivaBD, MuchasFilasLargas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (c0 int, c1 text, c2 int)"));
    const QString largo(3000, QChar(0xf1));  // ñ
    Transaccion t(c());
    EscrituraMasiva w(c(), "t", {"c0", "c1"}, {{"c2", 7}});
    for (int i = 0; i < 3000; ++i) {
        w.entero(i);
        w.texto(largo);
        ASSERT_TRUE(w.fila()) << i;
    }
    ASSERT_TRUE(w.terminar());
    ASSERT_TRUE(t.confirmar());
    EXPECT_EQ(w.escritas(), 3000);
    Consulta q(c(), "select count(*), sum(c0), min(c1), max(c1), min(c2), max(c2) from t");
    ASSERT_TRUE(q.ejecutar() && q.siguiente()) << q.error().toStdString();
    EXPECT_EQ(q.entero(0), 3000);
    EXPECT_EQ(q.entero(1), 2999 * 3000 / 2);
    EXPECT_EQ(q.texto(2), largo);
    EXPECT_EQ(q.texto(3), largo);
    EXPECT_EQ(q.entero(4), 7);
    EXPECT_EQ(q.entero(5), 7);

    EscrituraMasiva corta(c(), "t", {"c0", "c1"});
    corta.entero(1);
    EXPECT_FALSE(corta.fila());
    EXPECT_EQ(corta.fila_fallida(), 0);
    EscrituraMasiva mala(c(), "t; drop table t", {"c0"});
    mala.entero(1);
    EXPECT_FALSE(mala.fila());
    EXPECT_EQ(filas("t"), 3000);
}

// Rows refused in the middle of a block of many: the rows before the refused
// one are written once and the refused one is named, also on a desktop table
// with a trigger of its own (its rows go one statement each).
TEST_P(EscrituraMasivaBD, RechazoEnMedioDeUnBloque)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t (c0 int not null, c1 int)"));
    ASSERT_TRUE(ejecutar_sql(c(), "create unique index t_c1 on t (c1)"));
    ASSERT_TRUE(ejecutar_sql(c(), "create table d (c0 int not null, c1 int)"));
    ASSERT_TRUE(ejecutar_sql(c(), "create unique index d_c1 on d (c1)"));
    QStringList tablas{QStringLiteral("t")};
    if (!c().es_servidor()) {
        ASSERT_TRUE(ejecutar_sql(c(), "create table registro (c0 int)"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "create trigger d_registro after insert on d begin "
                                 "insert into registro values (new.c0); end"));
        tablas << QStringLiteral("d");
    }
    struct Caso {
        const char* causa;
        int fallida;
        bool nulo;  // else a repeated key
    } casos[] = {{"clave repetida en la fila 70", 70, false},
                 {"nulo en la fila 64", 64, true},
                 {"clave repetida en la primera fila de un bloque", 128, false}};
    for (const QString& tabla : tablas) {
        for (const Caso& k : casos) {
            // The server's session (sql_mode '') stores a NULL given to a NOT
            // NULL column of many rows as the column's default.
            if (k.nulo && c().es_servidor())
                continue;
            SCOPED_TRACE(tabla.toStdString() + ": " + k.causa);
            Transaccion t(c());
            EscrituraMasiva w(c(), tabla, {"c0", "c1"});
            Resultado<void> r;
            for (int i = 0; i < 300 && r; ++i) {
                if (i == k.fallida && k.nulo)
                    w.nulo();
                else
                    w.entero(i);
                w.entero(i == k.fallida && !k.nulo ? 3 : i);
                r = w.fila();
            }
            if (r)
                r = w.terminar();
            ASSERT_FALSE(r);
            EXPECT_EQ(w.fila_fallida(), k.fallida);
            EXPECT_EQ(filas(tabla), w.escritas());
            if (!c().es_servidor()) {
                EXPECT_EQ(w.escritas(), k.fallida);
                EXPECT_EQ(valor_unico(c(), "select count(distinct c1) from " + tabla).toLongLong(), k.fallida);
            }
            if (tabla == QLatin1String("d")) {
                EXPECT_EQ(filas("registro"), k.fallida);
            }
            t.deshacer();
            EXPECT_EQ(filas(tabla), 0);
        }
    }
}
