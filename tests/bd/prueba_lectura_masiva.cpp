// The bulk reader on both kinds: every value of every row reads as a
// Consulta of the same text reads it, with values of every kind bound; it
// sees the rows of the connection's open transaction; a statement or a
// value that fails says why.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "support/base_prueba.h"

class LecturaMasivaBD : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(LecturaMasivaBD);

TEST_P(LecturaMasivaBD, LeeLoQueLeeUnaConsulta)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "create table filas (c0 int, c1 double(15,5), c2 decimal(16,2), c3 varchar(40), "
                             "c4 date, c5 datetime, c6 int, c7 varchar(20))"));
    const QList<QVariantList> dadas = {
        {1, 999999999.99_d, -0.01_d, QStringLiteral("Asignación"), QDate(2024, 3, 1),
         QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)), true, QStringLiteral("12")},
        {2, QVariant(), QVariant(), QString(), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, 0.1_d, 1234567.89_d, QStringLiteral("  O'Brien ñ "), QDate(2024, 2, 29), QDate(1999, 12, 31), 0,
         QStringLiteral("2024-01-31")},
        {4, -12.34567_d, 0_d, QStringLiteral(""), QDate(2000, 1, 1), QVariant(), 5, QStringLiteral("x1.5")},
    };
    for (const QVariantList& f : dadas)
        ASSERT_TRUE(ejecutar_sql(c(), "insert into filas values (?,?,?,?,?,?,?,?)",
                                 {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]}));
    // Values of every kind bound, twice with other values.
    const QString sql = QStringLiteral(
        "select c0,c1,c2,c3,c4,c5,c6,c7,c1*2 from filas where c0>=? and (c4 is null or c4>=?) and "
        "coalesce(c2,0)<=? and coalesce(c3,'')<>? and coalesce(c6,0)<>? order by c0");
    const QList<QVariantList> enlaces = {
        {1, QDate(1990, 1, 1), 1234567.89_d, QStringLiteral("ninguno"), 7},
        {2, QDate(2024, 2, 29), 0_d, QStringLiteral("  O'Brien ñ "), true},
    };
    // Every value of every row of `q` read by `l` as well.
    int leidas = 0;
    auto comparar = [&](LecturaMasiva& l, Consulta& q) {
        while (q.siguiente()) {
            ASSERT_TRUE(l.siguiente()) << l.fallo().mensaje().toStdString();
            ++leidas;
            for (int i = 0; i < 9; ++i) {
                SCOPED_TRACE(testing::Message() << "fila " << q.entero(0) << ", columna " << i);
                EXPECT_EQ(l.es_nulo(i), q.es_nulo(i));
                EXPECT_EQ(l.texto(i), q.texto(i));
                EXPECT_EQ(l.texto(i).isNull(), q.texto(i).isNull());
                EXPECT_EQ(l.entero(i), q.entero(i));
                EXPECT_EQ(l.fecha(i), q.fecha(i));
                EXPECT_EQ(l.valor(i).toString(), q.valor(i).toString());
                EXPECT_EQ(l.valor(i).isNull(), q.valor(i).isNull());
                const auto dl = l.decimal(i, 2), dq = q.decimal(i, 2);
                ASSERT_EQ(dl.has_value(), dq.has_value());
                if (dl) {
                    EXPECT_EQ(*dl, *dq);
                }
            }
        }
        EXPECT_FALSE(l.siguiente());
        EXPECT_FALSE(l.siguiente());
    };
    LecturaMasiva l(c(), sql);
    Consulta q(c(), sql);
    for (const QVariantList& v : enlaces) {
        ASSERT_TRUE(q.ejecutar(v));
        ASSERT_TRUE(l.ejecutar(v)) << l.fallo().mensaje().toStdString();
        comparar(l, q);
    }
    EXPECT_EQ(leidas, 4 + 1);
    // A statement without values (on the server, read through the client
    // library's own rows).
    const QString todas = QStringLiteral("select c0,c1,c2,c3,c4,c5,c6,c7,c1*2 from filas order by c0");
    LecturaMasiva sin_valores(c(), todas);
    Consulta q_todas(c(), todas);
    ASSERT_TRUE(q_todas.ejecutar());
    ASSERT_TRUE(sin_valores.ejecutar()) << sin_valores.fallo().mensaje().toStdString();
    comparar(sin_valores, q_todas);
    EXPECT_EQ(leidas, 5 + 4);
    // Amounts to the cent at their scale.
    ASSERT_TRUE(l.ejecutar(enlaces[0]));
    ASSERT_TRUE(l.siguiente());
    EXPECT_EQ(*l.decimal(1, 5), 999999999.99_d);
    EXPECT_EQ(*l.decimal(2, 2), -0.01_d);
    // A text that is no number: no Decimal, and the reason.
    ASSERT_TRUE(l.siguiente());
    ASSERT_TRUE(l.siguiente());
    ASSERT_TRUE(l.siguiente());
    EXPECT_FALSE(l.decimal(7, 2).has_value());
    EXPECT_FALSE(l.fallo().mensaje().isEmpty());
}

TEST_P(LecturaMasivaBD, LeeDentroDeLaTransaccionYDiceSusFallos)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table filas (c0 int, c1 double(15,5))"));
    {
        Transaccion t(c(), ModoTransaccion::Escritura);
        ASSERT_TRUE(ejecutar_sql(c(), "insert into filas values (?,?)", {1, 2.5_d}));
        LecturaMasiva l(c(), "select c0,c1 from filas where c0=?");
        ASSERT_TRUE(l.ejecutar({1}));
        ASSERT_TRUE(l.siguiente());
        EXPECT_EQ(*l.decimal(1, 5), 2.5_d);
        // A Decimal out of range is refused before the statement runs.
        const Decimal fuera = Decimal::de_texto(u"999999999999999").value_or(Decimal()) * 10_d;
        ASSERT_FALSE(fuera.valido());
        EXPECT_FALSE(l.ejecutar({fuera}));
        EXPECT_TRUE(l.fallo().mensaje().contains(QStringLiteral("No se puede guardar el valor")));
        EXPECT_FALSE(l.siguiente());
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from filas").toInt(), 0);
    LecturaMasiva mal(c(), "select nada from ninguna_tabla");
    EXPECT_FALSE(mal.ejecutar());
    EXPECT_FALSE(mal.fallo().mensaje().isEmpty());
    EXPECT_FALSE(mal.siguiente());
}

// Texts longer than the room a row's value starts with, between short ones,
// read whole.
TEST_P(LecturaMasivaBD, TextosLargosEntreCortos)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table filas (c0 int, c1 text)"));
    const QStringList textos = {QString(300, QLatin1Char('x')), QStringLiteral("ab"), QString(1000, QChar(0xf1)),
                                QString(), QStringLiteral("cd")};
    for (int i = 0; i < textos.size(); ++i)
        ASSERT_TRUE(ejecutar_sql(c(), "insert into filas values (?,?)", {i, textos[i]}));
    LecturaMasiva l(c(), "select c0,c1 from filas where c0>=? order by c0");
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ASSERT_TRUE(l.ejecutar({0})) << l.fallo().mensaje().toStdString();
        for (int i = 0; i < textos.size(); ++i) {
            ASSERT_TRUE(l.siguiente()) << i;
            EXPECT_EQ(l.texto(1), textos[i]) << i;
            EXPECT_EQ(l.es_nulo(1), textos[i].isNull()) << i;
        }
        EXPECT_FALSE(l.siguiente());
    }
}
