// The vacation rows of the ticked workers: the vacation year, the salary
// rules, the 17 columns, unconfirmed rows replaced at each build, and the
// confirmation's effects, all or nothing.
#include <gtest/gtest.h>

#include "annual/confirmacion_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/apoyo_motor.h"

namespace {

// Exercises the confirmation of vacations, from plain calculations up to two connections competing
// for the same pre-payroll lines. The first two tests call the period and salary functions without
// a database. The others hand confirmar_vacaciones or convertir_vacaciones a list built by
// empleado() and then read the tables back. That list lives in memory while the tables move on, so
// some tests pass it again once it is stale and expect a refusal that leaves the tables as they
// were.
TEST(PeriodoVacacion, AnioDeIngresoOAnioDelInicio)
{
    // Without flags the period starts at the entry year plus the vacations enjoyed, 2016 + 1 =
    // 2017, and a count of -1 gives the same as 0. Either flag replaces that with the year before
    // the start date's, so a start in 2025 gives 2024-2025 where 2010 + 4 would have given
    // 2014-2015.
    struct Caso {
        bool solo, a_la_fecha;
        int ingreso, disfrutadas;
        const char* periodo;
    } casos[] = {
        {false, false, 2016, 1, "2017-2018"},  {false, false, 2019, 0, "2019-2020"},
        {false, false, 2019, -1, "2019-2020"}, {false, true, 2016, 1, "2024-2025"},
        {true, false, 2010, 4, "2024-2025"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.periodo);
        EntradaConfirmacion e;
        e.fecha_inicio = QDate(2025, 3, 3);
        e.solo_dia_adicional = k.solo;
        e.dias_a_la_fecha = k.a_la_fecha;
        EXPECT_EQ(periodo_vacacion(e, k.ingreso, k.disfrutadas), k.periodo);
    }
}

TEST(SueldosConfirmacion, SueldoDiarioYBono)
{
    // Without a range the additional 150 joins the salary: 3000 + 150 = 3150, and 3150 / 30 = 105
    // a day. A range divides its total by the calendar months it touches, so 15 March to 10 May
    // counts as three and gives 3000 / 3 = 1000. The 600 of bonus is the difference of the two
    // totals, 3000 - 2400, and is not divided by the months.
    struct Caso {
        const char* nombre;
        bool promediar;
        QDate desde, hasta;
        Decimal dias;
        Decimal sueldo, diario, bono;
    } casos[] = {
        // Listed 3000, additional data 150, range totals 3000 and 2400.
        {"sin rango", false, {}, {}, 0_d, 3150_d, 105_d, 150_d},
        {"rango de tres meses", false, QDate(2024, 3, 15), QDate(2024, 5, 10), 0_d, 1000_d,
         dividir(1000_d, 30_d, Decimal::escala), 600_d},
        {"rango de un mes", false, QDate(2024, 6, 1), QDate(2024, 6, 30), 0_d, 3000_d, 100_d, 600_d},
        {"promediar sobre txtDias", true, QDate(2024, 6, 1), QDate(2024, 6, 30), 20_d, 3000_d, 150_d, 150_d},
        {"promediar sobre los días del rango", true, QDate(2024, 6, 1), QDate(2024, 6, 30), 0_d, 3000_d, 100_d, 150_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaConfirmacion e;
        e.promediar = k.promediar;
        e.sueldo_desde = k.desde;
        e.sueldo_hasta = k.hasta;
        // Matters when averaging: 20 days give 3000 / 20 = 150 a day, while 0 falls back on the
        // days of the range, 3000 / 30 = 100 for June. The bonus is then the additional 150 and
        // not the difference of the totals.
        e.dias_promedio = k.dias;
        const auto s = sueldos_confirmacion(e, 3000_d, 150_d, 3000_d, 2400_d);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sueldo, k.sueldo);
        EXPECT_EQ(s->diario, k.diario);
        EXPECT_EQ(s->bono, k.bono);
    }
}

class ConfirmacionVacaciones : public PruebaMotor {
protected:
    // Puts the worker in the vacation run list (vacacion=-1) and out of the loans list
    // (prestamo=0). The 4 pending days let a test tell whether a confirmation keeps or clears
    // them. The returned row exists only in memory; nothing is written to trab_vacaciones here.
    FilaVacacion empleado(int id)
    {
        trabajador(id);
        sql("update trabajador set dias_pendientes=4 where id_trabajador=?", {id});
        sql("insert into trab_personalizado (id_trabajador,vendedor,cobrador,instalador,vacacion,prestamo) "
            "values (?,0,0,0,-1,0)",
            {id});
        FilaVacacion f;
        f.id_trabajador = id;
        f.trabajador = QStringLiteral("Nombre%1 Apellido%1").arg(id);
        f.marcada = true;
        f.fecha_ingreso = QDate(2020, 1, 6);
        f.fecha_inicio = QDate(2024, 9, 2);
        f.fecha_fin = QDate(2024, 9, 20);
        f.fecha_regreso = QDate(2024, 9, 23);
        // The order counts: these are stored as tv_diasley 15, tv_bonoley 16, tv_adicley 2 and
        // tv_adibley 3.5. The first four differ from each other, so a swapped pair shows up in the
        // expected row.
        f.derecho = {15_d, 16_d, 2_d, 3.5_d, 15_d};
        f.descansos_1 = 3;
        f.descansos_2 = 4;
        f.feriados = 1;
        f.sueldo = 3000_d;
        return f;
    }

    // No salary range is given, so the stored daily salary comes from the listed one: 3000 / 30 =
    // 100.
    static EntradaConfirmacion entrada()
    {
        EntradaConfirmacion e;
        e.fecha_inicio = QDate(2024, 9, 2);
        return e;
    }

    // Every column of the worker's rows, as text.
    QStringList filas(int id)
    {
        // Sorted by start date, so the row seeded for 2021 is at index 0 and the one built for
        // 2024 at index 1. The loops below read by position and must follow any change to this
        // column list.
        Consulta q(c(),
                   "select tv_fecha_inicio,tv_fecha_fin,tv_fecha_regreso,tv_periodo,tv_fecha_regreso_col,"
                   "tv_sueldo,tv_diasley,tv_adicley,tv_bonoley,tv_adibley,tv_sabados,tv_domingos,tv_feriados,"
                   "tv_confirmado,tv_diario,tv_bono from trab_vacaciones where tv_id_trabajador=? "
                   "order by tv_fecha_inicio");
        EXPECT_TRUE(q.ejecutar({id}));
        QStringList r;
        while (q.siguiente()) {
            QStringList fila;
            for (int i = 0; i < 3; ++i)
                fila << q.fecha(i).toString(Qt::ISODate);
            fila << q.texto(3) << q.fecha(4).toString(Qt::ISODate);
            // A null number reads as 0.00 and a null date as empty text. A row seeded with just
            // its start date and confirmation therefore shows five bars in a row and then zeros.
            for (int i = 5; i < 16; ++i)
                fila << q.decimal(i, 2).value_or(Decimal()).texto_sql(2);
            r << fila.join(QLatin1Char('|'));
        }
        return r;
    }

    // The column name goes into the SQL text because a bound parameter can only stand for a value.
    QString de_trabajador(int id, const char* columna)
    {
        return valor_unico(c(), QStringLiteral("select %1 from trabajador where id_trabajador=?").arg(columna), {id})
            .toString();
    }
};
TAZVEL_AMBOS_TIPOS(ConfirmacionVacaciones);

TEST_P(ConfirmacionVacaciones, FilasSinConfirmarYConfirmadas)
{
    std::vector<FilaVacacion> lista = {empleado(7), empleado(8), empleado(9)};
    lista[2].marcada = false;
    // An earlier confirmed vacation, which the builds must leave alone. It also moves the worker's
    // period on by one year: entry in 2020 plus one enjoyed gives 2021-2022 in the row expected
    // below.
    sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (7,?,-1)",
        {QDate(2021, 8, 2)});

    // A build: one unconfirmed row per ticked worker, the return date as
    // collective return when none is given.
    ASSERT_TRUE(confirmar_vacaciones(c(), entrada(), lista, false));
    const QString sin_confirmar =
        "2024-09-02|2024-09-20|2024-09-23|2021-2022|2024-09-23|3000.00|15.00|2.00|16.00|3.50|3.00|4.00|1.00|0.00|"
        "100.00|0.00";
    EXPECT_EQ(filas(7),
              (QStringList{"2021-08-02|||||0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|-1.00|0.00|0.00", sin_confirmar}));
    EXPECT_EQ(filas(8).size(), 1);
    EXPECT_TRUE(filas(9).isEmpty());

    // A second build replaces it.
    EntradaConfirmacion e = entrada();
    e.regreso_colectivo = QDate(2024, 10, 7);
    ASSERT_TRUE(confirmar_vacaciones(c(), e, lista, false));
    ASSERT_EQ(filas(8).size(), 1);
    EXPECT_TRUE(filas(8)[0].contains("|2024-10-07|"));

    // Confirmed: out of the run list, on vacation, pending days kept.
    ASSERT_TRUE(confirmar_vacaciones(c(), e, {lista[0]}, true));
    // Two rows and not three: the confirmed row takes the place of the unconfirmed one with the
    // same start date.
    ASSERT_EQ(filas(7).size(), 2);
    // Only tv_confirmado can be -1.00 here, since the other figures of the row are zero or more.
    EXPECT_TRUE(filas(7)[1].contains("|-1.00|"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_personalizado where id_trabajador=7").toInt(), 0);
    EXPECT_EQ(de_trabajador(7, "cond_laboral"), "Vacaciones");
    EXPECT_EQ(de_trabajador(7, "dias_pendientes").toDouble(), 4.0);

    // With "Solo día adicional" the pending days go to 0. One who also
    // stands in the loans list stays in it.
    sql("update trab_personalizado set prestamo=-1 where id_trabajador=8");
    e.solo_dia_adicional = true;
    ASSERT_TRUE(confirmar_vacaciones(c(), e, {lista[1]}, true));
    EXPECT_EQ(de_trabajador(8, "dias_pendientes").toDouble(), 0.0);
    // Worker 7's row in this table was deleted; this one is kept because prestamo is not zero, and
    // only its vacacion mark is cleared.
    EXPECT_EQ(valor_unico(c(),
                          "select count(*) from trab_personalizado where id_trabajador=8 and vacacion=0 and "
                          "prestamo<>0")
                  .toInt(),
              1);
}

TEST_P(ConfirmacionVacaciones, UnaConfirmacionFallidaNoDejaNada)
{
    std::vector<FilaVacacion> lista = {empleado(7), empleado(8)};
    // Worker 8 has his confirmed row of that start date already.
    sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (8,?,-1)",
        {QDate(2024, 9, 2)});
    // Worker 7 stands first in the list and has no conflict of his own, so only undoing the whole
    // call can leave him without a vacation row, still "Activo" and still in the run list.
    const auto r = confirmar_vacaciones(c(), entrada(), lista, true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              "Las vacaciones de Nombre8 Apellido8 desde 02/09/2024 ya fueron confirmadas; "
              "actualice la lista");
    EXPECT_TRUE(filas(7).isEmpty());
    EXPECT_EQ(de_trabajador(7, "cond_laboral"), "Activo");
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_personalizado where id_trabajador=7").toInt(), 1);
}

TEST_P(ConfirmacionVacaciones, ConvertirEnNominaConfirmaYConvierteJuntos)
{
    std::vector<FilaVacacion> lista = {empleado(7), empleado(8)};
    trabajador(9);
    proceso(30);
    proceso(31);
    concepto(30, "C1", 9100);
    concepto(31, "C2", 9101);
    // observacion, dolar and id_obr are filled so that the checks on trab_nomina can tell whether
    // the conversion carries them over.
    auto linea = [&](int proceso, int concepto, int trabajador, int nomina, const QDate& desde, const QDate& hasta) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio,observacion,dolar,id_obr) values (?,?,?,?,?,?,150.25,2,9,2024,'Sale',36.5,4)",
            {proceso, nomina, trabajador, concepto, desde, hasta});
    };
    linea(30, 9100, 7, 1, QDate(2024, 9, 2), QDate(2024, 10, 6));
    // The same line twice on purpose: equal lines are neither merged nor dropped, so the message
    // counts 3 lines and a net of 3 x 150.25 = 450.75.
    linea(30, 9100, 7, 1, QDate(2024, 9, 2), QDate(2024, 10, 6));
    // Other dates and another id_nomina within the same process. The message must span from the
    // earliest start, 05/08, to the latest end, 06/10, and the posted line must keep its id_nomina
    // of 2.
    linea(30, 9100, 8, 2, QDate(2024, 8, 5), QDate(2024, 8, 20));
    linea(31, 9101, 8, 1, QDate(2024, 9, 2), QDate(2024, 9, 15));
    // Two calendar periods, 2 to 15 and 16 to 29 September. Only the first, whose start matches
    // lines of the run, ends up processed; the second stays open although worker 7's lines run to
    // 6 October.
    for (const QDate& d : {QDate(2024, 9, 2), QDate(2024, 9, 16)})
        sql("insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,periodo,anio) "
            "values (30,?,?,0,9,2024)",
            {d, d.addDays(13)});
    auto manual = [&](int trabajador, int proceso, int concepto) {
        sql("insert into trab_valor_manual (id_trabajador,id_concepto,id_tipo_nomina,descripcion,valor,"
            "id_concepto_nomina,v_ant) values (?,'C',?,'C',1,?,0)",
            {trabajador, proceso, concepto});
    };
    // Only this value is used up by the conversion. The next one belongs to another process, and
    // the last to a worker without lines in process 30, so both must remain.
    manual(7, 30, 9100);
    manual(7, 31, 9101);
    manual(9, 30, 9100);
    auto cuenta = [&](const char* sql_texto) {
        return valor_unico(c(), sql_texto).toInt();
    };

    // A second confirmed row of worker 8 for the start date: neither the
    // confirmation nor the conversion stays.
    sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (8,?,-1)",
        {QDate(2024, 9, 2)});
    const auto fallida = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_FALSE(fallida);
    EXPECT_EQ(fallida.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(fallida.error().mensaje(),
              "Las vacaciones de Nombre8 Apellido8 desde 02/09/2024 ya fueron "
              "confirmadas; actualice la lista");
    EXPECT_EQ(de_trabajador(7, "cond_laboral"), "Activo");
    EXPECT_EQ(cuenta("select count(*) from trab_pre_nomina where id_proceso=30"), 3);
    EXPECT_EQ(cuenta("select count(*) from trab_nomina"), 0);
    // Removes the conflict so that the same list can go through further down.
    sql("delete from trab_vacaciones where tv_id_trabajador=8");

    // No process chosen: refused, nothing written.
    EXPECT_FALSE(convertir_vacaciones(c(), entrada(), lista, -1));
    EXPECT_TRUE(filas(7).isEmpty());

    const auto r = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->mensaje,
              "Se convirtió la pre-nómina de PROCESO 30 del 05/08/2024 al 06/10/2024: 2 trabajadores, 3 "
              "líneas, neto 450,75");
    EXPECT_EQ(de_trabajador(7, "cond_laboral"), "Vacaciones");
    EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=30 and observacion='Sale' and dolar=36.5 "
                     "and id_obr=4 and monto=150.25"),
              3);
    EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_nomina=2 and id_trabajador=8"), 1);
    EXPECT_EQ(cuenta("select count(*) from trab_pre_nomina where id_proceso=30"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_pre_nomina where id_proceso=31"), 1);
    EXPECT_EQ(cuenta("select count(*) from trab_proceso_calendario where procesado<>0"), 1);
    EXPECT_EQ(valor_unico(c(), "select fecha_desde from trab_proceso_calendario where procesado<>0").toDate(),
              QDate(2024, 9, 2));
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=7 and id_tipo_nomina=30"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=7 and id_tipo_nomina=31"), 1);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_trabajador=9"), 1);
}

// Two clerks on two connections confirm and convert the same vacation
// pre-payroll from the same list: the first converts; the second reads the
// conversion's refusal and nothing of his is written. With a new run of the
// process, his stale list is refused naming the worker confirmed already.
TEST_P(ConfirmacionVacaciones, DosUsuariosConviertenLaMismaPrenomina)
{
    const std::vector<FilaVacacion> lista = {empleado(7), empleado(8)};
    proceso(30);
    concepto(30, "C1", 9100);
    auto linea = [&](int trabajador) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (30,1,?,9100,?,?,10,1,9,2024)",
            {trabajador, QDate(2024, 9, 2), QDate(2024, 9, 2)});
    };
    linea(7);
    linea(8);
    // The second clerk is a separate connection to the same database, so he sees what the other
    // one has committed.
    Conexion otro;
    ASSERT_TRUE(otro.abrir(base_->parametros())) << otro.fallo().mensaje().toStdString();
    const auto primero = convertir_vacaciones(otro, entrada(), lista, 30);
    ASSERT_TRUE(primero) << mensaje_de(primero);
    ASSERT_EQ(primero->lineas, 2);
    // Vacation rows and table counts flattened into one list, so that a single comparison shows
    // whether a refused call left something behind.
    const auto estado = [this] {
        return filas(7) + filas(8) +
               QStringList{valor_unico(c(), "select count(*) from trab_nomina").toString(),
                           valor_unico(c(), "select count(*) from trab_pre_nomina").toString(),
                           valor_unico(c(), "select count(*) from trab_personalizado").toString()};
    };
    const QStringList convertido = estado();
    ASSERT_EQ(filas(7).size(), 1);

    // Two refusals could apply, as the workers are confirmed and the lines are gone. The missing
    // lines are the one reported.
    auto r = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), mensaje_sin_lineas());
    EXPECT_EQ(estado(), convertido);

    // A line of a worker outside the list is enough to give the process something to convert. The
    // call then gets as far as the confirmations and stops at worker 7, the first of the stale
    // list.
    linea(9);
    r = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "Las vacaciones de Nombre7 Apellido7 desde 02/09/2024 ya fueron confirmadas; "
              "actualice la lista");
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina").toInt(), 2);
}

// Two clerks on the server: while one holds the process's lines (and has
// confirmed the worker's vacation, uncommitted) the other is refused at
// once, before writing anything; once the first is done the second finds
// nothing left.
class ConfirmacionVacacionesServidor : public ConfirmacionVacaciones {};
// A suite of its own because the test needs row locks taken with "for update". The tests of the
// base fixture are not run again under this one.
TAZVEL_SOLO_SERVIDOR(ConfirmacionVacacionesServidor);

TEST_P(ConfirmacionVacacionesServidor, DosUsuariosConviertenElMismoProceso)
{
    const std::vector<FilaVacacion> lista = {empleado(7)};
    proceso(30);
    concepto(30, "C1", 9100);
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
        "monto,cantidad,periodo,anio) values (30,1,7,9100,?,?,10,1,9,2024)",
        {QDate(2024, 9, 2), QDate(2024, 9, 2)});
    Conexion otro;
    ASSERT_TRUE(otro.abrir(base_->parametros())) << otro.fallo().mensaje().toStdString();
    // The transaction has to be open before the select, since the row locks last only until the
    // transaction ends.
    ASSERT_TRUE(otro.iniciar_transaccion());
    Consulta toma(otro, QStringLiteral("select id_pre_nomina from trab_pre_nomina where id_proceso=30 for update"));
    ASSERT_TRUE(toma.ejecutar());
    Consulta confirmada(otro, QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,"
                                             "tv_confirmado) values (7,?,-1)"));
    ASSERT_TRUE(confirmada.ejecutar({QDate(2024, 9, 2)}));
    // Both connections are driven from this one thread, so a call that waited for the lock would
    // never return. The refusal has to come without waiting.
    auto r = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), mensaje_conversion_ocupada());
    EXPECT_EQ(de_trabajador(7, "cond_laboral"), "Activo");
    // Frees the lines and also discards the uncommitted vacation row. Had that row been committed,
    // the next call would be refused because worker 7 was already confirmed.
    otro.deshacer_transaccion();

    r = convertir_vacaciones(c(), entrada(), lista, 30);
    ASSERT_TRUE(r) << mensaje_de(r);
    SeleccionPrenomina proceso_entero;
    proceso_entero.id_proceso = 30;
    proceso_entero.proceso_entero = true;
    // The other connection now asks for the process itself, without a list of workers. Its single
    // line was converted just before, so the answer is that there are no lines, and trab_nomina
    // ends with one row and not two.
    r = convertir_en_nomina(otro, proceso_entero, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), mensaje_sin_lineas());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina").toInt(), 1);
}

}  // namespace
