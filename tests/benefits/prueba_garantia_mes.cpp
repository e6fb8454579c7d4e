// The quarterly guarantee's month row without a database: the days of the
// month, the bonus days, the aliquots, the manual values, the average
// integral salary, the interest and the months around a liquidation.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "benefits/cuadro_garantia.h"
#include "benefits/garantia_mes.h"

namespace {

// The parse result is dereferenced unchecked, so texto must be a number that de_sql accepts.
Decimal dec(const char* texto)
{
    return *Decimal::de_sql(QString::fromLatin1(texto));
}

using MesClave = std::pair<int, int>;  // (year, month)

// The day is dropped, so any date of a month finds the value stored for that month: 1 June and 16
// June 2014 both give {2014, 6}.
MesClave clave_mes(const QDate& f)
{
    return {f.year(), f.month()};
}

// Answers what the calculation asks its source from plain members that each test sets. Worker ids
// are ignored. Left untouched, it gives zero rates, no manual values and zero salaries, so a test
// sets only what its case needs.
class FuenteFija : public FuenteMesGarantia {
public:
    Decimal utilidad;
    Decimal convenio;
    Decimal tasa;
    std::map<MesClave, Decimal> dias;
    std::map<MesClave, Decimal> prestacion;
    std::map<MesClave, Decimal> integral;
    Decimal promedio;  // what sueldo_integral_promedio answers
    // The last range asked for, kept so that a test can check which months were averaged. Both are
    // mutable because the overridden query is const.
    mutable QDate promedio_desde;
    mutable QDate promedio_hasta;

    Decimal tasa_mes(const QDate&, ValorTasa valor) const override
    {
        // The date is ignored, so one rate serves all months. A ValorTasa other than Utilidad or
        // Interes gets zero.
        return valor == ValorTasa::Utilidad ? utilidad : valor == ValorTasa::Interes ? tasa : Decimal();
    }
    Decimal interes_convenio(int, const QDate&) const override { return convenio; }
    std::optional<Decimal> dias_manuales(int, const QDate& mes) const override { return buscar(dias, mes); }
    std::optional<Decimal> prestacion_manual(int, const QDate& mes) const override { return buscar(prestacion, mes); }
    Decimal sueldo_integral_guardado(int, const QDate& mes) const override
    {
        // A missing month comes back as zero here, while the two manual lookups return an empty
        // optional: there a zero is a real value typed by hand and must stay distinct from no
        // value.
        return buscar(integral, mes).value_or(Decimal());
    }
    Decimal sueldo_integral_promedio(const QDate& desde, const QDate& hasta, int) const override
    {
        promedio_desde = desde;
        promedio_hasta = hasta;
        return promedio;
    }

private:
    static std::optional<Decimal> buscar(const std::map<MesClave, Decimal>& m, const QDate& f)
    {
        const auto i = m.find(clave_mes(f));
        return i == m.end() ? std::nullopt : std::optional<Decimal>(i->second);
    }
};

// Advances, additional days and the unconverted mark keep their defaults; a test that needs them
// sets them on the returned entry.
EntradaMesGarantia entrada_mes(const QDate& ingreso, const QDate& mes, const char* sueldo = "3000",
                               const char* dias = "0")
{
    EntradaMesGarantia e;
    e.id_trabajador = 25;
    e.ingreso = ingreso;
    e.mes = mes;
    e.sueldo = dec(sueldo);
    e.dias = dec(dias);
    return e;
}

// Calculates one row with a new state and no rows above it, so no balance, quarter cycle or
// liquidation base carries over between calls. Tests that follow the state call calcular_mes_fijo
// themselves.
FilaGarantia una_fila(const EntradaMesGarantia& e, const OpcionesGarantia& o = {}, const FuenteFija& f = {})
{
    EstadoGarantia estado;
    return calcular_mes_fijo(e, {}, o, estado, f);
}

TEST(MesGarantia, DiasDelMes)
{
    // The last two rows differ only in the liquidation date. With one, the hiring month counts
    // from the hiring day, 10 to 31 January, 22 days with both ends; without one it counts the
    // whole 31.
    const struct {
        QDate ingreso;
        QDate mes;
        QDate liquidacion;
        int dias;
    } casos[] = {
        {QDate(2010, 1, 5), QDate(2014, 3, 16), {}, 30},
        {QDate(2010, 1, 5), QDate(2014, 7, 16), {}, 31},
        {QDate(2010, 1, 5), QDate(2015, 2, 16), {}, 28},
        {QDate(2010, 1, 5), QDate(2016, 2, 1), {}, 29},
        {QDate(2010, 1, 5), QDate(2015, 8, 1), QDate(2015, 8, 12), 12},
        {QDate(2015, 1, 10), QDate(2015, 1, 1), QDate(2015, 9, 30), 22},
        {QDate(2015, 1, 10), QDate(2015, 1, 1), {}, 31},
    };
    for (const auto& c : casos) {
        OpcionesGarantia o;
        o.fecha_liquidacion = c.liquidacion;
        EXPECT_EQ(una_fila(entrada_mes(c.ingreso, c.mes), o).dias_mes, Decimal(c.dias))
            << c.mes.toString().toStdString();
    }
}

TEST(MesGarantia, DiasDeBonoVacacional)
{
    // The days depend on the calendar month as well as on the service: three years give 10 in
    // April 2012, 23 in December 2014 and 25 in December 2015.
    const struct {
        QDate ingreso;
        QDate mes;
        int dias;
    } casos[] = {
        {QDate(2011, 6, 1), QDate(2012, 3, 1), 7},    {QDate(2011, 6, 1), QDate(2013, 1, 1), 16},
        {QDate(2011, 6, 1), QDate(2014, 12, 1), 23},  {QDate(2011, 6, 1), QDate(2016, 6, 1), 27},
        {QDate(2012, 12, 1), QDate(2015, 12, 1), 25}, {QDate(2012, 11, 30), QDate(2015, 11, 1), 23},
        {QDate(2009, 4, 1), QDate(2012, 4, 1), 10},
    };
    for (const auto& c : casos)
        EXPECT_EQ(una_fila(entrada_mes(c.ingreso, c.mes)).dias_bono, Decimal(c.dias)) << c.mes.toString().toStdString();
}

TEST(MesGarantia, UtilidadYAlicuotas)
{
    FuenteFija f;
    f.utilidad = dec("0.1667");
    f.convenio = dec("0.0333");
    // The two rates add up: 0.1667 + 0.0333 = 0.2, which is 72 days of 360.
    const FilaGarantia r = una_fila(entrada_mes(QDate(2011, 6, 1), QDate(2013, 1, 1), "3000", "15"), {}, f);
    EXPECT_EQ(r.salario_diario, Decimal(100));
    EXPECT_EQ(r.dias_utilidad, dec("72.00"));
    EXPECT_EQ(r.alicuota_utilidad, dec("20.00"));  // w × 0.2
    EXPECT_EQ(r.alicuota_bono, dec("4.44"));       // 100 × 16 / 360 = 4.444…
    // The sum takes the aliquots already rounded to the cent, 100 + 20.00 + 4.44, and the
    // guarantee is 15 days of that: 15 × 124.44 = 1866.60.
    EXPECT_EQ(r.salario_integral, dec("124.44"));
    EXPECT_EQ(r.garantia, dec("1866.60"));
    // 0.25 without agreement: 90 days and w / 4.
    f.utilidad = dec("0.25");
    f.convenio = Decimal();
    const FilaGarantia c = una_fila(entrada_mes(QDate(2011, 6, 1), QDate(2013, 1, 1), "3000"), {}, f);
    EXPECT_EQ(c.dias_utilidad, Decimal(90));
    EXPECT_EQ(c.alicuota_utilidad, Decimal(25));
    // A half cent goes to the even cent: 0.1125 × 16 / 360 = 0.005.
    const FilaGarantia par = una_fila(entrada_mes(QDate(2011, 6, 1), QDate(2013, 1, 1), "3.375"), {}, FuenteFija{});
    // Rounding halves up would give 0.01 here, so the zero tells the two modes apart.
    EXPECT_EQ(par.alicuota_bono, Decimal());
}

TEST(MesGarantia, InteresSobreElSaldoAnterior)
{
    FuenteFija f;
    f.tasa = Decimal(18);
    OpcionesGarantia o;
    o.fecha_interes = QDate(2013, 1, 20);
    EstadoGarantia estado;
    estado.saldo = estado.saldo_anterior = Decimal(10000);
    const FilaGarantia r = calcular_mes_fijo(entrada_mes(QDate(2011, 6, 1), QDate(2013, 2, 1)), {}, o, estado, f);
    EXPECT_EQ(r.tasa, Decimal(18));
    // 10000 × 18 / 100 × 30 / 365 = 147.945…, with 30 days although the row is February. The entry
    // has no days, so the balance grows by this interest alone.
    EXPECT_EQ(r.intereses, dec("147.95"));
    EXPECT_EQ(r.saldo, dec("10147.95"));
    // Without an interest date: columns 17 and 18 empty, no interest.
    EstadoGarantia sin;
    sin.saldo = sin.saldo_anterior = Decimal(10000);
    const FilaGarantia s = calcular_mes_fijo(entrada_mes(QDate(2011, 6, 1), QDate(2013, 2, 1)), {}, {}, sin, f);
    EXPECT_FALSE(s.numero(17));
    EXPECT_FALSE(s.numero(18));
    EXPECT_EQ(s.saldo, Decimal(10000));
    // A month before the interest date's month counts none either; the
    // first month of a range has no balance to earn on.
    o.fecha_interes = QDate(2013, 3, 1);
    EXPECT_FALSE(una_fila(entrada_mes(QDate(2011, 6, 1), QDate(2013, 2, 1)), o, f).intereses);
    o.fecha_interes = QDate(2013, 2, 1);
    // The interest date's own month does count: the interest is present and zero, because una_fila
    // starts from a zero balance. In the check before, it is absent.
    EXPECT_EQ(una_fila(entrada_mes(QDate(2011, 6, 1), QDate(2013, 2, 1)), o, f).intereses, Decimal());
}

TEST(MesGarantia, DiasYMontoManuales)
{
    FuenteFija f;
    EstadoGarantia estado;
    estado.meses_trimestre = trimestres_desde(2);
    const QDate mes(2014, 6, 1);
    f.dias[{2014, 6}] = Decimal();
    FilaGarantia r = calcular_mes_fijo(entrada_mes(QDate(2011, 6, 1), mes, "3000", "15"), {}, {}, estado, f);
    EXPECT_EQ(r.dias, Decimal());
    EXPECT_EQ(r.garantia, Decimal());
    // A manual zero replaces the entry's 15 days but leaves the quarter cycle as it was.
    EXPECT_EQ(estado.meses_trimestre, trimestres_desde(2));
    f.dias[{2014, 6}] = Decimal(10);
    r = calcular_mes_fijo(entrada_mes(QDate(2011, 6, 1), mes, "3000", "15"), {}, {}, estado, f);
    EXPECT_EQ(r.dias, Decimal(10));
    // Manual days above zero restart the cycle at their own month: from June every three months,
    // wrapping past December to March. The same state is passed again so that the change shows.
    EXPECT_EQ(estado.meses_trimestre, (std::array<int, 4>{6, 9, 12, 3}));
    // -1 is no manual value.
    f.dias[{2014, 6}] = Decimal(-1);
    EXPECT_EQ(una_fila(entrada_mes(QDate(2011, 6, 1), mes, "3000", "15"), {}, f).dias, Decimal(15));
    // A manual amount of 0: column 16 shows 0 and the balance gains only
    // the interest less the advances.
    f.dias.clear();
    // Zero is a real manual amount, so it must win over the 15 days, which would otherwise yield a
    // guarantee.
    f.prestacion[{2014, 6}] = Decimal();
    EntradaMesGarantia e = entrada_mes(QDate(2011, 6, 1), mes, "3000", "15");
    e.anticipos = Decimal(50);
    EstadoGarantia e2;
    e2.saldo = e2.saldo_anterior = Decimal(1000);
    r = calcular_mes_fijo(e, {}, {}, e2, f);
    EXPECT_EQ(r.garantia, Decimal());
    // 1000 + 0 − 50: without an interest date there is no interest to add.
    EXPECT_EQ(r.saldo, Decimal(950));
}

TEST(MesGarantia, SalarioPromedio)
{
    FuenteFija f;
    // The third month of service takes N whatever was stored.
    f.integral[{2016, 5}] = Decimal(999);
    // March, the month of hiring, counts as the first, so May is the third.
    const FilaGarantia tercero = una_fila(entrada_mes(QDate(2016, 3, 10), QDate(2016, 5, 1), "3000", "15"), {}, f);
    EXPECT_EQ(tercero.salario_promedio, tercero.salario_integral);
    // Another month takes what was stored.
    f.integral[{2016, 6}] = Decimal(999);
    EXPECT_EQ(una_fila(entrada_mes(QDate(2016, 3, 10), QDate(2016, 6, 1), "3000", "15"), {}, f).salario_promedio,
              Decimal(999));
    // Without one: the six rows' column 10, counting only values above 0.
    std::vector<FilaGarantia> arriba(3);
    // The zero row must leave the divisor too: (100 + 50 + 75.44) / 3 = 75.146…, whereas dividing
    // by 4 would give 56.36.
    arriba[0].salario_integral = Decimal(100);
    arriba[1].salario_integral = Decimal();
    arriba[2].salario_integral = Decimal(50);
    EstadoGarantia estado;
    const FilaGarantia r =
        calcular_mes_fijo(entrada_mes(QDate(2010, 3, 10), QDate(2016, 8, 1), "2100", "15"), arriba, {}, estado, f);
    // 70 a day and 28 bonus days of it a year, 5,44: 75,44; the average
    // 75,146666… to the cent, 15 days of it.
    EXPECT_EQ(r.salario_integral, dec("75.44"));
    EXPECT_EQ(r.salario_promedio, dec("75.15"));
    EXPECT_EQ(r.garantia, dec("1127.25"));
    // The first month: only its own value (the heading rows above count 0).
    const FilaGarantia primero = una_fila(entrada_mes(QDate(2010, 3, 10), QDate(2016, 8, 1), "2100", "15"), {}, f);
    EXPECT_EQ(primero.salario_promedio, primero.salario_integral);
    // Before 2016, or without days, none.
    EXPECT_EQ(una_fila(entrada_mes(QDate(2010, 3, 10), QDate(2015, 12, 1), "2100", "15"), {}, f).salario_promedio,
              Decimal());
    EXPECT_EQ(una_fila(entrada_mes(QDate(2010, 3, 10), QDate(2016, 8, 1), "2100", "0"), {}, f).salario_promedio,
              Decimal());
}

TEST(MesGarantia, SalarioDeLosDiasAdicionales)
{
    FuenteFija f;
    // The expected 100 a day is 36500 / 365, although the range asked for holds 366 days because
    // of February 2016.
    f.promedio = Decimal(36500);
    EntradaMesGarantia e = entrada_mes(QDate(2012, 6, 20), QDate(2016, 6, 1), "3000", "0");
    e.dias_adicionales = Decimal(4);
    const FilaGarantia r = una_fila(e, {}, f);
    // Twelve whole months ending with the row's own month, whatever the hiring day.
    EXPECT_EQ(f.promedio_desde, QDate(2015, 7, 1));
    EXPECT_EQ(f.promedio_hasta, QDate(2016, 6, 30));
    EXPECT_EQ(r.salario_adicional, Decimal(100));
    EXPECT_EQ(r.dias_adicionales, Decimal(4));
    EXPECT_EQ(r.total_dias, Decimal(4));
    EXPECT_EQ(r.garantia, Decimal(400));
    EXPECT_EQ(r.saldo, Decimal(400));
    // From February 2017 the month's integral salary.
    e.mes = QDate(2017, 2, 1);
    // The source still answers 36500, so a calculation that went on using the average would give
    // 100 and fail the comparison.
    const FilaGarantia n = una_fila(e, {}, f);
    EXPECT_EQ(n.salario_adicional, n.salario_integral);
}

// The rows must be calculated in order on one state: May leaves base_liquidacion there and June
// uses it up.
TEST(MesGarantia, MesesAlrededorDeLaLiquidacion)
{
    FuenteFija f;
    f.tasa = Decimal(18);
    OpcionesGarantia o;
    o.fecha_liquidacion = QDate(2015, 6, 20);
    o.fecha_interes = QDate(2015, 1, 1);
    EstadoGarantia estado;
    estado.saldo = estado.saldo_anterior = Decimal(1000);
    std::vector<FilaGarantia> filas;
    const QDate ingreso(2010, 1, 15);
    filas.push_back(calcular_mes_fijo(entrada_mes(ingreso, QDate(2015, 4, 1)), filas, o, estado, f));
    EXPECT_EQ(filas.back().intereses, dec("14.79"));
    // April lies two months before the liquidation, so it earns plain interest on the balance,
    // 1000 × 0.18 × 30 / 365 = 14.79, and sets no base.
    EXPECT_EQ(estado.base_liquidacion, Decimal());
    // May sets the base (15 days of 100 + 6.94) and its interest on April's 30 days.
    filas.push_back(calcular_mes_fijo(entrada_mes(ingreso, QDate(2015, 5, 1)), filas, o, estado, f));
    EXPECT_EQ(filas.back().salario_integral, dec("106.94"));
    // The base is set although May's entry has no days. It stays out of May's balance, which gains
    // only the interest: 1014.79 + 23.73 = 1038.52.
    EXPECT_EQ(estado.base_liquidacion, dec("1604.10"));
    EXPECT_EQ(filas.back().intereses, dec("23.73"));
    EXPECT_EQ(filas.back().saldo, dec("1038.52"));
    // June values its 15 days at base / 15, interest on the base, and clears it.
    filas.push_back(calcular_mes_fijo(entrada_mes(ingreso, QDate(2015, 6, 1), "3000", "15"), filas, o, estado, f));
    EXPECT_EQ(filas.back().dias_mes, Decimal(20));
    EXPECT_EQ(filas.back().garantia, dec("1604.10"));
    // On the running balance of 1038.52 the interest would be 15.36; 23.73 shows that the base is
    // used instead. The balance then becomes 1038.52 + 1604.10 + 23.73 = 2666.35.
    EXPECT_EQ(filas.back().intereses, dec("23.73"));
    EXPECT_EQ(filas.back().saldo, dec("2666.35"));
    EXPECT_EQ(estado.base_liquidacion, Decimal());
}

TEST(LiteralC, AniosDeServicio)
{
    // A remainder of six months or more counts as a full year. Hired on 15 March 2014, 14
    // September gives 0 and 15 September gives 1. The other pairs test the same limit across a
    // year end and at month ends.
    const struct {
        QDate ingreso;
        QDate liquidacion;
        int anios;
    } casos[] = {
        {QDate(2010, 3, 15), QDate(2015, 3, 15), 5}, {QDate(2010, 3, 15), QDate(2015, 2, 10), 5},
        {QDate(2010, 3, 15), QDate(2015, 9, 20), 6}, {QDate(2014, 3, 15), QDate(2014, 9, 14), 0},
        {QDate(2014, 3, 15), QDate(2014, 9, 15), 1}, {QDate(2014, 10, 1), QDate(2015, 3, 1), 0},
        {QDate(2012, 7, 1), QDate(2018, 12, 31), 6}, {QDate(2012, 7, 1), QDate(2019, 1, 1), 7},
        {QDate(2018, 2, 1), QDate(2018, 7, 31), 0},  {QDate(2018, 2, 1), QDate(2018, 8, 1), 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(anios_literal_c(c.ingreso, c.liquidacion), c.anios) << c.liquidacion.toString().toStdString();
}

TEST(MesGarantia, PeriodoDeLaFila)
{
    EXPECT_EQ(texto_mes_garantia(QDate(2013, 3, 16)), QStringLiteral("03-2013"));
    // The text carries no day, so reading it back gives the first of the month, not the 16th it
    // was written from.
    EXPECT_EQ(mes_de_periodo_garantia(QStringLiteral("03-2013")), QDate(2013, 3, 1));
    EXPECT_EQ(mes_de_periodo_garantia(QStringLiteral("03/2013")), QDate(2013, 3, 1));
    // The caption of a totals row is not a period and must give an invalid date, which callers can
    // test for.
    EXPECT_FALSE(mes_de_periodo_garantia(QStringLiteral("Totales :")).isValid());
}

// August 2016 with its payroll not converted to its end: no salary column
// holds a number, nor the average it would make, nor its guarantee, which
// counts 0; an average integral salary entered by hand values its days.
// September, converted, averages nothing of August.
TEST(MesGarantia, MesSinConvertirSinSueldo)
{
    FuenteFija f;
    EntradaMesGarantia e = entrada_mes(QDate(2010, 3, 10), QDate(2016, 8, 1), "2100", "15");
    // A non-empty text is what marks the month as unconverted.
    e.sin_convertir = QStringLiteral("16/08/2016 - 31/08/2016 sin convertir");
    std::vector<FilaGarantia> filas;
    EstadoGarantia estado;
    filas.push_back(calcular_mes_fijo(e, filas, {}, estado, f));
    // This reference points into filas, so no row may be added to the vector while it is in use;
    // September's row is kept in a variable of its own.
    const FilaGarantia& agosto = filas.back();
    EXPECT_EQ(agosto.sin_convertir, e.sin_convertir);
    for (int c : {3, 4, 5, 6, 7, 8, 9, 10, 11, 16})
        EXPECT_FALSE(agosto.numero(c)) << c;
    // The field holds zero so that balances can add it, while column 16, checked in the loop
    // above, stays empty.
    EXPECT_EQ(agosto.garantia, Decimal());
    EXPECT_EQ(agosto.saldo, Decimal());
    EXPECT_EQ(agosto.numero(12), Decimal(15));
    f.integral[{2016, 8}] = Decimal(80);
    // una_fila uses a state of its own, so this variant leaves the balance that September
    // continues from untouched. Its guarantee is 15 × 80 = 1200.
    const FilaGarantia a_mano = una_fila(e, {}, f);
    EXPECT_EQ(a_mano.numero(11), Decimal(80));
    EXPECT_EQ(a_mano.numero(16), Decimal(1200));
    e.mes = QDate(2016, 9, 1);
    e.sin_convertir.clear();
    const FilaGarantia septiembre = calcular_mes_fijo(e, filas, {}, estado, f);
    EXPECT_EQ(septiembre.salario_integral, dec("75.44"));
    // August is among the rows above but has no salary, so the average is September's own 75.44.
    // The balance is 0 from August plus 15 × 75.44 = 1131.60.
    EXPECT_EQ(septiembre.salario_promedio, dec("75.44"));
    EXPECT_EQ(septiembre.saldo, dec("1131.60"));
}

}  // namespace
