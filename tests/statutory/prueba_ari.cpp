// The AR-I: the form's tariff and boxes against the same arithmetic done
// here over Decimal, the cells the build writes for a worker, and the
// amounts it reads.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "hoja/hoja.h"
#include "statutory/apoyo_ari.h"
#include "statutory/ari.h"
#include "statutory/formulario_ari.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace prueba_ari {

// Turns a cell name into column and row, T36 into 20 and 36, and returns a block that writes
// through to the sheet, which is why the sheet is not const here.
Bloque celda(Hoja& h, const char* nombre)
{
    const auto [col, fila] = celda_ari(nombre);
    return h.celda(col, fila);
}
QString texto(const Hoja& h, const char* nombre)
{
    const auto [col, fila] = celda_ari(nombre);
    return h.texto(col, fila);
}
// An absent value stays an empty optional, which compares unequal to any Decimal, so a box without
// a number cannot pass for 0. Amounts are read to two decimals unless the caller asks for more, as
// the tariff test does.
std::optional<Decimal> valor(const Hoja& h, const char* nombre, int decimales = 2)
{
    const auto [col, fila] = celda_ari(nombre);
    return h.decimal(col, fila, decimales);
}

// The form's inputs.
struct EntradasAri {
    // The tests fill this struct by position, so the order of the fields must stay in step with
    // their lists of eight values.
    Decimal percibir;           // C26
    Decimal unidad_tributaria;  // I32
    Decimal pct_educacion;      // the share of A in T36
    Decimal pct_medicos;        // the share of A in T39
    Decimal rebaja_personal;    // K54
    Decimal carga;              // G55
    Decimal retenido;           // T68
    Decimal pagado;             // T69
};

// The boxes A to K; none where the form divides by 0.
struct CajasAri {
    std::optional<Decimal> a, b, c, d, e, f, g, h, i, j, k;
};

// An empty operand or a zero divisor gives an empty result. That is how a tax unit of 0 spreads
// from box B and D to the boxes worked out from them.
std::optional<Decimal> cociente(const std::optional<Decimal>& a, const std::optional<Decimal>& b)
{
    if (!a || !b || b->es_cero())
        return std::nullopt;
    return dividir(*a, *b, Decimal::escala);
}

// The tax of the year in tax units for a taxable amount F (box G): the
// form's tariff, bracket by bracket (upper limit, rate, subtrahend).
Decimal impuesto_tarifa(const Decimal& f)
{
    // The first row whose limit reaches f is used, so the limits must rise and the open row must
    // come last. Neighbouring rows agree at each limit: 1000 gives 1000 × 0.06 = 60 and also 1000
    // × 0.09 - 30 = 60, so it does not matter which bracket owns the limit itself.
    const struct {
        int hasta;  // 0: no upper limit
        int porcentaje;
        int sustraendo;
    } tarifa[] = {{1000, 6, 0},    {1500, 9, 30},   {2000, 12, 75},  {2500, 16, 155},
                  {3000, 20, 255}, {4000, 24, 375}, {6000, 29, 575}, {0, 34, 875}};
    for (const auto& t : tarifa)
        if (t.hasta == 0 || f <= Decimal(t.hasta))
            return multiplicar(f, dividir(Decimal(t.porcentaje), 100, 2), Decimal::escala) - Decimal(t.sustraendo);
    // The open row matches any amount, so the loop has returned before this point.
    return Decimal();
}

// What the form's boxes must show, worked out over Decimal without the
// sheet.
CajasAri calcular_cajas(const EntradasAri& e)
{
    CajasAri r;
    const Decimal cien(100);
    r.a = e.percibir;
    r.b = cociente(r.a, e.unidad_tributaria);
    // Box A was assigned just above, so it can be dereferenced without a check. With 19400 and 5 %
    // this share is 970.
    const Decimal educacion = dividir(multiplicar(*r.a, e.pct_educacion, Decimal::escala), cien, Decimal::escala);
    const Decimal medicos = dividir(multiplicar(*r.a, e.pct_medicos, Decimal::escala), cien, Decimal::escala);
    r.c = educacion + medicos;
    r.d = cociente(r.c, e.unidad_tributaria);
    // The single allowance of 774 applies only when nothing is itemised; any itemised amount,
    // however small, sets it to 0.
    r.e = *r.c > Decimal() ? Decimal() : Decimal(774);
    // Only one of the two deductions is taken: D when it is not zero, otherwise E. With B at 1940,
    // a D of 97 gives 1843, and no itemised deduction gives 1940 - 774 = 1166.
    if (r.b && r.d)
        r.f = *r.b - (r.d->es_cero() ? *r.e : *r.d);
    if (r.f)
        r.g = impuesto_tarifa(*r.f);
    // The excess withheld in earlier years is always 0 in bolívares, over
    // the tax unit.
    const auto anteriores = cociente(Decimal(), e.unidad_tributaria);
    // Each dependant counts 10 tax units on top of the personal rebate: 2 × 10 + 10 = 30. The zero
    // excess still passes through the division, so a tax unit of 0 leaves H empty too.
    if (anteriores)
        r.h = *anteriores + multiplicar(e.carga, Decimal(10), Decimal::escala) + e.rebaja_personal;
    // Rebates above the tax give 0, not a negative tax.
    if (r.g && r.h)
        r.i = *r.g < *r.h ? Decimal() : *r.g - *r.h;
    // The tax as a percentage of B: 116.16 / 1940 × 100 is 5.99 after rounding. B can be present
    // and still be 0, so it is checked again before dividing.
    if (r.i && r.b && !r.b->es_cero())
        r.j = multiplicar(dividir(*r.i, *r.b, Decimal::escala), cien, Decimal::escala);
    const Decimal resto = e.percibir - e.pagado;
    // The tax is turned back into bolívares, what was already withheld is taken off, and the rest
    // is spread over the income still to be paid: (116.16 × 10 - 300) / (19400 - 9000) × 100 =
    // 8.28. When everything has been paid there is no income left to divide by and K stays empty.
    if (r.i && !resto.es_cero())
        r.k = multiplicar(
            dividir(multiplicar(*r.i, e.unidad_tributaria, Decimal::escala) - e.retenido, resto, Decimal::escala), cien,
            Decimal::escala);
    return r;
}

// The form's inputs written as the window writes them.
void escribir_entradas(Hoja& h, const EntradasAri& e)
{
    GeneralesAri g;
    g.unidad_tributaria = e.unidad_tributaria;
    g.rebaja_personal = e.rebaja_personal;
    g.carga = e.carga;
    g.pct_educacion = e.pct_educacion;
    g.pct_medicos = e.pct_medicos;
    escribir_generales_ari(h, g);
    PersonalesAri p;
    p.percibir = e.percibir;
    p.retencion = e.retenido;
    p.pagado = e.pagado;
    escribir_personales_ari(h, p);
}

// Box, cell and what calcular_cajas gives for it.
struct Caja {
    const char* nombre;
    const char* celda;
    // A pointer to member lets one loop pair every cell with its expected box, so a box added to
    // CajasAri also needs a row in cajas to be compared.
    std::optional<Decimal> CajasAri::*miembro;
};
const Caja cajas[] = {{"A", "T29", &CajasAri::a}, {"B", "T32", &CajasAri::b}, {"C", "T40", &CajasAri::c},
                      {"D", "T43", &CajasAri::d}, {"E", "T45", &CajasAri::e}, {"F", "T47", &CajasAri::f},
                      {"G", "T52", &CajasAri::g}, {"H", "T58", &CajasAri::h}, {"I", "T59", &CajasAri::i},
                      {"J", "Q62", &CajasAri::j}, {"K", "Z71", &CajasAri::k}};

TEST(FormularioAri, LaTarifaDelFormularioYLaDelCalculo)
{
    Hoja h;
    preparar_formulario_ari(h);
    ASSERT_EQ(h.columnas(), 28);
    ASSERT_EQ(h.filas(), 86);
    const struct {
        Decimal f;
        Decimal g;
    } casos[] = {{2500_d, 245_d},        {2500.5_d, 245.1_d}, {7000_d, 1505_d}, {1000_d, 60_d},
                 {1000.01_d, 60.0009_d}, {6000_d, 1165_d},    {-10_d, -0.6_d},  {0_d, 0_d}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.f.texto_sql());
        EXPECT_EQ(impuesto_tarifa(k.f), k.g);
        // Writing F straight into its cell tests the sheet's tariff apart from the boxes that
        // normally feed it.
        celda(h, "T47").numero(k.f);
        // Four decimals are needed because 1000.01 gives 60.0009, which two decimals would show as
        // 60.
        EXPECT_EQ(valor(h, "T52", 4), k.g);
    }
    EXPECT_EQ(texto(h, "J77"), "16,00%");
    EXPECT_EQ(texto(h, "F81"), " 6000,00 HASTA ");
    EXPECT_EQ(texto(h, "R29"), "→");
}

TEST(FormularioAri, LasCajasDelFormularioSonLasDelCalculo)
{
    const struct {
        const char* caso;
        EntradasAri e;
    } casos[] = {
        // Deductions of education: E 0, F = B - D.
        {"deducciones", {19400_d, 10_d, 5_d, 0_d, 10_d, 2_d, 300_d, 9000_d}},
        // No itemised deduction: E 774, F = B - 774.
        {"desgravamen único", {19400_d, 10_d, 0_d, 0_d, 10_d, 2_d, 300_d, 9000_d}},
        // G below H: I and J 0.
        {"sin impuesto", {5000_d, 10_d, 0_d, 0_d, 10_d, 0_d, 0_d, 0_d}},
        // A tax unit of 0: B, D and all that follows them empty.
        {"sin unidad", {19400_d, 0_d, 5_d, 3_d, 10_d, 1_d, 0_d, 0_d}},
        // The estimate equal to what was paid: K empty.
        {"todo pagado", {19400_d, 10_d, 0_d, 2_d, 10_d, 3_d, 100_d, 19400_d}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // A new sheet for each case keeps the inputs and results of one case out of the next.
        Hoja h;
        preparar_formulario_ari(h);
        escribir_entradas(h, k.e);
        const CajasAri r = calcular_cajas(k.e);
        for (const Caja& caja : cajas) {
            SCOPED_TRACE(caja.nombre);
            const std::optional<Decimal>& esperado = r.*caja.miembro;
            // A box without a value must show as blank text; a 0 in the cell would fail here.
            if (!esperado) {
                EXPECT_EQ(texto(h, caja.celda), "");
                continue;
            }
            // The calculation keeps more decimals than are read from the cell, so it is rounded to
            // two before comparing.
            EXPECT_EQ(valor(h, caja.celda), esperado->redondeado(2));
        }
    }
    // The boxes of the example, one by one.
    const CajasAri r = calcular_cajas(casos[0].e);
    // Fixed numbers guard against the sheet and calcular_cajas sharing the same mistake. Only J
    // and K are rounded, because the other boxes come out exact in this example.
    const std::pair<std::optional<Decimal>, Decimal> esperados[] = {{r.a, 19400_d},
                                                                    {r.b, 1940_d},
                                                                    {r.c, 970_d},
                                                                    {r.d, 97_d},
                                                                    {r.e, 0_d},
                                                                    {r.f, 1843_d},
                                                                    {r.g, 146.16_d},
                                                                    {r.h, 30_d},
                                                                    {r.i, 116.16_d},
                                                                    {r.j->redondeado(2), 5.99_d},
                                                                    {r.k->redondeado(2), 8.28_d}};
    for (const auto& [caja, esperado] : esperados)
        EXPECT_EQ(caja, esperado);
    const CajasAri unico = calcular_cajas(casos[1].e);
    EXPECT_EQ(unico.e, 774_d);
    EXPECT_EQ(unico.f, 1166_d);
    EXPECT_EQ(calcular_cajas(casos[2].e).i, 0_d);
    EXPECT_EQ(calcular_cajas(casos[2].e).j, 0_d);
    Hoja h;
    preparar_formulario_ari(h);
    escribir_entradas(h, casos[0].e);
    EXPECT_EQ(texto(h, "T36"), "970,00");
    EXPECT_EQ(celda(h, "T36").col1(), 20);
    // The percentage is written into the formula itself, so the cell keeps depending on F32 and
    // follows a change in it.
    EXPECT_EQ(h.ver(20, 36).formula(), "F32*5/100");
    EXPECT_EQ(texto(h, "K55"), "20,00");
}

TEST(FormularioAri, LibreOfficeDaLasMismasCajas)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc");
    Hoja h;
    preparar_formulario_ari(h);
    const EntradasAri e{19400_d, 10_d, 5_d, 0_d, 10_d, 2_d, 300_d, 9000_d};
    escribir_entradas(h, e);
    QTemporaryDir dir;
    // The sheet is recalculated by another program, so its formulas are checked against an engine
    // other than the one in Hoja.
    const auto leidas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(leidas) << mensaje_de(leidas).toStdString();
    for (const Caja& caja : cajas) {
        SCOPED_TRACE(caja.nombre);
        const auto [col, fila] = celda_ari(caja.celda);
        ASSERT_GE(leidas->size(), fila);
        // Columns and rows count from 1 in the sheet and from 0 in the lists, hence the - 1. The
        // plain split finds the right column only while no earlier cell in the row contains a
        // comma.
        const QStringList valores = leidas->at(fila - 1).split(QLatin1Char(','));
        ASSERT_GE(valores.size(), col) << leidas->at(fila - 1).toStdString();
        const auto leido = Decimal::de_sql(valores.at(col - 1));
        ASSERT_TRUE(leido) << valores.at(col - 1).toStdString();
        EXPECT_EQ(leido->redondeado(2), valor(h, caja.celda));
    }
}

class Ari : public PruebaAri {
protected:
    // Common inputs for the database tests, given as text in the way a user types them. The 36
    // vacation days and 60 days of utilidades add up to the 96 days in the expected estimates. The
    // fixed date keeps results independent of the day the tests run.
    static OpcionesAri opciones(const QString& codigo)
    {
        OpcionesAri o;
        o.codigo = codigo;
        o.anio = QStringLiteral("2025");
        o.mes = 6;
        o.unidad = QStringLiteral("10");
        o.art63 = QStringLiteral("10");
        o.carga = QStringLiteral("2");
        o.vacaciones = QStringLiteral("36");
        o.utilidades = QStringLiteral("60");
        o.educacion = QStringLiteral("5");
        o.medicos = QStringLiteral("0");
        o.empresa = QStringLiteral("EMPRESA DE PRUEBA");
        o.hoy = QDate(2025, 7, 10);
        return o;
    }
    // Joins the personal cells into one string so that a single comparison also catches leftovers
    // in boxes that should be blank. The tax id is read one character per box, from S14 to AB14,
    // and five bare bars mean that everything is empty.
    static QString personales(const Hoja& h)
    {
        QStringList t;
        for (const char* c : {"A14", "J14", "K14", "J15", "K15"})
            t << texto(h, c);
        QString rif;
        for (int col = 19; col <= 28; ++col)
            rif += h.texto(col, 14);
        return t.join('|') + '|' + rif;
    }
};

TAZVEL_AMBOS_TIPOS(Ari);

TEST_P(Ari, ElFormularioDeUnTrabajador)
{
    const auto vacaciones = dias_vacaciones_ari(c(), 2025, QDate(2020, 3, 1));
    ASSERT_TRUE(vacaciones);
    EXPECT_EQ(*vacaciones, 36);
    // Five years of service give 36 days and none gives 31, while twenty give 45, fewer than the
    // 51 that one more day for each year would make.
    EXPECT_EQ(dias_vacaciones_ari(c(), 2025, QDate(2005, 1, 1)).valor_o(0), 45);
    EXPECT_EQ(dias_vacaciones_ari(c(), 2025, QDate(2025, 5, 1)).valor_o(0), 31);
    // The fallback of -1 keeps a failed query from looking like a worker without dependants, for
    // whom 0 is the right answer.
    EXPECT_EQ(carga_familiar(c(), 1).valor_o(-1), 2);
    EXPECT_EQ(carga_familiar(c(), 2).valor_o(-1), 0);

    Hoja h;
    preparar_formulario_ari(h);
    ASSERT_EQ(mensaje_de(construir_ari(c(), h, opciones("1"))), "");
    EXPECT_EQ(personales(h), "pérez juan|X|12345678|||V123456789");
    // 2000 × (12.5 - 6) + 2000 × 96 / 30 = 13000 + 6400 = 19400: month 6 leaves 6.5 months of
    // salary, and the 96 days are added in full.
    EXPECT_EQ(valor(h, "C26"), 19400_d);
    EXPECT_EQ(texto(h, "A18"), "EMPRESA DE PRUEBA");
    EXPECT_EQ(texto(h, "Z18"), "2025");
    for (const char* t : {"P19", "U19", "W19"})
        EXPECT_EQ(texto(h, t), "") << t;
    EXPECT_EQ(texto(h, "S19"), "X");
    EXPECT_EQ(valor(h, "I32"), 10_d);
    EXPECT_EQ(valor(h, "T36"), 970_d);
    EXPECT_EQ(valor(h, "T39"), 0_d);
    EXPECT_EQ(valor(h, "T45"), 0_d);
    EXPECT_EQ(valor(h, "T47"), 1843_d);
    EXPECT_EQ(valor(h, "T69"), 0_d);
    // The percentages are stored, as numbers.
    EXPECT_EQ(uno("select gto_edu from empresa").toDouble(), 5);
    EXPECT_EQ(uno("select ser_med from empresa").toDouble(), 0);

    // A foreign worker: the mark and cédula in row 15, row 14's boxes empty;
    // a tax id longer than the ten boxes is cut at AB14.
    ASSERT_TRUE(construir_ari(c(), h, opciones("2")));
    EXPECT_EQ(personales(h), "gómez maría|||X|81000002|E810000020");
    // The character that does not fit is dropped instead of widening the form past AB.
    EXPECT_EQ(h.columnas(), 28);

    // A code of nobody: the personal cells emptied, the general ones written.
    OpcionesAri o = opciones("99");
    o.unidad = QStringLiteral("20,5");
    o.mes = 0;
    // A code without a worker is not an error: the call succeeds with an estimate of 0. The
    // decimal comma in 20,5 is accepted, and month 0 marks none of the four boxes in row 19.
    ASSERT_TRUE(construir_ari(c(), h, o));
    EXPECT_EQ(personales(h), "|||||");
    EXPECT_EQ(valor(h, "C26"), 0_d);
    EXPECT_EQ(valor(h, "I32"), 20.5_d);
    for (const char* t : {"P19", "S19", "U19", "W19"})
        EXPECT_EQ(texto(h, t), "") << t;

    // "Seleccione": 12.5 months of salary and nothing paid.
    o.codigo = QStringLiteral("1");
    ASSERT_TRUE(construir_ari(c(), h, o));
    // 2000 × 12.5 + 6400 = 31400; the same 96 days are added as with month 6.
    EXPECT_EQ(valor(h, "C26"), 31400_d);
    EXPECT_EQ(valor(h, "T69"), 0_d);
}

TEST_P(Ari, EntradasQueNoSonNumeros)
{
    Hoja h;
    preparar_formulario_ari(h);
    OpcionesAri o = opciones("");
    EXPECT_EQ(mensaje_de(construir_ari(c(), h, o)), "Debe especificar un trabajador");
    EXPECT_EQ(texto(h, "S19"), "X");  // the general cells are written
    o.codigo = QStringLiteral("1");
    o.medicos = QStringLiteral("3; drop table empresa");
    EXPECT_EQ(mensaje_de(construir_ari(c(), h, o)), "El valor de \"Servicios Médicos %\" debe ser un número");
    // The refused text must leave the stored percentage as it was.
    EXPECT_EQ(uno("select ser_med from empresa").toDouble(), 0);
    o.medicos = QStringLiteral("2,5");
    o.unidad = QString();
    // An empty tax unit is refused like any other text that is not a number, instead of being read
    // as 0.
    EXPECT_EQ(mensaje_de(construir_ari(c(), h, o)), "El valor de \"U.T\" debe ser un número");
    o.unidad = QStringLiteral("10");
    o.anio = QStringLiteral("20x5");
    EXPECT_EQ(mensaje_de(construir_ari(c(), h, o)), "Debe especificar un año válido");
    o.anio = QStringLiteral("2025");
    ASSERT_TRUE(construir_ari(c(), h, o));
    EXPECT_EQ(uno("select ser_med from empresa").toDouble(), 2.5);
    // The percentage typed with a comma goes into the formula with a decimal point.
    EXPECT_EQ(h.ver(20, 39).formula(), "F32*2.5/100");
}

TEST_P(Ari, PorcentajesQueLaEmpresaGuarda)
{
    // The largest the column holds is stored and reads back equal; beyond
    // it, more decimals or below 0 refused naming the box, nothing stored.
    const struct {
        const char* educacion;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {"100.000.000", "El campo Gastos por educación % admite hasta 99.999.999,99"},
        {"2,555", "El campo Gastos por educación % admite 2 decimales"},
        {"-1", "El campo Gastos por educación % «-1» no puede ser negativo"},
        {"99.999.999,99", ""},
    };
    // All cases share one database and the refused ones expect the stored value to be still 0, so
    // the accepted case has to stay last.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.educacion);
        Hoja h;
        preparar_formulario_ari(h);
        OpcionesAri o = opciones("1");
        o.educacion = QString::fromUtf8(k.educacion);
        bool preguntado = false;
        // The callback decides whether the percentages are stored. It must not be called for a
        // refused value, so the user is not asked about something that cannot be saved.
        o.guardar_porcentajes = [&preguntado] {
            preguntado = true;
            return true;
        };
        const auto r = construir_ari(c(), h, o);
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
            EXPECT_FALSE(preguntado);
            EXPECT_EQ(uno("select gto_edu from empresa").toDouble(), 0);
            continue;
        }
        ASSERT_EQ(mensaje_de(r), "");
        Consulta q(c(), "select gto_edu from empresa");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        // Read as a Decimal with two places, so the comparison at the column's limit is exact and
        // does not pass through floating point.
        EXPECT_EQ(q.decimal(0, 2), 99999999.99_d);
    }
}

TEST_P(Ari, RetencionDelAnioPorCuentaDePasivo)
{
    linea(1, 805, "-30", 1);
    linea(1, 805, "-20", 3);
    linea(1, 806, "15", 4);
    linea(1, 806, "-40", 5);
    linea(1, 805, "-18", 5, "0", 2024);
    linea(2, 805, "-99", 5);
    linea(1, 801, "-1000", 5);  // no withholding concept
    // Adds the worker's 805 and 806 lines for the year and turns the sign: -30 - 20 + 15 - 40 =
    // -75 gives 75, so a positive line lowers the total. The line of 2024, the one of worker 2 and
    // concept 801 stay out.
    const auto r = retencion(c(), 1, 2025);
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(*r, 75_d);
    EXPECT_EQ(retencion(c(), 3, 2025).valor_o(-1_d), 0_d);
}

TEST_P(Ari, PagadoYSueldoPromedio)
{
    linea(1, 802, "3000", 10, "0", 2024);
    linea(1, 802, "3300", 12, "0", 2024);
    linea(1, 802, "2000", 1);
    linea(1, 802, "2200", 2);
    linea(1, 802, "5000", 6);
    // The month is an inclusive upper limit: 2000 + 2200 = 4200, without the 5000 of June. Month 0
    // means that nothing has been paid yet.
    EXPECT_EQ(pagado(c(), 1, 2025, 2).valor_o(-1_d), 4200_d);
    EXPECT_EQ(pagado(c(), 1, 2025, 0).valor_o(-1_d), 0_d);
    // In January, October to December of the year before, over the months
    // that had any.
    EXPECT_EQ(sueldo_promedio_ari(c(), 1, 2025, 2000_d, QDate(2025, 1, 20)).valor_o(-1_d), 3150_d);
    // In March only the months of the same year count, (2000 + 2200) / 2 = 2100; December's 3300
    // stays out.
    EXPECT_EQ(sueldo_promedio_ari(c(), 1, 2025, 2000_d, QDate(2025, 3, 10)).valor_o(-1_d), 2100_d);
    // Without any line to average, the salary passed in is returned.
    EXPECT_EQ(sueldo_promedio_ari(c(), 3, 2025, 2000_d, QDate(2025, 3, 10)).valor_o(-1_d), 2000_d);

    Hoja h;
    preparar_formulario_ari(h);
    OpcionesAri o = opciones("1");
    o.sueldo_promedio = true;
    o.mes = 2;
    o.hoy = QDate(2025, 3, 10);
    ASSERT_TRUE(construir_ari(c(), h, o));
    // 2100 × 10.5 + 96 × 2100 / 30
    EXPECT_EQ(valor(h, "C26"), 28770_d);
    EXPECT_EQ(valor(h, "T69"), 4200_d);
}

}  // namespace prueba_ari
