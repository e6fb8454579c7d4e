// The one reading of a cédula: typed, imported or stored, its digits and
// the nationality letter apart.
#include <gtest/gtest.h>

#include "common/identidad.h"

TEST(Identidad, CedulaYNacionalidad)
{
    const struct {
        const char* cedula;
        const char* venezolano;  // what the record or the box says
        const char* leido;       // "letter digits", or the refusal
    } casos[] = {
        {"V12345678", "E", "V 12345678"},
        {"12.345.678", "V", "V 12345678"},
        {"12.345.678", "E", "E 12345678"},
        {"E-81234567", "V", "E 81234567"},
        {" v-12.345.678 ", "E", "V 12345678"},
        {"e 81,234,567", "V", "E 81234567"},
        {"81234567", "v", "V 81234567"},
        {"81234567", "", "E 81234567"},
        {"", "V", "V "},
        {"J-12345678", "V", "El campo Cédula admite solo dígitos, con una V o una E delante: «J-12345678»"},
        {"V-1234X678", "V", "El campo Cédula admite solo dígitos, con una V o una E delante: «V-1234X678»"},
        {"VE12345678", "V", "El campo Cédula admite solo dígitos, con una V o una E delante: «VE12345678»"},
    };
    for (const auto& k : casos) {
        const auto i = leer_cedula(QString::fromUtf8(k.cedula), QString::fromUtf8(k.venezolano));
        EXPECT_EQ(i ? i->nacionalidad + QLatin1Char(' ') + i->cedula : i.error().mensaje(), QString::fromUtf8(k.leido))
            << k.cedula;
    }
    EXPECT_EQ(cedula_con_letra({QStringLiteral("E"), QStringLiteral("81234567")}), "E81234567");
    EXPECT_EQ(cedula_con_letra({QStringLiteral("V"), QString()}), "");
}
