// The period calendar of a process: the periods worked out from a start
// date (weeks, halves of the month, months, across year ends), their
// storage in one transaction on both kinds, and the last-payroll marks.
#include <QStringList>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "masters/calendario.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {

// Checks the calendar in two layers: first the pure calculation of periods by plan_calendario and
// the readers of its inputs, then the database work built on it. The stored tests create calendars
// through crear_calendario, read them back with periodos_del_proceso and count rows and audit
// entries, so a refused request can be shown to leave nothing behind. The last fixture starts from
// a bare schema and lays its own rows to test the lookup of a period's dates and the list of
// processes. Expected periods built here take their month and year from the start date, which is
// the rule the plan follows.
PeriodoProceso periodo_cal(const QDate& desde, const QDate& hasta, int ult_nomina)
{
    return {desde, hasta, desde.month(), desde.year(), ult_nomina};
}

// One start date and periodicity with the periods they must give. The number of periods asked for
// is the length of esperados, so adding a row to a case also asks for one more.
struct CasoCalendario {
    const char* nombre;
    QDate inicio;
    PeriodicidadCalendario periodicidad;
    std::vector<PeriodoProceso> esperados;
};

}  // namespace

TEST(PeriodosCalendario, SemanasQuincenasYMeses)
{
    // A period belongs to the month and year of its start: 29/12/2025 to 04/01/2026 is period 12
    // of 2025. The mark is -1 on the week that holds the last day of its starting month (25/08 to
    // 31/08/2024) and on the second half of a month; monthly periods carry 0. Only the first
    // period may begin mid-way: from 10/12/2024 the first half runs to the 15th, and the next
    // starts on the 16th.
    const CasoCalendario casos[] = {
        {"semanas que cruzan el año",
         QDate(2025, 12, 29),
         PeriodicidadCalendario::Semanal,
         {{QDate(2025, 12, 29), QDate(2026, 1, 4), 12, 2025, -1}, {QDate(2026, 1, 5), QDate(2026, 1, 11), 1, 2026, 0}}},
        {"la semana que acaba el mes",
         QDate(2024, 8, 25),
         PeriodicidadCalendario::Semanal,
         {periodo_cal(QDate(2024, 8, 25), QDate(2024, 8, 31), -1), periodo_cal(QDate(2024, 9, 1), QDate(2024, 9, 7), 0),
          periodo_cal(QDate(2024, 9, 8), QDate(2024, 9, 14), 0)}},
        {"quincenas de enero y febrero",
         QDate(2027, 1, 1),
         PeriodicidadCalendario::Quincenal,
         {periodo_cal(QDate(2027, 1, 1), QDate(2027, 1, 15), 0),
          periodo_cal(QDate(2027, 1, 16), QDate(2027, 1, 31), -1),
          periodo_cal(QDate(2027, 2, 1), QDate(2027, 2, 15), 0),
          periodo_cal(QDate(2027, 2, 16), QDate(2027, 2, 28), -1)}},
        {"quincenas desde mitad de la primera, a otro año",
         QDate(2024, 12, 10),
         PeriodicidadCalendario::Quincenal,
         {periodo_cal(QDate(2024, 12, 10), QDate(2024, 12, 15), 0),
          periodo_cal(QDate(2024, 12, 16), QDate(2024, 12, 31), -1),
          {QDate(2025, 1, 1), QDate(2025, 1, 15), 1, 2025, 0}}},
        {"quincenas desde el 15",
         QDate(2024, 2, 15),
         PeriodicidadCalendario::Quincenal,
         {periodo_cal(QDate(2024, 2, 15), QDate(2024, 2, 15), 0),
          periodo_cal(QDate(2024, 2, 16), QDate(2024, 2, 29), -1)}},
        {"meses desde mitad de diciembre hasta un febrero bisiesto",
         QDate(2027, 12, 18),
         PeriodicidadCalendario::Mensual,
         {periodo_cal(QDate(2027, 12, 18), QDate(2027, 12, 31), 0),
          {QDate(2028, 1, 1), QDate(2028, 1, 31), 1, 2028, 0},
          periodo_cal(QDate(2028, 2, 1), QDate(2028, 2, 29), 0)}},
        {"meses desde un 31",
         QDate(2023, 1, 31),
         PeriodicidadCalendario::Mensual,
         {periodo_cal(QDate(2023, 1, 31), QDate(2023, 1, 31), 0), periodo_cal(QDate(2023, 2, 1), QDate(2023, 2, 28), 0),
          periodo_cal(QDate(2023, 3, 1), QDate(2023, 3, 31), 0)}},
    };
    for (const CasoCalendario& caso : casos) {
        const auto plan = plan_calendario(caso.inicio, static_cast<int>(caso.esperados.size()), caso.periodicidad);
        // The plan is a result that may hold an error, so it has to be checked before it is
        // dereferenced below.
        ASSERT_TRUE(plan) << caso.nombre;
        EXPECT_EQ(*plan, caso.esperados) << caso.nombre;
    }
}

TEST(PeriodosCalendario, UnAnioDeSemanasMarcaUnaPorMes)
{
    // Every month has exactly one marked week, the one holding its last day.
    const auto plan = plan_calendario(QDate(2023, 1, 2), 52, PeriodicidadCalendario::Semanal);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->size(), 52u);
    QList<int> meses_marcados;
    for (const PeriodoProceso& p : *plan) {
        // Both ends belong to the period, so a difference of 6 is a full week of seven days.
        EXPECT_EQ(p.desde.daysTo(p.hasta), 6);
        if (p.ultima()) {
            // The month end is taken from the start date, because a marked week may end in the
            // next month: 30/01 to 05/02/2023 is January's marked week. The 52nd week, 25/12 to
            // 31/12, closes December.
            const QDate fin_mes(p.desde.year(), p.desde.month(), p.desde.daysInMonth());
            EXPECT_TRUE(p.desde <= fin_mes && fin_mes <= p.hasta) << p.desde.toString().toStdString();
            meses_marcados << p.periodo;
        }
    }
    // Comparing the whole list catches a month with no mark, a month marked twice and a mark out
    // of order.
    EXPECT_EQ(meses_marcados, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(PeriodosCalendario, LoQueNoSeCrea)
{
    // A count of zero or less is no error: the plan succeeds and is empty.
    EXPECT_TRUE(plan_calendario(QDate(2025, 1, 1), 0, PeriodicidadCalendario::Semanal)->empty());
    EXPECT_TRUE(plan_calendario(QDate(2025, 1, 1), -3, PeriodicidadCalendario::Mensual)->empty());
    // The 16th is the first day refused for halves of the month; the table above has the 15th, the
    // last one accepted, giving a period of a single day.
    const auto tarde = plan_calendario(QDate(2025, 3, 16), 2, PeriodicidadCalendario::Quincenal);
    ASSERT_FALSE(tarde);
    EXPECT_EQ(tarde.error().mensaje(), "El calendario quincenal debe comenzar entre el día 1 y el día 15 del mes");
    EXPECT_FALSE(plan_calendario(QDate(), 2, PeriodicidadCalendario::Semanal));

    EXPECT_EQ(periodicidad_de_texto("Quincenal"), PeriodicidadCalendario::Quincenal);
    EXPECT_EQ(periodicidad_de_texto(""), std::nullopt);
    // The match is on the exact text, so a lower-case initial gives no periodicity.
    EXPECT_EQ(periodicidad_de_texto("semanal"), std::nullopt);

    // Spaces around the number are ignored and 32767 is the largest count read. A negative count
    // is read as it is, since the plan turns it into no periods; empty text, words and decimals
    // give no value.
    const std::pair<const char*, std::optional<int>> cantidades[] = {{"0", 0},
                                                                     {" 12 ", 12},
                                                                     {"32767", 32767},
                                                                     {"-2", -2},
                                                                     {"32768", std::nullopt},
                                                                     {"doce", std::nullopt},
                                                                     {"", std::nullopt},
                                                                     {"1,5", std::nullopt}};
    for (const auto& [texto, esperada] : cantidades)
        EXPECT_EQ(leer_cantidad_periodos(texto), esperada) << texto;
}

class CalendarioProceso : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    Contexto ctx() const { return contexto_de(sesion()); }
    bool necesita_base_propia() const override { return false; }

    // The periodicity is optional so that a test can send a request in which none was chosen.
    static SolicitudCalendario solicitud(int id_proceso, const QDate& inicio, int cantidad,
                                         std::optional<PeriodicidadCalendario> periodicidad)
    {
        SolicitudCalendario s;
        s.id_proceso = id_proceso;
        s.inicio = inicio;
        s.cantidad = cantidad;
        s.periodicidad = periodicidad;
        return s;
    }
    qint64 periodos_guardados()
    {
        return valor_unico(c(), "select count(*) from trab_proceso_calendario").toLongLong();
    }
    // A failed read marks the test as failed but returns an empty vector instead of stopping it,
    // so callers that index the periods assert the size first. The error text is only built when
    // the check fails, so a good result is never asked for its error.
    std::vector<PeriodoProceso> del_proceso(int id)
    {
        const auto r = periodos_del_proceso(c(), id);
        EXPECT_TRUE(r) << r.error().mensaje().toStdString();
        return r.valor_o({});
    }
};
TAZVEL_AMBOS_TIPOS(CalendarioProceso);

TEST_P(CalendarioProceso, GuardaLosPeriodosComoSeCalcularon)
{
    const Resultado<int> r =
        crear_calendario(c(), ctx(), solicitud(2, QDate(2025, 12, 29), 2, PeriodicidadCalendario::Semanal));
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, 2);
    // What is read back must equal a fresh plan field by field and in the same order, so dates,
    // month, year and mark all survive storage.
    EXPECT_EQ(del_proceso(2), *plan_calendario(QDate(2025, 12, 29), 2, PeriodicidadCalendario::Semanal));
    EXPECT_EQ(
        valor_unico(c(), "select count(*) from trab_proceso_calendario where procesado=0 and id_proceso=2").toInt(), 2);
    // The audit text carries the description of the process, OPERATIVA for id 2, not its number.
    EXPECT_EQ(auditorias("Creó el calendario de procesos a OPERATIVA"), 1);

    // Months after a mid-month start, beside the weeks of the other process.
    ASSERT_TRUE(crear_calendario(c(), ctx(), solicitud(4, QDate(2027, 12, 18), 3, PeriodicidadCalendario::Mensual)));
    const std::vector<PeriodoProceso> meses = del_proceso(4);
    ASSERT_EQ(meses.size(), 3u);
    // The third month after 18/12/2027 is February 2028, a leap year, so it ends on the 29th.
    EXPECT_EQ(meses[2], (PeriodoProceso{QDate(2028, 2, 1), QDate(2028, 2, 29), 2, 2028, 0}));
    EXPECT_EQ(del_proceso(2).size(), 2u);
}

TEST_P(CalendarioProceso, UnaSegundaCreacionNoInsertaNada)
{
    const SolicitudCalendario quincenas = solicitud(1, QDate(2027, 1, 1), 4, PeriodicidadCalendario::Quincenal);
    ASSERT_TRUE(crear_calendario(c(), ctx(), quincenas));
    const Resultado<int> otra = crear_calendario(c(), ctx(), quincenas);
    ASSERT_FALSE(otra);
    // A period already there is not reported as a rule error, unlike the refused requests tested
    // further down.
    EXPECT_FALSE(otra.error().es_regla());
    EXPECT_EQ(otra.error().mensaje(),
              "Ha sucedido el siguiente error no se proceso la información: el período del 01/01/2027 "
              "al 15/01/2027 ya existe en el calendario de EMPLEADOS; no se creó ningún período.");

    // A run whose first periods are new but whose last one is there writes
    // none of them.
    const Resultado<int> antes =
        crear_calendario(c(), ctx(), solicitud(1, QDate(2026, 11, 1), 6, PeriodicidadCalendario::Quincenal));
    ASSERT_FALSE(antes);
    EXPECT_TRUE(antes.error().mensaje().contains("01/01/2027 al 15/01/2027")) << antes.error().mensaje().toStdString();
    EXPECT_EQ(periodos_guardados(), 4);
    // Only the creation that succeeded leaves an audit entry; the two refused ones add none.
    EXPECT_EQ(auditorias("Creó el calendario de procesos a EMPLEADOS"), 1);
}

TEST_P(CalendarioProceso, UnInicioGuardadoConHoraTambienCuenta)
{
    // The dates go in as date-times at midnight, and such a row must still be recognised as the
    // period that starts on 01/03/2025.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,"
                             "periodo,anio,ult_nomina) values (5,?,?,-1,3,2025,0)",
                             {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 31), QTime(0, 0))}));
    // The run is February and March: February is free, March collides, and the single stored row
    // afterwards shows that February was not left behind.
    const Resultado<int> r =
        crear_calendario(c(), ctx(), solicitud(5, QDate(2025, 2, 1), 2, PeriodicidadCalendario::Mensual));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().contains("01/03/2025 al 31/03/2025")) << r.error().mensaje().toStdString();
    EXPECT_EQ(periodos_guardados(), 1);
}

TEST_P(CalendarioProceso, PeticionesRechazadas)
{
    struct Caso {
        SolicitudCalendario s;
        const char* error;
    };
    // The last case asks for no periods of a process that does not exist and is still refused, so
    // the process is checked before a count of zero is accepted as done.
    const Caso casos[] = {
        {solicitud(-1, QDate(2025, 1, 1), 2, PeriodicidadCalendario::Semanal),
         "Seleccione el proceso de nómina para crear su calendario"},
        {solicitud(1, QDate(2025, 1, 1), 2, std::nullopt),
         "Seleccione el tipo de nómina: Semanal, Quincenal o Mensual"},
        {solicitud(1, QDate(2025, 1, 20), 2, PeriodicidadCalendario::Quincenal),
         "El calendario quincenal debe comenzar entre el día 1 y el día 15 del mes"},
        {solicitud(99, QDate(2025, 1, 1), 2, PeriodicidadCalendario::Semanal),
         "El proceso de nómina seleccionado no existe"},
        {solicitud(99, QDate(2025, 1, 1), 0, PeriodicidadCalendario::Semanal),
         "El proceso de nómina seleccionado no existe"},
    };
    for (const Caso& caso : casos) {
        const Resultado<int> r = crear_calendario(c(), ctx(), caso.s);
        ASSERT_FALSE(r) << caso.error;
        // These refusals are rule errors, with a message the user can act on.
        EXPECT_TRUE(r.error().es_regla()) << caso.error;
        EXPECT_EQ(r.error().mensaje(), caso.error);
    }
    // Checked after the whole loop, so no refused request may have written a period or an audit
    // entry.
    EXPECT_EQ(periodos_guardados(), 0);
    EXPECT_EQ(
        valor_unico(c(), "select count(*) from trab_auditoria where ta_accion like 'Creó el calendario%'").toInt(), 0);

    // No period to create: done, nothing written, the run audited.
    const Resultado<int> cero =
        crear_calendario(c(), ctx(), solicitud(1, QDate(2025, 1, 1), 0, PeriodicidadCalendario::Quincenal));
    ASSERT_TRUE(cero);
    EXPECT_EQ(*cero, 0);
    EXPECT_EQ(periodos_guardados(), 0);
    EXPECT_EQ(auditorias("Creó el calendario de procesos a EMPLEADOS"), 1);
}

TEST_P(CalendarioProceso, MarcasDeUltimaNomina)
{
    ASSERT_TRUE(crear_calendario(c(), ctx(), solicitud(1, QDate(2027, 1, 1), 3, PeriodicidadCalendario::Quincenal)));
    ASSERT_TRUE(crear_calendario(c(), ctx(), solicitud(5, QDate(2027, 1, 1), 2, PeriodicidadCalendario::Quincenal)));
    // A stored 1 is no mark.
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_proceso_calendario set ult_nomina=1 where id_proceso=1 and periodo=2"));
    // Three halves from 01/01/2027 were created with marks 0, -1, 0; the update then put 1 on the
    // February one, which is the third.
    const std::vector<PeriodoProceso> antes = del_proceso(1);
    ASSERT_EQ(antes.size(), 3u);
    EXPECT_EQ(antes[2].ult_nomina, 1);
    EXPECT_FALSE(antes[2].ultima());

    // Each pair names a period by its start date and says whether it is marked. True is stored as
    // -1 and false as 0, so the mark moves from 16/01 to 01/01 and the stray 1 in February becomes
    // 0.
    const Resultado<int> r = guardar_ultimas_nominas(
        c(), 1, {{QDate(2027, 1, 1), true}, {QDate(2027, 1, 16), false}, {QDate(2027, 2, 1), false}});
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    std::vector<int> marcas;
    for (const PeriodoProceso& p : del_proceso(1))
        marcas.push_back(p.ult_nomina);
    EXPECT_EQ(marcas, (std::vector<int>{-1, 0, 0}));
    // The other process's periods of the same days are its own.
    const std::vector<PeriodoProceso> otro = del_proceso(5);
    ASSERT_EQ(otro.size(), 2u);
    EXPECT_EQ(otro[0].ult_nomina, 0);
    // Process 1 has just lost its mark on 16/01; the same day in process 5 keeps its -1, so the
    // update must filter by process as well as by date.
    EXPECT_EQ(otro[1].ult_nomina, -1);
}

class FechaPeriodo : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    // Lays one calendar row, with month and year taken from its start and no value given for
    // ult_nomina. A failed insert ends only this helper, not the test that called it.
    void calendario(int proceso, const QDate& desde, const QDate& hasta, bool procesado)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, "
                                 "procesado, periodo, anio) values (?,?,?,?,?,?)",
                                 {proceso, desde, hasta, procesado, desde.month(), desde.year()}));
    }
};
TAZVEL_AMBOS_TIPOS(FechaPeriodo);

TEST_P(FechaPeriodo, DelMesDelProceso)
{
    // The halves of March go in with the later one first and with different procesado values, so
    // the answers below can depend neither on insertion order nor on that flag.
    calendario(1, QDate(2024, 3, 16), QDate(2024, 3, 31), true);
    calendario(1, QDate(2024, 3, 1), QDate(2024, 3, 15), false);
    calendario(2, QDate(2024, 2, 26), QDate(2024, 4, 2), false);
    // The 20th lies in the second half, yet the start returned is the 1st: with true the answer is
    // the earliest start of the month's periods, with false the latest end, here the 31st.
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 3, 20), 1, true)), QDate(2024, 3, 1));
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 3, 20), 1, false)), QDate(2024, 3, 31));
    // Process 1 has no period in April, so the date asked for comes back unchanged.
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 4, 20), 1, true)), QDate(2024, 4, 20));
    // The period need not contain the date. 10/02 comes before the start on 26/02, but the month
    // is the same, and the end returned, 02/04, may lie in a later month.
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 2, 10), 2, false)), QDate(2024, 4, 2));

    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_proceso_calendario"));
    // With the table gone the lookup fails instead of falling back to the date by itself; the
    // caller gets that fallback by passing the date to valor_o.
    const auto r = fecha_periodo(c(), QDate(2024, 3, 20), 1, true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.valor_o(QDate(2024, 3, 20)), QDate(2024, 3, 20));
}

// The processes a calendar is made for: the periodic ones, none chosen.
TEST_P(FechaPeriodo, ProcesosDelCalendario)
{
    const char* proceso =
        "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, periodica) values (?,?,0,0,?)";
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {3, "Semanal", -1}));
    ListaEnMemoria combo;
    // An entry from an earlier fill, which must be gone once the list is loaded.
    combo.agregar("viejo", QVariant());
    llenar_procesos_calendario(c(), combo);
    ASSERT_EQ(combo.cantidad(), 2);
    // Ids 1 and 3 add up to 4 in either order, so the check does not fix the order; had process 2
    // taken the place of one of them, the sum would be 5 or 3.
    EXPECT_EQ(combo.dato(0).toInt() + combo.dato(1).toInt(), 4);
    EXPECT_EQ(combo.indice(), -1);
    EXPECT_TRUE(combo.fallos.empty());

    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_tipo_nomina"));
    // The list still holds the two processes of the first fill. A failed read must empty it and
    // record one failure, rather than leave old entries to choose from.
    llenar_procesos_calendario(c(), combo);
    EXPECT_EQ(combo.cantidad(), 0);
    EXPECT_EQ(combo.fallos.size(), 1u);
}
