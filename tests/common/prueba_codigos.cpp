// Code numbering and text positions.
#include <gtest/gtest.h>

#include "common/codigos.h"

TEST(Codigos, IncrementarCodigoAncho)
{
    // The width is a target, not a limit. CH9999 becomes 10000, whose five digits leave room for
    // one prefix letter in six, giving C10000. 999999 has no prefix to give up, so it grows to
    // seven characters, as A99999 does.
    const struct {
        const char* codigo;
        int ancho;
        const char* siguiente;
    } casos[] = {
        {"000123", 6, "000124"},
        {"CH0099", 6, "CH0100"},
        {"CH9999", 6, "C10000"},
        {"999999", 6, "1000000"},
        {"A99999", 6, "A100000"},
        {"a99999", 6, "100000"},  // only an upper-case A stays
        {"", 0, "1"},
        {"ABCDEF", 6, "ABCDE1"},                                 // a tail that is no number starts at 1
        {"X09999999999999999999", 21, "X10000000000000000000"},  // past 64 bits
    };
    for (const auto& c : casos)
        EXPECT_EQ(incrementar_codigo_ancho(c.codigo, c.ancho), c.siguiente) << c.codigo;
}

TEST(Codigos, IncrementarCodigo)
{
    // Here a longer number never eats the prefix. The space in "FAC 0012" is dropped, a code
    // without digits gets a 0, and 4294967299 lies past 32 bits.
    const struct {
        const char* codigo;
        const char* siguiente;
    } casos[] = {
        {"FAC-0099", "FAC-0100"},
        {"0099", "0100"},
        {"0009", "0010"},
        {"99", "100"},
        {"9999", "10000"},
        {"FAC 0012", "FAC0013"},
        {"ABC", "ABC0"},
        {"FAC12A", "FAC012"},  // unreadable number: its digits, not
                               // increased
        {"N4294967299", "N4294967300"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(incrementar_codigo(c.codigo), c.siguiente) << c.codigo;
}

TEST(Codigos, PrefijoYSoloDigitos)
{
    // The second argument supplies the prefix and the first the number, which keeps its padding:
    // 0012 becomes 0013. With no digits after the prefix, numbering starts at 0.
    EXPECT_EQ(incrementar_codigo_prefijo("AB-0012", "AB-0000"), "AB-0013");
    EXPECT_EQ(incrementar_codigo_prefijo("AB-9999", "AB-0000"), "AB-10000");
    EXPECT_EQ(incrementar_codigo_prefijo("0041", "0000"), "0042");
    EXPECT_EQ(incrementar_codigo_prefijo("XY-0012", "FC-0000"), "FC-0013");  // the mask gives the prefix
    EXPECT_EQ(incrementar_codigo_prefijo("AB-", "AB-"), "AB-0");

    // Leading zeros go, and a text with no digits gives "0", not an empty text.
    EXPECT_EQ(solo_digitos("AB-012"), "12");
    EXPECT_EQ(solo_digitos("ABC"), "0");
    EXPECT_EQ(solo_digitos("0-0"), "0");
}
