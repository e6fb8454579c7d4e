// Amounts in words.
#include <gtest/gtest.h>

#include "common/letras.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/resultados.h"

// Runs monto_en_letras over tables of amounts and compares the words with fixed Spanish text. The
// amount goes in by reference and comes back rounded to the cent, so each call works on a copy,
// and the second test looks at that copy after the call. Amounts below zero or past twelve whole
// digits come back as a failure with its reason. An AvisosGuion stands by in each test to catch
// notices that the function might show.
TEST(Letras, MontosEscritos)
{
    AvisosGuion avisos;
    // The rows pin the irregular forms. 100 alone is CIEN but 101 starts with CIENTO. 21 stays
    // VEINTIUN in every place, while 31 ends in UNO on its own and in UN before MIL or MILLONES.
    // The millions are read as a number of their own, so 1001000000 gives 1001 as UN MIL UN and
    // then MILLONES.
    const struct {
        Decimal monto;
        const char* texto;  // without the leading and trailing blank
    } casos[] = {
        {0_d, "CERO CON 00/100 CENTIMOS"},
        {0.5_d, "CERO CON 50/100 CENTIMOS"},
        {0.99_d, "CERO CON 99/100 CENTIMOS"},
        {0.01_d, "CERO CON 01/100 CENTIMOS"},
        {1_d, "UNO CON 00/100 CENTIMOS"},
        {15_d, "QUINCE CON 00/100 CENTIMOS"},
        {21_d, "VEINTIUN CON 00/100 CENTIMOS"},
        {30_d, "TREINTA CON 00/100 CENTIMOS"},
        {31_d, "TREINTA Y UNO CON 00/100 CENTIMOS"},
        {100_d, "CIEN CON 00/100 CENTIMOS"},
        {101_d, "CIENTO UNO CON 00/100 CENTIMOS"},
        {110_d, "CIENTO DIEZ CON 00/100 CENTIMOS"},
        {1000_d, "UN MIL CON 00/100 CENTIMOS"},
        {1234.56_d, "UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100 CENTIMOS"},
        {21021_d, "VEINTIUN MIL VEINTIUN CON 00/100 CENTIMOS"},
        {31000_d, "TREINTA Y UN MIL CON 00/100 CENTIMOS"},
        {101000_d, "CIENTO UN MIL CON 00/100 CENTIMOS"},
        {1000000_d, "UN MILLON CON 00/100 CENTIMOS"},
        {1000100_d, "UN MILLON CIEN CON 00/100 CENTIMOS"},
        {1001000_d, "UN MILLON UN MIL CON 00/100 CENTIMOS"},
        {2000000_d, "DOS MILLONES CON 00/100 CENTIMOS"},
        {31000000_d, "TREINTA Y UN MILLONES CON 00/100 CENTIMOS"},
        // Past the 32-bit range, and the thousands of millions.
        {2147483648_d,
         "DOS MIL CIENTO CUARENTA Y SIETE MILLONES CUATROCIENTOS OCHENTA Y TRES MIL "
         "SEISCIENTOS CUARENTA Y OCHO CON 00/100 CENTIMOS"},
        {1000000000_d, "UN MIL MILLONES CON 00/100 CENTIMOS"},
        {1001000000_d, "UN MIL UN MILLONES CON 00/100 CENTIMOS"},
        {999999999999.99_d,
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES "
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE CON 99/100 CENTIMOS"},
        // The cents are rounded, never cut (0.29 * 100 is 28.999...).
        {0.29_d, "CERO CON 29/100 CENTIMOS"},
        {1.13_d, "UNO CON 13/100 CENTIMOS"},
    };
    for (const auto& caso : casos) {
        Decimal m = caso.monto;
        // The comparison is exact, so the single blank at each end is part of the result that
        // callers get.
        EXPECT_EQ(leido(monto_en_letras(m)), QLatin1Char(' ') + QString::fromLatin1(caso.texto) + QLatin1Char(' '))
            << caso.monto;
    }
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST(Letras, ElMontoQuedaRedondeado)
{
    AvisosGuion avisos;
    const struct {
        // monto goes in and redondeado is what the same variable must hold afterwards. With 9.999
        // the variable becomes 10 and the words say DIEZ, so figure and text agree.
        Decimal monto, redondeado;
        const char* final_;
    } casos[] = {
        {1234.56_d, 1234.56_d, "CON 56/100 CENTIMOS "},  {7.004_d, 7_d, "CON 00/100 CENTIMOS "},
        {2.675_d, 2.68_d, "CON 68/100 CENTIMOS "},  // decimal tie, odd cent: up
        {2.665_d, 2.66_d, "CON 66/100 CENTIMOS "},  // decimal tie, even cent: stays
        {0.125_d, 0.12_d, " CERO CON 12/100 CENTIMOS "}, {9.999_d, 10_d, "DIEZ CON 00/100 CENTIMOS "},
    };
    for (const auto& caso : casos) {
        Decimal m = caso.monto;
        // The call has to come before the comparison of m, since it is the call that rounds it.
        const QString texto = leido(monto_en_letras(m));
        EXPECT_EQ(m, caso.redondeado) << caso.monto;
        EXPECT_TRUE(texto.endsWith(QString::fromLatin1(caso.final_))) << texto.toStdString();
    }
}

TEST(Letras, FueraDeRangoSeRechaza)
{
    AvisosGuion avisos;
    // The last one is past the range of amounts (no value at all).
    std::vector<QString> motivos;
    // 999999999999.996 would round to 1000000000000.00, one cent past the highest amount that can
    // be written.
    for (Decimal monto : {-1_d, -0.5_d, 1000000000000_d, 999999999999.996_d, 999999999999999_d * 10}) {
        Decimal m = monto;
        const auto r = monto_en_letras(m);
        // Stops the test on an unexpected success: error() needs a failure, and the fixed
        // positions read below need all five reasons in the order of the list.
        ASSERT_FALSE(r) << monto;
        motivos.push_back(r.error().mensaje());
    }
    EXPECT_TRUE(motivos[0].contains("negativo"));
    EXPECT_TRUE(motivos[2].contains("999.999.999.999,99"));
    EXPECT_TRUE(motivos[4].contains("fuera del rango"));
    // A rounding that leaves nothing negative is no refusal.
    Decimal casi_cero = -0.004_d;
    // The sign is judged on the rounded amount: -0.004 becomes 0.00 and is written, while -0.5
    // stays negative and is refused.
    EXPECT_EQ(leido(monto_en_letras(casi_cero)), " CERO CON 00/100 CENTIMOS ");
    // The core shows nothing.
    EXPECT_TRUE(avisos.mostrados.empty());
}
