#include <gtest/gtest.h>

#include "bd/dialecto.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"

#include <QDate>

TEST(TextoANumero, LeeComoUnaOficinaVenezolana)
{
    AvisosGuion avisos;
    struct Caso {
        const char* texto;
        double esperado;
    } casos[] = {
        {"", 0},           {"abc", 0},          {"12.5", 12.5},      {"1.234,56", 1234.56},
        {"12abc", 12},     {" 1 2.5 ", 12.5},   {"-3,5", -3.5},      {"1,5", 1.5},
        {"1e3", 1000},     {"0x10", 0},         {"  7", 7},          {"1.234.567,891", 1234567.891},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(texto_a_numero(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST(TextoANumero, ComaSinNumeroAvisaYDaCero)
{
    AvisosGuion avisos;
    EXPECT_EQ(texto_a_numero(QStringLiteral("a,b")), 0);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].titulo, QStringLiteral("Tazvel Manager Advertencia"));
}

TEST(Formato, MontosYFechas)
{
    struct Caso {
        double valor;
        const char* patron;
        const char* esperado;
    } casos[] = {
        {1234.5, "###,###.00", "1.234,50"},    {1234567.891, "###,###.00", "1.234.567,89"},
        {0.5, "###,###.00", ",50"},            {0.5, "#,##0.00", "0,50"},
        {-1234.5, "###,###.00", "-1.234,50"},  {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},               {12, "0", "12"},
        {999.999, "###,###.00", "1.000,00"},   {-0.001, "#,##0.00", "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatear_numero(c.valor, QString::fromLatin1(c.patron)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.patron;
    EXPECT_EQ(fecha_visible(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    EXPECT_EQ(leer_fecha_visible(QStringLiteral("5/3/2025")), QDate(2025, 3, 5));
    EXPECT_FALSE(leer_fecha_visible(QStringLiteral("31/02/2025")).isValid());
}

TEST(Dialecto, PiezasDeSentencia)
{
    for (const Dialecto& d : {Dialecto::servidor(), Dialecto::escritorio()}) {
        EXPECT_EQ(d.literal_fecha(QDate(2021, 1, 1)), QStringLiteral("'2021-01-01'"));
        EXPECT_EQ(d.primera_fila(QStringLiteral("a from t order by a")),
                  QStringLiteral("Select a from t order by a Limit 1"));
        EXPECT_EQ(d.concatenar(QStringLiteral("a.apellido"), QStringLiteral("a.nombre")),
                  QStringLiteral("Concat(a.apellido,' ',a.nombre)"));
        EXPECT_EQ(d.sql_mascara_mes, QStringLiteral("'%Y/%m'"));
        EXPECT_EQ(d.valor_verdadero, -1);
    }
}

TEST(Formato, RedondeoDeEmpates)
{
    struct Caso {
        double valor;
        Redondeo modo;
        double esperado;
    } casos[] = {
        {2.665, Redondeo::MitadLejosDeCero, 2.67}, {2.665, Redondeo::MitadPar, 2.66},
        {2.675, Redondeo::MitadPar, 2.68},          {-2.665, Redondeo::MitadPar, -2.66},
        {2.6651, Redondeo::MitadPar, 2.67},         {0.005, Redondeo::MitadPar, 0.0},
        {0.015, Redondeo::MitadPar, 0.02},          {999.995, Redondeo::MitadLejosDeCero, 1000.0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(redondear(c.valor, 2, c.modo), c.esperado) << c.valor;
}
