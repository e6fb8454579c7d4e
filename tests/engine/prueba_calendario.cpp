// Calendar counters over a holiday set, and the holidays and shift week read
// from the database.
#include <gtest/gtest.h>

#include "apoyo_motor.h"
#include "engine/calendario.h"

namespace {

// Checks day counts, the end of a span of working days, the return to work and the week type of a
// shift, with expected dates worked out on real calendar weeks. Most tests are pure: they pass a
// Feriados set built in memory, and the two day names here as the weekly rest days. The last test
// reads holidays and shift days from the database instead. A week type links the functions: 2 is a
// five-day week, 1 a six-day week and 0 has no weekly rest.
const QString sabado_nombre = QStringLiteral("Sábado");
const QString domingo_nombre = QStringLiteral("Domingo");

// 2025: 1 January a Wednesday, 4 January a Saturday; 1 January 2023 a Sunday.
TEST(ContadoresCalendario, SabadosDomingosYFeriados)
{
    // One set holds 1 January and the other is empty, which separates holidays found in the set
    // from fixed ones counted without it.
    const Feriados enero({QDate(2025, 1, 1)});
    const Feriados vacio;
    // The results are computed while the table is built, so the loop merely compares them; que
    // names the case that fails.
    struct Caso {
        const char* que;
        int obtenido;
        int esperado;
    };
    // Saturday counts include both ends, so 4 and 11 January give 2, or 0 in a six-day week.
    // contar_feriados leaves its end date out, while the weekend count includes 5 January. A fixed
    // holiday counts when it falls on a Sunday, as on 1 January 2023, and counts again if the set
    // holds it too, which makes 2. In the six-day week the holiday on Saturday the 4th counts and
    // the one on Sunday the 5th does not.
    const Caso casos[] = {
        {"sábados, semana de 5 días", contar_sabados(QDate(2025, 1, 4), QDate(2025, 1, 11), 2), 2},
        {"sábados, sin descanso", contar_sabados(QDate(2025, 1, 4), QDate(2025, 1, 11), 0), 2},
        {"sábados, semana de 6 días", contar_sabados(QDate(2025, 1, 4), QDate(2025, 1, 11), 1), 0},
        {"domingos", contar_domingos(QDate(2025, 1, 4), QDate(2025, 1, 11)), 1},
        {"domingos al revés", contar_domingos(QDate(2025, 1, 11), QDate(2025, 1, 4)), 0},
        {"feriados, todos", contar_feriados(QDate(2025, 1, 1), QDate(2025, 1, 8), 0, true, false, enero), 1},
        {"feriados, fin excluido", contar_feriados(QDate(2025, 1, 1), QDate(2025, 1, 1), 0, true, false, enero), 0},
        {"feriados, semana de 5 días", contar_feriados(QDate(2025, 1, 1), QDate(2025, 1, 8), 2, false, false, enero),
         1},
        {"feriados, otro tipo", contar_feriados(QDate(2025, 1, 1), QDate(2025, 1, 8), 0, false, false, enero), 0},
        {"fijo en domingo", contar_feriados(QDate(2023, 1, 1), QDate(2023, 1, 2), 0, false, true, vacio), 1},
        {"fijo en miércoles", contar_feriados(QDate(2025, 1, 1), QDate(2025, 1, 2), 0, false, true, vacio), 0},
        {"fijo y de la tabla",
         contar_feriados(QDate(2023, 1, 1), QDate(2023, 1, 2), 0, true, true, Feriados({QDate(2023, 1, 1)})), 2},
        {"semana de 6 días, sábado feriado",
         contar_feriados(QDate(2025, 1, 4), QDate(2025, 1, 6), 1, false, false,
                         Feriados({QDate(2025, 1, 4), QDate(2025, 1, 5)})),
         1},
        {"feriados de fin de semana",
         contar_feriados_fin_semana(QDate(2025, 1, 1), QDate(2025, 1, 5),
                                    Feriados({QDate(2025, 1, 1), QDate(2025, 1, 4), QDate(2025, 1, 5)})),
         2},
        {"feriados entre semana",
         contar_feriados_semana(QDate(2025, 1, 1), QDate(2025, 1, 5),
                                Feriados({QDate(2025, 1, 1), QDate(2025, 1, 4), QDate(2025, 1, 6)})),
         1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtenido, c.esperado) << c.que;
}

// 3 January 2025 a Friday, 6 January a Monday.
TEST(ContadoresCalendario, FinDeDiasHabiles)
{
    // The days are kept as text so that 2.5 becomes an exact decimal. ya_contados goes in as days
    // already used, and contados_despues is what the call must leave in that variable.
    struct Caso {
        const char* que;
        QDate inicio;
        const char* dias;
        int tipo;
        int ya_contados;
        QString descanso1;
        std::set<QDate> feriados;
        QDate esperado;
        int contados_despues;
    };
    // The start counts if it is a working day: five days from Monday the 6th with the 8th a
    // holiday are 6, 7, 9, 10 and 13. With one of three days already counted, two remain, Friday
    // the 3rd and Monday the 6th. If nothing remains, the result is the first working day and the
    // counter stays at 2. Rest days are matched by name, so "Sábados" lets Saturday count. Without
    // weekly rest, holidays count too. The search stops 300 calendar days after the start, before
    // 290 working days are reached.
    const Caso casos[] = {
        {"sábado, un día", QDate(2025, 1, 4), "1", 2, 0, sabado_nombre, {}, QDate(2025, 1, 6), 0},
        {"sábado, cinco días", QDate(2025, 1, 4), "5", 2, 0, sabado_nombre, {}, QDate(2025, 1, 10), 0},
        {"con un feriado", QDate(2025, 1, 6), "5", 2, 0, sabado_nombre, {QDate(2025, 1, 8)}, QDate(2025, 1, 13), 0},
        {"el sábado mal escrito cuenta",
         QDate(2025, 1, 6),
         "6",
         2,
         0,
         QStringLiteral("Sábados"),
         {},
         QDate(2025, 1, 11),
         0},
        {"ya contado uno", QDate(2025, 1, 3), "3", 2, 1, sabado_nombre, {}, QDate(2025, 1, 6), 0},
        {"total no mayor que lo contado", QDate(2025, 1, 4), "2", 2, 2, sabado_nombre, {}, QDate(2025, 1, 6), 2},
        {"mitad al par", QDate(2025, 1, 6), "2.5", 2, 0, sabado_nombre, {}, QDate(2025, 1, 7), 0},
        {"sin descanso semanal",
         QDate(2025, 1, 3),
         "3",
         0,
         0,
         sabado_nombre,
         {QDate(2025, 1, 4)},
         QDate(2025, 1, 5),
         0},
        {"tope de 300 días", QDate(2025, 1, 6), "290", 2, 0, sabado_nombre, {}, QDate(2025, 1, 6).addDays(300), 0},
    };
    for (const Caso& c : casos) {
        // The call changes this counter, so it works on a copy and leaves the constant case
        // untouched.
        int ya = c.ya_contados;
        const Feriados f(c.feriados);
        const Decimal dias = *Decimal::de_sql(QString::fromLatin1(c.dias));
        // The second and third day counts are zero in these cases; the call after the loop covers
        // all three together.
        EXPECT_EQ(fecha_fin_habiles(c.inicio, dias, Decimal(), Decimal(), c.tipo, ya, c.descanso1, domingo_nombre, f),
                  c.esperado)
            << c.que;
        EXPECT_EQ(ya, c.contados_despues) << c.que;
    }
    // The three counts are summed before rounding.
    int ya = 0;
    // One, two and two make five days, Monday the 6th to Friday the 10th.
    EXPECT_EQ(fecha_fin_habiles(QDate(2025, 1, 6), Decimal(1), Decimal(2), Decimal(2), 2, ya, sabado_nombre,
                                domingo_nombre, Feriados()),
              QDate(2025, 1, 10));
}

TEST(ContadoresCalendario, FechaDeReintegro)
{
    const QDate viernes(2025, 1, 3);
    const Feriados lunes_feriado({QDate(2025, 1, 6)});
    struct Caso {
        const char* que;
        QDate obtenido;
        QDate esperado;
    };
    // The third argument selects the kind of return. With 0, rest days and holidays are skipped:
    // from Friday the 3rd to Monday the 6th, or to the 7th if that Monday is a holiday. With 1 it
    // is simply the next day, even a Saturday. Another value such as 2 gives the fixed date 30
    // December 1899, not an invalid one. A week without rest still skips holidays, hence Sunday
    // the 5th after a holiday on Saturday.
    const Caso casos[] = {
        {"viernes, semana de 5", fecha_reintegro(viernes, 2, 0, sabado_nombre, domingo_nombre, Feriados()),
         QDate(2025, 1, 6)},
        {"lunes feriado", fecha_reintegro(viernes, 2, 0, sabado_nombre, domingo_nombre, lunes_feriado),
         QDate(2025, 1, 7)},
        {"regreso al día siguiente", fecha_reintegro(viernes, 2, 1, sabado_nombre, domingo_nombre, lunes_feriado),
         QDate(2025, 1, 4)},
        {"semana de 6", fecha_reintegro(viernes, 1, 0, sabado_nombre, domingo_nombre, Feriados()), QDate(2025, 1, 4)},
        {"sin descanso, sábado feriado",
         fecha_reintegro(viernes, 0, 0, sabado_nombre, domingo_nombre, Feriados({QDate(2025, 1, 4)})),
         QDate(2025, 1, 5)},
        {"último día en sábado", fecha_reintegro(QDate(2025, 1, 4), 2, 0, sabado_nombre, domingo_nombre, lunes_feriado),
         QDate(2025, 1, 7)},
        {"otro tipo de regreso", fecha_reintegro(viernes, 2, 2, sabado_nombre, domingo_nombre, Feriados()),
         QDate(1899, 12, 30)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtenido, c.esperado) << c.que;
    // Saturday, Sunday and the holiday Monday are passed over in one run, so a holiday right after
    // a weekend is handled too.
    EXPECT_EQ(primer_dia_habil(QDate(2025, 1, 4), sabado_nombre, domingo_nombre, lunes_feriado), QDate(2025, 1, 7));
    EXPECT_EQ(siguiente_no_feriado(QDate(2025, 1, 6), lunes_feriado), QDate(2025, 1, 7));
}

TEST(ContadoresCalendario, SemanaDelTurno)
{
    // Five days give type 2, and six or seven give type 1; the smaller numbers tested come back
    // unchanged, including 0 for no shift days.
    const std::pair<int, int> casos[] = {{5, 2}, {7, 1}, {6, 1}, {3, 3}, {2, 2}, {1, 1}, {0, 0}};
    for (const auto& [dias, tipo] : casos)
        EXPECT_EQ(tipo_semana_turno(dias), tipo) << dias;
}

// Adds nothing to its base; it gives the database test its own fixture, while the tests above need
// none.
class CalendarioBase : public PruebaMotor {};
TAZVEL_AMBOS_TIPOS(CalendarioBase);

TEST_P(CalendarioBase, FeriadosYTurnoDesdeLaBase)
{
    sql(QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"),
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0))});
    // This holiday falls on the last day of the range read below, at 10:30. Comparing it with
    // midnight of that day would lose it.
    sql(QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"),
        {QDateTime(QDate(2025, 1, 6), QTime(10, 30))});
    // Midnight of the 7th is the first moment past the range and must stay out.
    sql(QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"),
        {QDateTime(QDate(2025, 1, 7), QTime(0, 0))});
    const auto f = Feriados::leer(c(), QDate(2025, 1, 2), QDate(2025, 1, 6));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->dias(), std::set<QDate>{QDate(2025, 1, 6)});  // its time of day aside
    ASSERT_TRUE(Feriados::leer(c()));
    // Without dates the whole table is read, so the three holidays come back.
    EXPECT_EQ(Feriados::leer(c())->dias().size(), 3u);

    // Shift 3 gets day rows below but no row of its own in this test, hence the switch before the
    // inserts.
    llaves(false);
    trabajador(7);
    trabajador(8);
    sql(QStringLiteral("update trabajador set tipoturno=3 where id_trabajador=7"));
    for (int dia = 2; dia <= 6; ++dia)
        sql(QStringLiteral("insert into trab_turno_renglon (id_turno, id_dia) values (3, ?)"), {dia});
    // The result is the week type, not the number of rows: days 2 to 6 are five rows, and five
    // days give type 2.
    EXPECT_EQ(dias_turno(c(), 7), 2);
    EXPECT_EQ(dias_turno(c(), 8), 0);  // no shift rows
    // Both in one statement; a worker whose shift has no rows is missing.
    const auto turnos =
        dias_turno(c(), QStringLiteral("select id_trabajador from trabajador where id_trabajador>=?"), {7});
    ASSERT_TRUE(turnos);
    // Worker 8 is selected too but has no entry in the map, whereas the single lookup gives 0 for
    // him. Code that reads the map has to allow for the missing key.
    EXPECT_EQ(*turnos, (std::map<int, int>{{7, 2}}));
}

}  // namespace
