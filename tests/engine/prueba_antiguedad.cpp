// Length of service, and the vacation records that touch a period.
#include <gtest/gtest.h>

#include "apoyo_motor.h"
#include "engine/antiguedad.h"

namespace {

// Checks two things: the split of a span between two dates into days, months and years, which
// needs no database, and the vacation dates found for a period. The vacation tests insert their
// own records first, then load those of all the fixture's workers in one go and put each question
// to that loaded set. The period is given with each question, not with the load.
TEST(Antiguedad, PartesConMesPrestado)
{
    struct Caso {
        QDate desde;
        QDate hasta;
        int dias, meses, anios;
    };
    // A smaller end day borrows the length of the start date's month: 20 August to 16 March gives
    // 16 + 31 - 20 = 27 days and 3 - 8 - 1 + 12 = 6 months.
    const Caso casos[] = {
        {QDate(2020, 1, 31), QDate(2020, 3, 1), 1, 1, 0},     // the borrowed month is January
        {QDate(2020, 2, 15), QDate(2021, 2, 14), 28, 11, 0},  // 14 + (29 - 15)
        {QDate(2020, 2, 29), QDate(2021, 2, 28), 28, 11, 0}, {QDate(2020, 1, 6), QDate(2025, 3, 16), 10, 2, 5},
        {QDate(2024, 8, 20), QDate(2025, 3, 16), 27, 6, 0},  {QDate(2025, 3, 16), QDate(2025, 3, 16), 0, 0, 0},
        {QDate(2025, 3, 20), QDate(2025, 3, 16), 27, 11, 0},  // a later start never gives negative years
    };
    for (const Caso& c : casos) {
        const std::string que =
            (c.desde.toString(Qt::ISODate) + QStringLiteral(" a ") + c.hasta.toString(Qt::ISODate)).toStdString();
        EXPECT_EQ(antiguedad_dias(c.desde, c.hasta), c.dias) << que;
        EXPECT_EQ(antiguedad_meses(c.desde, c.hasta), c.meses) << que;
        EXPECT_EQ(antiguedad_anios(c.desde, c.hasta), c.anios) << que;
    }
}

class VacacionesPeriodo : public PruebaMotor {
protected:
    void preparar() override
    {
        // These ids must stay above 6, the bound that todas() gives its subquery.
        for (int id = 7; id <= 10; ++id)
            trabajador(id);
    }
    void vacacion_de(int trabajador, const QDate& inicio, const QDate& regreso)
    {
        // An invalid return date is stored as NULL, which is how a test lays a vacation without a
        // return.
        sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_regreso_col) "
                           "values (?,?,?)"),
            {trabajador, inicio, regreso.isValid() ? QVariant(regreso) : QVariant()});
    }
    // The records of workers 7 to 10, read by the run's set query.
    VacacionesTrabajadores todas()
    {
        VacacionesTrabajadores v;
        const auto leidas =
            v.cargar(c(), QStringLiteral("select id_trabajador from trabajador where id_trabajador>?"), {6});
        // A function that returns a value cannot use ASSERT_TRUE, so a failed load marks the test
        // failed and still hands back the object.
        EXPECT_TRUE(leidas) << mensaje_de(leidas);
        return v;
    }
};
TAZVEL_AMBOS_TIPOS(VacacionesPeriodo);

TEST_P(VacacionesPeriodo, FechasQueTocanElPeriodo)
{
    vacacion_de(7, QDate(2025, 1, 10), QDate(2025, 1, 25));
    vacacion_de(8, QDate(2025, 1, 20), QDate(2025, 1, 27));  // wholly inside
    vacacion_de(8, QDate(2024, 1, 20), QDate(2024, 1, 27));
    vacacion_de(9, QDate(2025, 1, 28), QDate(2025, 2, 10));  // runs past the end
    vacacion_de(10, QDate(2025, 1, 2), QDate());             // no return date
    const QDate desde(2025, 1, 16), hasta(2025, 1, 31);
    struct Caso {
        int trabajador;
        FechaVacacion fecha;
        std::optional<QDate> esperada;
    };
    // The last day is the eve of the return, so 25 January gives the 24th. Dates are not clipped
    // to the period: worker 7's start on the 10th and worker 9's end on 9 February come back
    // whole.
    const Caso casos[] = {
        {7, FechaVacacion::UltimoDia, QDate(2025, 1, 24)}, {7, FechaVacacion::Inicio, QDate(2025, 1, 10)},
        {8, FechaVacacion::Inicio, QDate(2025, 1, 20)},    {8, FechaVacacion::UltimoDia, QDate(2025, 1, 26)},
        {9, FechaVacacion::Inicio, QDate(2025, 1, 28)},    {9, FechaVacacion::UltimoDia, QDate(2025, 2, 9)},
        {10, FechaVacacion::Inicio, std::nullopt},         {10, FechaVacacion::UltimoDia, std::nullopt},
    };
    // Loaded only after every insert, since the cases read this object and not the table.
    const VacacionesTrabajadores v = todas();
    for (const Caso& c : casos)
        EXPECT_EQ(v.en_periodo(desde, hasta, c.trabajador, c.fecha), c.esperada)
            << c.trabajador << " " << static_cast<int>(c.fecha);
}

TEST_P(VacacionesPeriodo, DiasTrasElRegreso)
{
    vacacion_de(7, QDate(2025, 1, 10), QDate(2025, 1, 20));
    vacacion_de(8, QDate(2025, 1, 20), QDate(2025, 1, 31));
    vacacion_de(9, QDate(2024, 1, 10), QDate(2024, 1, 20));  // a year before: not in the period
    vacacion_de(10, QDate(2024, 12, 20), QDate(2025, 1, 2));
    const QDate desde(2025, 1, 1), hasta(2025, 1, 31);
    // The day of return is not counted: 31 - 20 - 1 = 10 for worker 7 and 31 - 2 - 1 = 28 for
    // worker 10, whose vacation began the year before. For worker 8 the same sum would be -1, and
    // 0 is expected.
    const std::pair<int, int> casos[] = {{7, 10}, {8, 0}, {9, 0}, {10, 28}};
    const VacacionesTrabajadores v = todas();
    for (const auto& [trabajador, dias] : casos)
        EXPECT_EQ(v.dias_tras_regreso(desde, hasta, trabajador), dias) << trabajador;
    EXPECT_EQ(v.dias_tras_regreso(QDate(2025, 1, 1), QDate(2025, 1, 15), 7), 0);  // returns after the end
}

}  // namespace
