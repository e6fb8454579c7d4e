// Integral-salary sums over the processed payroll and the integral-salary
// rows, on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/bases_salario.h"
#include "engine/sueldo_integral.h"

// Sets up a small payroll and checks which of its lines each integral-salary sum takes in. The
// fixture creates the workers, processes and concepts, and the flags on a concept, with the
// process it belongs to, decide where its amounts count. The tests then add their own lines or
// rows and write the expected totals as the sum of the amounts that should be in them, so a
// failure can be traced back to single lines. Forms that answer for several workers at once are
// compared with the single-worker forms over the same data. The last test drops the tables the
// sums read, to check how errors come back.
class SueldoIntegral : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        proceso(21);
        proceso(22, true);  // special: counts in the following month
        // The tests book lines by these concept numbers. The plain sum takes 901, 903, 911 and
        // 921; 902 and 922 also carry prestaciones and go into the separate sum asked for with
        // true.
        concepto(20, "SUELDO", 901, sueldo_integral);
        concepto(20, "BONO", 902, sueldo_integral | prestaciones);
        concepto(20, "DEDUC", 903, sueldo_integral | deduccion);
        concepto(20, "OTRO", 904);
        concepto(20, "HORAS", 905, sueldo_integral | cantidad);
        concepto(20, "PRESTA", 906, prestamo);
        concepto(21, "SUELDO", 911, sueldo_integral);
        concepto(22, "UTIL", 921, sueldo_integral);
        concepto(22, "UBONO", 922, sueldo_integral | prestaciones);
    }

    // A line of worker 7 in the run of the first half of that month.
    void quincena(int proceso, int concepto, int mes, const char* monto, int trabajador = 7)
    {
        // The run's dates and its booking month always agree here. Tests that need them to differ
        // call linea_nomina directly.
        linea_nomina(trabajador, proceso, concepto, {2024, mes, 1}, {2024, mes, 15}, mes, 2024, monto);
    }
};
TAZVEL_AMBOS_TIPOS(SueldoIntegral);

TEST_P(SueldoIntegral, MesRegularYProcesosEspecialesElMesSiguiente)
{
    quincena(20, 901, 3, "1000");
    quincena(20, 902, 3, "300.25");
    // Deductions are stored below 0 and added with their sign, so 1000 and -50.5 leave 949.5.
    quincena(20, 903, 3, "-50.5");
    quincena(20, 904, 3, "999");  // not integral
    quincena(20, 905, 3, "8");    // a quantity
    quincena(21, 911, 3, "500");
    quincena(22, 921, 2, "200");  // special, booked in February: counts in March
    quincena(22, 922, 2, "40");
    quincena(22, 921, 3, "400");  // special, booked in March: counts in April
    quincena(21, 901, 3, "10");   // a line counts by its concept's process
    quincena(20, 901, 3, "777", 8);
    const QDate marzo(2024, 3, 31);  // the month before is February (its 29th)
    struct Caso {
        QDate fecha;
        // 0 takes in every process; another number keeps only the concepts of that process.
        int proceso;
        // The two values split the lines without overlap: false leaves out the concepts flagged
        // prestaciones, true takes only those.
        bool prestaciones;
        Decimal total;
    } casos[] = {
        {marzo, 0, false, 1000_d - 50.5_d + 10_d + 500_d + 200_d},
        {marzo, 0, true, 300.25_d + 40_d},
        {marzo, 20, false, 1000_d - 50.5_d + 10_d},
        {marzo, 20, true, 300.25_d},
        {marzo, 21, false, 500_d},
        {marzo, 22, false, 200_d},
        {marzo, 22, true, 40_d},
        {{2024, 4, 30}, 0, false, 400_d},
        {{2024, 2, 29}, 0, false, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString() + " " + std::to_string(k.proceso) +
                     (k.prestaciones ? " bonos" : ""));
        // For March, process 0 and false the total is 1000 - 50.5 + 10 + 500 + 200 = 1659.5.
        // February gives 0 although 200 is booked in it, because that process is special and its
        // line waits for March.
        EXPECT_EQ(sueldo_integral_prestaciones(c(), 7, k.fecha, k.proceso, k.prestaciones), k.total);
    }
    EXPECT_EQ(sueldo_integral_prestaciones(c(), 8, marzo, 0, false), 777_d);
    // A worker with no lines gets 0, not an error.
    EXPECT_EQ(sueldo_integral_prestaciones(c(), 9, marzo, 0, false), 0_d);
}

// The set form of a month's whole integral salary equals, worker by worker,
// the two single look-ups it stands for.
TEST_P(SueldoIntegral, DelMesEnUnaLecturaIgualALasDosConsultas)
{
    quincena(20, 901, 3, "1000");
    quincena(20, 902, 3, "300.25");
    quincena(20, 903, 3, "-50.5");
    quincena(22, 921, 2, "200");
    quincena(22, 922, 2, "40");
    quincena(22, 921, 3, "400");
    quincena(20, 901, 3, "777", 8);
    quincena(20, 902, 4, "5", 8);
    // The placeholder is bound to 7 in the call below, so the selection covers workers 7 and 8.
    const QString ids = QStringLiteral("select id_trabajador from trabajador where id_trabajador>=?");
    // A first, a last and a middle day, since any day stands for its whole month. January has no
    // lines and covers the empty result.
    for (const QDate& mes : {QDate(2024, 3, 1), QDate(2024, 4, 30), QDate(2024, 1, 15)}) {
        for (const int proceso : {0, 20}) {
            SCOPED_TRACE(mes.toString(Qt::ISODate).toStdString() + " " + std::to_string(proceso));
            const auto todos = sueldo_integral_del_mes(c(), mes, ids, {7}, proceso);
            ASSERT_TRUE(todos);
            for (const int t : {7, 8}) {
                const Decimal uno = *sueldo_integral_mes(c(), mes, mes, t, proceso, true) +
                                    *sueldo_integral_prestaciones(c(), t, mes, proceso, true);
                // A worker with nothing in the month may be absent from the map, which counts as
                // 0.
                const auto it = todos->find(t);
                EXPECT_EQ(it == todos->end() ? 0_d : it->second, uno) << t;
            }
        }
    }
    // The loop only shows that both ways agree; this fixed figure, 1489.75, would catch them being
    // wrong together. The 400 of the special process booked in March stays out.
    EXPECT_EQ(sueldo_integral_del_mes(c(), {2024, 3, 1}, ids, {7}, 0)->at(7),
              1000_d + 300.25_d - 50.5_d + 200_d + 40_d);
}

TEST_P(SueldoIntegral, FilasDeSueldoIntegralDelMes)
{
    const char* filas[][3] = {
        {"7", "2024-03-01", "1000.25"}, {"7", "2024-03-16", "999.75"}, {"7", "2024-04-01", "50"},
        {"8", "2024-03-01", "123"},     {"7", "2023-03-01", "7"},
    };
    // Each row is a worker, a start date and an amount; the end date is put 14 days after the
    // start.
    for (const auto& f : filas)
        sql("insert into trab_si (si_trab, si_proceso, si_nomina, si_concepto, si_desde, si_hasta, si_monto) "
            "values (?,20,1,901,?,?,?)",
            {QString::fromLatin1(f[0]).toInt(), QDate::fromString(QString::fromLatin1(f[1]), Qt::ISODate),
             QDate::fromString(QString::fromLatin1(f[1]), Qt::ISODate).addDays(14),
             *Decimal::de_sql(QString::fromLatin1(f[2]))});
    // Worker 8 is not asked.
    const auto anio = total_sueldo_integral_meses(c(), 2024, QStringLiteral("?,?"), {7, 9});
    ASSERT_TRUE(anio) << mensaje_de(anio);
    // Worker, then month, then sum: 1000.25 + 999.75 makes the 2000 of March. Worker 9 is asked
    // for but has no rows, so he has no entry, and months without rows have none either.
    const std::map<int, std::map<int, Decimal>> esperado{{7, {{3, 2000_d}, {4, 50_d}}}};
    EXPECT_EQ(*anio, esperado);
    const auto anterior = total_sueldo_integral_meses(c(), 2023, QStringLiteral("?,?"), {7, 9});
    ASSERT_TRUE(anterior) << mensaje_de(anterior);
    // The same month of another year must not be mixed in: March 2023 holds only its 7.
    const std::map<int, std::map<int, Decimal>> esperado_anterior{{7, {{3, 7_d}}}};
    EXPECT_EQ(*anterior, esperado_anterior);
}

TEST_P(SueldoIntegral, SumaPorRangoOPorMesDeReserva)
{
    quincena(20, 901, 3, "1000");
    quincena(20, 903, 3, "-50.5");
    linea_nomina(7, 20, 902, {2024, 3, 16}, {2024, 3, 31}, 3, 2024, "300");
    linea_nomina(7, 20, 901, {2024, 2, 16}, {2024, 3, 5}, 3, 2024, "111");  // starts before the range
    linea_nomina(7, 20, 901, {2024, 3, 25}, {2024, 4, 5}, 4, 2024, "222");  // ends after it
    quincena(20, 906, 3, "5000");                                           // a loan
    quincena(20, 904, 3, "70");                                             // an allowance outside the integral salary
    quincena(20, 905, 3, "8");                                              // a quantity
    quincena(21, 911, 3, "500");
    quincena(20, 901, 3, "777", 8);
    const QDate desde(2024, 3, 1), hasta(2024, 3, 31), a_mitad(2024, 3, 10);
    const QString nomina = QStringLiteral("trab_nomina");
    struct Caso {
        // SueldoIntegral nets the deductions, Asignaciones leaves them out but adds allowances
        // outside the integral salary. For process 20 by range that is 1249.5 against 1370.
        ConceptosIntegral modo;
        int proceso;
        QDate desde;
        // False needs the whole run inside the two dates; true goes by booking month alone. The
        // 111 line starts in February but is booked in March, so only true counts it.
        bool por_mes;
        Decimal total;
    } casos[] = {
        {ConceptosIntegral::SueldoIntegral, 0, desde, false, 1000_d - 50.5_d + 300_d + 500_d},
        {ConceptosIntegral::SueldoIntegral, 20, desde, false, 1000_d - 50.5_d + 300_d},
        {ConceptosIntegral::Asignaciones, 20, desde, false, 1000_d + 300_d + 70_d},
        {ConceptosIntegral::Asignaciones, 0, desde, false, 0_d},  // no process, no concept
        // By the booking month of the from date, whatever the runs' dates.
        {ConceptosIntegral::SueldoIntegral, 0, a_mitad, true, 1000_d - 50.5_d + 300_d + 111_d + 500_d},
        {ConceptosIntegral::Asignaciones, 20, a_mitad, true, 1000_d + 300_d + 111_d + 70_d},
        {ConceptosIntegral::SueldoIntegral, 21, {2024, 4, 1}, true, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.modo)) + " " + std::to_string(k.proceso) +
                     (k.por_mes ? " por mes" : " por rango"));
        EXPECT_EQ(suma_conceptos_integral(c(), 7, k.modo, k.proceso, k.desde, hasta, nomina, k.por_mes), k.total);
        // The set form, for workers 7 and 8 in one statement.
        const auto sumas = suma_conceptos_integral(c(), QStringLiteral("select id_trabajador from trabajador"), {},
                                                   k.modo, k.proceso, k.desde, hasta, nomina, k.por_mes);
        ASSERT_TRUE(sumas) << mensaje_de(sumas);
        // Looked up with count first because at throws for a worker missing from the map.
        EXPECT_EQ(sumas->count(7) ? sumas->at(7) : 0_d, k.total);
        EXPECT_EQ(sumas->count(8) ? sumas->at(8) : 0_d,
                  suma_conceptos_integral(c(), 8, k.modo, k.proceso, k.desde, hasta, nomina, k.por_mes).valor());
    }

    // The pre-payroll table, named by the caller.
    sql("insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
        "cantidad, monto, periodo, anio) values (20,1,7,901,'2024-03-01','2024-03-15',1,42.125,3,2024)");
    // Only the 42.125 comes back, so the lines in trab_nomina play no part; the name is also
    // accepted in capitals.
    EXPECT_EQ(suma_conceptos_integral(c(), 7, ConceptosIntegral::SueldoIntegral, 0, desde, hasta,
                                      QStringLiteral("TRAB_PRE_NOMINA"), false),
              42.125_d);
    // Only a plain table name goes into the statement.
    EXPECT_TRUE(fallo_con_mensaje(suma_conceptos_integral(c(), 7, ConceptosIntegral::SueldoIntegral, 0, desde, hasta,
                                                          QStringLiteral("trab_nomina where 1=1 or"), false)));
}

TEST_P(SueldoIntegral, FallosAlLlamador)
{
    // Key checks go off first, since a table that others refer to may refuse to be dropped.
    llaves(false);
    sql("drop table trab_si");
    sql("drop table trab_nomina");
    // This call reads trab_si and the next two read trab_nomina, so each meets a dropped table.
    EXPECT_TRUE(fallo_con_mensaje(total_sueldo_integral_meses(c(), 2024, QStringLiteral("?"), {7})));
    EXPECT_TRUE(fallo_con_mensaje(sueldo_integral_prestaciones(c(), 7, {2024, 3, 31}, 0, false)));
    EXPECT_TRUE(fallo_con_mensaje(suma_conceptos_integral(c(), 7, ConceptosIntegral::SueldoIntegral, 0, {2024, 3, 1},
                                                          {2024, 3, 31}, QStringLiteral("trab_nomina"), false)));
    // The error travels in the returned result alone; no notice is shown to the user.
    EXPECT_TRUE(avisos_->mostrados.empty());
}
