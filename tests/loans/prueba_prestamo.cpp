// The loan grant: the instalment plan, its checks, the repayment concept
// and the grant written all or nothing, then deducted by the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "engine/apoyo_prenomina.h"
#include "engine/prestaciones.h"
#include "loans/hoja_prestamos.h"
#include "loans/prestamo.h"
#include "payroll/conversion_nomina.h"
#include "payroll/lista_personalizada.h"

namespace {

// The plan's dates as text, so that one comparison covers their number, order and values and a
// failure prints them whole.
QStringList fechas(const std::vector<CuotaPrestamo>& plan)
{
    QStringList r;
    for (const CuotaPrestamo& k : plan)
        r << k.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return r;
}

// The rows fix how each period steps. Weekly adds seven days. Fortnightly adds fifteen, and a date
// that falls on the 30th or 31st goes to the 1st: 15/03 plus 15 is 30/03, so 01/04, then 16/04.
// Monthly keeps the day, and a day the month lacks runs over into the next: 31/01/2023 would be
// 31/02, so 03/03, and the following step starts from there, 03/04.
TEST(PlanPrestamo, FechasPorPeriodo)
{
    struct Caso {
        PeriodoDescuento periodo;
        // A fortnightly plan moves even its first date, 31/07 to 01/08, while a monthly one starts
        // on the 30th or 31st as given.
        QDate inicio;
        // Zero or a negative count gives an empty plan, not an error.
        int cuotas;
        QStringList esperadas;
    } casos[] = {
        {PeriodoDescuento::Quincenal, {2025, 3, 15}, 3, {"15/03/2025", "01/04/2025", "16/04/2025"}},
        {PeriodoDescuento::Quincenal, {2025, 7, 31}, 2, {"01/08/2025", "16/08/2025"}},
        {PeriodoDescuento::Quincenal, {2024, 1, 15}, 4, {"15/01/2024", "01/02/2024", "16/02/2024", "02/03/2024"}},
        {PeriodoDescuento::Mensual, {2025, 1, 30}, 3, {"30/01/2025", "02/03/2025", "02/04/2025"}},
        {PeriodoDescuento::Mensual, {2025, 10, 31}, 3, {"31/10/2025", "01/12/2025", "01/01/2026"}},
        {PeriodoDescuento::Mensual, {2023, 1, 31}, 3, {"31/01/2023", "03/03/2023", "03/04/2023"}},
        {PeriodoDescuento::Semanal, {2025, 12, 26}, 2, {"26/12/2025", "02/01/2026"}},
        {PeriodoDescuento::Semanal, {2024, 2, 29}, 2, {"29/02/2024", "07/03/2024"}},
        {PeriodoDescuento::Mensual, {2025, 1, 30}, 0, {}},
        {PeriodoDescuento::Semanal, {2025, 1, 30}, -2, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(texto_periodo(k.periodo).toStdString() + " " + k.inicio.toString().toStdString());
        EXPECT_EQ(fechas(generar_cuotas(1000_d, k.cuotas, k.inicio, k.periodo)), k.esperadas);
    }
}

// Every instalment in cents, the last one taking what the cut leaves: the
// plan adds up to the amount to the cent.
TEST(PlanPrestamo, CuotasEnCentimosLaUltimaTomaElResto)
{
    // The share is cut to the cent, not rounded: 2,00 in 3 is 0,666..., so two of 0,66 and a last
    // one of 2,00 - 1,32 = 0,68. Rounding up would give 0,67 twice and leave the last one smaller.
    // In the same way 1.234,57 in 7 is six of 176,36 (1.058,16) and a last one of 176,41.
    struct Caso {
        Decimal monto;
        int cuotas;
        Decimal cuota;
        Decimal ultima;
    } casos[] = {
        {1000000_d, 12, 83333.33_d, 83333.37_d}, {1000_d, 3, 333.33_d, 333.34_d}, {2_d, 3, 0.66_d, 0.68_d},
        {50000_d, 5, 10000_d, 10000_d},          {0.05_d, 1, 0.05_d, 0.05_d},     {1234.57_d, 7, 176.36_d, 176.41_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.monto.texto().toStdString());
        const auto plan = generar_cuotas(k.monto, k.cuotas, {2025, 1, 1}, PeriodoDescuento::Semanal);
        // The size is asserted first because the loop recognises the last instalment by its index;
        // a single instalment is also the last and takes the whole amount.
        ASSERT_EQ(plan.size(), static_cast<std::size_t>(k.cuotas));
        Decimal suma;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].monto, i + 1 == plan.size() ? k.ultima : k.cuota) << i;
            suma += plan[i].monto;
        }
        EXPECT_EQ(suma, k.monto);
    }
}

// The checks run as instalments, period, process, concept, and the first that fails is the one
// reported. The first case fails all four and hears of the instalments alone; the later ones fill
// one more field at a time.
TEST(PlanPrestamo, LasCuatroVerificacionesEnOrden)
{
    // Spaces around the number are accepted, and with no amount given the checks on the amount are
    // skipped.
    EntradaPlan completa{QStringLiteral(" 3 "), PeriodoDescuento::Mensual, 4, QStringLiteral("PNQE_CRE"), std::nullopt};
    EXPECT_FALSE(rechazo_plan(completa));
    struct Caso {
        // The instalments must be a whole number: a decimal comma, a decimal point and a word are
        // refused alike, and so is 32768, one more than a signed 16-bit integer holds. A concept
        // of blanks counts as empty.
        EntradaPlan entrada;
        const char* mensaje;
        CampoPlan campo;
    } casos[] = {
        {{"", std::nullopt, 0, "", std::nullopt}, "Debe especificar las cuotas a descontar", CampoPlan::Cuotas},
        {{"2,5", PeriodoDescuento::Mensual, 4, "X", std::nullopt},
         "Debe especificar las cuotas a descontar",
         CampoPlan::Cuotas},
        {{"2.5", PeriodoDescuento::Mensual, 4, "X", std::nullopt},
         "Debe especificar las cuotas a descontar",
         CampoPlan::Cuotas},
        {{"tres", PeriodoDescuento::Mensual, 4, "X", std::nullopt},
         "Debe especificar las cuotas a descontar",
         CampoPlan::Cuotas},
        {{"32768", PeriodoDescuento::Mensual, 4, "X", std::nullopt},
         "Debe especificar las cuotas a descontar",
         CampoPlan::Cuotas},
        {{"3", std::nullopt, 0, "", std::nullopt}, "Debe especificar el período", CampoPlan::Periodo},
        {{"3", PeriodoDescuento::Semanal, 0, "", std::nullopt},
         "Debe especificar el proceso de nómina asociado",
         CampoPlan::Proceso},
        {{"3", PeriodoDescuento::Semanal, 4, " ", std::nullopt},
         "Debe especificar el concepto asociado al descuento",
         CampoPlan::Concepto},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        const auto r = rechazo_plan(k.entrada);
        // The refusal is optional, so its presence is asserted before its message and field are
        // read.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(r->campo, k.campo);
    }
    // Zero and negative numbers are read as numbers, not refused as text; the plan generated for
    // them is empty.
    EXPECT_EQ(*leer_cuotas(QStringLiteral("0")), 0);
    EXPECT_EQ(*leer_cuotas(QStringLiteral("-2")), -2);

    // Then the amount: instalments of cents, at least one each.
    const struct {
        // One unit is 100 cents, so 100 instalments of 0,01 are the limit and 101 would leave one
        // with nothing. An amount beyond the cent is refused because no plan in cents could add up
        // to it.
        const char* cuotas;
        Decimal monto;
        const char* mensaje;  // nullptr: built
    } montos[] = {
        {"12", 1000000_d, nullptr},
        {"100", 1_d, nullptr},
        {"101", 1_d, "El Total Préstamo 1,00 no alcanza para 101 cuotas de al menos 0,01: escriba 100 cuotas o menos"},
        {"3", 1000.005_d, "El Total Préstamo 1.000,005 admite 2 decimales"},
    };
    for (const auto& k : montos) {
        SCOPED_TRACE(k.cuotas);
        // A copy of the complete entry, so that the instalments and the amount are the sole
        // reasons for a refusal.
        EntradaPlan e = completa;
        e.cuotas = QString::fromLatin1(k.cuotas);
        e.monto = k.monto;
        const auto r = rechazo_plan(e);
        if (!k.mensaje) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(k.mensaje));
        // A refusal caused by the amount also points at the instalments field.
        EXPECT_EQ(r->campo, CampoPlan::Cuotas);
    }
}

// The code is P, the initials of the process's words, an underscore and the first three letters of
// the loan: NOMINA QUINCENAL EMPLEADOS with CREDITO gives PNQE_CRE. The second form ends in a
// three-digit number instead, which in both rows matches the count of words, 003 and 002. Lower
// case comes out in capitals, and a double space adds no initial.
TEST(PlanPrestamo, CodigoDelConceptoDeAbono)
{
    EXPECT_EQ(codigo_concepto_abono("NOMINA QUINCENAL EMPLEADOS", "CREDITO VEHICULO", false), "PNQE_CRE");
    EXPECT_EQ(codigo_concepto_abono("NOMINA QUINCENAL EMPLEADOS", "CREDITO VEHICULO", true), "PNQE_003");
    EXPECT_EQ(codigo_concepto_abono("nomina  semanal", "prestamo personal", false), "PNS_PRE");
    EXPECT_EQ(codigo_concepto_abono("NOMINA  SEMANAL", "PRESTAMO", true), "PNS_002");
}

// Worker 7 stands in the loans list with a loan concept (900) in process 30, which grants, while
// process 20 deducts the instalments. The helpers build a grant, run the deduction fortnight and
// read the written tables back as text, so that a test can compare whole rows, or check that there
// are none.
class Prestamo : public PruebaPrenomina {
protected:
    // The rows go in by dependency: processes before their concepts, and department 44 before the
    // worker who names it.
    void preparar() override
    {
        proceso(20);  // deducts the instalments
        proceso(30);  // the loan process
        sql("update trab_tipo_nomina set descripcion='NOMINA QUINCENAL EMPLEADOS' where id_tipo_nomina=20");
        // The true value comes from the dialect because the two kinds of database need not write
        // it alike.
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=30", {c().dialecto().valor_verdadero});
        sql("insert into dpto (dpt_id,dpt_des,dpt_cc) values (44,'VENTAS',44)");
        trabajador(7, 1, 44);
        sql("update trabajador set id_obr=3 where id_trabajador=7");
        concepto(30, "CRE", 900, prestamo);
        sql("update trab_conceptos set descripcion='CREDITO VEHICULO' where id_concepto_nomina=900");
        // ISLR is a deduction with 7 and BONO none with 40: the repayment concepts created later
        // take priorities 8 and 9, following the deduction and not the 40.
        concepto(20, "ISLR", 901, deduccion, 7);
        concepto(20, "BONO", 902, 0, 40);
        // The grant depends on this row: a worker outside the loans list is refused, and granting
        // takes him off it.
        sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,instalador,"
            "vacacion,prestamo) values (7,'Nombre7','Apellido7','Activo',0,0,0,0,?)",
            {c().dialecto().valor_verdadero});
        // The rate that the granted line carries in its dolar column, 36.5.
        sql("insert into iva (id,tipoiva,fechad,valor) values (50,'$','2020-01-01',36.5)");
    }

    // The deduction process's run of the fortnight 01-15/03/2025, which
    // deducts the instalment due in it with its loan concept (903).
    void descontar_primera_quincena()
    {
        // The concept is added here and not in preparar(), where it would take the code that the
        // creation test expects to find free. The grant does not need it: the instalments hold the
        // code, and the run looks them up by it.
        concepto_formula(20, "PNQE_CRE", 903, 8, QString(), deduccion | prestamo);
        ParametrosPrenomina p = corrida(20);
        p.desde = QDate(2025, 3, 1);
        p.hasta = QDate(2025, 3, 15);
        auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
        periodo->poner(0, 10_d);
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // assert that the line exists before reading it.
        ASSERT_TRUE(correr(p, {periodo}).completada());
    }

    // By default 1.000,00 in three fortnightly instalments from 15/03/2025: 333,33 on 15/03 and
    // 01/04, and 333,34 on 16/04. The failure and audit tests count on these dates and amounts.
    ConcesionPrestamo concesion(const char* monto = "1000", int cuotas = 3)
    {
        ConcesionPrestamo k;
        // In order: worker, amount, concept description, loan concept, granting process and date
        // of the grant.
        k.seleccion = {7,
                       *Decimal::de_sql(QString::fromLatin1(monto)),
                       QStringLiteral("CREDITO VEHICULO"),
                       QStringLiteral("900"),
                       30,
                       QDate(2025, 3, 10)};
        k.id_proceso_descuento = 20;
        k.codigo_abono = QStringLiteral("PNQE_CRE");
        // The plan is cut from the same amount the selection carries, so the two agree unless a
        // test changes one of them.
        k.cuotas = generar_cuotas(k.seleccion.monto, cuotas, QDate(2025, 3, 15), PeriodoDescuento::Quincenal);
        // This text is what the audit entry and the refusal of a second grant show for the worker.
        k.trabajador = QStringLiteral("7 Nombre7 Apellido7");
        return k;
    }

    // Rows as text that reads the same on both kinds of database, with the fields joined by a bar.
    QStringList filas(const QString& sql_texto)
    {
        Consulta q(c(), sql_texto);
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        while (q.siguiente()) {
            QStringList f;
            for (int i = 0; i < q.columnas(); ++i) {
                const QVariant v = q.valor(i);
                // Null is tested before the types, so that it stays apart from an empty text: the
                // granted line shows both, an empty observacion and a NULL id_prestamo.
                if (q.es_nulo(i))
                    f << QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate ||
                         q.texto(i).contains(QLatin1Char('-')))
                    f << q.fecha(i).toString(Qt::ISODate);
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::QString)
                    f << (q.decimal(i, 5) ? q.decimal(i, 5)->texto_sql() : q.texto(i));
                else
                    f << q.texto(i);
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }

    QStringList lineas_nomina()
    {
        return filas(
            "select id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,monto,"
            "periodo,anio,dpto,id_par,porc_islr,observacion,dolar,id_obr,id_prestamo,id_mov,fecha_pago "
            "from trab_nomina order by id_trabajador");
    }
    // Ordered by date, so position i is instalment i of the plan.
    QStringList cuotas()
    {
        return filas(
            "select id_trabajador,id_concepto,fecha_dscto,monto,procesado,id_proceso,id_prestamo "
            "from trab_dscto_prestamo order by fecha_dscto");
    }
    // Compared with zero rather than with one true value, which is the dialect's own.
    qint64 en_lista()
    {
        return valor_unico(c(), "select count(*) from trab_personalizado where prestamo<>0").toLongLong();
    }
    // The newest entry by its id; the failure test relies on this to see that nothing was added
    // after its marker.
    QString ultima_auditoria()
    {
        return valor_unico(c(), "select ta_accion from trab_auditoria order by ta_id desc").toString();
    }
};
TAZVEL_AMBOS_TIPOS(Prestamo);

// The first code is built from letters and, once taken, the second from a number. Both concepts
// are stored as loan deductions without manual value or formula.
TEST_P(Prestamo, CrearDaElConceptoDeAbonoYSuSegundoCodigo)
{
    const auto primero = crear_concepto_abono(c(), 20, QStringLiteral("CREDITO VEHICULO"));
    ASSERT_TRUE(primero) << mensaje_de(primero);
    EXPECT_EQ(*primero, "PNQE_CRE");
    const auto segundo = crear_concepto_abono(c(), 20, QStringLiteral("CREDITO VEHICULO"));
    ASSERT_TRUE(segundo) << mensaje_de(segundo);
    EXPECT_EQ(*segundo, "PNQE_003");
    EXPECT_EQ(filas("select id_concepto,descripcion,tipo_concepto,tipo_movimiento,prioridad,prestamo<>0,"
                    "valor_manual,formula from trab_conceptos where id_tipo_nomina=20 and id_concepto like 'PNQE%' "
                    "order by prioridad"),
              QStringList({"PNQE_CRE|ABONO A CREDITO VEHICULO|Deducción|Total|8|1|0|NULL",
                           "PNQE_003|ABONO A CREDITO VEHICULO|Deducción|Total|9|1|0|NULL"}));
    const auto lista = listar_conceptos_abono(c(), 20);
    ASSERT_TRUE(lista);
    // Just the two loan deductions are offered; ISLR and BONO, of the same process, are not.
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ(lista->front().codigo, "PNQE_003");

    // Both codes taken: the second refusal is told, nothing more is stored.
    const auto tercero = crear_concepto_abono(c(), 20, QStringLiteral("CREDITO VEHICULO"));
    EXPECT_FALSE(tercero);
    // Four are the two concepts of the set-up and the two created; the refused third attempt adds
    // none.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_conceptos where id_tipo_nomina=20").toInt(), 4);
    // A process of 0 means none was chosen and is refused with its own message.
    EXPECT_EQ(mensaje_de(crear_concepto_abono(c(), 0, "CREDITO VEHICULO")), "Debe seleccionar un proceso");
}

// A grant writes four things: the payroll line in the granting process, the plan in the deducting
// one, the worker's removal from the list and the audit entry.
TEST_P(Prestamo, ProcesarEscribeLineaPlanListaYAuditoria)
{
    const auto r = procesar_prestamo(c(), contexto_de(sesion()), concesion());
    ASSERT_TRUE(r) << mensaje_de(r);
    // The line starts and ends on the day of the grant, 10/03/2025, and takes period 3 and year
    // 2025 from it. The 44 appears twice, as the department and as its cost centre; the loan,
    // movement and payment date stay NULL.
    EXPECT_EQ(lineas_nomina(),
              QStringList({"30|1|7|900|2025-03-10|2025-03-10|1|1000|3|2025|44|44|0||36.5|3|NULL|NULL|NULL"}));
    // The instalments carry process 20, which will deduct them, and loan 900, which ties them to
    // the granted line of process 30.
    EXPECT_EQ(cuotas(), QStringList({"7|PNQE_CRE|2025-03-15|333.33|0|20|900", "7|PNQE_CRE|2025-04-01|333.33|0|20|900",
                                     "7|PNQE_CRE|2025-04-16|333.34|0|20|900"}));
    EXPECT_EQ(en_lista(), 0);
    // The entry gives the amount of the first instalment, not the loan's 1.000,00 nor the last
    // one's 333,34.
    EXPECT_EQ(ultima_auditoria(), "Procesó el descuento a prestamo por 333,33 al Trabajador 7 Nombre7 Apellido7");

    // The deduction process's run whose period holds the first instalment
    // deducts it, with the loan.
    descontar_primera_quincena();
    const auto l = linea(7, 903);
    ASSERT_TRUE(l);
    // A deduction is a negative line, while the plan stores the instalment as positive.
    EXPECT_EQ(l->monto, -333.33_d);  // the instalment as stored
    EXPECT_EQ(l->id_prestamo, QVariant(900));
}

// 1.000.000,00 in 12 fortnightly instalments: eleven of 83.333,33 and the
// last of 83.333,37, stored so and deducted so by the runs whose period
// holds them; what the runs deduct adds up to the loan. A plan handed over
// with an instalment beyond the cent is refused, nothing written.
TEST_P(Prestamo, UnMillonEnDoceCuotasDeCentimos)
{
    ConcesionPrestamo k = concesion("1000000", 12);
    ConcesionPrestamo fraccion = k;
    // Just the first instalment goes beyond the cent. The three checks that follow show that the
    // grant stopped before the line, the plan and the list were touched.
    fraccion.cuotas.front().monto = 83333.33333_d;
    EXPECT_EQ(mensaje_de(procesar_prestamo(c(), contexto_de(sesion()), fraccion)),
              "El campo Cuota del 15/03/2025 admite 2 decimales");
    EXPECT_TRUE(lineas_nomina().isEmpty());
    EXPECT_TRUE(cuotas().isEmpty());
    EXPECT_EQ(en_lista(), 1);

    const auto r = procesar_prestamo(c(), contexto_de(sesion()), k);
    ASSERT_TRUE(r) << mensaje_de(r);
    const QStringList plan = cuotas();
    // The size is asserted because the checks below index up to position 11.
    ASSERT_EQ(plan.size(), 12);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(plan[i].section(QLatin1Char('|'), 3, 3), "83333.33") << i;
    // Twelve fortnightly steps from 15/03 end on 01/09: 16/08 plus 15 days is 31/08, which moves
    // to the 1st.
    EXPECT_EQ(plan[11], "7|PNQE_CRE|2025-09-01|83333.37|0|20|900");
    EXPECT_EQ(ultima_auditoria(), "Procesó el descuento a prestamo por 83.333,33 al Trabajador 7 Nombre7 Apellido7");

    // Each fortnight's run deducts the instalment due in it, as stored.
    concepto_formula(20, "PNQE_CRE", 903, 8, QString(), deduccion | prestamo);
    auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
    periodo->poner(0, 10_d);
    // The first and the last fortnight are enough: they hold the two different amounts of the
    // plan.
    for (const auto& [desde, hasta, cuota] : {std::tuple{QDate(2025, 3, 1), QDate(2025, 3, 15), -83333.33_d},
                                              std::tuple{QDate(2025, 9, 1), QDate(2025, 9, 15), -83333.37_d}}) {
        SCOPED_TRACE(desde.toString().toStdString());
        // The earlier run's lines go first, so that the line read below can come from this run
        // alone.
        sql("delete from trab_pre_nomina");
        ParametrosPrenomina p = corrida(20);
        p.desde = desde;
        p.hasta = hasta;
        ASSERT_TRUE(correr(p, {periodo}).completada());
        const auto l = linea(7, 903);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->monto, cuota);
    }
    // Eleven times 83.333,33 is 916.666,63, and the last 83.333,37 completes the million.
    EXPECT_EQ(*Decimal::de_valor_sql(valor_unico(c(), "select sum(monto) from trab_dscto_prestamo"), 5), 1000000_d);
}

// A repayment concept that takes manual values (the default set-up's "ABONO
// A PRESTAMO" is one) is offered by the grant, and deducts the instalments
// due when its value is left at 0; a value typed stands, and repays the
// loan of the instalments due, so that its balance counts it.
TEST_P(Prestamo, UnAbonoDeValorManualDescuentaLasCuotas)
{
    // The same kinds as the repayment concept of the other tests plus manual, which is the trait
    // under test.
    concepto_formula(20, "PNE_TAP", 904, 8, QString(), deduccion | prestamo | manual);
    const auto lista = listar_conceptos_abono(c(), 20);
    ASSERT_TRUE(lista) << mensaje_de(lista);
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(lista->front().codigo, "PNE_TAP");
    // Called with true, the list leaves this concept out.
    const auto otras = listar_conceptos_abono(c(), 20, true);
    ASSERT_TRUE(otras);
    EXPECT_TRUE(
        std::none_of(otras->begin(), otras->end(), [](const ConceptoAbono& k) { return k.codigo == "PNE_TAP"; }));

    ConcesionPrestamo k = concesion();
    k.codigo_abono = QStringLiteral("PNE_TAP");
    ASSERT_TRUE(procesar_prestamo(c(), contexto_de(sesion()), k));
    ParametrosPrenomina p = corrida(20);
    p.desde = QDate(2025, 3, 1);
    p.hasta = QDate(2025, 3, 15);
    auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
    periodo->poner(0, 10_d);
    // With 0 the run deducts the instalment due, 333,33. With 50 it deducts 50 in its place, not
    // on top of it, and the line still names loan 900.
    struct Caso {
        const char* valor;
        Decimal monto;
        QVariant prestamo;
    } casos[] = {{"0", -333.33_d, QVariant(900)}, {"50", -50_d, QVariant(900)}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        // Both the lines and the typed value of the previous case are removed, so that each case
        // starts from its own value.
        sql("delete from trab_pre_nomina");
        sql("delete from trab_valor_manual");
        valor_manual(7, 20, "PNE_TAP", 904, caso.valor);
        const ResultadoPrenomina r = correr(p, {periodo});
        ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        const auto l = linea(7, 904);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->monto, caso.monto);
        EXPECT_EQ(l->id_prestamo.isNull(), caso.prestamo.isNull());
        if (!caso.prestamo.isNull()) {
            EXPECT_EQ(l->id_prestamo.toInt(), caso.prestamo.toInt());
        }
    }
}

// A sheet read before the loan was granted (another clerk, or the same
// sheet twice): the worker is off the loans list, and the second grant is
// refused with nothing written.
TEST_P(Prestamo, UnaHojaLeidaAntesNoConcedeDosVeces)
{
    ASSERT_TRUE(procesar_prestamo(c(), contexto_de(sesion()), concesion()));
    // Line, plan and audit are kept as the first grant left them, to be compared after the
    // refusal.
    const QStringList lineas = lineas_nomina(), plan = cuotas();
    const QString auditoria = ultima_auditoria();
    const auto r = procesar_prestamo(c(), contexto_de(sesion()), concesion());
    ASSERT_FALSE(r);
    // The failure is of the kind for data that changed since it was read, which tells it apart
    // from a wrong entry; the date in the message is that of the grant.
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "El préstamo de 7 Nombre7 Apellido7 ya fue procesado el 10/03/2025: el trabajador no está en la "
              "lista de préstamos; actualice la hoja");
    EXPECT_EQ(lineas_nomina(), lineas);
    EXPECT_EQ(cuotas(), plan);
    EXPECT_EQ(ultima_auditoria(), auditoria);
}

// María stands in the vacation list (as the vacation window puts her, with
// her enjoyed days): "Agregar Trabajador" puts her in the loans list on the
// same row, the sheet lists her, and her loan of 50.000,00 in 5
// fortnightly instalments is granted; the fortnight's run deducts
// 10.000,00. The grant takes her out of the loans list alone.
TEST_P(Prestamo, EnLaListaDeVacacionesRecibeSuPrestamo)
{
    // The list is emptied so that the vacation list creates the worker's row, and the loans list
    // then has to share it.
    sql("delete from trab_personalizado");
    sql("update trabajador set nombre='María', apellido='Pérez' where id_trabajador=7");
    ASSERT_TRUE(poner_en_lista(c(), ListaPersonalizada::Vacaciones, {7}));
    // The days mark the row: finding 18 at the end shows that it was kept and not deleted and
    // written anew.
    sql("update trab_personalizado set vac_dias=18 where id_trabajador=7");
    const auto agregada = guardar_lista_personalizada(c(), ListaPersonalizada::Prestamos, 1, {7});
    ASSERT_TRUE(agregada) << mensaje_de(agregada);
    const auto hoja = leer_hoja_prestamos(c(), 30);
    ASSERT_TRUE(hoja) << mensaje_de(hoja);
    ASSERT_EQ(hoja->filas.size(), 1u);
    EXPECT_EQ(hoja->filas[0].nombre, "María Pérez");

    ConcesionPrestamo k = concesion("50000", 5);
    k.trabajador = QStringLiteral("7 María Pérez");
    const auto r = procesar_prestamo(c(), contexto_de(sesion()), k);
    ASSERT_TRUE(r) << mensaje_de(r);
    // 50.000,00 divides evenly by 5, so the last instalment has no remainder to take.
    EXPECT_EQ(cuotas().size(), 5);
    EXPECT_EQ(cuotas().front(), "7|PNQE_CRE|2025-03-15|10000|0|20|900");
    // The loans mark is cleared while the vacation mark and its days remain, so the grant may not
    // delete the row.
    EXPECT_EQ(en_lista(), 0);
    EXPECT_EQ(valor_unico(c(), "select vac_dias from trab_personalizado where vacacion<>0 and id_trabajador=7").toInt(),
              18);

    descontar_primera_quincena();
    const auto l = linea(7, 903);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->monto, -10000_d);
}

TEST_P(Prestamo, SinDepartamentoLaLineaVaSinCentroDeCosto)
{
    // Department 99 has no row in dpto, so the keys are switched off to write it and on again
    // before the grant runs.
    llaves(false);
    sql("update trabajador set dpto=99 where id_trabajador=7");
    llaves(true);
    const auto r = procesar_prestamo(c(), contexto_de(sesion()), concesion("500", 1));
    ASSERT_TRUE(r) << mensaje_de(r);
    // The line keeps department 99, but its cost centre, which comes from the department's row, is
    // NULL; the grant goes through all the same.
    EXPECT_EQ(lineas_nomina(),
              QStringList({"30|1|7|900|2025-03-10|2025-03-10|1|500|3|2025|99|NULL|0||36.5|3|NULL|NULL|NULL"}));
    EXPECT_EQ(cuotas(), QStringList({"7|PNQE_CRE|2025-03-15|500|0|20|900"}));
    EXPECT_EQ(en_lista(), 0);
}

TEST_P(Prestamo, UnFalloNoDejaNadaEscrito)
{
    // This instalment already takes 16/04/2025, the date of the third one in the default grant.
    // The first two dates are free, so nothing of them or of the payroll line may remain when the
    // third collides.
    sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado) "
        "values (7,'PNQE_CRE','2025-04-16',20,10,0)");
    // A marker: it stays the newest audit entry as long as no grant leaves one.
    sql("insert into trab_auditoria (ta_accion) values ('antes')");
    struct Caso {
        const char* que;
        ConcesionPrestamo k;
    } casos[] = {
        {"fecha tomada", concesion()},
        {"sin préstamo",
         [this] {
             auto k = concesion();
             // Without a loan concept the instalments could not be tied to any loan.
             k.seleccion.id_prestamo.clear();
             return k;
         }()},
        {"sin proceso",
         [this] {
             auto k = concesion();
             // With process 0 there is no payroll to deduct them.
             k.id_proceso_descuento = 0;
             return k;
         }()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_FALSE(procesar_prestamo(c(), contexto_de(sesion()), k.k));
        EXPECT_TRUE(lineas_nomina().isEmpty());
        // Just the instalment put in beforehand, recognisable by its amount of 10 and its NULL
        // loan.
        EXPECT_EQ(cuotas(), QStringList({"7|PNQE_CRE|2025-04-16|10|0|20|NULL"}));
        EXPECT_EQ(en_lista(), 1);
        EXPECT_EQ(ultima_auditoria(), "antes");
    }
}

// Granting 83.333,33 a fortnight to a worker paid 80.002,50 a fortnight
// says so before anything is written (the window asks, No by default); an
// instalment within his pay for the plan's period, or an unknown salary,
// says nothing.
TEST_P(Prestamo, UnaCuotaSobreElSueldoDelPeriodoLoDice)
{
    // The pay of the period is the monthly salary by its days over 30: 160.005,00 x 15 / 30 =
    // 80.002,50 and x 7 / 30 = 37.334,50, both under 83.333,33. A whole month covers it. The
    // salary of 166.666,74 is the edge: half of it is 83.333,37, exactly the last and largest
    // instalment, and an equal amount gives no warning. A salary of 0 counts as unknown.
    const struct {
        const char* sueldo;
        PeriodoDescuento periodo;
        const char* aviso;  // empty: none
    } casos[] = {
        {"160005", PeriodoDescuento::Quincenal,
         "La cuota de 83.333,33 del 15/03/2025 pasa lo que el trabajador gana en una quincena: 80.002,50 (sueldo "
         "mensual 160.005,00 x 15 / 30). La nómina no podrá descontarla entera y su pre-nómina quedará en negativo."},
        {"160005", PeriodoDescuento::Semanal,
         "La cuota de 83.333,33 del 15/03/2025 pasa lo que el trabajador gana en una semana: 37.334,50 (sueldo "
         "mensual 160.005,00 x 7 / 30). La nómina no podrá descontarla entera y su pre-nómina quedará en negativo."},
        {"160005", PeriodoDescuento::Mensual, ""},
        {"166666.74", PeriodoDescuento::Quincenal, ""},
        {"0", PeriodoDescuento::Quincenal, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sueldo);
        sql("update trabajador set sueldo=? where id_trabajador=7", {*Decimal::de_sql(QString::fromLatin1(k.sueldo))});
        // The same period builds the plan and measures the pay; the warning names the first
        // instalment that goes over, that of 15/03.
        const auto plan = generar_cuotas(1000000_d, 12, QDate(2025, 3, 15), k.periodo);
        const auto aviso = aviso_cuota_sobre_sueldo(c(), 7, plan, k.periodo);
        ASSERT_TRUE(aviso) << mensaje_de(aviso);
        // No warning is an empty optional inside a successful result, read here as an empty text.
        EXPECT_EQ(aviso->value_or(QString()), QString::fromUtf8(k.aviso));
    }
}

// An advance of social benefits asked on the loans sheet is no loan: the
// double-click, and a grant in a social-benefits process, are refused
// naming the road the program gives it, and that road gives it: the
// worker's pre-payroll of the concept's process, converted, is the
// month's advance the benefit ledger subtracts.
TEST_P(Prestamo, UnAnticipoDePrestacionesNombraSuCamino)
{
    const int v = c().dialecto().valor_verdadero;
    // The advance is a concept of the loans process, so the sheet shows it as a column although it
    // is no loan.
    concepto(30, "ANT", 950, anticipo);
    sql("update trab_conceptos set descripcion='ANTICIPO DE PRESTACIONES SOCIALES',valor_manual=? "
        "where id_concepto_nomina=950",
        {v});
    proceso(40);
    sql("update trab_tipo_nomina set descripcion='PRESTACIONES SOCIALES',prestacion=? where id_tipo_nomina=40", {v});
    const QString camino = QStringLiteral(
        "Un anticipo de prestaciones sociales («ANTICIPO DE PRESTACIONES SOCIALES») no es un préstamo: no lleva "
        "cuotas. Se da en la pre-nómina del trabajador: Maestros → Trabajadores, su ficha, página «PreNómina»; "
        "elija el proceso PROCESO 30 y las fechas del anticipo, escriba el monto con «Valor Manual» en ANTICIPO DE "
        "PRESTACIONES SOCIALES (si lo guardó en Procesos → Préstamos con «Guardar», ya está allí), pulse "
        "«Pre-Nómina» y luego «Confirmar». Las prestaciones lo descuentan como anticipo de ese mes.");

    auto hoja = leer_hoja_prestamos(c(), 30);
    ASSERT_TRUE(hoja) << mensaje_de(hoja);
    // One column: the loan concept 900 takes no manual values in this set-up, so the advance
    // stands alone.
    ASSERT_EQ(hoja->columnas.size(), 1u);
    ASSERT_EQ(hoja->filas.size(), 1u);
    // Set in memory for now; it is stored further down, when the test follows the road that the
    // message describes.
    hoja->filas[0].montos[0] = 5000000_d;
    const QDate fecha(2024, 3, 8);
    EXPECT_EQ(mensaje_de(seleccion_prestamo(c(), 30, fecha, *hoja, 0, 0)),
              "El concepto ANTICIPO DE PRESTACIONES SOCIALES no es un concepto de préstamo del proceso. " + camino);

    ConcesionPrestamo k = concesion("5000000", 1);
    k.seleccion.concepto = QStringLiteral("ANTICIPO DE PRESTACIONES SOCIALES");
    // An advance has no loan concept and no repayment code, so both are left empty, as the refused
    // selection would leave them.
    k.seleccion.id_prestamo.clear();
    k.id_proceso_descuento = 40;
    k.codigo_abono.clear();
    const QString sin_concepto = QStringLiteral(
        "Debe seleccionar un concepto para continuar: el proceso PRESTACIONES SOCIALES no descuenta cuotas de "
        "préstamo. ");
    // The check gives a result holding an optional refusal, hence the two dereferences.
    EXPECT_EQ(**verificar_concesion(c(), k), sin_concepto + camino);
    // A loan whose repayments were looked for there hears of it too; an
    // advance in an ordinary process, of its road alone.
    k.seleccion.concepto = QStringLiteral("CREDITO VEHICULO");
    EXPECT_EQ(**verificar_concesion(c(), k), sin_concepto + camino);
    k.seleccion.concepto = QStringLiteral("ANTICIPO DE PRESTACIONES SOCIALES");
    // Process 20 does deduct instalments, so the message drops the part about the process and
    // keeps the road.
    k.id_proceso_descuento = 20;
    EXPECT_EQ(**verificar_concesion(c(), k), "Debe seleccionar un concepto para continuar. " + camino);
    // The checks and refusals up to here have written no payroll line.
    EXPECT_TRUE(lineas_nomina().isEmpty());

    // The road: his manual value stored by the sheet, his pre-payroll of
    // process 30, converted.
    ASSERT_TRUE(guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, *hoja));
    ParametrosPrenomina p = corrida(30);
    p.id_trabajador = 7;
    const ResultadoPrenomina corrida_anticipo = correr(p);
    ASSERT_TRUE(corrida_anticipo.completada()) << mensaje_fallo(corrida_anticipo).toStdString();
    // The selection repeats the process, dates and worker of the run, because the conversion has
    // to find the lines that run has just calculated.
    SeleccionPrenomina s;
    s.id_proceso = 30;
    s.desde = p.desde;
    s.hasta = p.hasta;
    s.id_trabajador = 7;
    const auto convertida = convertir_en_nomina(c(), s, false);
    ASSERT_TRUE(convertida) << mensaje_de(convertida);
    // The amount typed on the sheet reaches the benefits as an advance, positive and whole, with
    // no loan or instalment in between.
    EXPECT_EQ(*anticipos_periodo(c(), 7, fecha), 5000000_d);
}

}  // namespace
