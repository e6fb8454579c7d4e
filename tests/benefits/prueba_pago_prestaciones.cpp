// Payment of social benefits: the listing of the months per worker (the
// worker selection the ledger hands over, the ledger's benefits and
// interest, the interest already paid), the payroll lines it writes, its
// refusals, and its fixed number of statements.
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "benefits/pago_prestaciones.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "support/rechazo.h"
#include "support/resultados.h"

namespace {

// Checks the payment in two steps. A test stores workers, ledger rows and payroll lines,
// listar_pago_prestaciones sums them per worker, and procesar_pago_prestaciones turns that listing
// into lines of trab_nomina. The listing is a snapshot: what is stored after it was read is not in
// it, so the order of listing, writing and deleting is part of what is tested. The fixture creates
// the payment process without concepts, and a test that means to pay adds them first. The amounts
// expected follow from the small ledger of con_libro.
constexpr int proceso_pp = 30;
constexpr int proceso_nomina_pp = 31;
constexpr int interes_c = 3001;
constexpr int prestacion_c = 3002;
// The 31xx concepts belong to the ordinary payroll, where interest was paid earlier; the 30xx ones
// above belong to the payment process under test.
constexpr int interes_regular_c = 3101;
constexpr int interes_aporte_c = 3102;

// Holds the common rows and the helpers that store and read back. The helpers write straight to
// the tables, so a test can set up states such as a worker without ledger rows or a negative
// interest.
class PagoPrestacionesPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Prepares both processes but gives concepts to the ordinary payroll alone. The payment
    // process stays without them because RechazosYFallosSinLineas begins with that state.
    void preparar() override
    {
        // These two rows and the two types below set the cost centre of a line. A worker of
        // department 44 and type 40 gets 700, the department's, before the type's 55; one of 45
        // and 41 finds NULL and 0, and his line has none.
        sql("insert into dpto (dpt_id, dpt_des, dpt_cc) values (44,'VENTAS',700),(45,'ALMACEN',NULL)");
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable, id_cc) values "
            "(40,'Empleado',0,55),(41,'Obrero',0,0)");
        sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (90,'ORIENTE',4)");
        proceso(proceso_pp);
        // The true value is bound from the dialect of the connection, so the same statement serves
        // whichever engine the test runs on.
        sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, proceso_pp});
        proceso(proceso_nomina_pp);
        concepto(proceso_nomina_pp, "INT", interes_regular_c, interes);
        // With both flags the concept is interest but also a contribution, so what it pays is not
        // taken from the accumulated interest. The 30 paid with it leave 87 for January to March;
        // taking them off would give 57.
        concepto(proceso_nomina_pp, "INTAP", interes_aporte_c, interes | aportes);
    }

    // Tests fill this by position, so the order of the fields matters: a new one goes at the end,
    // with a default, or the existing calls change meaning. A department or branch of 0 is stored
    // as NULL.
    struct Empleado {
        int id;
        const char* apellido;
        int tipo = 40;
        int dpto = 44;
        const char* condicion = "Activo";
        int sucursal = 0;
        bool directivo = false;
    };
    // Each worker gets the first name ANA, an islr of 3.5 and work 7. These come back in the names
    // of the messages and at the end of the texts of lineas, so changing them here changes those
    // expectations.
    void empleado(const Empleado& e)
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "dpto, islr, id_obr, cla_id, directivo, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,'ANA',?,?,?,?,?,3.5,7,?,?,0,0,0,0)",
            {e.id, QString::number(e.id), QString::fromLatin1(e.apellido), QDate(2015, 3, 10),
             QString::fromLatin1(e.condicion), e.tipo, e.dpto ? QVariant(e.dpto) : QVariant(),
             e.sucursal ? QVariant(e.sucursal) : QVariant(), e.directivo ? 1 : 0});
    }

    // Amounts come as text and go through Decimal, not double, so that values such as 12.345 reach
    // the rounding tests exactly. The text must be a valid number with a decimal point, as the
    // result is dereferenced directly.
    void ledger(int id, int mes, int anio, const char* prestaciones, const char* interes)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_int_mensual) "
            "values (?,?,?,?,?)",
            {id, mes, anio, *Decimal::de_sql(QString::fromLatin1(prestaciones)),
             *Decimal::de_sql(QString::fromLatin1(interes))});
    }

    // The worker of the evidence: three months of ledger, 100 of interest
    // before them, 50 paid by payroll in February (and 30 paid with a
    // contribution concept, which does not count).
    void con_libro(int id)
    {
        // This month lies before the January to March range: its 900 of benefits stay out of the
        // sums, while its 100 of interest enter the accumulated interest.
        ledger(id, 12, 2023, "900", "100");
        ledger(id, 1, 2024, "1000", "10");
        ledger(id, 2, 2024, "1000", "12");
        ledger(id, 3, 2024, "1200", "15");
        // The date matters as much as the amount: these 50 are taken off when the listing ends in
        // March, but not when it ends in February.
        linea_nomina(id, proceso_nomina_pp, interes_regular_c, QDate(2024, 2, 15), QDate(2024, 2, 15), 2, 2024, "50");
        linea_nomina(id, proceso_nomina_pp, interes_aporte_c, QDate(2024, 2, 10), QDate(2024, 2, 10), 2, 2024, "30");
    }

    // Selects no worker in particular and takes the months as "MM/yyyy", both ends included.
    static SeleccionPagoPrestaciones seleccion(const QString& desde = QStringLiteral("01/2024"),
                                               const QString& hasta = QStringLiteral("03/2024"))
    {
        return {SeleccionTrabajadoresPrestaciones(), desde, hasta};
    }

    // A failed listing is recorded as a failure but the test goes on with an empty list. A caller
    // that indexes the workers must therefore assert their number first.
    ListadoPagoPrestaciones listar(const SeleccionPagoPrestaciones& s)
    {
        const auto l = listar_pago_prestaciones(c(), s);
        EXPECT_TRUE(l) << mensaje_de(l);
        return l ? *l : ListadoPagoPrestaciones();
    }

    // Keeps the order of the listing, so a comparison with its result checks the order by surname
    // as well as who is listed.
    static QList<int> ids(const ListadoPagoPrestaciones& l)
    {
        QList<int> r;
        for (const auto& t : l.trabajadores)
            r << t.id_trabajador;
        return r;
    }

    // The worker's lines as "concept amount start end quantity period year
    // type dpto cost-centre islr dollar work".
    QStringList lineas(int id)
    {
        QStringList r;
        // Reads the payment process alone, so the ordinary payroll lines of con_libro do not
        // appear. The order by id_principal makes the list comparable as a whole.
        Consulta q(c(), QStringLiteral("select id_concepto,monto,fecha_inicio,fecha_fin,cantidad,periodo,anio,"
                                       "id_nomina,dpto,id_par,porc_islr,dolar,id_obr,id_proceso from trab_nomina "
                                       "where id_trabajador=? and id_proceso=? order by id_principal"));
        EXPECT_TRUE(q.ejecutar({id, proceso_pp})) << q.error().toStdString();
        while (q.siguiente()) {
            QStringList campos;
            // Amounts are written with a fixed number of decimals and dates in one format, so the
            // texts compare equal whatever form the engine returns. A NULL cost centre shows as
            // "-", which keeps the number of fields.
            campos << q.texto(0) << q.decimal(1, 2)->texto_sql(2) << leer_fecha(q.valor(2)).toString("dd/MM/yyyy")
                   << leer_fecha(q.valor(3)).toString("dd/MM/yyyy") << q.decimal(4, 0)->texto_sql(0) << q.texto(5)
                   << q.texto(6) << q.texto(7) << q.texto(8) << (q.es_nulo(9) ? QStringLiteral("-") : q.texto(9))
                   << q.decimal(10, 2)->texto_sql(2) << q.decimal(11, 2)->texto_sql(2) << q.texto(12);
            r << campos.join(QLatin1Char(' '));
        }
        return r;
    }

    // Counts the lines of the payment process alone; the two that con_libro stores belong to the
    // other process and would otherwise spoil a check for 0.
    qint64 lineas_pago()
    {
        return valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_proceso=?"), {proceso_pp})
            .toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(PagoPrestacionesPrueba);

TEST_P(PagoPrestacionesPrueba, MesesInteresesYAcumulado)
{
    empleado({101, "PEREZ"});
    empleado({102, "ALVAREZ"});
    con_libro(101);
    // First case: benefits 1000 + 1000 + 1200 = 3200, interest 10 + 12 + 15 = 37, accumulated 100
    // + 37 - 50 = 87. Second case: accumulated 100 + 10 + 12 = 122, with nothing taken off.
    const struct {
        const char* desde;
        const char* hasta;
        const char* prestaciones;
        const char* intereses;
        const char* acumulado;
    } casos[] = {
        {"01/2024", "03/2024", "3200.00", "37.00", "87.00"},
        // One month: the accumulated interest covers every month up to it;
        // the interest paid in February is not before the 1st of February.
        {"02/2024", "02/2024", "1000.00", "12.00", "122.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desde);
        const ListadoPagoPrestaciones l = listar(seleccion(QString::fromLatin1(k.desde), QString::fromLatin1(k.hasta)));
        // ALVAREZ comes before PEREZ by surname although his id is higher. The assertion also
        // guards the two indexes used below.
        ASSERT_EQ(ids(l), (QList<int>{102, 101}));
        const TrabajadorPagoPrestaciones& t = l.trabajadores[1];
        EXPECT_EQ(t.prestaciones.texto_sql(2), QString::fromLatin1(k.prestaciones));
        EXPECT_EQ(t.intereses.texto_sql(2), QString::fromLatin1(k.intereses));
        EXPECT_EQ(t.acumulado.texto_sql(2), QString::fromLatin1(k.acumulado));
        // A worker without ledger rows is listed with zeros.
        const TrabajadorPagoPrestaciones& cero = l.trabajadores[0];
        EXPECT_TRUE(cero.prestaciones.es_cero() && cero.intereses.es_cero() && cero.acumulado.es_cero());
        // The other worker adds zero, so the totals must equal the figures of PEREZ.
        EXPECT_EQ(l.total_prestaciones, t.prestaciones);
        EXPECT_EQ(l.total_acumulado, t.acumulado);
    }
}

TEST_P(PagoPrestacionesPrueba, HojaDeImpresion)
{
    empleado({101, "PEREZ"});
    con_libro(101);
    const ListadoPagoPrestaciones l = listar(seleccion());
    Hoja h;
    // Cells are read as column, then row: the title is in row 4, the headings in row 6, the
    // workers from row 7 and the totals right after the last of them. With one worker that makes 8
    // rows.
    hoja_pago_prestaciones(c(), sesion().empresa, h, l, Qt::white);
    EXPECT_EQ(h.columnas(), 8);
    // The title names the initial month alone, though the range runs to March.
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Reporte de Prestaciones Período 01/2024"));
    EXPECT_EQ(h.texto(1, 6), QStringLiteral("Trabajador"));
    EXPECT_EQ(h.texto(6, 6), QStringLiteral("Prestación"));
    EXPECT_EQ(h.texto(1, 7), QStringLiteral("PEREZ ANA"));
    // The sheet shows a point for thousands and a comma for decimals, unlike the texts of
    // texto_sql.
    EXPECT_EQ(h.texto(6, 7), QStringLiteral("3.200,00"));
    EXPECT_EQ(h.texto(8, 7), QStringLiteral("87,00"));
    EXPECT_EQ(h.texto(5, 8), QStringLiteral("Totales"));
    EXPECT_EQ(h.texto(7, 8), QStringLiteral("37,00"));
    EXPECT_EQ(h.filas(), 8);
}

TEST_P(PagoPrestacionesPrueba, SeleccionDeTrabajadores)
{
    empleado({101, "PEREZ"});
    // From here each worker differs from PEREZ in the trait a case selects on: type and condition,
    // condition alone, branch, and being a manager.
    empleado({102, "ALVAREZ", 41, 45, "Vacaciones"});
    empleado({103, "BRITO", 40, 44, "Liquidado"});
    empleado({104, "CASTRO", 40, 44, "Activo", 90});
    empleado({105, "DIAZ", 40, 44, "Activo", 0, true});
    // The fields of the selection are, in order, type, condition, worker, branch and whether
    // managers are left out. Without a condition, Liquidado workers are left out but those on
    // Vacaciones stay, so 103 appears when his condition is asked for.
    const struct {
        const char* caso;
        SeleccionTrabajadoresPrestaciones s;
        QList<int> ids;
    } casos[] = {
        {"(Todos) antes de un cuadro", {}, {102, 104, 105, 101}},
        {"un tipo antes de un cuadro", {40, {}, {}, {}, false}, {104, 105, 101}},
        {"la condición de un cuadro", {{}, QStringLiteral("Liquidado"), {}, {}, false}, {103}},
        {"un tipo y la sucursal de un cuadro", {40, {}, {}, 90, false}, {104}},
        {"el trabajador de un cuadro", {{}, QStringLiteral("Vacaciones"), 102, {}, false}, {102}},
        {"sin directivos", {{}, {}, {}, {}, true}, {102, 104, 101}},
    };
    // No worker here has ledger rows, so who is listed depends on the selection alone.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_EQ(ids(listar({k.s, QStringLiteral("01/2024"), QStringLiteral("01/2024")})), k.ids);
    }
    // A month without its year counts as not chosen, and the listing is refused instead of running
    // over a guessed range.
    EXPECT_EQ(rechazo_de(listar_pago_prestaciones(c(), seleccion(QStringLiteral("01/"), QStringLiteral("03/2024")))),
              QStringLiteral("Seleccione el periodo inicial y el periodo final"));
}

TEST_P(PagoPrestacionesPrueba, ProcesarEscribeUnaLineaDeInteresYUnaDePrestaciones)
{
    empleado({101, "PEREZ"});
    empleado({102, "ALVAREZ", 41, 45});
    con_libro(101);
    // Both rates are in force before the payment date; the lines must carry 40.25, the later one.
    sql("insert into iva (id,tipoiva,fechad,valor) values (50,'$','2020-01-01',36.5),(51,'$','2023-06-01',40.25)");
    // The interest flag tells the two concepts apart: the flagged one receives the interest, the
    // plain one the benefits.
    concepto(proceso_pp, "INTP", interes_c, interes);
    concepto(proceso_pp, "PRES", prestacion_c);
    const ListadoPagoPrestaciones l = listar(seleccion());
    const auto r = procesar_pago_prestaciones(c(), l, proceso_pp, QDate(2024, 3, 31));
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->lineas, 2);
    // The interest line pays the accumulated 87.00, not the 37.00 of the months. Period and year
    // are those of March 2024, and the centre is the department's 700.
    EXPECT_EQ(lineas(101), (QStringList{"3001 87.00 31/03/2024 31/03/2024 1 3 2024 40 44 700 3.50 40.25 7",
                                        "3002 3200.00 31/03/2024 31/03/2024 1 3 2024 40 44 700 3.50 40.25 7"}));
    // No line of 0: its worker is named instead.
    EXPECT_TRUE(lineas(102).isEmpty());
    EXPECT_EQ(r->sin_linea, QStringList{"102 ALVAREZ ANA: intereses 0,00; prestaciones 0,00"});
    // No cost centre from a department without one and a type whose centre
    // is 0.
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_int_mensual) "
        "values (102,5,2024,40,1)");
    // A new listing is needed, since the first one was read before the May row existed and covers
    // other months.
    const auto mayo =
        procesar_pago_prestaciones(c(), listar(seleccion("05/2024", "05/2024")), proceso_pp, QDate(2024, 5, 31));
    ASSERT_TRUE(mayo) << mensaje_de(mayo);
    EXPECT_EQ(lineas(102), (QStringList{"3001 1.00 31/05/2024 31/05/2024 1 5 2024 41 45 - 3.50 40.25 7",
                                        "3002 40.00 31/05/2024 31/05/2024 1 5 2024 41 45 - 3.50 40.25 7"}));
    sql("delete from trab_nomina where id_proceso=? and periodo=5", {proceso_pp});
    // With a contribution interest concept the line is the months' interest.
    sql("delete from trab_nomina where id_proceso=?", {proceso_pp});
    // The listing l carries both 37 and 87, and the concept's flag, as it stands when processing,
    // decides which is written. Deleting the earlier lines first is what lets the same months be
    // paid again.
    sql("update trab_conceptos set aportes=? where id_concepto_nomina=?", {c().dialecto().valor_verdadero, interes_c});
    ASSERT_TRUE(procesar_pago_prestaciones(c(), l, proceso_pp, QDate(2024, 3, 31)));
    EXPECT_TRUE(lineas(101).first().startsWith(QStringLiteral("3001 37.00 ")));
}

TEST_P(PagoPrestacionesPrueba, RechazosYFallosSinLineas)
{
    empleado({101, "PEREZ"});
    empleado({102, "ALVAREZ"});
    con_libro(101);
    const ListadoPagoPrestaciones l = listar(seleccion());
    const QDate pago(2024, 3, 31);
    // Process and date are checked on their own, each with its message: 0 stands for no process
    // chosen and an invalid QDate for no date.
    EXPECT_EQ(rechazo_de(procesar_pago_prestaciones(c(), l, 0, pago)),
              QStringLiteral("Seleccione un proceso para continuar"));
    EXPECT_EQ(rechazo_de(procesar_pago_prestaciones(c(), l, proceso_pp, QDate())),
              QStringLiteral("Seleccione una fecha de pago"));
    // A process with neither concept writes nothing and says so.
    const auto sin = procesar_pago_prestaciones(c(), l, proceso_pp, pago);
    EXPECT_FALSE(sin);
    EXPECT_TRUE(rechazo_de(sin).contains(QStringLiteral("no tiene un concepto de prestaciones")));
    EXPECT_EQ(lineas_pago(), 0);
    // With only one of the two, that one (ALVAREZ's of 0 left out).
    concepto(proceso_pp, "PRES", prestacion_c);
    ASSERT_EQ(leido(procesar_pago_prestaciones(c(), l, proceso_pp, pago)).lineas, 1);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_concepto=?"), {prestacion_c})
                  .toInt(),
              1);
    // Without this the months would count as already paid, and the next call would be refused for
    // that instead of reaching the failing insert.
    sql("delete from trab_nomina where id_proceso=?", {proceso_pp});
    // A failure at the second worker leaves no line.
    concepto(proceso_pp, "INTP", interes_c, interes);
    // Makes the database itself refuse the insert, so the failure comes while writing, after the
    // checks have passed. It has to follow con_libro, which also inserts lines for 101.
    ASSERT_TRUE(rechazar_cambios(c(), "INSERT", "trab_nomina", QStringLiteral("new.id_trabajador=101")));
    EXPECT_FALSE(procesar_pago_prestaciones(c(), l, proceso_pp, pago));
    EXPECT_EQ(lineas_pago(), 0);
}

// Two clerks list the same months, each on his connection, and press
// "Procesar": the second, whose list was read before the first wrote, is
// refused naming the worker, and the lines are written once. A list read
// afterwards is refused too, naming the payroll that credited the months.
TEST_P(PagoPrestacionesPrueba, DosPagosDeLaMismaListaEscribenUnaVez)
{
    empleado({101, "PEREZ"});
    empleado({102, "ALVAREZ"});
    con_libro(101);
    // April lies outside the default range, so it does not change the March payment; it serves the
    // second payment below.
    ledger(101, 4, 2024, "1300", "20");
    concepto(proceso_pp, "INTP", interes_c, interes);
    concepto(proceso_pp, "PRES", prestacion_c);
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    // Both listings must be read before either is processed; read after the first payment, ours
    // would meet the other refusal, the one that names the payroll.
    const auto suyo = listar_pago_prestaciones(otra, seleccion());
    ASSERT_TRUE(suyo) << mensaje_de(suyo);
    const ListadoPagoPrestaciones nuestro = listar(seleccion());
    const QDate pago(2024, 3, 31);
    ASSERT_EQ(leido(procesar_pago_prestaciones(otra, *suyo, proceso_pp, pago)).lineas, 2);

    const auto r = procesar_pago_prestaciones(c(), nuestro, proceso_pp, pago);
    ASSERT_FALSE(r);
    // The kind of failure matters besides the text: Cambio says the data changed since the list
    // was read, and the message asks for a fresh list.
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "Las prestaciones de PEREZ ANA del período 03/2024 ya fueron procesadas por otro usuario; "
              "actualice la lista");
    EXPECT_EQ(lineas_pago(), 2);
    // Another month of the same process is another payment.
    const ListadoPagoPrestaciones abril = listar(seleccion(QStringLiteral("04/2024"), QStringLiteral("04/2024")));
    EXPECT_EQ(leido(procesar_pago_prestaciones(c(), abril, proceso_pp, QDate(2024, 4, 30))).lineas, 2);
    // This listing is fresh, so it is not out of date; the refusal comes from the March lines
    // already stored. The process writes both concepts, and the message speaks of the interest.
    EXPECT_EQ(rechazo_de(procesar_pago_prestaciones(c(), listar(seleccion()), proceso_pp, pago)),
              "Los intereses de PEREZ ANA del período 03/2024 ya fueron procesados en la nómina PROCESO 30 del "
              "31/03/2024; para procesarlos de nuevo elimine esa nómina");
    // A process that writes benefits alone is refused on the benefits.
    proceso(32);
    sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=32", {c().dialecto().valor_verdadero});
    concepto(32, "PRES2", 3202);
    EXPECT_EQ(rechazo_de(procesar_pago_prestaciones(c(), listar(seleccion()), 32, pago)),
              "Las prestaciones de PEREZ ANA del período 03/2024 ya fueron procesadas en la nómina PROCESO 30 del "
              "31/03/2024; para procesarlas de nuevo elimine esa nómina");
    // Two lines of March and two of April; the refused attempts added none.
    EXPECT_EQ(lineas_pago(), 4);
}

// A month's benefits and interest paid as the treasury pays, to the cent
// with halves away from zero; what comes to 0,00 or below in cents pays
// nothing: no line, its worker named. With nothing to pay at all, nothing
// is written and each worker is named.
TEST_P(PagoPrestacionesPrueba, MontosEnCentimosYNadaNoSePaga)
{
    concepto(proceso_pp, "INTP", interes_c, interes);
    concepto(proceso_pp, "PRES", prestacion_c);
    // 12.345 gives 12.35 and 0.005 gives 0.01, halves going away from zero; -0.004 rounds to 0.00.
    // DUQUE shows that the two concepts are judged apart: his 100 are paid while his -5 are named.
    const struct {
        int id;
        const char* apellido;
        const char* prestaciones;
        const char* interes;
        QStringList lineas;    // concept and amount
        const char* nombrado;  // empty: every line stored
    } casos[] = {
        {201, "ARIAS", "12.345", "0.005", {"3001 0.01", "3002 12.35"}, ""},
        {202, "BRAVO", "0.00036", "-0.004", {}, "202 BRAVO ANA: intereses 0,00; prestaciones 0,00"},
        {203, "CASAS", "0.004", "0", {}, "203 CASAS ANA: intereses 0,00; prestaciones 0,00"},
        {204, "DUQUE", "100", "-5", {"3002 100.00"}, "204 DUQUE ANA: intereses -5,00"},
    };
    // Lists again on each call, because workers are added between the two payments and an earlier
    // listing would not hold them.
    const auto pagar = [&] {
        return procesar_pago_prestaciones(c(), listar(seleccion("01/2024", "01/2024")), proceso_pp, QDate(2024, 1, 31));
    };
    // Only the workers of 0,004 and 0.
    for (const auto& k : casos) {
        if (k.id != 201 && k.id != 204) {
            empleado({k.id, k.apellido});
            ledger(k.id, 1, 2024, k.prestaciones, k.interes);
        }
    }
    // Nothing was written, so the outcome is a refusal and not a success with 0 lines. The workers
    // are named one per line in the order of the listing.
    EXPECT_EQ(rechazo_de(pagar()),
              "No se generó ninguna línea de nómina. Lo que suma 0,00 o menos no paga nada y no se registró en la "
              "nómina:\n202 BRAVO ANA: intereses 0,00; prestaciones 0,00\n203 CASAS ANA: intereses 0,00; "
              "prestaciones 0,00");
    EXPECT_EQ(lineas_pago(), 0);
    // With the others.
    for (const auto& k : casos) {
        if (k.id == 201 || k.id == 204) {
            empleado({k.id, k.apellido});
            ledger(k.id, 1, 2024, k.prestaciones, k.interes);
        }
    }
    // The refused attempt left no lines, so BRAVO and CASAS can be processed again together with
    // the new workers.
    const auto r = pagar();
    ASSERT_TRUE(r) << mensaje_de(r);
    // Built in the order of the cases, which works because their surnames are already in
    // alphabetical order, as the listing is. A case added out of that order would break the
    // comparison.
    QStringList nombrados;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.apellido);
        QStringList guardadas;
        for (const QString& l : lineas(k.id))
            guardadas << l.section(QLatin1Char(' '), 0, 1);
        EXPECT_EQ(guardadas, k.lineas);
        if (*k.nombrado)
            nombrados << QString::fromUtf8(k.nombrado);
    }
    // Two lines of ARIAS and one of DUQUE.
    EXPECT_EQ(r->lineas, 3);
    EXPECT_EQ(r->sin_linea, nombrados);
}

TEST_P(PagoPrestacionesPrueba, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    concepto(proceso_pp, "INTP", interes_c, interes);
    concepto(proceso_pp, "PRES", prestacion_c);
    // Returns the statements used by the listing and by the payment for a given number of workers.
    // It empties the tables first, so that the second run does not meet the workers and paid
    // months of the first; the rows that refer to a worker go before the worker.
    auto sentencias = [this](int trabajadores) {
        sql("delete from trab_nomina");
        sql("delete from trab_intereses");
        sql("delete from trabajador");
        for (int id = 1; id <= trabajadores; ++id) {
            empleado({100 + id, "APELLIDO"});
            con_libro(100 + id);
        }
        // Read after the workers are stored, as storing them also runs statements on this
        // connection.
        qint64 antes = c().sentencias();
        const ListadoPagoPrestaciones l = listar(seleccion());
        const qint64 listado = c().sentencias() - antes;
        antes = c().sentencias();
        EXPECT_TRUE(procesar_pago_prestaciones(c(), l, proceso_pp, QDate(2024, 3, 31)));
        // Besides one insert per line.
        const qint64 pago = c().sentencias() - antes - 2 * trabajadores;
        return std::make_pair(listado, pago);
    };
    // A query run once per worker would make the second count 27 higher than the first, in the
    // listing or in the payment.
    EXPECT_EQ(sentencias(3), sentencias(30));
}

}  // namespace
