// The social-benefit ledger, the days a month credits, and the interest
// and advances paid in the processed payroll.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/prestaciones.h"

// Table-driven check of how many days one month credits. From the start month on, the calendar
// decides which months credit and quince picks 15 days or 5. Before the start, a month credits 5
// days only if it precedes May 2012 and at least four firsts of a month have passed since hiring;
// neither the calendar nor quince matters there. Hired 15 January 2011, 30 April has passed three
// firsts (February, March, April) and gives 0, while 1 May passes the fourth and gives 5.
TEST(DiasPrestacionMes, CalendarioYLeyAnteriorAMayo2012)
{
    const QList<int> doce{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const QList<int> trimestres{3, 6, 9, 12};
    // Zeros are empty slots that match no month, so here only June credits.
    const QList<int> con_ceros{0, 0, 6};
    struct Caso {
        const char* nombre;
        // Held by reference, so the lists above must outlive the table.
        const QList<int>& calendario;
        bool quince;
        // The day inside mes makes no difference, so rows mix first, middle and last days. A null
        // inicio leaves the earlier rule in force for 2011, while a null ingreso or a null mes
        // gives 0.
        QDate mes, inicio, ingreso;
        Decimal dias;
    } casos[] = {
        // Hired 15 January 2011, crediting from January 2012, every month.
        {"dos limites de mes", doce, false, {2011, 3, 1}, {2012, 1, 1}, {2011, 1, 15}, 0_d},
        {"tres limites", doce, false, {2011, 4, 30}, {2012, 1, 1}, {2011, 1, 15}, 0_d},
        {"cuatro limites", doce, false, {2011, 5, 1}, {2012, 1, 1}, {2011, 1, 15}, 5_d},
        {"ley anterior", doce, false, {2011, 12, 31}, {2012, 1, 1}, {2011, 1, 15}, 5_d},
        {"desde el inicio", doce, false, {2012, 1, 31}, {2012, 1, 1}, {2011, 1, 15}, 5_d},
        {"cada mes", doce, false, {2013, 7, 1}, {2012, 1, 1}, {2011, 1, 15}, 5_d},
        // Hired 3 October 2011, crediting 15 days a quarter from August 2012:
        // across 1 May 2012.
        {"tres limites antes", trimestres, true, {2012, 1, 31}, {2012, 8, 1}, {2011, 10, 3}, 0_d},
        {"cuatro limites antes", trimestres, true, {2012, 2, 29}, {2012, 8, 1}, {2011, 10, 3}, 5_d},
        {"ultimo mes de la ley anterior", trimestres, true, {2012, 4, 30}, {2012, 8, 1}, {2011, 10, 3}, 5_d},
        {"primer dia de la ley nueva", trimestres, true, {2012, 5, 1}, {2012, 8, 1}, {2011, 10, 3}, 0_d},
        {"ley nueva antes del inicio", trimestres, true, {2012, 7, 31}, {2012, 8, 1}, {2011, 10, 3}, 0_d},
        {"mes sin abono", trimestres, true, {2012, 8, 15}, {2012, 8, 1}, {2011, 10, 3}, 0_d},
        {"trimestre", trimestres, true, {2012, 9, 30}, {2012, 8, 1}, {2011, 10, 3}, 15_d},
        {"trimestre cinco dias", trimestres, false, {2012, 12, 1}, {2012, 8, 1}, {2011, 10, 3}, 5_d},
        {"despues del trimestre", trimestres, true, {2013, 1, 1}, {2012, 8, 1}, {2011, 10, 3}, 0_d},
        // The start's whole month counts.
        {"mes del inicio", trimestres, true, {2012, 9, 1}, {2012, 9, 20}, {2011, 10, 3}, 15_d},
        {"ceros", con_ceros, false, {2014, 6, 1}, {2014, 1, 1}, {2013, 1, 1}, 5_d},
        {"ceros no abonan", con_ceros, false, {2014, 7, 1}, {2014, 1, 1}, {2013, 1, 1}, 0_d},
        {"sin ingreso", doce, false, {2011, 6, 1}, {2012, 1, 1}, {}, 0_d},
        {"sin inicio", doce, false, {2011, 6, 1}, {}, {2011, 1, 1}, 5_d},
        {"sin mes", doce, false, {}, {2012, 1, 1}, {2011, 1, 1}, 0_d},
    };
    for (const Caso& k : casos) {
        // Names the row in a failure message, since every row goes through the same assertion.
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(dias_prestacion_mes(k.calendario, k.quince, k.mes, k.inicio, k.ingreso), k.dias);
    }
}

// Fixture shared by the tests below: two workers, two payroll processes and concepts that differ
// only in their flags. Tests use worker 9, who has no ledger rows and no payroll lines, to check
// that absence reads as 0.
class Prestaciones : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        proceso(21);
        // Interest and advances each come in a plain and an aportes variant, because the readers
        // treat that flag differently: it excludes a line from interest but not from advances.
        // SUELDO carries no flag and must count in neither.
        concepto(20, "INT", 1001, interes);
        concepto(20, "INTAP", 1002, interes | aportes);
        concepto(20, "ANT", 1003, anticipo);
        concepto(20, "ANTAP", 1004, anticipo | aportes);
        concepto(20, "SUELDO", 1005);
        concepto(21, "INT", 1011, interes);
    }

    // A month of the worker's ledger; an empty text leaves the column NULL.
    void mes_libro(int trabajador, int mes, int anio, int dias, const char* prestaciones, const char* prestamo,
                   const char* interes_mes, const char* acumulado, const char* si, const char* manual)
    {
        // The text must be a valid number, because the parsed result is dereferenced directly.
        // Only the empty string becomes a null variant, which is stored as NULL, so "0" and "" are
        // different inputs.
        auto d = [](const char* t) {
            return *t ? QVariant(*Decimal::de_sql(QString::fromLatin1(t))) : QVariant();
        };
        // The values bind by position, so their order must follow the column list. Columns left
        // out, such as ti_esi, take the table's own default.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_prestamo, ti_int_mensual, ti_acum_prestaciones, ti_si, ti_prestacionesm) values (?,?,?,?,?,?,?,?,?,?)",
            {trabajador, mes, anio, dias, d(prestaciones), d(prestamo), d(interes_mes), d(acumulado), d(si),
             d(manual)});
    }
};
TAZVEL_AMBOS_TIPOS(Prestaciones);

// Compares the value accumulated before a month with the value of the month itself, through the
// bulk reader and the single-month query. Which rule applies before the month depends on the
// column: some are summed, the running balance is taken from the latest earlier month, and others
// have no earlier value.
TEST_P(Prestaciones, LibroAntesDelMesYDelMes)
{
    mes_libro(7, 12, 2014, 5, "100", "0", "1.5", "100", "3000", "-1");
    mes_libro(7, 1, 2015, 5, "110", "20", "2.25", "900", "3100", "-1");
    mes_libro(7, 2, 2015, 5, "120", "", "3.125", "500", "3200", "250.5");
    mes_libro(7, 3, 2015, 15, "130", "10", "4", "630", "3300.75", "-1");
    mes_libro(7, 4, 2015, 5, "140", "0", "5", "770", "3400", "-1");
    // Another worker's row in a month that is summed for worker 7; a query that lost its worker
    // filter would show 999 or 99 in the totals.
    mes_libro(8, 2, 2015, 99, "999", "999", "999", "999", "999", "999");
    const QDate marzo(2015, 3, 20);
    struct Caso {
        ColumnaPrestaciones columna;
        // The earlier months are December 2014 to February 2015, so the sum crosses the year: days
        // 5+5+5=15, guarantee 100+110+120=330, loans 0+20 with February's NULL adding nothing. The
        // manual guarantee and the integral salary give 0 before the month even though February
        // holds 250.5 and 3200.
        Decimal antes, del_mes;
    } casos[] = {
        {ColumnaPrestaciones::Dias, 15_d, 15_d},
        {ColumnaPrestaciones::Prestamo, 20_d, 10_d},
        {ColumnaPrestaciones::InteresMensual, 1.5_d + 2.25_d + 3.125_d, 4_d},
        {ColumnaPrestaciones::Acumulado, 500_d, 630_d},  // February's, though January's is larger
        {ColumnaPrestaciones::Prestaciones, 330_d, 130_d},
        {ColumnaPrestaciones::PrestacionesManual, 0_d, 0_d},  // -1: none set
        {ColumnaPrestaciones::SueldoIntegral, 0_d, 3300.75_d},
    };
    // The ledgers of several workers read at once; the month of one alone
    // answers the same.
    const auto libros = LibrosPrestaciones::leer(c(), QStringLiteral("?,?,?"), {7, 8, 9});
    // Stops the test here on failure, because the loop dereferences the result.
    ASSERT_TRUE(libros) << mensaje_de(libros);
    for (const Caso& k : casos) {
        SCOPED_TRACE(static_cast<int>(k.columna));
        EXPECT_EQ(libros->antes_del_mes(7, marzo, k.columna), k.antes);
        EXPECT_EQ(intereses_periodo(c(), 7, marzo, k.columna), k.del_mes);
        EXPECT_EQ(libros->del_mes(7, marzo, k.columna), k.del_mes);
        EXPECT_EQ(libros->antes_del_mes(9, marzo, k.columna), 0_d);
        EXPECT_EQ(intereses_periodo(c(), 9, marzo, k.columna), 0_d);
    }
    // February holds a manual amount, so it comes back as stored, unlike March's -1, which reads
    // as 0.
    EXPECT_EQ(intereses_periodo(c(), 7, {2015, 2, 1}, ColumnaPrestaciones::PrestacionesManual), 250.5_d);
    EXPECT_EQ(intereses_periodo(c(), 7, {2015, 2, 1}, ColumnaPrestaciones::Prestamo), 0_d);  // NULL
    // December 2014 is the first row, and a month's own row is never part of what comes before it.
    EXPECT_EQ(libros->antes_del_mes(7, {2014, 12, 31}, ColumnaPrestaciones::Acumulado), 0_d);
    // All five months count: 5+5+5+15+5=35.
    EXPECT_EQ(libros->antes_del_mes(7, {2016, 1, 1}, ColumnaPrestaciones::Dias), 35_d);  // across the year
    EXPECT_TRUE(avisos_->mostrados.empty());
    // An opening balance's running balance is its total less its advances
    // plus its interest, whatever it stored (here its total plus interest).
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_prestamo, "
        "ti_int_mensual, ti_acum_prestaciones, ti_esi) values (8,1,2015,1000,600,20,1020,?)",
        {c().dialecto().valor_verdadero});
    // 1000-600+20=420, not the stored 1020.
    EXPECT_EQ(intereses_periodo(c(), 8, {2015, 1, 1}, ColumnaPrestaciones::Acumulado), 420_d);
    const auto con_saldo = LibrosPrestaciones::leer(c(), QStringLiteral("?"), {8});
    ASSERT_TRUE(con_saldo) << mensaje_de(con_saldo);
    // Asked from February, the latest earlier row is January's opening balance, so the
    // recalculated 420 must also be carried forward. February's own 999 is not before the month.
    EXPECT_EQ(con_saldo->antes_del_mes(8, {2015, 2, 1}, ColumnaPrestaciones::Acumulado), 420_d);
    EXPECT_EQ(con_saldo->del_mes(8, {2015, 1, 1}, ColumnaPrestaciones::Acumulado), 420_d);
}

// Interest belongs to the month in which its payroll period starts, advances to the month they are
// booked to. The lines are built so that the two months differ, which makes a mix-up of the rules
// change the totals.
TEST_P(Prestaciones, InteresesPorInicioDelPeriodoAnticiposPorMesDeReserva)
{
    const QDate q1(2024, 1, 1), q1_fin(2024, 1, 15), q2(2024, 1, 16), q2_fin(2024, 1, 31);
    // The second half of January, booked to February.
    linea_nomina(7, 20, 1001, q2, q2_fin, 2, 2024, "40");
    // Starts in January but is booked to February, so it counts as a February advance, while the
    // interest of the same run counts in January.
    linea_nomina(7, 20, 1003, q2, q2_fin, 2, 2024, "300");
    // The first half of January.
    linea_nomina(7, 20, 1001, q1, q1_fin, 1, 2024, "25.5");
    linea_nomina(7, 20, 1004, q1, q1_fin, 1, 2024, "70");    // a special advance counts
    linea_nomina(7, 20, 1002, q1, q1_fin, 1, 2024, "999");   // special interest does not
    linea_nomina(7, 21, 1001, q1, q1_fin, 1, 2024, "5000");  // the process is not the concept's
    linea_nomina(7, 21, 1003, q1, q1_fin, 1, 2024, "7000");
    linea_nomina(7, 20, 1005, q1, q1_fin, 1, 2024, "1000");
    // February, and the second half of December booked to January.
    linea_nomina(7, 20, 1001, {2024, 2, 1}, {2024, 2, 15}, 2, 2024, "10");
    linea_nomina(7, 20, 1003, {2024, 2, 1}, {2024, 2, 15}, 2, 2024, "100");
    linea_nomina(7, 20, 1001, {2023, 12, 16}, {2023, 12, 31}, 1, 2024, "7");
    linea_nomina(7, 20, 1003, {2023, 12, 16}, {2023, 12, 31}, 1, 2024, "11");
    linea_nomina(8, 20, 1001, q1, q1_fin, 1, 2024, "800");

    // The December run booked to January is left out, since its period starts in December; the day
    // given only selects the month.
    EXPECT_EQ(intereses_mes(c(), 7, {2024, 1, 20}), 40_d + 25.5_d);
    EXPECT_EQ(intereses_mes(c(), 7, {2024, 2, 1}), 10_d);
    EXPECT_EQ(intereses_mes(c(), 7, {2023, 12, 1}), 7_d);
    // A null date drops the month filter and sums all the worker's interest: 82.5.
    EXPECT_EQ(intereses_mes(c(), 7, QDate()), 40_d + 25.5_d + 10_d + 7_d);
    EXPECT_EQ(intereses_pagados_mes(c(), 7, {2024, 1, 20}, false), 40_d + 25.5_d);
    // With true, the sum covers every run starting strictly before the date, with no lower limit,
    // so December's 7 is included. On 16 January the 40 is still out; a day later it enters and
    // the total goes from 32.5 to 72.5.
    EXPECT_EQ(intereses_pagados_mes(c(), 7, q2, true), 25.5_d + 7_d);  // a run starting that day is not before it
    EXPECT_EQ(intereses_pagados_mes(c(), 7, {2024, 1, 17}, true), 40_d + 25.5_d + 7_d);
    EXPECT_EQ(anticipos_periodo(c(), 7, {2024, 1, 20}), 70_d + 11_d);
    EXPECT_EQ(anticipos_periodo(c(), 7, {2024, 2, 1}), 300_d + 100_d);
    // The advance of 11 was paid in a December run but is booked to January, so December shows
    // nothing.
    EXPECT_EQ(anticipos_periodo(c(), 7, {2023, 12, 1}), 0_d);
    EXPECT_EQ(intereses_mes(c(), 9, QDate()), 0_d);
    EXPECT_EQ(anticipos_periodo(c(), 9, {2024, 2, 1}), 0_d);
}

// With both tables gone every reader's query fails. The failure must reach the caller as an error
// with a message, never as a 0 that could pass for an empty ledger, and no notice may be shown on
// the way.
TEST_P(Prestaciones, FallosAlLlamador)
{
    llaves(false);
    sql("drop table trab_intereses");
    sql("drop table trab_nomina");
    const QDate fecha(2024, 1, 1);
    EXPECT_TRUE(fallo_con_mensaje(LibrosPrestaciones::leer(c(), QStringLiteral("?"), {7})));
    EXPECT_TRUE(fallo_con_mensaje(intereses_periodo(c(), 7, fecha, ColumnaPrestaciones::Dias)));
    EXPECT_TRUE(fallo_con_mensaje(intereses_pagados_mes(c(), 7, fecha, true)));
    EXPECT_TRUE(fallo_con_mensaje(intereses_mes(c(), 7, fecha)));
    EXPECT_TRUE(fallo_con_mensaje(anticipos_periodo(c(), 7, fecha)));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// Checks the totals up to a date together with the Literal C pair, which is picked from one row
// instead of summed. The pair comes from the lowest month number in range and, among equal months,
// the earliest year, so it need not be the most recent one.
TEST_P(Prestaciones, AcumuladoHastaLaFechaConLiteralC)
{
    // A month with its days, guarantee, interest, advances (NULL when
    // empty) and Literal C pair.
    auto mes = [this](int trabajador, int mes, int anio, int dias, const char* prestaciones, const char* interes,
                      const char* prestamo, int dias_lc, const char* monto_lc) {
        auto d = [](const char* t) {
            return *t ? QVariant(*Decimal::de_sql(QString::fromLatin1(t))) : QVariant();
        };
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (?,?,?,?,?,?,?,?,?)",
            {trabajador, mes, anio, dias, d(prestaciones), d(interes), d(prestamo), dias_lc, d(monto_lc)});
    };
    mes(7, 1, 2021, 5, "100", "1.5", "10", 30, "900");
    mes(7, 12, 2021, 5, "110", "2.25", "", 31, "950");
    mes(7, 1, 2022, 15, "120", "3", "20", 32, "990");
    mes(7, 2, 2022, 5, "130", "4", "0", 33, "999");
    mes(8, 3, 2023, 15, "300", "7", "5", 60, "1500.5");
    mes(8, 4, 2023, 5, "310", "8", "6", 61, "1600");
    mes(10, 11, 2022, 15, "200", "2", "", 40, "2000");
    mes(10, 2, 2023, 15, "210", "3", "1", 41, "2100");
    mes(10, 11, 2023, 15, "220", "4", "2", 42, "2200");

    struct Caso {
        const char* nombre;
        int trabajador;
        QDate fecha;
        Decimal dias, monto, interes, prestamo;
        int dias_lc;
        Decimal monto_lc;
    } casos[] = {
        // The Literal C pair of January 2021: last by month, then year, descending.
        {"enero", 7, {2022, 1, 31}, 25_d, 330_d, 6.75_d, 30_d, 30, 900_d},
        {"el mes cuenta desde su primer dia", 7, {2022, 2, 1}, 30_d, 460_d, 10.75_d, 30_d, 30, 900_d},
        {"marzo sin abril", 8, {2023, 3, 15}, 15_d, 300_d, 7_d, 5_d, 60, 1500.5_d},
        {"antes del primer mes", 7, {2020, 12, 31}, 0_d, 0_d, 0_d, 0_d, 0, 0_d},
        {"sin libro", 9, {2023, 3, 15}, 0_d, 0_d, 0_d, 0_d, 0, 0_d},
        {"sin fecha", 7, {}, 0_d, 0_d, 0_d, 0_d, 0, 0_d},
        // November 2023 is after the date; the pair of February 2023 comes
        // after November 2022 in that order.
        {"noviembre antes que febrero", 10, {2023, 2, 28}, 30_d, 410_d, 5_d, 1_d, 41, 2100_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const AcumuladoPrestaciones a = leido(acumular_prestaciones(c(), k.trabajador, k.fecha));
        EXPECT_EQ(a.acum_prest_dias, k.dias);
        EXPECT_EQ(a.acum_prest_monto, k.monto);
        EXPECT_EQ(a.acum_prest_interes, k.interes);
        EXPECT_EQ(a.acum_prest_prestamo, k.prestamo);
        EXPECT_EQ(a.prest_dias_lc, k.dias_lc);
        EXPECT_EQ(a.prest_monto_lc, k.monto_lc);
        // Every credited month in these rows has a guarantee above 0, so none is reported, nor is
        // any when no month is in range.
        EXPECT_TRUE(a.meses_sin_monto.isEmpty());
    }
    // Days credited for a guarantee of 0 are named, in order, unless 0 was
    // entered by hand; days of 0 and months after the date are not.
    mes(11, 8, 2023, 15, "0", "0", "0", 0, "0");
    mes(11, 5, 2023, 15, "0", "0", "0", 0, "0");
    mes(11, 6, 2023, 0, "0", "0", "0", 0, "0");
    mes(11, 7, 2023, 15, "0", "0", "0", 0, "0");
    mes(11, 9, 2023, 15, "0", "0", "0", 0, "0");
    // Turns July's 0 into an amount set by hand, which takes it off the list.
    sql("update trab_intereses set ti_prestacionesm=0 where ti_id_trabajador=11 and ti_periodo=7");
    // August was inserted before May, so the ascending order comes from the function and not from
    // the rows. June drops out for its 0 days, July for its manual 0 and September for falling
    // after the date.
    EXPECT_EQ(leido(acumular_prestaciones(c(), 11, {2023, 8, 31})).meses_sin_monto,
              (QList<QDate>{{2023, 5, 1}, {2023, 8, 1}}));
}

// A month in range without its Literal C days or amount makes the whole accumulation fail, so no
// caller receives totals that look complete.
TEST_P(Prestaciones, AcumuladoSinLiteralCFallaSinSumasParciales)
{
    // A ledger whose Literal C columns admit NULL, as no schema of the
    // program leaves them.
    llaves(false);
    sql("drop table trab_intereses");
    sql("create table trab_intereses (ti_id_trabajador int not null, ti_periodo int not null, ti_anio int not null, "
        "ti_dias int, ti_prestaciones double, ti_int_mensual double, ti_prestamo double, ti_diaslc int, "
        "ti_montolc double, ti_prestacionesm double)");
    // The insert names no columns, so the values follow the order of the table definition just
    // above; the final -1 means no manual guarantee.
    sql("insert into trab_intereses values (7, 1, 2023, 15, 100, 1, 0, 30, 900, -1)");
    sql("insert into trab_intereses values (7, 3, 2023, 15, 100, 1, 0, null, 900, -1)");
    // March lies after this date, so its NULL does not matter and January's pair is returned.
    EXPECT_EQ(leido(acumular_prestaciones(c(), 7, {2023, 2, 28})).prest_dias_lc, 30);
    // The pair would still come from January, which is complete, yet March's NULL days are enough
    // to fail once March is in range.
    const auto r = acumular_prestaciones(c(), 7, {2023, 3, 31});
    // Must hold before the error is read, since a successful result has none.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("El mes 03/2023 del libro de prestaciones del trabajador 7 no tiene los días o el monto "
                             "del Literal C"));
}
