// A worker's vacation periods kept by hand: the dates counted in working
// days, the proposal for a new period, recording and deleting.
#include <gtest/gtest.h>

#include "annual/vacaciones_trabajador.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/apoyo_motor.h"

namespace {

// Checks the day counting, the proposed figures and the writes to trab_vacaciones on a database
// that the fixture brings to a known state: no holidays, and workers 7 and 8. periodo() inserts
// rows directly, so a test can set up confirmed and unconfirmed periods without using the function
// it checks, and periodos() counts what is left. Two workers are needed to show that a count or a
// delete stays with one of them. The reading of typed days and salaries works on text alone and
// runs as a plain test.
class VacacionesTrabajador : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Holidays already in the base would move the expected dates, so the table starts empty.
        sql("delete from trab_dia_feriado");
        trabajador(7);
        trabajador(8);
    }

    void periodo(int id, const QDate& inicio, bool confirmado)
    {
        // The true value comes from the dialect, since the number that stands for true depends on
        // the database; false is 0.
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_confirmado) values (?,?,?)",
            {id, inicio, confirmado ? c().dialecto().valor_verdadero : 0});
    }

    qint64 periodos(int id)
    {
        // Confirmed and unconfirmed rows are counted alike.
        return valor_unico(c(), "select count(*) from trab_vacaciones where tv_id_trabajador=?", {id}).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(VacacionesTrabajador);

TEST_P(VacacionesTrabajador, FinRegresoYConteosEnDiasHabiles)
{
    // The second case traced: from 2 September the days used are 2 to 7 (6), then 9, 10, 12, 13
    // and 14 (11), then 16 to 19 (15). The 8th and 15th are Sundays and the 11th is the holiday,
    // so they use up no day; the 7th and 14th do, and are also reported as Saturdays. Without a
    // shift the 15 calendar days end on the 16th and the holiday is not reported.
    struct Caso {
        const char* nombre;
        QDate inicio;
        DiasVacaciones dias;
        // In the cases below 1 passes over Sundays, 2 passes over Sundays and holidays and also
        // reports the Saturdays, and 0 takes calendar days in a row.
        int tipo_semana;
        QDate feriado;  // invalid: none
        QDate fin, regreso;
        int sabados, domingos, feriados;
    } casos[] = {
        // Monday 02/09/2024, 15 legal days. Saturdays count in every mode.
        {"un descanso", {2024, 9, 2}, {15, 0, 0}, 1, {}, {2024, 9, 18}, {2024, 9, 19}, 0, 2, 0},
        {"dos descansos y un feriado",
         {2024, 9, 2},
         {15, 0, 0},
         2,
         {2024, 9, 11},
         {2024, 9, 19},
         {2024, 9, 20},
         2,
         2,
         1},
        {"sin turno", {2024, 9, 2}, {15, 0, 0}, 0, {2024, 9, 11}, {2024, 9, 16}, {2024, 9, 17}, 2, 2, 0},
        // Legal, additional and contract days add up.
        {"quince y uno", {2024, 7, 1}, {15, 1, 0}, 2, {}, {2024, 7, 18}, {2024, 7, 19}, 2, 2, 0},
        {"tres cifras", {2024, 9, 2}, {10, 3, 2}, 1, {}, {2024, 9, 18}, {2024, 9, 19}, 0, 2, 0},
        // A start on a Sunday counts from the Monday.
        {"domingo", {2024, 9, 1}, {15, 0, 0}, 2, {}, {2024, 9, 18}, {2024, 9, 19}, 2, 3, 0},
        // No days: the first day on or after the start that is neither
        // Sunday nor holiday.
        {"sin días", {2024, 9, 1}, {0, 0, 0}, 2, {2024, 9, 2}, {2024, 9, 3}, {2024, 9, 4}, 0, 1, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case brings its own holiday, so the one before must go first.
        sql("delete from trab_dia_feriado");
        if (k.feriado.isValid())
            sql("insert into trab_dia_feriado (dia_feriado) values (?)", {k.feriado});
        const auto f = calcular_fechas_vacaciones(c(), k.inicio, k.dias, k.tipo_semana);
        // A failed calculation ends the test here, because the lines below read through f.
        ASSERT_TRUE(f) << mensaje_de(f);
        EXPECT_EQ(f->fin, k.fin);
        EXPECT_EQ(f->regreso, k.regreso);
        EXPECT_EQ(f->sabados, k.sabados);
        EXPECT_EQ(f->domingos, k.domingos);
        EXPECT_EQ(f->feriados, k.feriados);
    }
}

TEST(VacacionesTrabajadorCajas, DiasYSueldoEscritosSeLeenOSeRechazan)
{
    // What reads is the number, empty is 0, anything else is refused naming
    // the box (never its leading digits, never 0).
    const std::pair<const char*, std::optional<Decimal>> dias[] = {
        {"15", 15},
        {"", 0},
        {"7.5", Decimal::literal("7.5")},
        {"7,5", Decimal::literal("7.5")},
        {" 3", 3},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [texto, valor] : dias) {
        const auto leido = dias_escritos(QStringLiteral("Por Ley"), QString::fromUtf8(texto));
        // The fallback -1 is not an expected value in either table, so a refused text cannot pass
        // for a box read as 0.
        if (valor)
            EXPECT_EQ(leido.valor_o(Decimal(-1)), *valor) << texto;
        else
            EXPECT_EQ(rechazo_de(leido), QStringLiteral("El campo Por Ley «%1» no es un número válido").arg(texto));
    }
    const std::pair<const char*, std::optional<Decimal>> sueldos[] = {
        {"1500,50", Decimal::literal("1500.5")},
        {"1500.5", Decimal::literal("1500.5")},
        {"", 0},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& [texto, valor] : sueldos) {
        // The label of this box is fixed inside the function, so only the text is passed; a
        // decimal comma and a point must give the same number.
        const auto leido = sueldo_escrito(QString::fromUtf8(texto));
        if (valor)
            EXPECT_EQ(leido.valor_o(Decimal(-1)), *valor) << texto;
        else
            EXPECT_EQ(rechazo_de(leido), QStringLiteral("El campo Sueldo «%1» no es un número válido").arg(texto));
    }
}

TEST_P(VacacionesTrabajador, PropuestaCuentaLosPeriodosYTomaLaEmpresa)
{
    // emp_cont_2 is left null so that a missing figure can be told from a 0 in the proposal.
    sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=7, emp_cont_1=2, emp_cont_2=null");
    periodo(7, {2021, 8, 2}, true);
    periodo(7, {2022, 8, 1}, true);
    periodo(7, {2023, 8, 7}, false);
    periodo(8, {2023, 8, 7}, true);

    const PropuestaVacaciones nueva = proponer_vacaciones(c(), 7, true);
    // Three rows of worker 7, the unconfirmed one of 2023 included; the row of worker 8 is not
    // counted.
    EXPECT_EQ(nueva.adicionales, 3);
    EXPECT_EQ(nueva.dias_ley, std::optional<Decimal>(15));
    EXPECT_EQ(nueva.bono_ley, std::optional<Decimal>(7));
    EXPECT_EQ(nueva.contrato_1, std::optional<Decimal>(2));
    EXPECT_FALSE(nueva.contrato_2);

    // Another row: the company's figures are not proposed.
    const PropuestaVacaciones otra = proponer_vacaciones(c(), 7, false);
    EXPECT_EQ(otra.adicionales, 3);
    EXPECT_FALSE(otra.dias_ley || otra.bono_ley || otra.contrato_1);
    // Worker 9 has no periods, which gives 0 and not an error.
    EXPECT_EQ(proponer_vacaciones(c(), 9, true).adicionales, 0);
}

TEST_P(VacacionesTrabajador, RegistraConfirmadoYRechazaElMismoInicio)
{
    NuevasVacaciones v;
    v.id_trabajador = 7;
    v.inicio = {2024, 12, 16};
    v.fin = {2025, 1, 10};
    v.regreso = {2025, 1, 13};
    // Goes through the reader of the salary box, so that an empty text is followed up to the 0
    // stored in the table.
    v.sueldo = sueldo_escrito("").valor_o(Decimal(-1));
    ASSERT_TRUE(registrar_vacaciones(c(), v));
    Consulta q(c(),
               "select tv_periodo, tv_fecha_fin, tv_fecha_regreso, tv_fecha_regreso_col, tv_sueldo, "
               "tv_confirmado from trab_vacaciones where tv_id_trabajador=7");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // The start year and the end year: 16/12/2024 to 10/01/2025 gives 2024-2025, and a period
    // within one year repeats it.
    EXPECT_EQ(q.texto(0), "2024-2025");
    EXPECT_EQ(q.fecha(1), QDate(2025, 1, 10));
    EXPECT_EQ(q.fecha(2), QDate(2025, 1, 13));
    // No separate collective return was set, and the worker's own return date is stored in this
    // column too.
    EXPECT_EQ(q.fecha(3), QDate(2025, 1, 13));
    EXPECT_EQ(q.valor(4).toDouble(), 0);
    EXPECT_EQ(q.valor(5).toInt(), c().dialecto().valor_verdadero);
    EXPECT_EQ(periodo_disfrute({2024, 3, 4}, {2024, 3, 22}), "2024-2024");

    // The same first day again: the table's key refuses it.
    v.fin = {2025, 1, 3};
    v.sueldo = 1000;
    const auto otra = registrar_vacaciones(c(), v);
    ASSERT_FALSE(otra);
    // Not a rule of the program: the refusal comes from the database. Worker and first day are
    // enough to collide, even with another end and salary.
    EXPECT_FALSE(otra.error().es_regla());
    EXPECT_EQ(periodos(7), 1);
}

TEST_P(VacacionesTrabajador, EliminaSoloElPeriodoElegido)
{
    periodo(7, {2023, 8, 7}, true);
    periodo(7, {2024, 8, 5}, false);
    periodo(8, {2024, 8, 5}, true);

    // "(Nueva)": no date, nothing goes.
    const auto nada = eliminar_vacaciones(c(), 7, QDate());
    ASSERT_FALSE(nada);
    // Refused as a rule, unlike a failure of the database, so a caller can tell the two apart.
    EXPECT_TRUE(nada.error().es_regla());
    EXPECT_EQ(periodos(7), 2);

    ASSERT_TRUE(eliminar_vacaciones(c(), 7, {2024, 8, 5}));
    EXPECT_EQ(periodos(7), 1);
    // Worker 8 has a period with the same first day, so the delete must match worker and date
    // together.
    EXPECT_EQ(periodos(8), 1);
    const auto quedan = periodos_vacaciones(c(), 7);
    ASSERT_TRUE(quedan);
    // Checked before front(), which must not be called on an empty list.
    ASSERT_EQ(quedan->size(), 1u);
    EXPECT_EQ(quedan->front().inicio, QDate(2023, 8, 7));
    EXPECT_TRUE(quedan->front().confirmado);
}

}  // namespace
