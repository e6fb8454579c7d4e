// Amounts in words.
#include <gtest/gtest.h>

#include "common/letras.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"

TEST(Letras, MontosEscritos)
{
    AvisosGuion avisos;
    const struct {
        double monto;
        const char* texto;  // without the leading and trailing blank
    } casos[] = {
        {0, "CON 00/100 CENTIMOS"},
        {0.5, "CON 50/100 CENTIMOS"},
        {0.99, "CON 99/100 CENTIMOS"},
        {1, "UNO CON 00/100 CENTIMOS"},
        {15, "QUINCE CON 00/100 CENTIMOS"},
        {21, "VEINTIUN CON 00/100 CENTIMOS"},
        {30, "TREINTA CON 00/100 CENTIMOS"},
        {31, "TREINTA Y UNO CON 00/100 CENTIMOS"},
        {100, "CIEN CON 00/100 CENTIMOS"},
        {101, "CIENTO UNO CON 00/100 CENTIMOS"},
        {110, "CIENTO DIEZ CON 00/100 CENTIMOS"},
        {1000, "UN MIL CON 00/100 CENTIMOS"},
        {1234.56, "UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100 CENTIMOS"},
        {21021, "VEINTIUN MIL VEINTIUN CON 00/100 CENTIMOS"},
        {31000, "TREINTA Y UN MIL CON 00/100 CENTIMOS"},
        {101000, "CIENTO UN MIL CON 00/100 CENTIMOS"},
        {1000000, "UN MILLON CON 00/100 CENTIMOS"},
        {1000100, "UN MILLON CIEN CON 00/100 CENTIMOS"},
        {1001000, "UN MILLON UN MIL CON 00/100 CENTIMOS"},
        {2000000, "DOS MILLONES CON 00/100 CENTIMOS"},
        {31000000, "TREINTA Y UN MILLONES CON 00/100 CENTIMOS"},
        // Past the 32-bit range, and the thousands of millions.
        {2147483648.0, "DOS MIL CIENTO CUARENTA Y SIETE MILLONES CUATROCIENTOS OCHENTA Y TRES MIL "
                       "SEISCIENTOS CUARENTA Y OCHO CON 00/100 CENTIMOS"},
        {1000000000, "UN MIL MILLONES CON 00/100 CENTIMOS"},
        {1001000000, "UN MIL UN MILLONES CON 00/100 CENTIMOS"},
        {999999999999.99, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES "
                          "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE CON 99/100 CENTIMOS"},
        // The cents are rounded, never cut (0.29 * 100 is 28.999...).
        {0.29, "CON 29/100 CENTIMOS"},
        {1.13, "UNO CON 13/100 CENTIMOS"},
    };
    for (const auto& caso : casos) {
        double m = caso.monto;
        EXPECT_EQ(monto_en_letras(m), QLatin1Char(' ') + QString::fromLatin1(caso.texto) + QLatin1Char(' '))
            << caso.monto;
    }
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST(Letras, ElMontoQuedaRedondeado)
{
    AvisosGuion avisos;
    const struct {
        double monto, redondeado;
        const char* final_;
    } casos[] = {
        {1234.56, 1234.56, "CON 56/100 CENTIMOS "},
        {7.004, 7, "CON 00/100 CENTIMOS "},
        {2.675, 2.68, "CON 68/100 CENTIMOS "},   // decimal tie, odd cent: up
        {2.665, 2.66, "CON 66/100 CENTIMOS "},   // decimal tie, even cent: stays
        {0.125, 0.12, "CON 12/100 CENTIMOS "},
        {9.999, 10, "DIEZ CON 00/100 CENTIMOS "},
    };
    for (const auto& caso : casos) {
        double m = caso.monto;
        const QString texto = monto_en_letras(m);
        EXPECT_EQ(m, caso.redondeado) << caso.monto;
        EXPECT_TRUE(texto.endsWith(QString::fromLatin1(caso.final_))) << texto.toStdString();
    }
}

TEST(Letras, FueraDeRangoSeRechaza)
{
    AvisosGuion avisos;
    for (double monto : {-1.0, -0.5, 1e12, 999999999999.996, 5e15}) {
        double m = monto;
        EXPECT_EQ(monto_en_letras(m), QString()) << monto;
    }
    ASSERT_EQ(avisos.mostrados.size(), 5u);
    EXPECT_TRUE(avisos.mostrados[0].texto.contains("negativo"));
    EXPECT_TRUE(avisos.mostrados[2].texto.contains("999.999.999.999,99"));
    // A rounding that leaves nothing negative is no refusal.
    double casi_cero = -0.004;
    EXPECT_EQ(monto_en_letras(casi_cero), " CON 00/100 CENTIMOS ");
    EXPECT_EQ(avisos.mostrados.size(), 5u);
}
