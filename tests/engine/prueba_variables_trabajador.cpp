// The worker variables and the attendance counters behind them: leaves,
// medical rest, overtime by payroll date, worked Sundays; the daily salary's
// fallbacks, the two currencies, and a whole run that writes them into the
// formulas.
#include <gtest/gtest.h>

#include <QHash>

#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/asistencia.h"
#include "engine/variables_trabajador.h"

namespace {

using VT = VariablesTrabajador;

// Drives the attendance counters and the worker variables against real tables holding workers 7
// and 8. A test inserts attendance rows with permiso, hora_extra and dia, and then loads them.
// cargar_asistencia returns the counters themselves, to be asked directly, while cargar_familia
// fills familia_, whose calcular gives the variables of a worker built by obrero or contratado.
// Both loads work on the rows present at that moment, so rows added afterwards need another load.
// The run, its parameters and the column index are fixture members that the loaded objects point
// to.
class AsistenciaVariables : public PruebaPrenomina {
protected:
    void preparar() override
    {
        // The position of a name here is the position of its value in the columnas list that
        // obrero builds: sueldo is 0, diario 1, tipoturno 4. Reordering one without the other
        // hands values to the wrong variable.
        const char* columnas[] = {"sueldo",    "diario",   "sal_min",  "nfaov",
                                  "tipoturno", "comision", "empleado", "dias_pendientes"};
        // The 8 repeats the length of columnas; a name added there is not indexed until this bound
        // grows too.
        for (int i = 0; i < 8; ++i)
            indice_.insert(QLatin1String(columnas[i]), i);
        trabajador(7);
        trabajador(8);
    }

    // Inserts one absence or rest. With hours "0" the row counts by its dates, otherwise by its
    // hours; without proceso the column is stored as NULL, which marks it as not yet assigned to a
    // payroll.
    void permiso(int trabajador, const QDate& desde, const QDate& hasta, const char* horas, int tipo,
                 const QDate& proceso = {})
    {
        // horas is turned into a Decimal and dereferenced unchecked, so it has to be a number
        // de_sql can read.
        sql(QStringLiteral("insert into trab_permisos (tp_trab,tp_desde,tp_hasta,tp_hora,tp_proceso,tp_tipo,tp_nota) "
                           "values (?,?,?,?,?,?,'')"),
            {trabajador, desde, hasta, *Decimal::de_sql(QString::fromLatin1(horas)),
             proceso.isValid() ? QVariant(proceso) : QVariant(), tipo});
    }

    // dia is the day the hours were worked and nomina the payroll that pays them; the counters
    // select by the second.
    void hora_extra(int trabajador, const QDate& dia, int turno, const QDate& nomina, const char* horas)
    {
        sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                           "values (?,?,?,?,?,'')"),
            {trabajador, dia, turno, nomina, *Decimal::de_sql(QString::fromLatin1(horas))});
    }

    // horas, tipo and nocturnas are variants so that a test can store NULL in them. domingo and
    // feriado take the raw flag value, because some rows need the database's own true value and
    // others a plain 1.
    void dia(int trabajador, const QDate& fecha, const QVariant& horas, const QVariant& tipo, int domingo,
             int feriado = 0, const QVariant& diurnas = 0, const QVariant& nocturnas = 0)
    {
        sql(QStringLiteral("insert into trab_dias_trabajados (id_trabajador,fecha,th,ttv,domingo,feriado,descanso,"
                           "reposo,inasistente,ed,en) values (?,?,?,?,?,?,0,0,0,?,?)"),
            {trabajador, QDateTime(fecha, QTime(0, 0)), horas, tipo, domingo, feriado, diurnas, nocturnas});
    }

    // Loads the counters for every worker with an id above 0. The check is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value; after a failed load the test
    // goes on with whatever a holds.
    AsistenciaTrabajadores cargar_asistencia(const QDate& desde, const QDate& hasta)
    {
        AsistenciaTrabajadores a;
        const auto cargada = a.cargar(c(), QStringLiteral("select id_trabajador from trabajador where id_trabajador>?"),
                                      {0}, desde, hasta);
        EXPECT_TRUE(cargada) << mensaje_de(cargada);
        return a;
    }

    // Builds a worker hired long before the tested periods who is present for the whole period.
    // The dates come from p_, so cargar_familia has to run first.
    TrabajadorPrenomina obrero(int id, QVariant sueldo, QVariant diario)
    {
        TrabajadorPrenomina t;
        t.id = id;
        t.fecha_ing = QDate(2020, 1, 6);
        t.desde = p_.desde;
        t.hasta = p_.hasta;
        // Same order as the names in preparar: the minimum salary is NULL, the shift type 3, and
        // the last value the pending days.
        t.columnas = {sueldo, diario, QVariant(), QVariant(0), QVariant(3), QVariant(0), QVariant(-1), QVariant(4)};
        t.indice = &indice_;
        return t;
    }

    // A worker of the run's selection hired on `ingreso` (who left on
    // `egreso`, when valid).
    TrabajadorPrenomina contratado(int id, const QDate& ingreso, const QDate& egreso = {})
    {
        // A zero daily salary makes the variables derive it from the 3000.
        TrabajadorPrenomina t = obrero(id, 3000, 0);
        t.fecha_ing = ingreso;
        t.fecha_egr = egreso;
        // The worker's dates are the period cut to his employment: hired on the 11th in a period
        // of 1 to 15 March he runs from 11 to 15, and leaving on the 10th he runs from 1 to 10.
        t.desde = ingreso > p_.desde ? ingreso : p_.desde;
        t.hasta = egreso.isValid() && egreso < p_.hasta ? egreso : p_.hasta;
        return t;
    }

    // Rebuilds the parameters of process 20 from scratch and loads the family for the given
    // period, rate and periodicity. A test calls it again to change one of these or to pick up new
    // rows.
    void cargar_familia(const Decimal& tasa, const Decimal& diario_vacacion = {}, const QDate& desde = {2024, 3, 1},
                        const QDate& hasta = {2024, 3, 15}, const QString& periodicidad = QStringLiteral("Quincenal"))
    {
        p_ = corrida(20);
        p_.desde = desde;
        p_.hasta = hasta;
        // Left empty, the daily salary comes from the worker; given, it wins over his own.
        p_.sueldo_diario = diario_vacacion;
        corrida_.periodicidad = periodicidad;
        // The run keeps a pointer to p_, so p_ is a fixture member and not a local of this helper.
        corrida_.parametros = &p_;
        corrida_.tasa = tasa;
        corrida_.sql_ids = QStringLiteral("select id_trabajador from trabajador");
        const auto cargada = familia_.cargar(c(), corrida_);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(cargada) << mensaje_de(cargada);
    }

    ParametrosPrenomina p_;
    CorridaPrenomina corrida_;
    VariablesTrabajador familia_;
    QHash<QString, int> indice_;
};
TAZVEL_AMBOS_TIPOS(AsistenciaVariables);

const QDate marzo1(2024, 3, 1);
const QDate marzo15(2024, 3, 15);

// One set of rows is asked in several ways, so that each row shows up in the count it belongs to
// and stays out of the others.
TEST_P(AsistenciaVariables, PermisosYReposos)
{
    const int permiso_t = static_cast<int>(TipoAusencia::Permiso);
    const int reposo = static_cast<int>(TipoAusencia::Reposo);
    const int injustificada = static_cast<int>(TipoAusencia::FaltaInjustificada);
    // Rows with hours feed the count in hours, 2.5 + 3 = 5.5, and add nothing to the count in
    // days.
    permiso(7, QDate(2024, 3, 4), QDate(2024, 3, 4), "2.5", permiso_t);
    permiso(7, QDate(2024, 3, 6), QDate(2024, 3, 6), "3", permiso_t);
    // The days of leave come from here and from the next row: 7 and 8 March are 2, and the three
    // February days assigned to the 15 March payroll make 5.
    permiso(7, QDate(2024, 3, 7), QDate(2024, 3, 8), "0", permiso_t);
    permiso(7, QDate(2024, 2, 20), QDate(2024, 2, 22), "0", permiso_t, QDate(2024, 3, 15));  // paid in this payroll
    permiso(7, QDate(2024, 3, 2), QDate(2024, 3, 3), "0", permiso_t, QDate(2024, 2, 29));    // paid before
    permiso(7, QDate(2024, 3, 14), QDate(2024, 3, 17), "0", injustificada);                  // runs past the period
    // The one unjustified absence that counts, since the row before it ends on the 17th, after the
    // period.
    permiso(7, QDate(2024, 3, 10), QDate(2024, 3, 10), "0", injustificada);
    permiso(8, QDate(2024, 3, 1), QDate(2024, 3, 15), "0", permiso_t);  // another worker's
    // Medical rest: one unassigned reaching into the period, one assigned.
    permiso(7, QDate(2024, 2, 27), QDate(2024, 3, 3), "0", reposo);
    // Ten days, 10 to 19 January, which count whole in the payroll of their process date although
    // none falls in its period.
    permiso(7, QDate(2024, 1, 10), QDate(2024, 1, 19), "0", reposo, QDate(2024, 3, 15));
    // Seven days to the 31st, or six when the month is taken as thirty days; the last two cases
    // differ in just that.
    permiso(7, QDate(2024, 3, 25), QDate(2024, 3, 31), "0", reposo);

    // Loaded for the whole month while the cases ask about one half or the other, so the counters
    // must narrow to the dates they are given.
    const auto a = cargar_asistencia(marzo1, QDate(2024, 3, 31));
    struct Caso {
        const char* que;
        Decimal obtenido;
        Decimal esperado;
    };
    // In dias_reposo_continuo the first flag takes the month as thirty days and the second asks
    // for assigned rests instead of unassigned ones. The rest from 27 February to 3 March has 3
    // days inside the first half.
    const Caso casos[] = {
        {"horas de permiso", a.contar_permisos(7, marzo1, marzo15, true, TipoAusencia::Permiso), 5.5_d},
        {"días de permiso", a.contar_permisos(7, marzo1, marzo15, false, TipoAusencia::Permiso), 5_d},
        {"faltas: la que pasa del fin no cuenta",
         a.contar_permisos(7, marzo1, marzo15, false, TipoAusencia::FaltaInjustificada), 1_d},
        {"ninguna justificada", a.contar_permisos(7, marzo1, marzo15, false, TipoAusencia::FaltaJustificada), 0_d},
        {"reposo asignado", Decimal(a.dias_reposo_ley(7, marzo1, marzo15)), 10_d},
        {"reposo sin asignar en el periodo", Decimal(a.dias_reposo_continuo(7, marzo1, marzo15, false, false)), 3_d},
        {"reposo asignado, todos sus días", Decimal(a.dias_reposo_continuo(7, marzo1, marzo15, false, true)), 10_d},
        {"reposo hasta el 31", Decimal(a.dias_reposo_continuo(7, QDate(2024, 3, 16), QDate(2024, 3, 31), false, false)),
         7_d},
        {"reposo, mes de treinta",
         Decimal(a.dias_reposo_continuo(7, QDate(2024, 3, 16), QDate(2024, 3, 31), true, false)), 6_d},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(k.obtenido, k.esperado) << k.que;
}

// Overtime is summed by shift and payroll date: 2 + 1.5 = 3.5 for shift 0 and 3 for shift 1. The 4
// hours of 6 March stay out although that day lies in the period, because their payroll date is
// the 31st.
TEST_P(AsistenciaVariables, HorasExtraYDiasTrabajados)
{
    hora_extra(7, QDate(2024, 3, 4), 0, QDate(2024, 3, 15), "2");
    hora_extra(7, QDate(2024, 3, 5), 0, QDate(2024, 3, 15), "1.5");
    hora_extra(7, QDate(2024, 3, 5), 1, QDate(2024, 3, 15), "3");
    hora_extra(7, QDate(2024, 3, 6), 0, QDate(2024, 3, 31), "4");  // paid in the next payroll
    // The hours a Sunday needs to count as worked: with 6 stored, one of 8 hours counts and one of
    // 4 does not.
    sql("insert into trab_he (hora_extra_SD) values (6)");
    // The value stored for true depends on the database type, so it is asked of the dialect.
    const int verdadero = c().dialecto().valor_verdadero;
    dia(7, QDate(2024, 3, 3), 8, "D", verdadero);
    dia(7, QDate(2024, 3, 10), 4, "D", verdadero);  // below the threshold
    dia(7, QDate(2024, 3, 17), 9, "D", 1);          // outside the period
    dia(7, QDate(2024, 3, 4), 8, "L", 0);
    dia(7, QDate(2024, 3, 5), 8, "LT", 0);
    // Flagged as a Sunday on the period's closing day but with NULL hours and type: it must load
    // without error and add nothing.
    dia(7, QDate(2024, 3, 15), QVariant(), QVariant(), 1);  // the last day, no hours
    dia(8, QDate(2024, 3, 3), 8, "D", 1);                   // written 1: counted too

    const auto a = cargar_asistencia(marzo1, marzo15);
    EXPECT_EQ(a.horas_extra_turno(7, marzo1, marzo15, 0), 3.5_d);
    EXPECT_EQ(a.horas_extra_turno(7, marzo1, marzo15, 1), 3_d);
    // A worker with no rows gives zero, not an error.
    EXPECT_EQ(a.horas_extra_turno(9, marzo1, marzo15, 0), 0_d);
    // 3 March alone remains: the 10th is too short, the 17th is outside and the 15th has no hours.
    EXPECT_EQ(a.domingos_trabajados(7, marzo1, marzo15), 1);
    EXPECT_EQ(a.domingos_trabajados(8, marzo1, marzo15), 1);
    // The type is matched whole, so the LT day is not an L.
    EXPECT_EQ(a.contar_tipo_dia(7, marzo1, marzo15, QStringLiteral("L")), 1);
    // Counting by type ignores the hour threshold, so the short Sunday of the 10th is included.
    EXPECT_EQ(a.contar_tipo_dia(7, marzo1, marzo15, QStringLiteral("D")), 2);
}

// The daily salary is taken from the run if it has one, then from the worker's diario if that is
// not zero or NULL, and last from sueldo / 30.
TEST_P(AsistenciaVariables, SueldoDiarioYMonedas)
{
    // Two decimals for the salary, which turns 1000 / 30 into 33.33.
    sql("update empresa set sdo_dig=2");
    cargar_familia(Decimal(1));
    auto v = familia_.calcular(obrero(7, 1000, 0));
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[VT::TSUELDODIA], 33.33_d);
    EXPECT_EQ((*v)[VT::TSDOBS], 100_d * 10_d);  // no rate stored: 1
    EXPECT_EQ((*v)[VT::TSDODL], 1000_d);
    EXPECT_EQ((*v)[VT::TSUELDOMIN], 0_d);
    EXPECT_EQ((*v)[VT::TIDTE], 3_d);
    EXPECT_EQ((*familia_.calcular(obrero(7, 1000, QVariant())))[VT::TSUELDODIA], 33.33_d);
    EXPECT_EQ((*familia_.calcular(obrero(7, 1000, 40)))[VT::TSUELDODIA], 40_d);

    cargar_familia(4_d, 50_d);  // a vacation run's daily salary
    // The run's 50 beats the worker's 40. At a rate of 4 the salary of 1000 becomes 4000 in one
    // currency and 250 in the other.
    v = familia_.calcular(obrero(7, 1000, 40));
    EXPECT_EQ((*v)[VT::TSUELDODIA], 50_d);
    EXPECT_EQ((*v)[VT::TSDOBS], 4000_d);
    EXPECT_EQ((*v)[VT::TSDODL], 250_d);

    // valores writes into a buffer of the caller's, with one place for each name of the family.
    std::vector<std::optional<Decimal>> valores(familia_.nombres().size());
    // A NULL sueldo is a failure with a message even though diario is present.
    EXPECT_TRUE(fallo_con_mensaje(familia_.valores(obrero(7, QVariant(), 40), valores)));
}

// The engine's own providers put the worker's variables into a run.
TEST_P(AsistenciaVariables, UnaCorridaLosEscribe)
{
    proceso(20);
    // 3000 / 30 gives both workers a daily salary of 100, the base of the amounts expected below.
    sql("update trabajador set sueldo=3000,diario=0,nfaov=0 where id_trabajador in (7,8)");
    sql("update empresa set sdo_dig=2");
    hora_extra(7, QDate(2024, 3, 4), 0, QDate(2024, 3, 15), "2");
    permiso(8, QDate(2024, 3, 4), QDate(2024, 3, 5), "0", static_cast<int>(TipoAusencia::FaltaInjustificada));
    // For worker 7, 100 / 8 * 1.5 * 2 hours = 37.5; worker 8 has no overtime and gets 0.
    concepto_formula(20, QStringLiteral("HED"), 6101, 1, QStringLiteral("TSUELDODIA/8*1.5*THEDN"));
    // Worker 8's two days of unjustified absence give 200, and the deduction is stored as -200.
    concepto_formula(20, QStringLiteral("FALTA"), 6102, 2, QStringLiteral("TSUELDODIA*TDFI"), deduccion);
    const ResultadoPrenomina r = correr(corrida(20), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(linea(7, 6101)->monto, 37.5_d);
    // A formula that gives zero still leaves its line, which is why linea can be dereferenced
    // here.
    EXPECT_EQ(linea(7, 6102)->monto, 0_d);
    EXPECT_EQ(linea(8, 6101)->monto, 0_d);
    EXPECT_EQ(linea(8, 6102)->monto, -200_d);
}

// Of the first three days of unassigned medical rest, those the period
// pays: before the period, and a rest that ended a day or two before it,
// take theirs off; a run of rests that breaks off counts again.
TEST_P(AsistenciaVariables, ReposoQueElPatronoPaga)
{
    const int reposo = static_cast<int>(TipoAusencia::Reposo);
    const QDate feb1(2025, 2, 1), feb15(2025, 2, 15), feb16(2025, 2, 16), feb28(2025, 2, 28);
    struct Caso {
        const char* que;
        std::vector<std::pair<QDate, QDate>> reposos;
        QDate desde;
        QDate hasta;
        int pagados;
    };
    // A rest from 30 January spends two of its three days before 1 February, leaving 1. One from
    // 14 to 20 February pays 2 in the first half and 1 in the second. Separate rests of 2 and 6
    // days in one period give 3, not 5. One that ended on the 14th, two days before the 16th, uses
    // up the next one's days; ended on the 13th, it leaves the next one its 3.
    const Caso casos[] = {
        {"dos días antes del periodo", {{{2025, 1, 30}, feb15}}, feb1, feb15, 1},
        {"terminó antes del periodo", {{{2025, 1, 30}, feb15}}, feb16, feb28, 0},
        {"empieza al final del periodo", {{{2025, 2, 14}, {2025, 2, 20}}}, feb1, feb15, 2},
        {"el resto en el siguiente", {{{2025, 2, 14}, {2025, 2, 20}}}, feb16, feb28, 1},
        {"los tres primeros", {{{2025, 2, 5}, {2025, 2, 20}}}, feb1, feb15, 3},
        {"dos reposos separados", {{{2025, 2, 1}, {2025, 2, 2}}, {{2025, 2, 5}, {2025, 2, 10}}}, feb1, feb15, 3},
        {"ninguno", {}, feb1, feb15, 0},
        {"uno que terminó dos días antes",
         {{{2025, 2, 12}, {2025, 2, 14}}, {{2025, 2, 17}, {2025, 2, 20}}},
         feb16,
         feb28,
         0},
        {"uno que terminó tres días antes",
         {{{2025, 2, 11}, {2025, 2, 13}}, {{2025, 2, 17}, {2025, 2, 20}}},
         feb16,
         feb28,
         3},
    };
    for (const Caso& k : casos) {
        // The cases share one table, so the previous case's rests have to go before the next are
        // inserted.
        sql("delete from trab_permisos");
        for (const auto& [desde, hasta] : k.reposos)
            permiso(7, desde, hasta, "0", reposo);
        // Added to every case, including the one with no other rest, where the expected 0 shows
        // that it is ignored.
        permiso(7, QDate(2025, 2, 3), QDate(2025, 2, 4), "0", reposo, feb15);  // assigned: not among them
        // The load gets just the period, yet some cases turn on a rest that ended before it, so
        // cargar must fetch rests from further back.
        const auto a = cargar_asistencia(k.desde, k.hasta);
        EXPECT_EQ(a.dias_reposo_pendientes(7, k.desde, k.hasta), k.pagados) << k.que;
    }
}

// A period ending on a 31st: the rest counts to the 30th in TRDC and its
// kinds of day, to the 31st in TRDS; the days the employer pays come off
// the continuous ones.
TEST_P(AsistenciaVariables, ReposoEnUnMesDeTreintaYUno)
{
    const int reposo = static_cast<int>(TipoAusencia::Reposo);
    // Inside the period this is Thursday 28 to Sunday 31 March: 4 days to the 31st, 3 to the 30th.
    permiso(7, QDate(2024, 3, 28), QDate(2024, 4, 2), "0", reposo);
    // Ten assigned days, taken in by a process date that lies inside the period.
    permiso(7, QDate(2024, 2, 1), QDate(2024, 2, 10), "0", reposo, QDate(2024, 3, 20));  // paid on a Wednesday
    sql(QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"),
        {QDateTime(QDate(2024, 3, 28), QTime(0, 0))});
    cargar_familia(Decimal(1), {}, QDate(2024, 3, 16), QDate(2024, 3, 31));
    const auto v = familia_.calcular(contratado(7, QDate(2020, 1, 6)));
    ASSERT_TRUE(v) << mensaje_de(v);
    // The assigned rest adds its 10 days to the totals but nothing to the kinds of day. Those come
    // from the open rest: 28 and 29 are the two weekdays of TRDH, the 28th is also the holiday of
    // TRFE, and the 30th is the Saturday of TRSD. TDDR is the 4 open days less the 3 the employer
    // pays.
    const std::pair<VT::Slot, int> esperados[] = {
        {VT::TRDC, 3 + 10}, {VT::TRDS, 4 + 10}, {VT::TRDH, 2},     {VT::TRSD, 1},
        {VT::TRFE, 1},      {VT::TDDL, 3 + 10}, {VT::TDDR, 4 - 3},
    };
    for (const auto& [slot, dias] : esperados)
        EXPECT_EQ((*v)[slot], Decimal(dias)) << "slot " << slot;
}

// Days worked: the period's days, 6 in a weekly process; from the hire date
// for one hired in it; the days after a return from vacation and one more.
TEST_P(AsistenciaVariables, DiasTrabajados)
{
    // Worker 8 is the one with a vacation, so worker 7 serves for the cases without a return.
    sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_regreso_col) "
                       "values (8,?,?)"),
        {QDateTime(QDate(2024, 2, 20), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
    const QDate antes(2020, 1, 6), once(2024, 3, 11);
    struct Caso {
        const char* que;
        const char* periodicidad;
        int trabajador;
        QDate ingreso;
        QDate egreso;
        int dias;
    };
    // The weekly 6 replaces the whole period alone: someone hired on the 11th keeps 5 days, 11 to
    // 15, and a return on the 5th gives 15 - 5 + 1 = 11 even in a weekly process.
    const Caso casos[] = {
        {"quincena entera", "Quincenal", 7, antes, {}, 15},
        {"semanal: seis", "Semanal", 7, antes, {}, 6},
        {"contratado en el periodo", "Quincenal", 7, once, {}, 5},
        {"contratado en el periodo, semanal", "Semanal", 7, once, {}, 5},
        {"egresó el 10", "Quincenal", 7, antes, {2024, 3, 10}, 10},
        {"regresó de vacaciones el 5", "Quincenal", 8, antes, {}, 15 - 5 + 1},
        {"regresó de vacaciones, semanal", "Semanal", 8, antes, {}, 11},
    };
    for (const Caso& k : casos) {
        // Periodicity belongs to the run, so the family is loaded again for each case.
        cargar_familia(Decimal(1), {}, QDate(2024, 3, 1), QDate(2024, 3, 15), QString::fromLatin1(k.periodicidad));
        const auto v = familia_.calcular(contratado(k.trabajador, k.ingreso, k.egreso));
        ASSERT_TRUE(v) << mensaje_de(v);
        EXPECT_EQ((*v)[VT::TDIASTRAB], Decimal(k.dias)) << k.que;
    }
    // Both ends are counted, so one date against itself is 1 day; an end before its start gives 0,
    // not a negative count.
    EXPECT_EQ(contar_dias_fechas(QDate(2024, 3, 1), QDate(2024, 3, 1)), 1);
    EXPECT_EQ(contar_dias_fechas(QDate(2024, 3, 1), QDate(2024, 3, 31)), 31);
    EXPECT_EQ(contar_dias_fechas(QDate(2024, 3, 2), QDate(2024, 3, 1)), 0);
}

// Sundays and holidays worked raise THEND (night hours) and THEDD (day
// overtime, else the hours worked); a flagged day of work counts in TDTD.
TEST_P(AsistenciaVariables, DomingosYFeriadosTrabajados)
{
    const int v_ = c().dialecto().valor_verdadero;
    dia(7, QDate(2024, 3, 3), 8, "D", v_, 0, 0, 2);  // Sunday: ed 0, so th
    dia(7, QDate(2024, 3, 6), 9, "D", 0, v_, 3, 1);  // a holiday
    dia(7, QDate(2024, 3, 7), 9, "D", 0, 0, 5, 5);   // neither
    dia(7, QDate(2024, 3, 10), 4, "L", 1, 0, 0, 0);  // a Sunday off
    dia(7, QDate(2024, 3, 12), 8, "N", 0, 0, 0, 0);
    cargar_familia(Decimal(1));
    auto v = familia_.calcular(contratado(7, QDate(2020, 1, 6)));
    ASSERT_TRUE(v) << mensaje_de(v);
    // 2 night hours from the Sunday and 1 from the holiday; the 5 of the ordinary 7 March stay
    // out.
    EXPECT_EQ((*v)[VT::THEND], 3_d);
    // 3 March has no day overtime and gives its 8 hours worked, the holiday gives its 3, and the
    // Sunday off, also without overtime, gives 4. That last row stores the flag as 1, so a plain 1
    // must be read as true too.
    EXPECT_EQ((*v)[VT::THEDD], 8_d + 3_d + 4_d);
    EXPECT_EQ((*v)[VT::THEND7], 0_d);
    EXPECT_EQ((*v)[VT::TDTD], 1_d);
    // The D rows of the 3rd, 6th and 7th, whether flagged or not.
    EXPECT_EQ((*v)[VT::TDDT], 3_d);
    EXPECT_EQ((*v)[VT::TDNT], 1_d);
    EXPECT_EQ((*v)[VT::TDLD], 1_d);

    // A Sunday worked without its night hours stops the run at him.
    dia(8, QDate(2024, 3, 3), 8, "D", v_, 0, 0, QVariant());
    cargar_familia(Decimal(1));
    // The NULL is met when this worker is calculated; loading the family with the row present
    // succeeds.
    EXPECT_TRUE(fallo_con_mensaje(familia_.calcular(contratado(8, QDate(2020, 1, 6)))));
}

// What the posted payroll and the benefit ledger give: the period's
// overtime and discount-day quantities, the integral salary of the period,
// of the start's month and of the end's month to date, the accumulators
// after slot 71, the confirmed vacations and the interest still owed,
// never below 0.
TEST_P(AsistenciaVariables, SumasDeLaNominaProcesada)
{
    proceso(20);
    proceso(21);
    // Makes 21 a vacation process, whose 999 must stay out of the integral salary: TSIPA would
    // otherwise be 1299.
    sql("update trab_tipo_nomina set vacacion=-1 where id_tipo_nomina=21");
    concepto(20, QStringLiteral("SUELDO"), 901, sueldo_integral);
    concepto(21, QStringLiteral("VACA"), 911, sueldo_integral);
    concepto(20, QStringLiteral("HEX"), 905, cantidad);
    concepto(20, QStringLiteral("DCT"), 906, cantidad);
    concepto(20, QStringLiteral("BONO"), 907);
    concepto(20, QStringLiteral("INTER"), 930, interes);
    // These flags, not the concept's number, make its quantities count as overtime; the next
    // statement does the same for discount days.
    sql("update trab_conceptos set recibo=-1,hora_extra=-1 where id_concepto_nomina=905");
    sql("update trab_conceptos set recibo=-1,dct=-1 where id_concepto_nomina=906");
    const QDate d1(2024, 3, 1), d15(2024, 3, 15), d16(2024, 3, 16), d31(2024, 3, 31);
    linea_nomina(7, 20, 901, d1, d15, 3, 2024, "1000");
    linea_nomina(7, 20, 901, d16, d31, 3, 2024, "300");
    linea_nomina(7, 20, 901, {2024, 2, 16}, {2024, 2, 29}, 3, 2024, "200");  // booked to March
    linea_nomina(7, 21, 911, d16, d31, 3, 2024, "999");                      // a vacation run's
    linea_nomina(7, 20, 905, d16, d31, 3, 2024, "6");
    linea_nomina(7, 20, 905, d1, d15, 3, 2024, "4");  // before the period
    linea_nomina(7, 20, 906, d16, d31, 3, 2024, "-2");
    // An accumulator names a concept to sum, and its code becomes a variable of the family.
    sql("insert into trab_acum (acu_cod,acu_des,acu_con) values ('ACUA','Sueldo del mes',901)");
    sql("insert into trab_acum (acu_cod,acu_des,acu_con) values ('ACUB','Bono del mes',907)");
    // Two confirmed vacations and one unconfirmed, so TDIASA is 2.
    for (const char* inicio : {"2024-01-10", "2024-02-10", "2023-12-01"}) {
        sql(QStringLiteral(
                "insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (7,?,?)"),
            {QDateTime(QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate), QTime(0, 0)),
             QString::fromLatin1(inicio) == QLatin1String("2023-12-01") ? 0 : c().dialecto().valor_verdadero});
    }
    // From here on interes is this lambda and hides the concept kind of the same name, so the call
    // to concepto that uses that kind has to stay above.
    auto interes = [this](int trabajador, int mes, const char* monto) {
        sql(QStringLiteral("insert into trab_intereses (ti_id_trabajador,ti_periodo,ti_anio,ti_int_mensual) "
                           "values (?,?,2024,?)"),
            {trabajador, mes, *Decimal::de_sql(QString::fromLatin1(monto))});
    };
    interes(7, 1, "50");
    interes(7, 2, "30");
    interes(7, 4, "99");  // after the period
    interes(8, 2, "10");
    // Interest already paid is taken off whatever its sign: 50 + 30 - 20 leaves worker 7 with 60.
    linea_nomina(7, 20, 930, {2024, 2, 1}, {2024, 2, 15}, 2, 2024, "-20");
    linea_nomina(8, 20, 930, {2024, 2, 1}, {2024, 2, 15}, 2, 2024, "25");

    cargar_familia(Decimal(1), {}, d16, d31);
    const QStringList nombres = familia_.nombres();
    EXPECT_EQ(nombres.mid(nombres.size() - 2), (QStringList{QStringLiteral("ACUA"), QStringLiteral("ACUB")}));
    const auto v = familia_.calcular(contratado(7, QDate(2020, 1, 6)));
    ASSERT_TRUE(v) << mensaje_de(v);
    // An ASSERT, because slots 72 and 73 are indexed below: the fixed slots run from 0 to 71 and
    // the two accumulators follow.
    ASSERT_EQ(v->size(), 74u);
    // TMIPA is 1000 + 300 by the dates of the lines; TSIMC also takes the 200 dated in February
    // but booked to March. TEHDN leaves out the 4 hours of the first half, and CDDCT turns the
    // stored -2 positive. ACUB has no lines and gives 0.
    const std::pair<int, Decimal> esperados[] = {
        {VT::TSIPA, 300_d}, {VT::TMIPA, 1300_d}, {VT::TSIMC, 1500_d}, {VT::TEHDN, 6_d}, {VT::CDDCT, 2_d},
        {VT::TDIASA, 2_d},  {VT::TINTPRE, 60_d}, {72, 1300_d},        {73, 0_d},
    };
    for (const auto& [slot, valor] : esperados)
        EXPECT_EQ((*v)[static_cast<size_t>(slot)], valor) << "slot " << slot;
    const auto otro = familia_.calcular(contratado(8, QDate(2020, 1, 6)));
    ASSERT_TRUE(otro);
    // Accrued 10 less 25 paid would be -15.
    EXPECT_EQ((*otro)[VT::TINTPRE], 0_d);  // paid more than accrued
    EXPECT_EQ((*otro)[VT::TSIMC], 0_d);
    EXPECT_EQ((*otro)[72], 0_d);
}

}  // namespace
