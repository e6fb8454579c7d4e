// The collective vacation window's operations: the run list's upkeep, the
// vacation pre-payroll run (what it hands the engine, its salaries, guards,
// observations and audit row, its statements) and its deletion.
#include <gtest/gtest.h>

#include "annual/prenomina_vacaciones.h"
#include "annual/apoyo_utilidades.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "engine/apoyo_prenomina.h"
#include "payroll/lista_personalizada.h"
#include "support/herramientas.h"

namespace {

// The fixture shared by the database tests here. Each test builds ticked rows with empleado() and
// an input with entrada(), then runs procesar_prenomina_vac either with grabando(), which records
// the engine's parameters, or without options, which runs the real engine.
class PrenominaVacaciones : public PruebaPrenomina {
protected:
    // Process 30 is there before each test body, since entrada() points at it. Tests that need a
    // second process add 31 themselves.
    void preparar() override { proceso(30); }

    // A worker with salary and his listed row, ticked.
    FilaVacacion empleado(int id, const QDate& fin = QDate(2024, 9, 20))
    {
        // The worker has to exist before the update below, which gives him the salary of 3000 that
        // the row also carries.
        trabajador(id);
        sql("update trabajador set sueldo=3000,diario=0,nfaov=0 where id_trabajador=?", {id});
        FilaVacacion f;
        f.id_trabajador = id;
        f.marcada = true;
        f.fecha_inicio = QDate(2024, 9, 2);
        f.fecha_fin = fin;
        // The first figure grows with the id so that workers can be told apart: worker 7 gets 15 +
        // 7 = 22 days and worker 1 gets 16. The expected values below rely on it.
        f.derecho = {15_d + Decimal(id), 7_d, 2_d, 3_d, 15_d};
        f.descansos_1 = 4;
        f.descansos_2 = 5;
        f.feriados = 1;
        f.contrato_1 = 6_d;
        f.contrato_2 = 8_d;
        f.sueldo = 3000_d;
        return f;
    }

    // Leaves the return date and the salary range unset, so by default the period is the start
    // date alone and the listed salary counts. Tests set those fields when they want the other
    // paths.
    static EntradaPrenominaVac entrada()
    {
        EntradaPrenominaVac e;
        e.id_proceso = 30;
        e.proceso = QStringLiteral("VACACIONES");
        e.fecha_inicio = QDate(2024, 9, 2);
        return e;
    }

    // A stand-in for the engine that keeps what it was handed.
    OpcionesPrenominaVac grabando()
    {
        OpcionesPrenominaVac o;
        o.motor = motor_grabando(llamadas_);
        return o;
    }

    // Grows by one entry per engine call and is not emptied between runs, so a test that runs
    // twice must clear it before counting calls again.
    std::vector<ParametrosPrenomina> llamadas_;
};
TAZVEL_AMBOS_TIPOS(PrenominaVacaciones);

TEST_P(PrenominaVacaciones, UnaLlamadaConLasCifrasDeCadaTrabajador)
{
    // Workers 7 and 8 end on different days, which shows below whether the return date or the
    // row's own end was used. Worker 9 is unticked next and must not reach the engine.
    std::vector<FilaVacacion> filas = {empleado(7, QDate(2024, 9, 20)), empleado(8, QDate(2024, 9, 24)), empleado(9)};
    filas[2].marcada = false;
    // Worker 8's additional data counted as salary join his listed salary.
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3,sueldo) "
        "values (8,'BONO','Bono',1,150.5,0,-1)");
    // This one has sueldo 0, so its 99 must stay out: worker 8 ends at 3000 + 150.5 = 3150.5, not
    // 3249.5.
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3,sueldo) "
        "values (8,'OTRO','Otro',1,99,0,0)");

    EntradaPrenominaVac e = entrada();
    // The enjoyment ends the day before the return, so 7 October gives 6 October for the whole run
    // and for both workers, in place of their own ends of 20 and 24 September.
    e.regreso_colectivo = QDate(2024, 10, 7);
    e.sueldo_base = true;
    ResultadoPrenominaVac r = procesar_prenomina_vac(c(), contexto_de(sesion()), e, filas, grabando());
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    // One call carries both workers. They travel in trabajadores_vacacion, keyed by id, while
    // id_trabajador stays 0.
    ASSERT_EQ(llamadas_.size(), 1u);
    const ParametrosPrenomina& p = llamadas_[0];
    EXPECT_EQ(p.desde, QDate(2024, 9, 2));
    EXPECT_EQ(p.hasta, QDate(2024, 10, 6));
    EXPECT_EQ(p.id_proceso, 30);
    EXPECT_EQ(p.tipo_trabajador, 0);
    EXPECT_TRUE(p.vacaciones);
    EXPECT_FALSE(p.utilidades);
    EXPECT_TRUE(p.sueldo_de_ficha);
    EXPECT_EQ(p.id_trabajador, 0);
    ASSERT_EQ(p.trabajadores_vacacion.size(), 2u);
    const VacacionTrabajador& v7 = p.trabajadores_vacacion.at(7);
    EXPECT_EQ(v7.cifras.dias_vacaciones, 22_d);
    EXPECT_EQ(v7.cifras.bono_vacacional, 7_d);
    EXPECT_EQ(v7.cifras.dias_vacaciones_servicio, 2_d);
    EXPECT_EQ(v7.cifras.bono_vacacional_servicio, 3_d);
    EXPECT_EQ(v7.cifras.convenio_1, 6_d);
    EXPECT_EQ(v7.cifras.convenio_2, 8_d);
    // The row's two rest-day counts arrive under other names: descansos_1 as sabados and
    // descansos_2 as domingos. The values 4 and 5 differ so that a swap would show.
    EXPECT_EQ(v7.cifras.sabados, 4_d);
    EXPECT_EQ(v7.cifras.domingos, 5_d);
    EXPECT_EQ(v7.cifras.feriados, 1_d);
    EXPECT_EQ(v7.desde, QDate(2024, 9, 2));
    EXPECT_EQ(v7.hasta, QDate(2024, 10, 6));
    EXPECT_EQ(v7.sueldo_integral, 3000_d);
    // The monthly salary over 30 days: 3000 / 30 = 100.
    EXPECT_EQ(v7.sueldo_diario, 100_d);
    const VacacionTrabajador& v8 = p.trabajadores_vacacion.at(8);
    EXPECT_EQ(v8.hasta, QDate(2024, 10, 6));
    EXPECT_EQ(v8.sueldo_integral, 3150.5_d);
    EXPECT_EQ(v8.sueldo_diario, 105.02_d);  // 105.01666...
    // The audit text gives the start date at both ends, even though the return date took the
    // engine's period to 6 October.
    EXPECT_EQ(auditorias("Procesó la Pre-Nómina VACACIONES de la nómina Vacaciones Colectivas del período "
                         "02/09/2024 al 02/09/2024"),
              1);

    // Without a return date the period is the start date alone and each
    // enjoyment ends on the row's own end. A range from 15 March to 10 May
    // averages the integral salary of its months over two boundaries + 1.
    // (sueldo_integral_mes takes 15 March and 15 April: May's line is past
    // the range's last month step.)
    proceso(31);
    // Marks concept 701 as part of the integral salary, so its payroll lines are what the range
    // adds up. Only worker 7 gets such lines.
    concepto(31, "SUELDO", 701, sueldo_integral);
    for (int mes : {3, 4, 5})
        linea_nomina(7, 31, 701, QDate(2024, mes, 1), QDate(2024, mes, 15), mes, 2024, "1000.5");
    e = entrada();
    e.sueldo_desde = QDate(2024, 3, 15);
    e.sueldo_hasta = QDate(2024, 5, 10);
    // Drops the first run's call, so that index 0 is this run's.
    llamadas_.clear();
    r = procesar_prenomina_vac(c(), contexto_de(sesion()), e, filas, grabando());
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    ASSERT_EQ(llamadas_.size(), 1u);
    EXPECT_EQ(llamadas_[0].hasta, QDate(2024, 9, 2));
    EXPECT_EQ(llamadas_[0].trabajadores_vacacion.at(7).hasta, QDate(2024, 9, 20));
    EXPECT_EQ(llamadas_[0].trabajadores_vacacion.at(8).hasta, QDate(2024, 9, 24));
    // March to May crosses two month boundaries, so the divisor is 3, while only the March and
    // April lines are added: 2 × 1000.5 = 2001, and 2001 / 3 = 667.
    EXPECT_EQ(llamadas_[0].trabajadores_vacacion.at(7).sueldo_integral, 667_d);
    // With a range, the salary comes from the payroll lines alone. Worker 8 has none, so he gets
    // 0; neither his listed 3000 nor his additional 150.5 fills the gap.
    EXPECT_EQ(llamadas_[0].trabajadores_vacacion.at(8).sueldo_integral, 0_d);
}

// Checks the arithmetic of sueldos_vacacion directly, with no database.
TEST(SueldosVacacion, MensualYDiario)
{
    struct Caso {
        const char* nombre;
        bool promediar;
        QDate desde, hasta;
        // Days to divide by when averaging. At 0 the days of the range are used, both ends
        // included; when not averaging it is ignored, as the case with 7 shows: 3000 / 30 = 100.
        Decimal dias;
        // The possible sources of the salary. Without a range sueldo is used; with one, rango is
        // used unless sueldov is above 0. The cases with a range set sueldo to 1, so a wrong pick
        // shows at once.
        Decimal sueldo, sueldov, rango;
        // Not averaging, a range is divided by its months and then by 30: 3000 / 3 = 1000, then
        // 33.33. Averaging leaves the monthly figure whole and divides by days: 600 / 57 = 10.53.
        // Halves round to the even cent, so 1000.35 / 30 = 33.345 gives 33.34.
        Decimal mensual, diario;
    } casos[] = {
        {"sin rango, a mitad par", false, {}, {}, 0_d, 1000.35_d, 0_d, 0_d, 1000.35_d, 33.34_d},
        {"sin rango, txtDias no cuenta", false, {}, {}, 7_d, 3000_d, 0_d, 0_d, 3000_d, 100_d},
        {"promediar un mes de 30 días", true, QDate(2024, 6, 1), QDate(2024, 6, 30), 0_d, 1_d, 0_d, 1000.35_d,
         1000.35_d, 33.34_d},
        {"promediar sobre txtDias", true, QDate(2024, 6, 1), QDate(2024, 6, 30), 20_d, 1_d, 0_d, 1000_d, 1000_d, 50_d},
        {"rango de tres meses", false, QDate(2024, 3, 15), QDate(2024, 5, 10), 0_d, 1_d, 0_d, 3000_d, 1000_d, 33.33_d},
        {"sueldov con rango", false, QDate(2024, 3, 15), QDate(2024, 5, 10), 0_d, 1_d, 600_d, 3000_d, 200_d, 6.67_d},
        {"sueldov al promediar", true, QDate(2024, 3, 15), QDate(2024, 5, 10), 0_d, 1_d, 600_d, 3000_d, 600_d,
         10.53_d},  // 57 days
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaPrenominaVac e;
        e.promediar = k.promediar;
        e.sueldo_desde = k.desde;
        e.sueldo_hasta = k.hasta;
        e.dias_promedio = k.dias;
        const SueldosVacacion s = sueldos_vacacion(e, k.sueldo, k.sueldov, k.rango);
        EXPECT_EQ(s.mensual, k.mensual);
        EXPECT_EQ(s.diario, k.diario);
    }
}

TEST_P(PrenominaVacaciones, GuardasEnSuOrden)
{
    const FilaVacacion f = empleado(7);
    FilaVacacion sin_marcar = f;
    sin_marcar.marcada = false;
    // Used below with an empty list, so the missing process and the missing workers both apply.
    // The process must be the one reported, which fixes the order of the guards.
    EntradaPrenominaVac sin_proceso = entrada();
    sin_proceso.id_proceso = -1;
    sin_proceso.proceso.clear();
    // From May back to April is -1 month boundary, and -1 + 1 = 0 months to divide by.
    EntradaPrenominaVac rango_al_reves = entrada();
    rango_al_reves.sueldo_desde = QDate(2024, 5, 10);
    rango_al_reves.sueldo_hasta = QDate(2024, 4, 30);
    struct Caso {
        EntradaPrenominaVac e;
        std::vector<FilaVacacion> filas;
        // Tells which guard stopped the run. The reversed range is refused through the state
        // alone, with Ninguna here, so a caller can't rely on the guard to detect a failure.
        GuardaPrenominaVac guarda;
        QString mensaje;
    } casos[] = {
        {sin_proceso, {}, GuardaPrenominaVac::SinProceso, "Debe Seleccionar un proceso para continuar"},
        {entrada(),
         {},
         GuardaPrenominaVac::SinTrabajadores,
         "No hay trabajadores en la lista: agréguelos con Trabajadores y presione Ver para continuar"},
        {entrada(), {sin_marcar}, GuardaPrenominaVac::SinMarcados, "Debe seleccionar al menos un trabajador"},
        // A range that ends before it starts would divide by zero or a
        // negative count of months.
        {rango_al_reves,
         {f},
         GuardaPrenominaVac::Ninguna,
         "La fecha final del sueldo acumulado es anterior a la inicial"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje.toStdString());
        const ResultadoPrenominaVac r = procesar_prenomina_vac(c(), contexto_de(sesion()), k.e, k.filas, grabando());
        EXPECT_EQ(r.guarda, k.guarda);
        ASSERT_FALSE(r.estado);
        EXPECT_EQ(r.estado.error().mensaje(), k.mensaje);
    }
    // Holds for the four cases together: a refused run stops before the engine and leaves no audit
    // row.
    EXPECT_TRUE(llamadas_.empty());
    EXPECT_EQ(auditorias("Procesó la Pre-Nómina VACACIONES de la nómina Vacaciones Colectivas del período "
                         "02/09/2024 al 02/09/2024"),
              0);
}

TEST_P(PrenominaVacaciones, MotorRealObservacionesYSentencias)
{
    // Pays vacation days times the daily salary, so each amount depends on both figures the run
    // hands over.
    concepto_formula(30, "V1", 9001, 1, "sDiasVacaD*TSUELDODIA");
    std::vector<FilaVacacion> filas;
    for (int id = 1; id <= 3; ++id)
        filas.push_back(empleado(id));
    // The apostrophe would break a statement that pasted the text in without escaping it.
    filas[1].observacion = QStringLiteral("Sale el lunes, d'acuerdo");

    // No options are passed, so this goes through the real engine and writes to trab_pre_nomina.
    ResultadoPrenominaVac r = procesar_prenomina_vac(c(), contexto_de(sesion()), entrada(), filas);
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    EXPECT_EQ(r.motor.trabajadores, 3);
    // Worker 1 has 15 + 1 = 16 days at 3000 / 30 = 100 a day.
    EXPECT_EQ(linea(1, 9001)->monto, 16_d * 100_d);
    EXPECT_EQ(valor_unico(c(), "select observacion from trab_pre_nomina where id_trabajador=2").toString(),
              "Sale el lunes, d'acuerdo");
    EXPECT_TRUE(valor_unico(c(), "select observacion from trab_pre_nomina where id_trabajador=1").toString().isEmpty());

    // Three workers and thirty, without observations: the same statements.
    auto sentencias = [&](std::vector<FilaVacacion> todas) {
        // The rows come in by value, so clearing them here leaves the observation in the caller's
        // list.
        for (FilaVacacion& f : todas)
            f.observacion.clear();
        sql("delete from trab_pre_nomina");
        // Read after the delete, which therefore stays out of the count.
        const qint64 antes = c().sentencias();
        const ResultadoPrenominaVac s = procesar_prenomina_vac(c(), contexto_de(sesion()), entrada(), todas);
        EXPECT_TRUE(s.estado) << mensaje_de(s.estado);
        EXPECT_EQ(cuenta_lineas(), static_cast<int>(todas.size()));
        return c().sentencias() - antes;
    };
    // Measured before the list grows to thirty. The inserts for the new workers fall outside both
    // measurements.
    const qint64 tres = sentencias(filas);
    for (int id = 4; id <= 30; ++id)
        filas.push_back(empleado(id));
    EXPECT_EQ(sentencias(filas), tres);

    // A run that pays none of them did nothing: refused, nothing written.
    sql("delete from trab_pre_nomina");
    // With every amount at 0 the engine has no line to pay, which is how the run comes to count no
    // workers.
    sql("update trab_conceptos set formula='sDiasVacaD*0' where id_concepto_nomina=9001");
    r = procesar_prenomina_vac(c(), contexto_de(sesion()), entrada(), filas);
    ASSERT_FALSE(r.estado);
    // Only the first line of the message is fixed; more text follows the line break.
    EXPECT_TRUE(r.estado.error().mensaje().startsWith("No hay trabajadores para procesar en la selección\n"));
    EXPECT_EQ(cuenta_lineas(), 0);
}

// María in the vacation list, then in the loans list ("Agregar
// Trabajador"): one row with both flags. Her tick cleared takes her out of
// the vacation list alone; ticked again, she is back on the same row.
TEST_P(PrenominaVacaciones, LaListaDeVacacionesYLaDePrestamosEnUnaFila)
{
    trabajador(7);
    sql("update trabajador set nombre='María' where id_trabajador=7");
    // Her rows, each as the lists it stands in.
    auto filas = [&] {
        // Yields one string per row, so a second row for the same worker would lengthen the list
        // and fail the comparisons below.
        Consulta q(c(), "select vacacion<>0, prestamo<>0 from trab_personalizado where id_trabajador=7");
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QString(q.entero(0) ? "vacaciones" : "") + (q.entero(1) ? "+préstamos" : "");
        return r;
    };
    // The last argument picks the action: 1 puts the worker in the vacation list and 2 takes him
    // out.
    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 1));
    const auto r = guardar_lista_personalizada(c(), ListaPersonalizada::Prestamos, 1, {7});
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(filas(), QStringList{"vacaciones+préstamos"});
    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 2));
    EXPECT_EQ(filas(), QStringList{"+préstamos"});
    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 1));
    EXPECT_EQ(filas(), QStringList{"vacaciones+préstamos"});
    // Removal by list follows the same rule as action 2: the row survives because the loans flag
    // is still set.
    ASSERT_TRUE(quitar_lista_vacacion(c(), {7}));
    EXPECT_EQ(filas(), QStringList{"+préstamos"});
}

TEST_P(PrenominaVacaciones, ListaDeVacacionesYEliminar)
{
    // The dialect's own value for true, used to store a confirmed vacation.
    const int v = c().dialecto().valor_verdadero;
    trabajador(7);
    sql("update trabajador set apellido='D''Angelo', sueldo=1234.5 where id_trabajador=7");
    trabajador(8);
    auto en_lista = [&](int id) {
        return valor_unico(c(), "select count(*) from trab_personalizado where vacacion<>0 and id_trabajador=?", {id})
            .toInt();
    };
    auto vacaciones = [&](int id) {
        return valor_unico(c(), "select count(*) from trab_vacaciones where tv_id_trabajador=?", {id}).toInt();
    };

    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 1));
    EXPECT_EQ(en_lista(7), 1);
    EXPECT_EQ(valor_unico(c(), "select apellido from trab_personalizado where id_trabajador=7").toString(), "D'Angelo");
    // The flag is stored as -1, which is why the queries here test vacacion<>0 rather than a fixed
    // positive value.
    EXPECT_EQ(valor_unico(c(), "select vacacion from trab_personalizado where id_trabajador=7").toInt(), -1);

    // Out of it: his unconfirmed vacation rows go, his confirmed ones stay;
    // only a run-list row (vacacion not 0) is deleted.
    for (int confirmado : {0, v})
        sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (7,?,?)",
            {QDate(2024, confirmado ? 1 : 9, 2), confirmado});
    // With the flag at 0 the row is no longer a run-list row, so the next call must keep it and
    // still remove the unconfirmed vacation.
    sql("update trab_personalizado set vacacion=0 where id_trabajador=7");
    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 2));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_personalizado where id_trabajador=7").toInt(), 1);
    // The one left is the confirmed vacation of 2 January; the unconfirmed one of 2 September is
    // gone.
    EXPECT_EQ(vacaciones(7), 1);
    sql("update trab_personalizado set vacacion=-1 where id_trabajador=7");
    ASSERT_TRUE(actualizar_lista_vacacion(c(), 7, 2));
    EXPECT_EQ(en_lista(7), 0);
    EXPECT_EQ(vacaciones(7), 1);

    // "Quitar Todos".
    for (int id : {7, 8})
        ASSERT_TRUE(actualizar_lista_vacacion(c(), id, 1));
    ASSERT_TRUE(quitar_lista_vacacion(c(), {7, 8}));
    EXPECT_EQ(en_lista(7) + en_lista(8), 0);

    // Deleting the pre-payroll takes every line of the process, of any type
    // and dates, and no other process's.
    proceso(31);
    concepto(30, "C1", 9100);
    // Writes a line straight into the pre-payroll, starting and ending on the same day, so that
    // process, type and date can be varied one by one.
    auto linea_pre = [&](int proceso, int nomina, const QDate& inicio) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (?,?,7,9100,?,?,10,1,9,2024)",
            {proceso, nomina, inicio, inicio});
    };
    linea_pre(30, 0, QDate(2024, 9, 2));
    linea_pre(30, 1, QDate(2024, 8, 5));
    linea_pre(31, 0, QDate(2024, 9, 2));
    // The date does not narrow the deletion: the line of 5 August goes too. It does appear in the
    // audit text checked below.
    ASSERT_TRUE(eliminar_prenomina_vac(c(), contexto_de(sesion()), 30, "VACACIONES", QDate(2024, 9, 2)));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina where id_proceso=30").toInt(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina where id_proceso=31").toInt(), 1);
    EXPECT_EQ(auditorias("Eliminó la Pre-Nómina VACACIONES de la nómina Vacaciones Colectivas del período "
                         "02/09/2024 al 02/09/2024"),
              1);
}

}  // namespace
