// One month of the social-benefit table: aliquots, guarantee, interest and
// running values, with the company's figures answered by a stub.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "benefits/mes_prestacion.h"
#include "support/resultados.h"

namespace {

// The same figures for every month, unless the rate table is empty.
class ServiciosPrueba : public ServiciosMesPrestacion {
public:
    // While set, tasa_mes answers zero for all three rates, which is how a month missing from the
    // rate table looks to the calculation. The worker type's share, the agreement's share and the
    // bonus days of law still answer, so a case can tell which figures survive without rates.
    bool sin_tasas = false;
    Decimal tasa_utilidad = 0.1_d;
    Decimal tasa_porc = 12;
    Decimal tasa_vacacion = 15;
    Decimal utilidad_te;  // of every worker type
    Decimal convenio;
    Decimal bono_ley = 17;
    Decimal sueldo_seis_meses;
    // Mutable because sueldo_integral_mes is const and still has to note what it was asked. These
    // hold the arguments of the last request; pedido_proceso stays at -1 until there is one.
    mutable QDate pedido_desde, pedido_hasta;
    mutable int pedido_proceso = -1;

    Decimal tasa_mes(const QDate&, ValorTasa valor) const override
    {
        if (sin_tasas)
            return Decimal();
        // Whatever is neither Utilidad nor Interes gets the vacation rate, so a further ValorTasa
        // would be answered with tasa_vacacion until it has its own branch.
        return valor == ValorTasa::Utilidad ? tasa_utilidad : valor == ValorTasa::Interes ? tasa_porc : tasa_vacacion;
    }
    // The worker type is ignored and the answer is the same for id 0, so the case with
    // id_tipo_empleado 0 passes because the calculation leaves this figure out, not because the
    // stub does.
    Decimal monto_utilidad_te(int, const QDate&) const override { return utilidad_te; }
    Decimal interes_convenio(int, const QDate&) const override { return convenio; }
    Decimal bono_vacacional_ley() const override { return bono_ley; }
    Decimal sueldo_integral_mes(const QDate& desde, const QDate& hasta, int, int id_proceso) const override
    {
        pedido_desde = desde;
        pedido_hasta = hasta;
        pedido_proceso = id_proceso;
        return sueldo_seis_meses;
    }
};

// A worker hired on 15/06/2018 whose benefits run from August 2018, his
// September 2024 of 15 days on a fixed salary of 4500, with a private
// employer and "(Prestación Acumulada)".
struct Mes {
    EntradaMesPrestacion entrada;
    AcumuladosPrestacion acumulados;
    std::vector<FilaPrestacion> filas;
    ServiciosPrueba servicios;

    Mes()
    {
        // The salary gives a round daily 150 (4500 / 30). The opening row's 21000 differs on
        // purpose from the 20000 of acum_neto: one is the balance with interest that stands above,
        // the other the guarantee less advances, and the interest methods read one or the other.
        // Changing either figure moves most of the expected values below.
        entrada.mes = QDate(2024, 9, 1);
        entrada.sueldo = 4500;
        entrada.fecha_ingreso = QDate(2018, 6, 15);
        entrada.id_trabajador = 7;
        entrada.dias = 15;
        entrada.id_tipo_empleado = 3;
        entrada.opciones.mes_final = QDate(2024, 12, 1);
        entrada.opciones.metodo_interes = MetodoInteres::PrestacionAcumulada;
        acumulados.acum_neto = 20000;
        acumulados.fecha_inicio_prestaciones = QDate(2018, 8, 15);
        filas.push_back(apertura(21000));
    }

    // Static, so that a case can replace the whole of filas with another opening row, as those
    // with a negative or zero balance do.
    static FilaPrestacion apertura(Decimal intereses_neto)
    {
        FilaPrestacion f;
        f.tipo = FilaPrestacion::Tipo::Acumulados;
        f.intereses_neto = intereses_neto;
        return f;
    }
    // A month row above with the figures the month reads.
    void arriba(const QDate& mes, Decimal salario_base, Decimal tasa, Decimal intereses_neto)
    {
        FilaPrestacion f;
        f.mes = mes;
        f.salario_base = salario_base;
        f.tasa = tasa;
        f.intereses_neto = intereses_neto;
        // Appended below what is already there, so months have to be added oldest first; the row
        // nearest the calculated month is the last one.
        filas.push_back(f);
    }
    // A daily salary of 360: the bonus aliquot shows the bonus days.
    void diario_360() { entrada.sueldo = 10800; }

    // Runs the month on the current input and keeps its row. The call updates acumulados and the
    // row joins filas, so a second call, once the input is moved to the next month, continues from
    // the first. A refused month fails the test without stopping it and returns an empty row,
    // which makes the later comparisons fail as well.
    FilaPrestacion calcular()
    {
        auto r = calcular_mes_prestacion(entrada, filas, acumulados, servicios);
        EXPECT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        if (!r)
            return {};
        filas.push_back(*r);
        return *r;
    }
};

using Ajuste = std::function<void(Mes&)>;

// The unadjusted month, traced column by column: 4500 / 30 = 150 a day, plus the aliquots 8.75 and
// 15, makes an integral 173.75, and 15 days of it are the guarantee of 2606.25. Other tests change
// one or two inputs of this month, so these figures are their starting point.
TEST(MesPrestacion, MesPrivadoConPrestacionAcumulada)
{
    Mes m;
    const FilaPrestacion f = m.calcular();
    EXPECT_EQ(f.tipo, FilaPrestacion::Tipo::Mes);
    EXPECT_EQ(f.mes, QDate(2024, 9, 1));
    EXPECT_EQ(f.total_devengado, 4500_d);
    EXPECT_EQ(f.bonos, 0_d);
    EXPECT_EQ(f.promedio_diario, 150_d);
    EXPECT_EQ(f.alicuota_bono, 8.75_d);  // (15 + 6 years) / 360 x 150
    EXPECT_EQ(f.alicuota_utilidades, 15_d);
    EXPECT_EQ(f.salario_base, 173.75_d);
    EXPECT_EQ(f.salario_promedio, 0_d);
    EXPECT_EQ(f.dias, 15_d);
    EXPECT_EQ(f.prestaciones, 2606.25_d);
    EXPECT_EQ(f.anticipo, 0_d);
    // 20000 brought forward + 2606.25, with no advance to take off.
    EXPECT_EQ(f.prestaciones_acumuladas, 22606.25_d);
    EXPECT_EQ(f.tasa, 12_d);
    // A twelfth of 12% on 22606.25 is 226.0625, kept to the cent.
    EXPECT_EQ(f.intereses, 226.06_d);
    // The balance above plus the month's guarantee and interest: 21000 + 2606.25 + 226.06.
    EXPECT_EQ(f.intereses_neto, 23832.31_d);
    EXPECT_EQ(f.id_trabajador, 7);
    EXPECT_EQ(f.intereses_acumulados, 226.06_d);
    EXPECT_EQ(f.intereses_pagados, 0_d);
    EXPECT_EQ(m.acumulados.acum_neto, 22606.25_d);
    EXPECT_EQ(m.acumulados.total_prestaciones_periodo, 2606.25_d);
    EXPECT_EQ(m.acumulados.acum_dias, 15_d);
}

// The vacation-bonus days B = E + A (30 at most), read in the bonus aliquot
// of a daily salary of 360.
TEST(MesPrestacion, DiasDeBonoVacacional)
{
    struct Caso {
        const char* nombre;
        Ajuste ajuste;
        Decimal dias_bono;
    };
    // Captures by copy, since the returned adjustment runs after the arguments of this call are
    // gone.
    auto caso = [](QDate mes, QDate ingreso, bool primer_anio, Decimal tasa_vacacion) {
        return [=](Mes& m) {
            m.entrada.mes = mes;
            m.entrada.fecha_ingreso = ingreso;
            m.entrada.opciones.bono_primer_anio = primer_anio;
            m.servicios.tasa_vacacion = tasa_vacacion;
        };
    };
    // Each row fixes one rule of the count. The rate of 14.5 goes to the even 14; 15 + 20 years
    // would be 35 and stops at 30. A hire on 30/09/2023 already has one year in the month dated
    // 01/09/2024, so the day of the month does not delay the anniversary. Without bono_primer_anio
    // the first year adds nothing and the second adds one day: 2 years give 16, where the marked
    // option gives 16 with 1 year.
    const Caso casos[] = {
        {"antes de mayo 2012: 7 días aunque la tabla diga 20", caso(QDate(2012, 4, 1), QDate(2012, 1, 10), true, 20),
         7_d},
        {"sin tasa_vacacion: los días de ley de la empresa", caso(QDate(2024, 9, 1), QDate(2024, 1, 10), true, 0),
         17_d},
        {"tasa_vacacion al entero par", caso(QDate(2024, 9, 1), QDate(2024, 1, 10), true, 14.5_d), 14_d},
        {"15 días y 20 años: 30", caso(QDate(2024, 9, 1), QDate(2004, 1, 1), true, 15), 30_d},
        {"sin marcar, 0 años", caso(QDate(2024, 9, 1), QDate(2024, 1, 10), false, 15), 15_d},
        {"sin marcar, 1 año", caso(QDate(2024, 9, 1), QDate(2023, 9, 30), false, 15), 15_d},
        {"sin marcar, 2 años", caso(QDate(2024, 9, 1), QDate(2022, 9, 30), false, 15), 16_d},
        {"marcado, 1 año", caso(QDate(2024, 9, 1), QDate(2023, 9, 30), true, 15), 16_d},
    };
    for (const auto& c : casos) {
        Mes m;
        // Before the adjustment, so that a case may still replace the salary.
        m.diario_360();
        c.ajuste(m);
        EXPECT_EQ(m.calcular().alicuota_bono, c.dias_bono) << c.nombre;
    }
}

// Daily salary 360, B = 21, U = 0.1 unless the case says otherwise.
TEST(MesPrestacion, AlicuotasPorEmpleadorYMetodo)
{
    struct Caso {
        const char* nombre;
        Ajuste ajuste;
        Decimal bono, utilidades;
    };
    // The four inputs that choose the aliquot formula, set together; the cases that need anything
    // else write their own adjustment.
    auto empleador = [](int gobierno, MetodoInteres metodo, int lefp, QDate mes) {
        return [=](Mes& m) {
            m.entrada.opciones.gobierno = gobierno;
            m.entrada.opciones.metodo_interes = metodo;
            m.entrada.lefp = lefp;
            m.entrada.mes = mes;
        };
    };
    const QDate septiembre(2024, 9, 1);
    const QDate junio(2024, 6, 1);  // the hire month, six years on
    // With 360 a day the private figures read directly: 21 bonus days give 21, and 0.1 gives 36. A
    // government employer (-1) gets 40 and a profit share a hundredth of the private one, 0.36.
    // Any value other than 0 and -1, here 1, adds no aliquot at all, which the quarter-average
    // test relies on. LEFP turns the private bonus into 40 just under "(Mes Anterior)", not under
    // "(Lineal)".
    const Caso casos[] = {
        {"privado", empleador(0, MetodoInteres::PrestacionAcumulada, 0, septiembre), 21_d, 36_d},
        {"privado, mes anterior", empleador(0, MetodoInteres::MesAnterior, 0, septiembre), 21_d, 36_d},
        {"privado, mes anterior, LEFP", empleador(0, MetodoInteres::MesAnterior, -1, septiembre), 40_d, 36_d},
        {"privado, LEFP", empleador(0, MetodoInteres::Lineal, -1, septiembre), 21_d, 36_d},
        {"gobierno", empleador(-1, MetodoInteres::Lineal, 0, septiembre), 40_d, 0.36_d},
        {"gobierno, mes de ingreso", empleador(-1, MetodoInteres::Lineal, 0, junio), 252_d, 0.36_d},
        {"gobierno, mes de ingreso, LEFP", empleador(-1, MetodoInteres::Lineal, -1, junio), 40_d, 0.36_d},
        {"gobierno, mes de ingreso del mismo año",
         [](Mes& m) {
             // Hired in the very month being calculated: the hire month comes round but no year
             // has passed, so the bonus stays at 40 instead of the 252 of the hire month six years
             // on.
             m.entrada.opciones.gobierno = -1;
             m.entrada.fecha_ingreso = QDate(2024, 9, 3);
         },
         40_d, 0.36_d},
        {"otro valor de gobierno", empleador(1, MetodoInteres::Lineal, 0, septiembre), 0_d, 0_d},
        {"utilidad del tipo de empleado", [](Mes& m) { m.servicios.utilidad_te = 0.2_d; }, 21_d, 72_d},
        {"sin tipo de empleado no hay utilidad del tipo",
         [](Mes& m) {
             // The type's 0.2 would give 72. Without a worker type it is left out and the table's
             // 0.1 gives 36 again.
             m.servicios.utilidad_te = 0.2_d;
             m.entrada.id_tipo_empleado = 0;
         },
         21_d, 36_d},
        {"convenio sobre la utilidad del tipo",
         [](Mes& m) {
             // The type's share takes the place of the table's 0.1 and the agreement's is added to
             // it: (0.2 + 0.05) x 360 = 90.
             m.servicios.utilidad_te = 0.2_d;
             m.servicios.convenio = 0.05_d;
         },
         21_d, 90_d},
        {"mes sin tasas: solo el convenio",
         [](Mes& m) {
             // With no rates the bonus falls back on the 17 days of law plus 6 years, 23, and the
             // profit share is the agreement's alone: 0.05 x 360 = 18.
             m.servicios.sin_tasas = true;
             m.servicios.convenio = 0.05_d;
         },
         17_d + 6, 18_d},
    };
    for (const auto& c : casos) {
        Mes m;
        m.diario_360();
        c.ajuste(m);
        const FilaPrestacion f = m.calcular();
        EXPECT_EQ(f.alicuota_bono, c.bono) << c.nombre;
        EXPECT_EQ(f.alicuota_utilidades, c.utilidades) << c.nombre;
        // Whatever the employer or method, the integral salary is the daily one plus both
        // aliquots.
        EXPECT_EQ(f.salario_base, 360_d + c.bono + c.utilidades) << c.nombre;
    }
}

TEST(MesPrestacion, SueldoVariablePromediaSeisMeses)
{
    Mes m;
    m.entrada.variable = 1;
    m.entrada.opciones.id_proceso = 4;
    // The sum of six months, not a monthly figure: 27000 / 6 / 30 = 150.
    m.servicios.sueldo_seis_meses = 27000;
    EXPECT_EQ(m.calcular().promedio_diario, 150_d);
    // Six months counting the calculated one, April to September. Both ends are asked for as the
    // first day of their month.
    EXPECT_EQ(m.servicios.pedido_desde, QDate(2024, 4, 1));
    EXPECT_EQ(m.servicios.pedido_hasta, QDate(2024, 9, 1));
    EXPECT_EQ(m.servicios.pedido_proceso, 4);
}

// Days of the liquidation month; the month is the end month of the range.
TEST(MesPrestacion, DiasDelMesDeLiquidacion)
{
    // dias_entrada is what the month would have without a liquidation; meses_sin_dias is how many
    // months without days came before it, so 2 makes this the third.
    struct Caso {
        const char* nombre;
        QDate ingreso, liquidacion;
        Decimal dias_entrada, meses_sin_dias;
        Decimal dias;
    };
    const QDate ingreso_marzo(2024, 3, 8);
    const QDate liquidacion_marzo(2024, 3, 22);  // d = 15: 2.5 days
    const QDate ingreso_antiguo(2020, 1, 5);
    const QDate liquidacion_20(2024, 3, 20);  // d = 30 + 20 - 5 = 45: 7.5 days
    // The fraction d x 5 / 30 is always there; what is added depends on the pending quarter. In
    // the first year, a month of 15 days or a third month without days adds 5 to the 2.5. With
    // years of service a month of 15 days adds 10 to the 7.5, and a second month without days adds
    // 5. A month of 5 days adds nothing and its own 5 are replaced. In the last case the day of
    // liquidation comes before the day of hire: 30 + 10 - 20 = 20 days, 3.333333.
    const Caso casos[] = {
        {"primer año, mes con 15 días", ingreso_marzo, liquidacion_marzo, 15, 0, 7.5_d},
        {"primer año, mes con 5 días", ingreso_marzo, liquidacion_marzo, 5, 0, 2.5_d},
        {"primer año, tercer mes sin días", ingreso_marzo, liquidacion_marzo, 0, 2, 7.5_d},
        {"primer año, primer mes sin días", ingreso_marzo, liquidacion_marzo, 0, 0, 2.5_d},
        {"años de servicio, mes con 15 días", ingreso_antiguo, liquidacion_20, 15, 0, 17.5_d},
        {"años de servicio, segundo mes sin días", ingreso_antiguo, liquidacion_20, 0, 1, 12.5_d},
        {"años de servicio, mes con 5 días", ingreso_antiguo, liquidacion_20, 5, 0, 7.5_d},
        {"liquidación antes del día de ingreso", QDate(2020, 5, 20), QDate(2024, 3, 10), 0, 0, 3.333333_d},
    };
    for (const auto& c : casos) {
        Mes m;
        m.entrada.mes = QDate(2024, 3, 1);
        m.entrada.opciones.mes_final = QDate(2024, 3, 1);
        m.entrada.opciones.fecha_liquidacion = c.liquidacion;
        m.entrada.fecha_ingreso = c.ingreso;
        m.entrada.dias = c.dias_entrada;
        m.acumulados.meses_sin_dias = c.meses_sin_dias;
        const FilaPrestacion f = m.calcular();
        EXPECT_EQ(f.dias, c.dias) << c.nombre;
        // The running days start at 0 here, so they must end at the adjusted days and not at those
        // entered.
        EXPECT_EQ(m.acumulados.acum_dias, c.dias) << c.nombre;
    }
}

TEST(MesPrestacion, LiquidacionFueraDelMesFinalNoCambiaLosDias)
{
    // Two ways of not being the liquidation month: a liquidation date with the range ending a
    // month later, and, for the invalid date, a range ending in this month with no liquidation
    // date. Both conditions are needed before the entered days are replaced.
    for (const QDate& mes_final : {QDate(2024, 10, 1), QDate()}) {
        Mes m;
        m.entrada.opciones.mes_final = mes_final.isValid() ? mes_final : QDate(2024, 9, 1);
        m.entrada.opciones.fecha_liquidacion = mes_final.isValid() ? QDate(2024, 9, 20) : QDate();
        m.entrada.dias = 5;
        EXPECT_EQ(m.calcular().dias, 5_d);
    }
}

TEST(MesPrestacion, LiquidacionConAbonoTrimestralRepiteElSueldoDeArriba)
{
    Mes m;
    // Added after the opening row, so it is the row directly above September, the one whose salary
    // is repeated.
    FilaPrestacion anterior;
    anterior.mes = QDate(2024, 8, 1);
    anterior.total_devengado = 4200;
    anterior.bonos = 300;
    m.filas.push_back(anterior);
    m.entrada.opciones.mes_abono_empresa = 3;
    m.entrada.opciones.mes_final = QDate(2024, 9, 1);
    m.entrada.opciones.fecha_liquidacion = QDate(2024, 9, 20);
    m.entrada.dias = 0;
    // A figure that must not reach the row: the salary and bonuses come from August, (4200 + 300)
    // / 30 = 150.
    m.entrada.sueldo = 9999;
    const FilaPrestacion f = m.calcular();
    // The full 15 days of the quarter, though none were entered; the fraction for 30 + 20 - 15 =
    // 35 days would have been 5.83.
    EXPECT_EQ(f.dias, 15_d);
    EXPECT_EQ(f.total_devengado, 4200_d);
    EXPECT_EQ(f.bonos, 300_d);
    EXPECT_EQ(f.promedio_diario, 150_d);
    EXPECT_EQ(f.prestaciones, 2606.25_d);
}

// Column 8 and the guarantee it gives; the employer adds no aliquots, so
// column 7 is the daily salary.
TEST(MesPrestacion, PromedioTrimestral)
{
    struct Caso {
        const char* nombre;
        Ajuste ajuste;
        Decimal promedio, prestaciones;
    };
    // The first argument is July, the second August, the order in which the rows go in.
    auto arriba = [](Decimal dos_arriba, Decimal arriba) {
        return [=](Mes& m) {
            m.arriba(QDate(2024, 7, 1), dos_arriba, 12, 21000);
            m.arriba(QDate(2024, 8, 1), arriba, 12, 21000);
        };
    };
    // Column 8 averages this month with up to two above that have a salary: (180 + 170 + 176) / 3
    // = 175.33, and with an empty August (180 + 176) / 2 = 178. The guarantee multiplies the
    // average already rounded, 175.33 x 15 = 2629.95. With averaging off, column 8 is 0 and the
    // guarantee goes back to column 7, 176 x 15 = 2640.
    const Caso casos[] = {
        {"primer mes del trabajador: su propio salario", [](Mes&) {}, 176_d, 2640_d},
        {"170 y 180 arriba: 175,33 por 15", arriba(180, 170), 175.33_d, 2629.95_d},
        {"un mes arriba sin salario no cuenta", arriba(180, 0), 178_d, 2670_d},
        {"mes sin días", [](Mes& m) { m.entrada.dias = 0; }, 0_d, 0_d},
        {"sin promediar", [](Mes& m) { m.entrada.opciones.promediar_trimestre = false; }, 0_d, 2640_d},
    };
    for (const auto& c : casos) {
        Mes m;
        m.entrada.opciones.gobierno = 1;
        // Set before the adjustment, which one case uses to turn it off again.
        m.entrada.opciones.promediar_trimestre = true;
        m.entrada.sueldo = 5280;
        c.ajuste(m);
        const FilaPrestacion f = m.calcular();
        EXPECT_EQ(f.salario_base, 176_d) << c.nombre;
        EXPECT_EQ(f.salario_promedio, c.promedio) << c.nombre;
        EXPECT_EQ(f.prestaciones, c.prestaciones) << c.nombre;
    }
}

// Interest of the September 2024 row: G = 2606.25, the guarantee less
// advances 22606.25 after it, 21000 in column 15 of the opening row.
TEST(MesPrestacion, InteresPorMetodo)
{
    struct Caso {
        const char* nombre;
        Ajuste ajuste;
        Decimal interes;
    };
    auto metodo = [](MetodoInteres mt) {
        return [mt](Mes& m) {
            m.entrada.opciones.metodo_interes = mt;
        };
    };
    auto sin_tasas = [](MetodoInteres mt) {
        return [mt](Mes& m) {
            m.entrada.opciones.metodo_interes = mt;
            m.servicios.sin_tasas = true;
        };
    };
    // Starting the benefits in September 2024 makes the calculated row the worker's first, which
    // changes when interest is due.
    auto primer_mes = [](MetodoInteres mt, Decimal acum_neto, Decimal dias) {
        return [=](Mes& m) {
            m.entrada.opciones.metodo_interes = mt;
            m.acumulados.acum_neto = acum_neto;
            m.acumulados.fecha_inicio_prestaciones = QDate(2024, 9, 15);
            m.entrada.dias = dias;
        };
    };
    // The methods differ in their base. "(Ninguno)" takes a month's 1% of the 21000 above;
    // "(Lineal)" and "(Prestación Acumulada)" take it of the guarantee less advances. A first
    // month earns nothing under "(Prestación Acumulada)", nor under "(Lineal)" without days, but
    // with days "(Lineal)" lets a negative balance give negative interest. From the second month
    // on, a negative balance gives 0.
    const Caso casos[] = {
        {"(Ninguno): la tasa sobre la columna 15 de arriba", metodo(MetodoInteres::Ninguno), 210_d},
        {"(Lineal)", metodo(MetodoInteres::Lineal), 226.06_d},
        {"(Prestación Acumulada)", metodo(MetodoInteres::PrestacionAcumulada), 226.06_d},
        {"sin método", metodo(MetodoInteres::SinSeleccion), 0_d},
        // 31 days of August on 21000 at the row's own 12%.
        {"(Mes Anterior), primera fila: su propia tasa", metodo(MetodoInteres::MesAnterior), 214.03_d},
        {"mitad de céntimo al par",
         [](Mes& m) {
             m.entrada.opciones.metodo_interes = MetodoInteres::Lineal;
             m.acumulados.acum_neto = 20000.25_d;  // 22606.50 after the month: 226.065
         },
         226.06_d},
        {"sin tasas, (Ninguno)", sin_tasas(MetodoInteres::Ninguno), 0_d},
        {"sin tasas, (Lineal)", sin_tasas(MetodoInteres::Lineal), 0_d},
        {"sin tasas, (Mes Anterior)", sin_tasas(MetodoInteres::MesAnterior), 0_d},
        {"sin tasas, (Prestación Acumulada)", sin_tasas(MetodoInteres::PrestacionAcumulada), 0_d},
        // -5000 + 2606.25 = -2393.75 at 12% a year.
        {"(Lineal), primer mes, saldo negativo", primer_mes(MetodoInteres::Lineal, -5000, 15), -23.94_d},
        {"(Lineal), primer mes sin días", primer_mes(MetodoInteres::Lineal, 20000, 0), 0_d},
        {"(Prestación Acumulada), primer mes", primer_mes(MetodoInteres::PrestacionAcumulada, 20000, 15), 0_d},
        {"(Lineal), mes siguiente, saldo negativo",
         [](Mes& m) {
             m.entrada.opciones.metodo_interes = MetodoInteres::Lineal;
             m.acumulados.acum_neto = -5000;
         },
         0_d},
        {"(Lineal), columna 15 de arriba negativa",
         [](Mes& m) {
             m.entrada.opciones.metodo_interes = MetodoInteres::Lineal;
             // The base of 22606.25 is still positive here; it is the negative balance in the row
             // above that stops the interest.
             m.filas = {Mes::apertura(-100)};
         },
         0_d},
    };
    for (const auto& c : casos) {
        Mes m;
        c.ajuste(m);
        const FilaPrestacion f = m.calcular();
        EXPECT_EQ(f.intereses, c.interes) << c.nombre;
        // The row shows the month's rate even where the method or the balance gives no interest;
        // it is 0 just when the table has none.
        EXPECT_EQ(f.tasa, m.servicios.sin_tasas ? 0_d : 12_d) << c.nombre;
    }
}

TEST(MesPrestacion, MesAnteriorAplicaLaTasaDeArribaPorLosDiasDelMesAnterior)
{
    Mes m;
    m.entrada.opciones.metodo_interes = MetodoInteres::MesAnterior;
    // The row above carries its own rate, 10, different from the stub's 12, so the result tells
    // which of the two was applied.
    m.arriba(QDate(2024, 1, 1), 170, 10, 30000);
    m.entrada.mes = QDate(2024, 2, 1);
    const FilaPrestacion f = m.calcular();
    // 30000 x 0.10 x 31 / 365 = 254.79. The year counts 365 days although 2024 is a leap year;
    // over 366 it would be 254.10. The row still shows its own 12%.
    EXPECT_EQ(f.intereses, 254.79_d);  // 31 days of January on 30000 at 10%
    EXPECT_EQ(f.tasa, 12_d);
}

// "(Mes Anterior)" in the liquidation month without a balance above: the
// row's own guarantee for the row's own days.
TEST(MesPrestacion, MesAnteriorEnLaLiquidacionSinSaldoArriba)
{
    Mes m;
    m.entrada.opciones.metodo_interes = MetodoInteres::MesAnterior;
    m.entrada.opciones.mes_final = QDate(2024, 9, 1);
    m.entrada.opciones.fecha_liquidacion = QDate(2024, 9, 30);
    // Zero in column 15 above is what sends the method to the row's own guarantee; with the usual
    // 21000 it would charge the previous month's days on that.
    m.filas = {Mes::apertura(0)};
    const FilaPrestacion f = m.calcular();
    EXPECT_EQ(f.dias, 17.5_d);             // 45 days at 5 for 30, plus 10
    EXPECT_EQ(f.prestaciones, 3040.62_d);  // 173.75 x 17.5 = 3040.625
    EXPECT_EQ(f.intereses, 29.99_d);       // 30 days on 3040.62 at 12%
    EXPECT_EQ(f.intereses_neto, 3070.61_d);
}

TEST(MesPrestacion, ValoresCorridosTrasDosMeses)
{
    Mes m;
    // Starting values other than zero, so that the test sees the months added to them and not put
    // in their place.
    m.acumulados.acum_dias = 100;
    m.acumulados.acum_anticipos = 1000;
    m.acumulados.acum_int_mensual = 50;
    m.acumulados.acum_int_pagados = 20;
    m.entrada.anticipos = 500;
    const FilaPrestacion septiembre = m.calcular();
    // The advance lowers the base in the same month: 20000 + 2606.25 - 500 = 22106.25.
    EXPECT_EQ(septiembre.intereses, 221.06_d);  // 12% on 22106.25
    EXPECT_EQ(septiembre.intereses_neto, 23327.31_d);

    // The same input is moved on a month. September's row is already above and the running values
    // hold its results, so the two calls cannot change places.
    m.entrada.mes = QDate(2024, 10, 1);
    m.entrada.dias = 0;
    m.entrada.anticipos = 0;
    m.entrada.intereses_pagados = 100;
    const FilaPrestacion octubre = m.calcular();
    EXPECT_EQ(octubre.prestaciones, 0_d);
    // As in September: no days and no advance leave the guarantee balance where it was, and the
    // interest paid does not lower it.
    EXPECT_EQ(octubre.intereses, 221.06_d);
    EXPECT_EQ(octubre.intereses_neto, 23448.37_d);  // 23327.31 + 221.06 - 100
    EXPECT_EQ(octubre.intereses_acumulados, 392.12_d);
    EXPECT_EQ(octubre.intereses_pagados, 100_d);

    const AcumuladosPrestacion& a = m.acumulados;
    EXPECT_EQ(a.acum_dias, 115_d);
    EXPECT_EQ(a.acum_anticipos, 1500_d);
    EXPECT_EQ(a.acum_int_mensual, 392.12_d);  // 50 + 221.06 + 221.06 - 100
    EXPECT_EQ(a.acum_int_pagados, 120_d);
    EXPECT_EQ(a.acum_neto, 22106.25_d);
    EXPECT_EQ(a.total_prestaciones_periodo, 2606.25_d);
    // October is the one month without days; September's 15 left the count at 0.
    EXPECT_EQ(a.meses_sin_dias, 1_d);
}

TEST(MesPrestacion, RechazaSinTocarLosValoresCorridos)
{
    struct Caso {
        const char* nombre;
        Ajuste ajuste;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin fecha de ingreso", [](Mes& m) { m.entrada.fecha_ingreso = QDate(); },
         "El trabajador 7 no tiene fecha de ingreso."},
        {"importe fuera de rango", [](Mes& m) { m.entrada.sueldo = *Decimal::de_sql(u"900000000000000"); },
         "No se pudo calcular el mes 09/2024 del trabajador 7"},
    };
    for (const auto& c : casos) {
        Mes m;
        c.ajuste(m);
        // Called directly, since Mes::calcular would report the expected refusal as a failure of
        // the test.
        const auto r = calcular_mes_prestacion(m.entrada, m.filas, m.acumulados, m.servicios);
        // Compared by its beginning: a message may go on with the detail of what failed.
        EXPECT_TRUE(mensaje_de(r).startsWith(QString::fromUtf8(c.mensaje))) << c.nombre;
        // The starting values of the fixture. A refused month must leave them as they were, or
        // calculating it again after correcting the input would start from altered balances.
        EXPECT_EQ(m.acumulados.acum_neto, 20000_d) << c.nombre;
        EXPECT_EQ(m.acumulados.acum_dias, 0_d) << c.nombre;
    }
}

// A daily salary of 221,875 (6.656,25 / 30) is 221,88 to the even cent, as
// the cell shows it, and so are the aliquots: the guarantee is 15 days of
// the integral salary shown, as a clerk multiplies it.
TEST(MesPrestacion, SalarioIntegralAlCentimo)
{
    Mes m;
    m.entrada.sueldo = 6656.25_d;
    const FilaPrestacion f = m.calcular();
    EXPECT_EQ(f.promedio_diario, 221.88_d);
    EXPECT_EQ(f.alicuota_bono, 12.94_d);        // 221,88 x 21 / 360 = 12,943
    EXPECT_EQ(f.alicuota_utilidades, 22.19_d);  // 221,88 x 0,1 = 22,188
    // The sum of the three figures as shown: 221.88 + 12.94 + 22.19.
    EXPECT_EQ(f.salario_base, 257.01_d);
    // 257.01 x 15. Carrying the unrounded salary and aliquots to the end would give 3855.08, which
    // does not match the columns the clerk sees.
    EXPECT_EQ(f.prestaciones, 3855.15_d);
    EXPECT_EQ(f.prestaciones, f.salario_base * f.dias);
}

// A month whose payroll is not converted to its end: no salary column of
// its row holds a number, nor does its guarantee, which counts 0; the
// balance goes on, and the next month's quarter average leaves it out.
TEST(MesPrestacion, MesSinConvertirSinSueldo)
{
    Mes m;
    m.entrada.opciones.promediar_trimestre = true;
    // Text here is what marks the month as not converted; the salary left in the input is then not
    // shown.
    m.entrada.sin_convertir = QStringLiteral("16/09/2024 - 30/09/2024 sin convertir");
    const FilaPrestacion f = m.calcular();
    EXPECT_EQ(f.sin_convertir, m.entrada.sin_convertir);
    for (int c = 2; c <= 8; ++c)
        EXPECT_FALSE(f.numero(c)) << c;
    EXPECT_FALSE(f.numero(10));
    EXPECT_EQ(f.prestaciones, 0_d);
    // Column 9, the days, keeps its number although the salary columns around it have none.
    EXPECT_EQ(f.numero(9), 15_d);
    EXPECT_EQ(f.numero(15), f.intereses_neto);
    // The balance above plus interest alone, as the guarantee counts 0.
    EXPECT_EQ(f.intereses_neto, 21000_d + f.intereses);
    m.entrada.mes = QDate(2024, 10, 1);
    // Without clearing it, October would be taken as not converted too.
    m.entrada.sin_convertir.clear();
    const FilaPrestacion octubre = m.calcular();
    EXPECT_EQ(octubre.salario_base, 173.75_d);
    // September has no salary to average, so October's own 173.75 is divided by one month, not by
    // two.
    EXPECT_EQ(octubre.salario_promedio, 173.75_d);
}

}  // namespace
