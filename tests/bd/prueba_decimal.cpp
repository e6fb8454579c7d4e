// Exact amounts: the Decimal type, and the same value written and read back
// on both kinds of database.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "support/base_prueba.h"

namespace {

// Parses through de_sql. When the text does not parse, the expectation records the failure without
// stopping the test, and the zero returned in its place lets the caller go on.
Decimal sql(const char* texto)
{
    const auto d = Decimal::de_sql(QString::fromLatin1(texto));
    EXPECT_TRUE(d) << texto;
    return d.value_or(Decimal());
}

}  // namespace

TEST(Decimal, Aritmetica)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    Decimal suma;
    // Ten thousand additions of one cent must land on exactly 100. A binary double cannot hold
    // 0.01, so a sum of doubles would carry its error from step to step.
    for (int i = 0; i < 10000; ++i)
        suma += 0.01_d;
    EXPECT_EQ(suma, 100_d);
    EXPECT_EQ(suma.texto_sql(2), "100.00");

    // Each case holds a computed value beside the literal it must equal. The ties show the default
    // mode: 1/8 is 0.125, which gives 0.13 by default and 0.12 with MitadPar. Negative places
    // round to the left of the point, so 12345 at -2 gives 12300. In the multiplicar case with
    // 5.349999, rounding first to six places would give 2.675000 and then 2.68, so the expected
    // 2.67 shows that no such middle step takes place.
    struct Caso {
        Decimal obtenido, esperado;
    } casos[] = {
        {dividir(1000, 30, 2), 33.33_d},
        {dividir(-1000, 30, 2), -33.33_d},
        {dividir(2, 3, 2), 0.67_d},
        {dividir(-2, 3, 2), -0.67_d},
        {dividir(1, 8, 2, Redondeo::MitadPar), 0.12_d},
        {dividir(1, 8, 2), 0.13_d},
        {dividir(1, 0.000001_d, 0), 1000000_d},
        {dividir(12345, 1, -2), 12300_d},
        {dividir(1, 3, 6), 0.333333_d},
        {0.333333_d * 3, 0.999999_d},
        {1.5_d * -2, -3_d},
        {0.000001_d * 0.5_d, 0.000001_d},  // 0.0000005, half away from zero
        {999999999.999999_d * 1000, 999999999999.999_d},
        {-123456789.123456_d * 7654.321_d, -944977893580.240853_d},  // ...240853376
        {1000000000_d * 0.000001_d, 1000_d},
        // One rounding at the places wanted: 0.5 * 5.349999 is 2.6749995.
        {multiplicar(0.5_d, 5.349999_d, 2), 2.67_d},
        {multiplicar(2.5_d, 0.5_d, 0, Redondeo::MitadPar), 1_d},
        {multiplicar(2.5_d, 0.5_d, 0), 1_d},
        {multiplicar(2.5_d, 0.6_d, 0, Redondeo::MitadPar), 2_d},
        {-(-5_d), 5_d},
        {(-7.25_d).absoluto(), 7.25_d},
        {7.25_d - 10, -2.75_d},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtenido, c.esperado);

    // The sign comes back as -1, 0 or 1, and the smallest step, one millionth, already counts as
    // positive.
    EXPECT_EQ((-3.5_d).signo(), -1);
    EXPECT_EQ(Decimal().signo(), 0);
    EXPECT_EQ((0.000001_d).signo(), 1);
    EXPECT_LT(-0.5_d, Decimal());
    EXPECT_LT(Decimal(), 0.000001_d);
    EXPECT_GT(1000000000000_d, 999999999999.999999_d);
    // The integer part is cut toward zero: -12.99 gives -12, where a floor would give -13.
    EXPECT_EQ((-12.99_d).parte_entera(), -12);
}

TEST(Decimal, Redondeo)
{
    // The expected result is text, so the number of decimals written is checked along with the
    // value. MitadPar looks at the last digit kept only on an exact half: 2.665 goes to 2.66 and
    // 2.675 to 2.68, but 2.6651 lies above the half and goes up to 2.67. At -2 places, 1250 is
    // 12.5 hundreds, so it becomes 1200 or 1300 by mode.
    struct Caso {
        const char* valor;
        int decimales;
        Redondeo modo;
        const char* esperado;
    } casos[] = {
        {"1.005", 2, Redondeo::MitadPar, "1.00"},
        {"1.005", 2, Redondeo::MitadLejosDeCero, "1.01"},
        {"2.675", 2, Redondeo::MitadLejosDeCero, "2.68"},
        {"2.675", 2, Redondeo::MitadPar, "2.68"},
        {"2.665", 2, Redondeo::MitadPar, "2.66"},
        {"2.665", 2, Redondeo::MitadLejosDeCero, "2.67"},
        {"2.6651", 2, Redondeo::MitadPar, "2.67"},
        {"-2.5", 0, Redondeo::MitadPar, "-2"},
        {"-2.5", 0, Redondeo::MitadLejosDeCero, "-3"},
        {"-2.665", 2, Redondeo::MitadPar, "-2.66"},
        {"-2.675", 2, Redondeo::MitadLejosDeCero, "-2.68"},
        {"0.005", 2, Redondeo::MitadPar, "0.00"},
        {"0.015", 2, Redondeo::MitadPar, "0.02"},
        {"999.995", 2, Redondeo::MitadLejosDeCero, "1000.00"},
        {"1250", -2, Redondeo::MitadPar, "1200"},
        {"1250", -2, Redondeo::MitadLejosDeCero, "1300"},
        {"1.2345678", 9, Redondeo::MitadPar, "1.234568000"},  // held at 6 places
    };
    for (const Caso& c : casos) {
        const Decimal r = sql(c.valor).redondeado(c.decimales, c.modo);
        // A negative number of places is valid for rounding, but the text is then asked for with 0
        // decimals, so 1250 rounded at -2 reads "1200".
        EXPECT_EQ(r.texto_sql(std::max(c.decimales, 0)), QString::fromLatin1(c.esperado))
            << c.valor << " a " << c.decimales;
    }
    // Truncation drops digits whatever they are and moves toward zero for both signs: 2.679 gives
    // 2.67, where rounding would give 2.68, and -2.679 gives -2.67.
    EXPECT_EQ((2.679_d).truncado(2), 2.67_d);
    EXPECT_EQ((-2.679_d).truncado(2), -2.67_d);
    EXPECT_EQ((1299_d).truncado(-2), 1200_d);
}

TEST(Decimal, Textos)
{
    // One amount in its two spellings. The local form groups thousands with points and marks
    // decimals with a comma; the SQL form has no grouping and uses a point.
    struct Caso {
        const char* es_ve;  // as written with 2 decimals
        const char* sql;    // with the decimals it needs
    } casos[] = {
        {"1.234.567,89", "1234567.89"},
        {"-0,50", "-0.5"},
        {"0,00", "0"},
        {"999.999.999.999.999,99", "999999999999999.99"},
        {"-12,30", "-12.3"},
    };
    for (const Caso& c : casos) {
        // The local text is read, then written in both forms; the SQL text is read back and must
        // give the same value. Without an argument texto_sql drops trailing zeros, so "-0,50"
        // comes out as "-0.5". The ASSERT must come before the dereference, since a failed read
        // holds no value.
        const auto local = Decimal::de_texto(QString::fromUtf8(c.es_ve));
        ASSERT_TRUE(local) << c.es_ve;
        EXPECT_EQ(local->texto(2), QString::fromUtf8(c.es_ve));
        EXPECT_EQ(local->texto_sql(), QString::fromLatin1(c.sql));
        const auto plano = Decimal::de_sql(QString::fromLatin1(c.sql));
        ASSERT_TRUE(plano) << c.sql;
        EXPECT_EQ(*plano, *local);
        EXPECT_EQ(plano->texto_sql(), QString::fromLatin1(c.sql));
    }
    // Other spellings each form accepts.
    EXPECT_EQ(Decimal::de_texto(u" 1234567,891 "), 1234567.891_d);
    // In the local form a point only groups, so "1.000" is one thousand; de_sql takes the point as
    // the decimal mark.
    EXPECT_EQ(Decimal::de_texto(u"1.000"), 1000_d);
    EXPECT_EQ(Decimal::de_texto(u"+,5"), 0.5_d);
    EXPECT_EQ(Decimal::de_sql(u".5"), 0.5_d);
    EXPECT_EQ(Decimal::de_sql(u"-1.5e3"), -1500_d);
    EXPECT_EQ(Decimal::de_sql(u"1234567.89000"), 1234567.89_d);
    // Digits past the sixth decimal are rounded off, not refused.
    EXPECT_EQ(Decimal::de_sql(u"33.3333333333"), 33.333333_d);
    EXPECT_EQ(Decimal::de_sql(u"0.1234565", 6), 0.123457_d);  // half away, as the server stores
    EXPECT_EQ(Decimal::de_sql(u"2.675", 2), 2.68_d);
    // A number too small for six decimals reads as zero; it is not an error, unlike one that is
    // too large.
    EXPECT_EQ(Decimal::de_sql(u"1e-300"), Decimal());
    // An amount that rounds to zero loses its minus sign: -0.004 with two decimals is "0,00", not
    // "-0,00".
    EXPECT_EQ((-0.004_d).texto(2), "0,00");
    EXPECT_EQ((0.005_d).texto_sql(2), "0.01");
    EXPECT_EQ((5_d).texto_sql(8), "5.00000000");
    EXPECT_EQ((1234_d).texto(), "1.234");

    // The whole text must be a number, so "12abc" fails and is not read as 12. A comma, an inner
    // space or an exponent without digits is refused too.
    for (const char16_t* malo : {u"", u"-", u"abc", u"12abc", u"1..2", u"0x10", u"1e", u"1,5", u"--1", u"1 000"}) {
        const auto r = Decimal::leer_sql(QStringView(malo));
        ASSERT_FALSE(r) << QStringView(malo).toString().toStdString();
        EXPECT_TRUE(r.error().mensaje().contains("no es un número")) << r.error().mensaje().toStdString();
    }
    // Groups after the first point need exactly three digits. That is why "1.5" is refused here
    // and not taken for one and a half or for 15; "1.2345,00" has a group of four and ".123,00"
    // lacks the first group. Exponents belong to the SQL form only.
    for (const char16_t* malo : {u"", u"1.5", u"1.23.456,00", u"1.2345,00", u"12,3,4", u"1,2e3", u".123,00", u"abc"}) {
        const auto r = Decimal::leer_texto(QStringView(malo));
        ASSERT_FALSE(r) << QStringView(malo).toString().toStdString();
        EXPECT_TRUE(r.error().mensaje().contains("no es un número")) << r.error().mensaje().toStdString();
    }
}

TEST(Decimal, FueraDeRangoSeRechazaSinDarLaVuelta)
{
    // The largest value has fifteen integer digits and six decimals. The text one unit above its
    // integer part is refused below, and the message quotes this limit in local form.
    const Decimal mayor = 999999999999999.999999_d;
    EXPECT_EQ(mayor.texto(), "999.999.999.999.999,999999");
    const auto r = Decimal::leer_sql(u"1000000000000000");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().contains("fuera del rango")) << r.error().mensaje().toStdString();
    EXPECT_TRUE(r.error().mensaje().contains("999.999.999.999.999,999999")) << r.error().mensaje().toStdString();
    // The last two texts are 2^64 and 2^127, one past the largest unsigned 64-bit and signed
    // 128-bit integers. A reader that accumulated digits without checking could wrap there; 2^64
    // would turn into 0 in 64 bits.
    for (const char16_t* t :
         {u"-1000000000000000", u"1e15", u"18446744073709551616", u"170141183460469231731687303715884105728"}) {
        const auto f = Decimal::leer_sql(QStringView(t));
        ASSERT_FALSE(f) << QStringView(t).toString().toStdString();
        EXPECT_TRUE(f.error().mensaje().contains("fuera del rango")) << f.error().mensaje().toStdString();
    }
    EXPECT_FALSE(Decimal::de_texto(u"1.000.000.000.000.000,00"));
    EXPECT_FALSE(Decimal::de_entero(1000000000000000LL));
    // The smallest qint64 has no positive counterpart in its own type, so a range check that
    // negated it first would overflow.
    EXPECT_FALSE(Decimal::de_entero(std::numeric_limits<qint64>::min()));
    EXPECT_FALSE(Decimal::de_doble(1e15, 2));
    EXPECT_FALSE(Decimal::de_doble(std::nan(""), 2));
    EXPECT_FALSE(Decimal::de_doble(HUGE_VAL, 2));
    // Rounding up past the largest value is refused too.
    EXPECT_FALSE(Decimal::de_sql(u"999999999999999.9999995"));

    // Arithmetic that leaves the range gives no value, never a wrapped one,
    // and stays so.
    const Decimal casos[] = {
        mayor + 0.000001_d,
        -mayor - 0.000001_d,
        1000000000_d * 1000000_d,
        mayor * mayor,
        mayor * -mayor,
        multiplicar(mayor, 2, 2),
        dividir(mayor, 0.1_d, 2),
        dividir(1, Decimal(), 2),
        (mayor - 0.4_d).redondeado(0),
    };
    // An invalid result behaves much like a NaN: it equals nothing, itself included, and is
    // neither above nor below zero. Taking the largest value away and adding it back, or
    // multiplying by 0, does not make it valid again. The rounding case gets there from a valid
    // value: 999999999999999.599999 goes up to 1000000000000000.
    for (const Decimal& d : casos) {
        EXPECT_FALSE(d.valido()) << d;
        EXPECT_FALSE(d == d);
        EXPECT_FALSE(d < 0 || d > 0 || d == 0);
        EXPECT_FALSE((d - mayor + mayor).valido());
        EXPECT_FALSE((d * 0).valido());
        EXPECT_EQ(d.texto_sql(), "");
        EXPECT_TRUE(std::isnan(d.a_doble()));
    }
    EXPECT_TRUE(casos[0].motivo().contains("fuera del rango"));
    // The index follows the order of the array above: element 7 is the division by zero. A case
    // inserted before it would shift this check and make it compare another reason.
    EXPECT_EQ(casos[7].motivo(), "División entre cero");
    EXPECT_EQ(mayor - mayor, Decimal());
    EXPECT_EQ(-mayor + mayor, Decimal());
}

TEST(Decimal, DesdeYHaciaDouble)
{
    // Each double is brought to a decimal at the places given. 1.005 must give 1.01 although its
    // binary value lies slightly below the half, so rounding that exact binary value would not do.
    // Negative zero and 1e-7 at six places both give plain zero.
    struct Caso {
        double valor;
        int decimales;
        Decimal esperado;
    } casos[] = {
        {0.1, 2, 0.10_d},
        {0.1 + 0.2, 2, 0.30_d},
        {0.1 + 0.2, 6, 0.3_d},
        {1.005, 2, 1.01_d},  // the double is 1.00499999999999989...
        {2.675, 2, 2.68_d},
        {-2.675, 2, -2.68_d},
        {1e-7, 6, Decimal()},
        {-0.0, 2, Decimal()},
        {123456789012.34, 2, 123456789012.34_d},
        {99.9999999999986, 2, 100_d},  // a sum of REALs that drifted
        {1234.56785, 4, 1234.5679_d},
        {1e14, 0, 100000000000000_d},
    };
    for (const Caso& c : casos) {
        const auto d = Decimal::de_doble(c.valor, c.decimales);
        ASSERT_TRUE(d) << c.valor;
        EXPECT_EQ(*d, c.esperado) << c.valor;
    }
    EXPECT_EQ((0.1_d).a_doble(), 0.1);
    EXPECT_EQ((-1234567.89_d).a_doble(), -1234567.89);
    // Past 2^53 millionths the nearest double as well.
    EXPECT_EQ((123456789012345.678901_d).a_doble(), std::strtod("123456789012345.678901", nullptr));
    // As millionths this amount is about 9.9e16, above 2^53 (about 9.0e15), so turning the count
    // into a double and then dividing could round twice. The result is compared with strtod on the
    // same digits.
    EXPECT_EQ((-98765432109.876543_d).a_doble(), std::strtod("-98765432109.876543", nullptr));

    EXPECT_EQ(Decimal::de_valor_sql(QVariant(QStringLiteral("0.10")), 2), 0.1_d);
    EXPECT_EQ(Decimal::de_valor_sql(QVariant(0.1), 2), 0.1_d);
    EXPECT_EQ(Decimal::de_valor_sql(QVariant(qlonglong(-5))), -5_d);
    // A NULL variant reads as zero, while text that is no number gives no value.
    EXPECT_EQ(Decimal::de_valor_sql(QVariant()), Decimal());
    EXPECT_EQ(Decimal::de_valor_sql(QVariant(QVariant(7.125_d)), 2), 7.13_d);
    EXPECT_FALSE(Decimal::de_valor_sql(QVariant(QStringLiteral("abc"))));
    // This is the largest unsigned 64-bit integer. Taken as a signed one it would be -1, a valid
    // amount, so it must be refused as unsigned.
    EXPECT_FALSE(Decimal::de_valor_sql(QVariant(qulonglong(18446744073709551615ULL))));
}

// ---- Both kinds of database ----

class Decimales : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(Decimales);

TEST_P(Decimales, LoEscritoSeLeeIgual)
{
    // The same amount goes into a decimal and a text column, with a third of it in a double
    // column, so one row covers three ways of storing a Decimal.
    ASSERT_TRUE(ejecutar_sql(c(), "create table m (id int, monto decimal(16,2), tasa double, nota varchar(30))"));
    // The ids run from 1 in this order and later checks rely on it: id 2 is 1234567.89, exactly
    // two amounts (-0.50 and zero) lie below 0.01, and id 8 is still free. Changing the list means
    // changing those checks.
    const Decimal montos[] = {0.10_d, 1234567.89_d, -0.50_d, 999999999999.99_d, 2.68_d, 0.01_d, Decimal()};
    int id = 0;
    for (const Decimal& m : montos) {
        ++id;
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into m (id, monto, tasa, nota) values (?,?,?,?)", {id, m, dividir(m, 3, 5), m}))
            << c().ultimo_error().toStdString();
    }
    // The order by id keeps the rows in step with the array. The second argument of decimal is the
    // scale to read at: 2 for the amounts and 5 for the rate, which is computed again with the
    // same division.
    Consulta q(c(), "select id, monto, tasa, nota from m order by id");
    ASSERT_TRUE(q.ejecutar());
    for (const Decimal& m : montos) {
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.decimal(1, 2), m);
        EXPECT_EQ(q.decimal("monto", 2), m);
        EXPECT_EQ(q.decimal(2, 5), dividir(m, 3, 5));
        EXPECT_EQ(q.decimal(3, 2), m);  // a text column keeps it too
    }

    // Stored exactly: the same value as the literal on either kind.
    EXPECT_EQ(valor_unico(c(), "select count(*) from m where monto=1234567.89").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from m where monto=?", {1234567.89_d}).toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from m where monto<?", {0.01_d}).toInt(), 2);
    if (es_servidor()) {
        EXPECT_EQ(valor_unico(c(), "select cast(monto as char) from m where id=2").toString(), "1234567.89");
    }

    // A bound value in an expression, read at the caller's scale.
    Consulta e(c(), "select ?+?");
    ASSERT_TRUE(e.ejecutar({0.1_d, 0.2_d}));
    ASSERT_TRUE(e.siguiente());
    EXPECT_EQ(e.decimal(0, 2), 0.3_d);

    Consulta n(c(), "select monto from m where id=?");
    // A query that matches no row still executes successfully; the absence shows only in
    // siguiente.
    ASSERT_TRUE(n.ejecutar({99}));
    EXPECT_FALSE(n.siguiente());
    ASSERT_TRUE(ejecutar_sql(c(), "insert into m (id) values (8)"));
    Consulta nulo(c(), "select monto, 'abc' from m where id=8");
    ASSERT_TRUE(nulo.ejecutar());
    ASSERT_TRUE(nulo.siguiente());
    // A NULL amount reads as zero, so code that must tell it from a stored zero has to ask
    // es_nulo. The text 'abc' gives no value instead, and the reason is left in fallo().
    EXPECT_EQ(nulo.decimal(0, 2), Decimal());
    EXPECT_TRUE(nulo.es_nulo(0));
    EXPECT_FALSE(nulo.decimal(1, 2));
    EXPECT_TRUE(nulo.fallo().mensaje().contains("abc")) << nulo.fallo().mensaje().toStdString();
    EXPECT_FALSE(nulo.decimal("no_existe", 2));
}

TEST_P(Decimales, SumaDeMuchasLineas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table l (monto decimal(16,2))"));
    {
        // The block ends the transaction and the insert before the table is read. One Consulta is
        // executed a thousand times with a new bound value.
        Transaccion tx(c());
        Consulta ins(c(), "insert into l values (?)");
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(ins.ejecutar({0.10_d}));
        ASSERT_TRUE(tx.confirmar());
    }
    // Summed in the program, exact on both kinds.
    Consulta q(c(), "select monto from l");
    ASSERT_TRUE(q.ejecutar());
    Decimal suma;
    while (q.siguiente())
        suma += q.decimal(0, 2).value();
    EXPECT_EQ(suma, 100_d);
    // Summed by the database: exact text on the server; SQLite's sum of
    // REALs drifts, and is brought back at the column's scale.
    Consulta s(c(), "select sum(monto) from l");
    ASSERT_TRUE(s.ejecutar() && s.siguiente());
    EXPECT_EQ(s.decimal(0, 2), 100_d);
}

// SQLite keeps 15 significant digits; the server's DECIMAL keeps all of
// them, and they come back through the text, never through a double.
class DecimalesServidor : public PruebaBD {};
TAZVEL_SOLO_SERVIDOR(DecimalesServidor);

TEST_P(DecimalesServidor, MasCifrasQueUnDouble)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table g (monto decimal(21,6))"));
    // A double near 1e14 has steps of about 0.016, so it would turn this amount into
    // 100000000000000. Doubled it is 199999999999999.999998, which still fits both the column's
    // fifteen integer digits and the range of Decimal.
    const Decimal grande = 99999999999999.999999_d;  // 20 digits
    ASSERT_TRUE(ejecutar_sql(c(), "insert into g values (?)", {grande}));
    Consulta q(c(), "select monto, monto*2 from g");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.decimal(0), grande);
    EXPECT_EQ(q.decimal(1), grande * 2);
}

TEST_P(Decimales, UnValorNoValidoNoSeGuarda)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table m (monto decimal(16,2))"));
    // The multiplication itself reports nothing; it yields an invalid Decimal that carries its
    // reason. The insert is what fails, and its error must contain that reason, here the range and
    // below the division by zero.
    const Decimal malo = 999999999999999_d * 10;
    const auto fuera = ejecutar_sql(c(), "insert into m values (?)", {malo});
    ASSERT_FALSE(fuera);
    EXPECT_TRUE(fuera.error().mensaje().contains("fuera del rango")) << fuera.error().mensaje().toStdString();
    const auto entre_cero = ejecutar_sql(c(), "insert into m values (?)", {dividir(1, 0, 2)});
    ASSERT_FALSE(entre_cero);
    EXPECT_TRUE(entre_cero.error().mensaje().contains("División entre cero"))
        << entre_cero.error().mensaje().toStdString();
    // Neither refused insert may leave a row behind, not even one with NULL or zero in place of
    // the amount.
    EXPECT_EQ(valor_unico(c(), "select count(*) from m").toInt(), 0);
}
