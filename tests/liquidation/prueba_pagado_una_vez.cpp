// Every path of the payroll rooms that pays or credits money to a worker is
// paid once: the liquidation, benefits and interest as payroll lines, the
// trust deposits and advances, a loan's grant, the conversions of a
// vacation and of a profit sharing, and a worker's payrolls paid from his
// history. Each paid, paid again (refused naming the first payment, nothing
// written), undone (its movement annulled, or the payroll that credited it
// deleted) and paid again, once; on both kinds.
#include "annual/confirmacion_vacaciones.h"
#include "annual/prenomina_utilidades.h"
#include "annual/vacaciones_trabajador.h"
#include "bd/conexion.h"
#include "benefits/fideicomiso.h"
#include "benefits/pago_prestaciones.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "liquidation/consultas_liquidation.h"
#include "liquidation/pago_liquidacion.h"
#include "loans/prestamo.h"
#include "payroll/historial_nomina.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"
#include "support/herramientas.h"
#include "support/pagado_una_vez.h"
#include "support/resultados.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/registro_egreso.h"

namespace {

// These ids are bound as SQL parameters and also show up in the expected texts as "PROCESO 30" to
// "PROCESO 34", so changing one here means changing the literal process names in the table below
// as well.
constexpr int proceso_prestaciones = 30;
constexpr int proceso_prestamo = 31;
constexpr int proceso_vacaciones = 32;
constexpr int proceso_utilidades = 33;
constexpr int proceso_ordinario = 34;

// Shared ground for the tests: preparar() writes workers, processes, concepts and ledger rows, and
// the helpers below register a payment, undo it and count what it wrote. Payments end in one of
// two ways, which decides how they are undone: those that record a movement return its id for
// anular(), while those that write payroll lines return 0 and are undone through eliminar_nomina()
// with the same process and days.
class PagadoUnaVez : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Taken from the connection's dialect because the test runs on both kinds of database, and
        // bound as a parameter instead of being written into the SQL text.
        const int si = c().dialecto().valor_verdadero;
        // The paths use separate workers so that one payment cannot block another: 7 is
        // liquidated, 11 takes the loan, 12 the vacation, 13 the profit sharing and 14 is paid
        // from the history. Worker 9 is shared on purpose by the benefits payroll, the trust
        // deposits and the trust advances.
        for (int id = 7; id <= 14; ++id)
            trabajador(id);
        sql("update trabajador set cc_pso='2.1.01'");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
        sql("insert into iva (id,tipoiva,fechad,valor) values (50,'$','2020-01-01',36.5)");
        for (int p :
             {proceso_prestaciones, proceso_prestamo, proceso_vacaciones, proceso_utilidades, proceso_ordinario})
            proceso(p);
        // The processes for benefits, loans and vacations each get their own flag; the profit
        // sharing and ordinary processes are given none here.
        sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=?", {si, proceso_prestaciones});
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=?", {si, proceso_prestamo});
        sql("update trab_tipo_nomina set vacacion=? where id_tipo_nomina=?", {si, proceso_vacaciones});
        // The numeric ids are what the pre-payroll lines and the loan refer to later: 3201 for the
        // vacation line, 3301 for the profit sharing and 3101, passed as text, for the loan.
        concepto(proceso_prestaciones, "INTP", 3001, interes);
        concepto(proceso_prestaciones, "PRES", 3002);
        concepto(proceso_prestamo, "CRE", 3101, prestamo);
        concepto(proceso_vacaciones, "VAC", 3201);
        concepto(proceso_utilidades, "UTI", 3301);
        concepto(proceso_ordinario, "SUE", 3401);
        sql("update trab_conceptos set cc_pasivo='2.1.09' where id_concepto_nomina=3401");
        // Worker 9's ledger: the months of the benefits and of the trust.
        for (int mes = 1; mes <= 3; ++mes)
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_prestamo, "
                "ti_int_mensual) values (9,?,2024,1000,200,10)",
                {mes});
        // Worker 11 on the loans list.
        sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,instalador,"
            "vacacion,prestamo) values (11,'Nombre11','Apellido11','Activo',0,0,0,0,?)",
            {si});
        // Worker 14's fortnight, unpaid.
        linea_nomina(14, proceso_ordinario, 3401, QDate(2024, 1, 1), QDate(2024, 1, 15), 1, 2024, "800");
        fijar_derechos(c(), menu_movimientos);
        registrar_consultas_liquidation();
    }

    // The request's movement recorded as the movement window records it.
    Resultado<qint64> registrar(const SolicitudMovimiento& s)
    {
        // Both refusals and successes pass through here: the caller gets the error unchanged, so
        // its text can be compared with the expected one, or the id of the new movement, which the
        // undo step needs.
        ModeloMovimiento m = nuevo_movimiento(c(), s);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        // Raised before registering, so a refused attempt that gets this far uses up a number too.
        // Expected texts therefore must not assume consecutive numbers.
        m.numero = QString::number(++numero_);
        m.fecha = fecha_pago;
        m.concepto = QStringLiteral("PAGO");
        // s.al_registrar carries the request's own work into the registration. Dropping it would
        // record the movement without the step that the payment asked to have run with it.
        const auto r = registrar_egreso(c(), contexto_de(sesion()), m, s.al_registrar);
        if (!r)
            return r.error();
        return r->id_mov;
    }
    void anular(qint64 id_mov)
    {
        // Answers yes to the confirmation, since no user is present to answer it.
        PreguntasAnulacion si;
        si.confirmar = [](const QString&) {
            return true;
        };
        const auto r =
            anular_movimiento(c(), contexto_de(sesion()), {LadoMovimiento::Egreso, id_mov, fecha_pago, {}, {}}, si);
        // ASSERT returns only from this helper, which is why it must be void. The calling path
        // goes on after a failure, so later errors of the same path may just follow from this one.
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    }
    // The payroll of the process and days deleted, as the processed-payroll
    // window deletes it.
    void eliminar_nomina(int proceso, const QDate& desde, const QDate& hasta)
    {
        const auto r = eliminar_como_la_ventana(c(), contexto_de(sesion()), {proceso, 0, desde, hasta},
                                                QStringLiteral("PROCESO %1").arg(proceso), QStringLiteral("(Todos)"));
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    }
    // The process's pre-payroll as a run leaves it: one line of the worker.
    void prenomina(int proceso, int trabajador, int concepto, const QDate& desde, const QDate& hasta)
    {
        // Clearing the process first keeps each attempt at exactly one line, whether or not the
        // previous attempt consumed its own.
        sql("delete from trab_pre_nomina where id_proceso=?", {proceso});
        // Period and year come from the first day: a run from 01/08/2024 to 15/08/2024 is stored
        // as period 8 of 2024. The amount is always 500 with a quantity of 1.
        sql("insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "cantidad, monto, periodo, anio) values (?,1,?,?,?,?,1,500,?,?)",
            {proceso, trabajador, concepto, desde, hasta, desde.month(), desde.year()});
    }
    qint64 contar(const char* sql_texto) { return valor_unico(c(), QString::fromLatin1(sql_texto)).toLongLong(); }
    // Adds the movements to the rows of trab_pago_unico, so a refused payment that left a row in
    // either table changes the total.
    qint64 egresos() { return contar("select count(*) from enc_cxp") + contar("select count(*) from trab_pago_unico"); }
    qint64 lineas() { return contar("select count(*) from trab_nomina"); }
    // A payment made out to one worker (`pagado`) says where his file
    // shows it.
    QString pagado_por(const QString& que, qint64 id_mov, const QString& pagado)
    {
        // The movement number is read back from enc_cxp, so the row must still exist when the text
        // is built. The date is literal and has to agree with fecha_pago, and the account with the
        // one that preparar() inserts and registrar() uses.
        return QStringLiteral("Ya existe el pago de ") + que + QStringLiteral(": el egreso Id Movimiento ") +
               QString::number(id_mov) + QStringLiteral(" del 30/09/2024 (Nro. Movimiento ") +
               valor_unico(c(), QStringLiteral("select nro_mov from enc_cxp where id_mov=?"), {id_mov}).toString() +
               QStringLiteral(
                   ") de la cuenta BANCO1 - UNO. Para pagarlo de nuevo anule ese egreso con «Anular» en "
                   "la ventana del movimiento, que se abre con doble clic en la pestaña «Pagos» de la ficha del "
                   "trabajador ") +
               pagado + QLatin1Char('.');
    }

    const QDate fecha_pago{2024, 9, 30};
    int numero_ = 0;
};
TAZVEL_AMBOS_TIPOS(PagadoUnaVez);

// Each entry of the table gives, in order, a name, the payment, the refusal expected for a given
// id, the count that must not move on a refusal, and the undo. A payment returns its error instead
// of asserting, because being refused is one of the outcomes under test.
TEST_P(PagadoUnaVez, CadaCaminoPagaUnaVez)
{
    // Builds the payment for deposits (false) or advances (true). The flag is captured by value
    // because the inner function outlives this call. No worker is set: the expected refusals name
    // worker 9, whose three ledger months were written in preparar(). The range uses first days of
    // months, so 01/01/2024 to 01/03/2024 reads as 01/2024 to 03/2024.
    const auto trust = [this](bool anticipo) {
        return [this, anticipo]() -> Resultado<qint64> {
            EntradaFideicomiso e;
            e.desde = QDate(2024, 1, 1);
            e.hasta = QDate(2024, 3, 1);
            e.anticipo = anticipo;
            const auto s = solicitud_fideicomiso(c(), e);
            if (!s)
                return s.error();
            return registrar(*s);
        };
    };
    const QDate vacacion(2024, 8, 1);
    const QDate fin_vacacion(2024, 8, 15);
    const QDate utilidad(2024, 12, 15);
    const CaminoPago caminos[] = {
        {"liquidación",
         [this]() -> Resultado<qint64> {
             // The worker goes in as text and the settlement has a single line of 100. A refusal
             // may come from this preparation or from the registration after it, and either one
             // reaches the caller.
             const auto p = preparar_pago_liquidacion(c(), QStringLiteral("7"), {{"C1", "Asignación", 100_d, {}, {}}},
                                                      QDate(2024, 9, 15));
             if (!p)
                 return p.error();
             return registrar(p->solicitud);
         },
         [this](qint64 id) {
             return pagado_por(QStringLiteral("la liquidación de Apellido7 Nombre7"), id,
                               QStringLiteral("Apellido7 Nombre7"));
         },
         [this] { return egresos(); },
         [this](qint64 id) {
             anular(id);
         }},
        {"prestaciones e intereses en nómina",
         [this]() -> Resultado<qint64> {
             // The months are text in month/year form and cover the same three ledger rows that
             // the trust paths read.
             SeleccionPagoPrestaciones s{{}, QStringLiteral("01/2024"), QStringLiteral("03/2024")};
             s.trabajadores.id_trabajador = 9;
             const auto l = listar_pago_prestaciones(c(), s);
             if (!l)
                 return l.error();
             // The payroll is dated 31/03/2024, and the undo below deletes it with that day as
             // both start and end.
             const auto r = procesar_pago_prestaciones(c(), *l, proceso_prestaciones, QDate(2024, 3, 31));
             if (!r)
                 return r.error();
             // No movement is recorded, so there is no id to give; the refusal text and the undo
             // of this path ignore their argument.
             return 0;
         },
         [](qint64) {
             return QStringLiteral(
                 "Los intereses de Apellido9 Nombre9 del período 03/2024 ya fueron procesados en la "
                 "nómina PROCESO 30 del 31/03/2024; para procesarlos de nuevo elimine esa nómina");
         },
         [this] { return lineas(); },
         [this](qint64) {
             eliminar_nomina(proceso_prestaciones, QDate(2024, 3, 31), QDate(2024, 3, 31));
         }},
        {"depósitos de fideicomiso", trust(false),
         [this](qint64 id) {
             return pagado_por(QStringLiteral("los depósitos de fideicomiso de Apellido9 Nombre9 de 01/2024 a 03/2024"),
                               id, QStringLiteral("Apellido9 Nombre9"));
         },
         [this] { return egresos(); },
         [this](qint64 id) {
             anular(id);
         }},
        // Paid apart from the deposits of the same months.
        {"anticipos de fideicomiso", trust(true),
         [this](qint64 id) {
             return pagado_por(QStringLiteral("los anticipos de fideicomiso de Apellido9 Nombre9 de 01/2024 a 03/2024"),
                               id, QStringLiteral("Apellido9 Nombre9"));
         },
         [this] { return egresos(); },
         [this](qint64 id) {
             anular(id);
         }},
        {"préstamo",
         [this]() -> Resultado<qint64> {
             ConcesionPrestamo k;
             k.seleccion = {11,
                            1000_d,
                            QStringLiteral("CONCEPTO CRE"),
                            QStringLiteral("3101"),
                            proceso_prestamo,
                            QDate(2024, 3, 10)};
             // The same process both grants the loan and takes its instalments.
             k.id_proceso_descuento = proceso_prestamo;
             k.codigo_abono = QStringLiteral("ABONO");
             // One instalment for the whole 1000, starting on 15/04/2024, so the plan is as small
             // as it can be.
             k.cuotas = generar_cuotas(k.seleccion.monto, 1, QDate(2024, 4, 15), PeriodoDescuento::Mensual);
             k.trabajador = QStringLiteral("11 Nombre11 Apellido11");
             if (auto r = procesar_prestamo(c(), contexto_de(sesion()), k); !r)
                 return r.error();
             return 0;
         },
         [](qint64) {
             return QStringLiteral(
                 "El préstamo de 11 Nombre11 Apellido11 ya fue procesado el 10/03/2024: el "
                 "trabajador no está en la lista de préstamos; actualice la hoja");
         },
         [this] { return lineas(); },
         // The loan line and its plan deleted, and the worker put back on
         // the loans list.
         [this](qint64) {
             eliminar_nomina(proceso_prestamo, QDate(2024, 3, 10), QDate(2024, 3, 10));
             sql("delete from trab_dscto_prestamo where id_trabajador=11");
             // Repeats the row that preparar() inserted. Without it the next grant would meet the
             // refusal above, which rests on the worker being missing from the list and not on the
             // deleted payroll.
             sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,"
                 "instalador,vacacion,prestamo) values (11,'Nombre11','Apellido11','Activo',0,0,0,0,?)",
                 {c().dialecto().valor_verdadero});
         }},
        {"vacaciones",
         [=, this]() -> Resultado<qint64> {
             // Rebuilt on every attempt, so the second one is refused for the vacation already
             // confirmed and not for lack of a line to convert.
             prenomina(proceso_vacaciones, 12, 3201, vacacion, fin_vacacion);
             FilaVacacion f;
             f.id_trabajador = 12;
             f.trabajador = QStringLiteral("Nombre12 Apellido12");
             // A ticked row is what makes the conversion confirm the vacation as well; the other
             // test leaves it out and meets a different refusal.
             f.marcada = true;
             f.fecha_ingreso = QDate(2020, 1, 6);
             f.fecha_inicio = vacacion;
             f.fecha_fin = fin_vacacion;
             // The return is the day after the last day off: 15/08/2024 gives 16/08/2024.
             f.fecha_regreso = fin_vacacion.addDays(1);
             EntradaConfirmacion e;
             e.fecha_inicio = vacacion;
             if (auto r = convertir_vacaciones(c(), e, {f}, proceso_vacaciones); !r)
                 return r.error();
             return 0;
         },
         [](qint64) {
             return QStringLiteral(
                 "Las vacaciones de Nombre12 Apellido12 desde 01/08/2024 ya fueron confirmadas; "
                 "actualice la lista");
         },
         [this] { return lineas() + contar("select count(*) from trab_vacaciones"); },
         [=, this](qint64) {
             // Two undo steps, because the conversion leaves both a payroll and a confirmed
             // vacation. Deleting the payroll alone would leave the confirmation in place to
             // refuse the next attempt.
             eliminar_nomina(proceso_vacaciones, vacacion, fin_vacacion);
             ASSERT_TRUE(eliminar_vacaciones(c(), 12, vacacion));
         }},
        {"utilidades",
         [=, this]() -> Resultado<qint64> {
             // A one-day run: the conversion takes a single date, so the line starts and ends on
             // 15/12/2024, the range quoted in the refusal.
             prenomina(proceso_utilidades, 13, 3301, utilidad, utilidad);
             if (auto r = convertir_utilidades(c(), contexto_de(sesion()), proceso_utilidades,
                                               QStringLiteral("PROCESO 33"), utilidad);
                 !r)
                 return r.error();
             return 0;
         },
         [](qint64) {
             return QStringLiteral(
                 "La nómina de Nombre13 Apellido13 del proceso PROCESO 33 del 15/12/2024 al "
                 "15/12/2024 ya fue procesada; para procesarla de nuevo elimine esa nómina");
         },
         [this] { return lineas(); },
         [=, this](qint64) {
             eliminar_nomina(proceso_utilidades, utilidad, utilidad);
         }},
        {"pago desde el historial",
         [this]() -> Resultado<qint64> {
             // Pays the payroll line that preparar() wrote for worker 14, identified by process
             // and days. The line itself stays throughout; only the movement that pays it is
             // recorded and annulled.
             const auto s = solicitud_pago_historial(
                 c(), 14, {{proceso_ordinario, QStringLiteral("PROCESO 34"), QDate(2024, 1, 1), QDate(2024, 1, 15)}});
             if (!s)
                 return s.error();
             return registrar(*s);
         },
         [](qint64 id) {
             // Unlike the texts from pagado_por(), this one names the payroll and the movement id,
             // without the account or the worker's file.
             return QStringLiteral(
                        "La nómina PROCESO 34 del 01/01/2024 al 15/01/2024 ya fue pagada por el "
                        "movimiento ") +
                    QString::number(id) +
                    QStringLiteral(
                        ". Para pagarla de nuevo anule ese egreso con «Anular» en la ventana del "
                        "movimiento.");
         },
         [this] { return egresos(); },
         [this](qint64 id) {
             anular(id);
         }},
    };
    // The paths run in table order on the same database and each ends paid. The advances are
    // therefore tried while the deposits of the same months still stand.
    for (const CaminoPago& k : caminos)
        probar_pagado_una_vez(k);
    // The liquidation's annulment put the worker back, and its payment
    // left him liquidated again.
    EXPECT_EQ(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=7").toString(),
              QStringLiteral("Liquidado"));
}

// A vacation run converted with its worker left unticked (no confirmation)
// is still converted once: the payroll of his days refuses it.
TEST_P(PagadoUnaVez, UnaVacacionSinMarcarSeConvierteUnaVez)
{
    const QDate inicio(2024, 8, 1);
    const QDate fin(2024, 8, 15);
    // Sets only the start date; the rest of the input keeps its defaults.
    const auto entrada = [](const QDate& d) {
        EntradaConfirmacion e;
        e.fecha_inicio = d;
        return e;
    };
    prenomina(proceso_vacaciones, 12, 3201, inicio, fin);
    // The empty list means no row is ticked. ASSERT is used because the checks that follow need
    // this first conversion to have succeeded.
    ASSERT_TRUE(convertir_vacaciones(c(), entrada(inicio), {}, proceso_vacaciones));
    // Taken after the first conversion, so it already includes that line and the refused attempt
    // must leave it unchanged.
    const qint64 antes = lineas();
    prenomina(proceso_vacaciones, 12, 3201, inicio, fin);
    EXPECT_EQ(mensaje_de(convertir_vacaciones(c(), entrada(inicio), {}, proceso_vacaciones)),
              QStringLiteral("La nómina de Nombre12 Apellido12 del proceso PROCESO 32 del 01/08/2024 al 15/08/2024 ya "
                             "fue procesada; para procesarla de nuevo elimine esa nómina"));
    EXPECT_EQ(lineas(), antes);
    // Another start of his is another vacation.
    prenomina(proceso_vacaciones, 12, 3201, inicio.addYears(1), fin.addYears(1));
    // Same worker and process, one year later: 01/08/2025 to 15/08/2025 does not match the
    // processed payroll, so it converts and adds exactly one line.
    EXPECT_TRUE(convertir_vacaciones(c(), entrada(inicio.addYears(1)), {}, proceso_vacaciones));
    EXPECT_EQ(lineas(), antes + 1);
}

}  // namespace
