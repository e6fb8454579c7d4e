/*
 * Checks the conversions between typed or stored values and their text, plus the SQL fragments
 * each dialect builds. Two readers face the same kind of text: a lenient one that takes what
 * number it can find, and a strict one that refuses whatever breaks the amount rule. The box text
 * of a number must pass back through both readers unchanged, which ties the writing side to the
 * reading side. Failures travel inside the returned result or the Decimal itself, so the reading
 * tests also assert that no message was shown.
 */
#include <gtest/gtest.h>

#include "bd/dialecto.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/resultados.h"

#include <QDate>

TEST(TextoANumero, LeeComoUnaOficinaVenezolana)
{
    AvisosGuion avisos;
    struct Caso {
        const char* texto;
        Decimal esperado;
    } casos[] = {
        {"", 0},       {"abc", 0},          {"12.5", 12.5_d}, {"1.234,56", 1234.56_d},
        {"12abc", 12}, {" 1 2.5 ", 12.5_d}, {"-3,5", -3.5_d}, {"1,5", 1.5_d},
        {"1e3", 1000}, {"0x10", 0},         {"  7", 7},       {"1.234.567,891", 1234567.891_d},
    };
    // The lenient reader drops spaces and stops at the first character that cannot continue the
    // number: " 1 2.5 " gives 12.5, "12abc" gives 12 and "0x10" gives 0. Text with no leading
    // number, or empty, counts as 0 and not as a failure. An exponent is accepted here, so "1e3"
    // is 1000, while the strict reader refuses it.
    for (const auto& c : casos)
        EXPECT_EQ(leido(texto_a_numero(QString::fromUtf8(c.texto))), c.esperado) << c.texto;
    EXPECT_TRUE(avisos.mostrados.empty());
}

// Refused without a message: the window shows the refusal and takes 0
// (valor_o_aviso).
TEST(TextoANumero, ComaSinNumeroSeRechaza)
{
    AvisosGuion avisos;
    const auto r = texto_a_numero(QStringLiteral("a,b"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("«a,b» no es un número"));
    // The refused result holds no number, so the caller's fallback comes back, here a zero
    // Decimal.
    EXPECT_EQ(r.valor_o(Decimal()), 0);
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST(TextoANumero, FueraDeRangoSeRechaza)
{
    AvisosGuion avisos;
    std::vector<QString> motivos;
    // The limit is 999.999.999.999.999,999999 on either side of zero. The second text is 1e15, the
    // first whole number past it, and the third shows that the negative side is bounded too.
    for (const char* texto : {"1e20", "1.000.000.000.000.000,00", "-99999999999999999"}) {
        const auto r = texto_a_numero(QString::fromLatin1(texto));
        ASSERT_FALSE(r) << texto;
        motivos.push_back(r.error().mensaje());
    }
    // An accepted text would have ended the test at the ASSERT in the loop, so index 1 exists here
    // and belongs to the text with grouped thousands.
    EXPECT_TRUE(motivos[1].contains("fuera del rango")) << motivos[1].toStdString();
    EXPECT_TRUE(avisos.mostrados.empty());
}

// A box's number, checked, by the one amount rule of every box: a point
// before groups of exactly three digits groups thousands, the comma starts
// the decimals, a lone point before one or two digits (and no comma) is a
// decimal point as an English keyboard types it; anything else is refused,
// never read as another number, and nothing is shown.
TEST(NumeroEscrito, LaReglaDeLosMontos)
{
    AvisosGuion avisos;
    struct Caso {
        const char* texto;
        std::optional<Decimal> esperado;
    } casos[] = {
        {"130.000", 130000},
        {"1.234.567,5", 1234567.5_d},
        {"180.000,00", 180000},
        {"300000,00", 300000},
        {"150000", 150000},
        {"130.5", 130.5_d},
        {"3.5", 3.5_d},
        {"3.50", 3.5_d},
        {"1,5", 1.5_d},
        {" -0,25 ", -0.25_d},
        {",5", 0.5_d},
        {".5", 0.5_d},
        {"12", 12},
        {"-1.5", -1.5_d},
        {"1.23,4", std::nullopt},
        {"1,234.5", std::nullopt},
        {"12.34.5", std::nullopt},
        {"1.2345", std::nullopt},
        {"0.125", std::nullopt},
        {"1.000.00", std::nullopt},
        {"5.", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1,2,3", std::nullopt},
        {",", std::nullopt},
        {"0x10", std::nullopt},
        {"1.000.000.000.000.000,00", std::nullopt},
        // A decimal an amount cannot keep is refused, never rounded away.
        {"1,0000004", std::nullopt},
        {"1,0000000", 1},
    };
    for (const auto& c : casos) {
        const auto v = leer_numero_escrito(QString::fromUtf8(c.texto));
        // Both forms of the strict reader must agree: this one gives a value or a reason,
        // numero_escrito only a value or nullopt. "130.000" is 130000, but "0.125" is refused
        // although three digits follow its point.
        EXPECT_EQ(v ? std::optional<Decimal>(*v) : std::nullopt, c.esperado) << c.texto;
        EXPECT_TRUE(v || !v.error().mensaje().isEmpty()) << c.texto;
        EXPECT_EQ(numero_escrito(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    }
    EXPECT_TRUE(avisos.mostrados.empty());
}

// The one reader of typed numbers and the rules over their values name
// the field and say what is wrong: a number out of every range is too
// large, never a negative one nor "no number".
TEST(NumeroEscrito, LoQueNoSeGuardaSeNombraPorLoQueEs)
{
    const Decimal enorme = 100000000_d * 10000000_d;  // 1e15
    const QString tope = QStringLiteral(": un monto llega hasta 999.999.999.999.999,999999");
    EXPECT_EQ(mensaje_de(numero_de_campo("Monto Transferencia", "1000000000000000")),
              "El campo Monto Transferencia «1000000000000000» es demasiado grande" + tope);
    // The text has ten decimals and an amount keeps six, so it is refused instead of being cut to
    // 0,083333.
    EXPECT_EQ(mensaje_de(numero_de_campo("Utilidad", "0,0833333333")),
              "El campo Utilidad «0,0833333333» admite 6 decimales");
    // With no typed text passed, an out-of-range value has no digits to quote, so the message
    // names only the field. The next call passes "1e15" and gets it quoted.
    EXPECT_EQ(motivo_negativo("Salario Mínimo", enorme), "El campo Salario Mínimo es demasiado grande" + tope);
    EXPECT_EQ(motivo_no_positivo("Sueldo", enorme, "1e15"), "El campo Sueldo «1e15» es demasiado grande" + tope);
    // Dividing by zero yields a Decimal that carries its reason, and the rule reports that reason
    // instead of judging the sign.
    EXPECT_EQ(motivo_negativo("Monto", dividir(1, 0, 2)),
              "El campo Monto no tiene un monto que se pueda guardar: división entre cero");
    EXPECT_EQ(motivo_negativo("Monto", -1), "El campo Monto «-1» no puede ser negativo");
}

TEST(NumeroEscrito, LaCajaMuestraLoQueLee)
{
    for (const Decimal v : {Decimal(0), 1.5_d, 1234.5_d, -0.25_d, Decimal(30), 1234567.00001_d}) {
        const QString texto = numero_en_caja(v);
        // A point in the box would be ambiguous on the way back: 1.125 written with a point would
        // be read as 1125. The decimal mark must therefore be the comma, with no thousands
        // grouping.
        EXPECT_FALSE(texto.contains(QLatin1Char('.'))) << texto.toStdString();
        EXPECT_EQ(numero_escrito(texto), v) << texto.toStdString();
        EXPECT_EQ(leido(texto_a_numero(texto)), v) << texto.toStdString();
    }
    EXPECT_EQ(numero_en_caja(1234.5_d), "1234,5");
    EXPECT_EQ(numero_en_caja(0), "0");
}

TEST(Formato, MontosYFechas)
{
    struct Caso {
        Decimal valor;
        const char* patron;
        const char* esperado;
    } casos[] = {
        {1234.5_d, "###,###.00", "1.234,50"},
        {1234567.891_d, "###,###.00", "1.234.567,89"},
        {0.5_d, "###,###.00", "0,50"},
        {0, "###,###.00", "0,00"},
        {-0.65_d, "###,###.00", "-0,65"},
        {0.5_d, "#,##0.00", "0,50"},
        {-1234.5_d, "###,###.00", "-1.234,50"},
        {2.675_d, "0.00", "2,68"},
        {1.005_d, "0.00", "1,01"},
        {12, "0", "12"},
        {999.999_d, "###,###.00", "1.000,00"},
        {-0.001_d, "#,##0.00", "0,00"},
        {0.02_d, "0.0%", "2,0%"},
        {0.005_d, "0.0%", "0,5%"},  // percentages
        {0.12345_d, "0.00%", "12,35%"},
    };
    // Rounding comes before grouping and sign: 999.999 becomes 1000.00 and gains a separator, and
    // -0.001 becomes zero and loses its minus. A percent pattern multiplies by 100 first, so
    // 0.12345 is 12.345 and shows as 12,35%.
    for (const auto& c : casos)
        EXPECT_EQ(formatear_numero(c.valor, QString::fromLatin1(c.patron)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.patron;
    EXPECT_EQ(formatear_monto(dividir(1, 0, 2)), "#ERROR");
    EXPECT_EQ(formatear_numero(dividir(1, 0, 2), QStringLiteral("0.0%")), "#ERROR");
    // A sheet's double is taken at the percentage's own decimals.
    EXPECT_EQ(decimales_patron(QStringLiteral("0.0%")), 3);
    EXPECT_EQ(formatear_monto(999999999999999.995_d), "#ERROR");  // rounds out of range
    EXPECT_EQ(fecha_visible(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    // Day and month are read without their leading zeros, though fecha_visible writes them. A day
    // the month lacks gives an invalid QDate, not a date rolled into March.
    EXPECT_EQ(leer_fecha_visible(QStringLiteral("5/3/2025")), QDate(2025, 3, 5));
    EXPECT_FALSE(leer_fecha_visible(QStringLiteral("31/02/2025")).isValid());
}

TEST(Formato, MascarasConLiterales)
{
    // Invoice, code and tax-id masks: places filled from the right, the
    // leftmost taking the digits left over, literals where they stand.
    struct Caso {
        Decimal valor;
        const char* patron;
        const char* esperado;
    } casos[] = {
        {77, "0000000", "0000077"},
        {12345, "0000", "12345"},
        {123456789, "00000000-0", "12345678-9"},
        {77, "00000000-0", "00000007-7"},
        {0, "00000000-0", "00000000-0"},
        {-12, "000-0", "-001-2"},
        {1234567, "##-##", "12345-67"},
        {1234.5_d, "\"Bs.\" #,##0.00", "Bs. 1.234,50"},
        {7, "\\#0", "#7"},
        {3.5_d, "0.0 \"kg\"", "3,5 kg"},
        {1234567, "#,##0 u", "1.234.567 u"},
    };
    // For 123456789 in "00000000-0" the 9 goes after the hyphen and 12345678 before it. In "##-##"
    // the number 1234567 puts 67 on the right and leaves 12345 to the leftmost place. A minus goes
    // ahead of the padding zeros, as in -001-2.
    for (const auto& c : casos)
        EXPECT_EQ(formatear_numero(c.valor, QString::fromUtf8(c.patron)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.patron;
    // Quoted text adds nothing to the count of decimals.
    EXPECT_EQ(decimales_patron(QStringLiteral("0.0 \"kg\"")), 1);
}

TEST(Dialecto, PiezasDeSentencia)
{
    // Both dialects must give identical text for these pieces. The date literal and the month mask
    // include their own quotes, and primera_fila takes the query without its "Select".
    for (const Dialecto& d : {Dialecto::servidor(), Dialecto::escritorio()}) {
        EXPECT_EQ(d.literal_fecha(QDate(2021, 1, 1)), QStringLiteral("'2021-01-01'"));
        EXPECT_EQ(d.primera_fila(QStringLiteral("a from t order by a")),
                  QStringLiteral("Select a from t order by a Limit 1"));
        EXPECT_EQ(d.concatenar(QStringLiteral("a.apellido"), QStringLiteral("a.nombre")),
                  QStringLiteral("Concat(a.apellido,' ',a.nombre)"));
        EXPECT_EQ(d.sql_mascara_mes, QStringLiteral("'%Y/%m'"));
        // True is -1, so a condition comparing with 1 would miss a flag stored with this value.
        EXPECT_EQ(d.valor_verdadero, -1);
    }
}

TEST(Formato, RedondeoDeEmpates)
{
    struct Caso {
        Decimal valor;
        Redondeo modo;
        Decimal esperado;
    } casos[] = {
        {2.665_d, Redondeo::MitadLejosDeCero, 2.67_d}, {2.665_d, Redondeo::MitadPar, 2.66_d},
        {2.675_d, Redondeo::MitadPar, 2.68_d},         {-2.665_d, Redondeo::MitadPar, -2.66_d},
        {2.6651_d, Redondeo::MitadPar, 2.67_d},        {0.005_d, Redondeo::MitadPar, 0},
        {0.015_d, Redondeo::MitadPar, 0.02_d},         {999.995_d, Redondeo::MitadLejosDeCero, 1000},
    };
    // MitadPar differs only on exact ties: 2.665 goes to the even 2.66 and 2.675 to 2.68, while
    // 2.6651 is past the tie and goes up to 2.67. The ties exist because Decimal holds these
    // values exactly; a binary double could not represent 2.675.
    for (const auto& c : casos)
        EXPECT_EQ(redondear(c.valor, 2, c.modo), c.esperado) << c.valor;
}
