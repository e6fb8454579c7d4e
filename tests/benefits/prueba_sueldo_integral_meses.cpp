// The integral salary by month of a worker type and its distribution
// between the two months of a period: the workers and months listed, the
// periods offered, the split rows and what the save refuses.
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "benefits/distribucion_si.h"
#include "benefits/sueldo_integral_meses.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "support/resultados.h"

namespace prueba_sueldo_integral_meses {

constexpr int proceso_regular = 21;
constexpr int sueldo_c = 2101;
constexpr int bono_c = 2102;

// Each test adds its own workers and amounts with empleado() and si(), and compares the stored
// rows as text through filas_si(), mostly before and after a save.
class SueldoIntegralMeses : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Two concepts, both part of the integral salary, so that one worker can have two rows in
        // the same period.
        proceso(proceso_regular);
        concepto(proceso_regular, "SUELDO", sueldo_c, sueldo_integral);
        concepto(proceso_regular, "BONO", bono_c, sueldo_integral);
    }

    // The default condition is in capitals while a test sets another worker to 'Activo': both
    // spellings have to count as active.
    void empleado(int id, int tipo = 1, const char* condicion = "ACTIVO")
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,?,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             QDate(2020, 1, 6), QString::fromLatin1(condicion), tipo});
    }

    // The amount comes as text and goes to Decimal without passing through a binary number. The
    // text must be a valid amount, because the result is dereferenced unchecked.
    void si(int id, int concepto, const QDate& desde, const QDate& hasta, const char* monto, int nomina = 1)
    {
        sql("insert into trab_si (si_trab, si_proceso, si_nomina, si_concepto, si_desde, si_hasta, si_monto) "
            "values (?,?,?,?,?,?,?)",
            {id, proceso_regular, nomina, concepto, desde, hasta, *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    // The worker's rows, "desde hasta proceso nomina concepto monto", by date and concept.
    QStringList filas_si(int id)
    {
        // Ordered by start date and then concept, so after a split the rows of the first month
        // come before those of the second.
        Consulta q(c(),
                   QStringLiteral("select si_desde,si_hasta,si_proceso,si_nomina,si_concepto,si_monto from trab_si "
                                  "where si_trab=? order by si_desde,si_concepto"));
        EXPECT_TRUE(q.ejecutar({id}));
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(q.fecha(0).toString(Qt::ISODate), q.fecha(1).toString(Qt::ISODate))
                     .arg(q.entero(2))
                     .arg(q.entero(3))
                     .arg(q.entero(4))
                     .arg(q.decimal(5, 2)->texto_sql(2));
        return r;
    }

    QStringList textos_periodos()
    {
        QStringList r;
        const auto p = periodos_distribucion(c());
        EXPECT_TRUE(p) << mensaje_de(p);
        // EXPECT_TRUE does not stop the test, so a failed query must not be dereferenced.
        if (p) {
            for (const PeriodoSi& x : *p)
                r << x.texto();
        }
        return r;
    }

    static RepartoSi reparto(const LineaSi& l, Decimal primero, Decimal segundo) { return {l, primero, segundo}; }

    Hoja h;
};
TAZVEL_AMBOS_TIPOS(SueldoIntegralMeses);

// A period that runs over the end of a month, the only kind that is offered for distribution.
const QDate desde_enero(2024, 1, 16);
const QDate hasta_febrero(2024, 2, 15);

TEST_P(SueldoIntegralMeses, TrabajadoresActivosDelTipoMesAMes)
{
    empleado(101);
    empleado(102);
    empleado(103, 1, "Vacaciones");  // not active: not listed
    empleado(104, 2);                // another type
    sql("update trabajador set cond_laboral='Activo' where id_trabajador=102");
    si(101, sueldo_c, desde_enero, hasta_febrero, "1000");  // counts whole in January
    si(101, sueldo_c, {2024, 3, 1}, {2024, 3, 15}, "300.25");
    si(101, bono_c, {2024, 3, 16}, {2024, 3, 31}, "50");
    si(101, sueldo_c, {2023, 12, 16}, {2024, 1, 15}, "777");  // last year's December
    // This amount lies within the year, so only the condition of the worker keeps 103 off the
    // sheet.
    si(103, sueldo_c, {2024, 3, 1}, {2024, 3, 15}, "10");
    const auto r = sueldo_integral_meses(c(), 1, QStringLiteral("2024"), h);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(*r, 2);
    ASSERT_EQ(h.filas(), 2);
    EXPECT_EQ(h.columnas(), columnas_sueldo_integral);
    // Columns 1 and 2 hold the code and the name, so month m is in column m + 2: January in 3,
    // December in 14.
    EXPECT_EQ(h.titulo_columna(3), QStringLiteral("Enero"));
    EXPECT_EQ(h.titulo_columna(14), QStringLiteral("Diciembre"));
    // The order of the two rows is not taken for granted. With rows 1 and 2, the other worker's
    // row is 3 - f101.
    const int f101 = h.texto(1, 1) == QStringLiteral("101") ? 1 : 2;
    EXPECT_EQ(h.texto(2, f101), QStringLiteral("Apellido101 Nombre101"));
    // A row counts in the month it starts: the 1000 from 16/01 to 15/02 is all in January and
    // February stays at 0. The 777 that ends on 15/01 is not added, because it starts in December
    // 2023. March adds both concepts, 300.25 + 50 = 350.25.
    EXPECT_EQ(h.decimal(3, f101), 1000_d);
    EXPECT_EQ(h.decimal(4, f101), 0_d);
    EXPECT_EQ(h.decimal(5, f101), 350.25_d);
    // An active worker without rows: 0 in every month.
    for (int m = 3; m <= 14; ++m)
        EXPECT_EQ(h.decimal(m, 3 - f101), 0_d) << m;
    EXPECT_TRUE(h.ver(5, 1).bloqueada);
    const auto mal = sueldo_integral_meses(c(), 1, QStringLiteral("20x4"), h);
    ASSERT_FALSE(mal);
    EXPECT_EQ(mal.error().mensaje(), QStringLiteral("El año debe ser un número entero"));
}

TEST_P(SueldoIntegralMeses, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    // Clears both tables first, so each run can reuse the codes from 101 on and the two calls may
    // go in either order.
    auto sentencias = [this](int trabajadores) {
        sql("delete from trab_si");
        sql("delete from trabajador");
        for (int id = 1; id <= trabajadores; ++id) {
            empleado(100 + id);
            si(100 + id, sueldo_c, desde_enero, hasta_febrero, "1000");
            si(100 + id, sueldo_c, {2024, 5, 1}, {2024, 5, 15}, "500");
        }
        // Taken after the inserts, so the difference has only the statements of the listing. It
        // must not grow with the number of workers, as it would with a query for each one.
        const qint64 antes = c().sentencias();
        EXPECT_EQ(leido(sueldo_integral_meses(c(), 1, QStringLiteral("2024"), h)), trabajadores);
        return c().sentencias() - antes;
    };
    EXPECT_EQ(sentencias(3), sentencias(30));
}

TEST_P(SueldoIntegralMeses, PeriodosEntreDosMeses)
{
    empleado(101);
    empleado(102);
    si(101, sueldo_c, desde_enero, hasta_febrero, "1000");
    si(102, sueldo_c, desde_enero, hasta_febrero, "900");
    si(101, sueldo_c, {2024, 2, 16}, {2024, 3, 15}, "1000");
    si(101, sueldo_c, {2024, 3, 1}, {2024, 3, 15}, "1000");   // one month
    si(101, sueldo_c, {2023, 3, 16}, {2024, 3, 15}, "1000");  // same month number, another year
    // Newest first, and once each: the period shared by 101 and 102 appears a single time. The
    // last row starts and ends in March but a year apart, and it is not offered.
    EXPECT_EQ(textos_periodos(), (QStringList{"16/02/2024  Al  15/03/2024", "16/01/2024  Al  15/02/2024"}));
    // The text offered to the user is also what is read back into dates, with spaces around it
    // allowed.
    const PeriodoSi p = leer_periodo_si(QStringLiteral(" 16/01/2024  Al  15/02/2024 "));
    EXPECT_EQ(p.desde, desde_enero);
    EXPECT_EQ(p.hasta, hasta_febrero);
    EXPECT_FALSE(leer_periodo_si(QString()).desde.isValid());
}

TEST_P(SueldoIntegralMeses, GuardarDivideLasFilasDelPeriodo)
{
    empleado(101);
    empleado(102);
    // Payroll 3 and not the default 1, to see that the split rows keep the number of the row they
    // come from.
    si(101, sueldo_c, desde_enero, hasta_febrero, "1000", 3);
    si(101, bono_c, desde_enero, hasta_febrero, "200.50", 3);
    si(102, sueldo_c, desde_enero, hasta_febrero, "900");
    const PeriodoSi p{desde_enero, hasta_febrero};
    const auto lineas = lineas_distribucion(c(), 101, p);
    ASSERT_TRUE(lineas) << mensaje_de(lineas);
    ASSERT_EQ(lineas->size(), 2u);
    // The lines are told apart by concept, since their order is not part of what is tested.
    const LineaSi& sueldo = (*lineas)[0].id_concepto == sueldo_c ? (*lineas)[0] : (*lineas)[1];
    const LineaSi& bono = (*lineas)[0].id_concepto == sueldo_c ? (*lineas)[1] : (*lineas)[0];
    EXPECT_EQ(sueldo.descripcion, QStringLiteral("CONCEPTO SUELDO"));
    EXPECT_EQ(sueldo.monto, 1000_d);
    EXPECT_EQ(sueldo.id_proceso, proceso_regular);
    EXPECT_EQ(sueldo.id_nomina, 3);

    const auto r = guardar_distribucion(c(), 101, p, {reparto(sueldo, 600_d, 400_d), reparto(bono, 200.5_d, 0_d)});
    ASSERT_TRUE(r) << mensaje_de(r);
    // Each row becomes two, cut at the end of January: 1000 into 600 and 400, 200.50 into 200.50
    // and 0. The month left at 0 is stored as well, and process, payroll and concept are carried
    // over.
    EXPECT_EQ(filas_si(101),
              (QStringList{"2024-01-16 2024-01-31 21 3 2101 600.00", "2024-01-16 2024-01-31 21 3 2102 200.50",
                           "2024-02-01 2024-02-15 21 3 2101 400.00", "2024-02-01 2024-02-15 21 3 2102 0.00"}));
    // The period stays listed while another worker keeps rows of it.
    EXPECT_EQ(textos_periodos(), QStringList{"16/01/2024  Al  15/02/2024"});
    // The split rows have other dates than the period, so there is nothing left of it to
    // distribute for this worker.
    EXPECT_TRUE(leido(lineas_distribucion(c(), 101, p)).empty());
    // A period without rows of the worker only succeeds.
    EXPECT_TRUE(guardar_distribucion(c(), 101, p, {}));
    EXPECT_EQ(filas_si(101).size(), 4u);
    // Split everywhere, the period is no longer offered.
    sql("delete from trab_si where si_trab=102");
    EXPECT_EQ(textos_periodos(), QStringList());
}

TEST_P(SueldoIntegralMeses, GuardarRechazaMesesQueNoSumanElTotal)
{
    empleado(101);
    si(101, sueldo_c, desde_enero, hasta_febrero, "1000");
    si(101, bono_c, desde_enero, hasta_febrero, "200");
    const PeriodoSi p{desde_enero, hasta_febrero};
    const std::vector<LineaSi> lineas = leido(lineas_distribucion(c(), 101, p));
    ASSERT_EQ(lineas.size(), 2u);
    // What the table must still hold after each refusal below.
    const QStringList antes = filas_si(101);
    // A row left at 0 and 0 would lose its amount.
    const auto r =
        guardar_distribucion(c(), 101, p, {reparto(lineas[0], lineas[0].monto, 0_d), reparto(lineas[1], 0_d, 0_d)});
    ASSERT_FALSE(r);
    // The row is named by its place in the list handed over, from 1. The first one adds up, so the
    // second is the one refused.
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("En la fila 2 ")));
    EXPECT_EQ(filas_si(101), antes);
    // Months that add up, one beyond its column (double(10,2)).
    EXPECT_EQ(
        mensaje_de(guardar_distribucion(c(), 101, p, {reparto(lineas[0], 100000000_d, lineas[0].monto - 100000000_d)})),
        QStringLiteral("El campo 01/2024 de %1 admite hasta 99.999.999,99").arg(lineas[0].descripcion.trimmed()));
    // The months were 100000000 and the amount less 100000000, which do add up; the refusal came
    // from the size of the column and not from the sum.
    EXPECT_EQ(filas_si(101), antes);
    // A failure inside the transaction leaves every row as it was.
    if (es_servidor())
        sql("create trigger rechazo before insert on trab_si for each row "
            "begin if new.si_monto=7 then signal sqlstate '45000' set message_text='rechazado'; end if; end");
    else
        sql("create trigger rechazo before insert on trab_si when new.si_monto=7 "
            "begin select raise(abort,'rechazado'); end");
    // Both rows add up and fit, so the save gets as far as the database. Of the four amounts only
    // the last is 7, the one the trigger rejects; the other three pass it and must be undone along
    // with the removal of the original rows.
    const auto fallo = guardar_distribucion(
        c(), 101, p, {reparto(lineas[0], lineas[0].monto, 0_d), reparto(lineas[1], lineas[1].monto - 7_d, 7_d)});
    ASSERT_FALSE(fallo);
    EXPECT_EQ(filas_si(101), antes);
}

}  // namespace prueba_sueldo_integral_meses
