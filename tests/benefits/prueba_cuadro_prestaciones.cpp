// The social-benefit table (the rate table holding 2010 to 2026): the
// opening-balance guard, the start of benefits, the days each month
// credits, the workers listed, the opening row from the ledger, a year
// without rates, the saving into trab_intereses and the fixed number of
// statements of a run.
#include <gtest/gtest.h>

#include <map>

#include "bd/conexion.h"
#include "engine/apoyo_tasas.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/guardar_intereses.h"
#include "benefits/literal_c.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "benefits/sueldo_desconocido.h"
#include "support/rechazo.h"
#include "support/resultados.h"

namespace {

// Process and concept ids that preparar() registers; 2102 lies between them and stays free for the
// interest concept that AcumuladosDelLibro adds under the same process.
constexpr int proceso_regular = 21;
constexpr int sueldo_c = 2101;
constexpr int bono_c = 2103;

// Runs the table against a database prepared for each test. empleado() and ledger() write rows
// straight into the tables, entrada() describes a run, and construir() lays it out on hoja_ and
// keeps the result in cuadro_, which the saving tests then pass on. dias() and fila_con() read the
// sheet back, so most expectations rest on cell positions: moving a column or a heading line of
// the report breaks them.
class CuadroPrestacionesPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Gives each test a company that can be calculated at once: two salary concepts, a rate of 12
    // in every year from 2010 to 2026 and the legal bonus days. Tests about a missing or odd rate
    // change these rows afterwards.
    void preparar() override
    {
        proceso(proceso_regular);
        concepto(proceso_regular, "SUELDO", sueldo_c, sueldo_integral);
        // Carries both flags, integral salary and benefits, while SUELDO has the first alone;
        // LiteralCAlFinalDelCuadro uses the two together to see that both amounts enter the
        // integral salary.
        concepto(proceso_regular, "BONO", bono_c, sueldo_integral | prestaciones);
        anios_de_tasa(c(), 2010, 2026, Decimal(12));
        // Months whose rate row gives no vacation figure fall back on these 15 days. Left null,
        // such runs are refused, as SinBonoDeLeySoloSiUnMesLoToma checks.
        sql("update empresa set emp_bono_vac_ley=15");
    }

    // Adds a worker whose names derive from the id, which the expected messages depend on: 102
    // becomes "102 Apellido102 Nombre102". The salary on his card is 3000 until a test updates it.
    void empleado(int id, const QDate& ingreso, const QString& condicion = QStringLiteral("Activo"), int tipo = 1,
                  const QDate& egreso = QDate())
    {
        // An absent egress date is bound as a null of date type, not as an invalid QDate, so the
        // column holds a real null and the worker counts as still in service.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, fecha_egr, cond_laboral, "
            "tipotrabajador, sueldo, vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,?,?,3000,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             ingreso, egreso.isValid() ? QVariant(egreso) : QVariant(QMetaType(QMetaType::QDate)), condicion, tipo});
    }

    // Writes one month of a worker's ledger. The amounts are text so that they reach the database
    // as exact decimals; each is dereferenced without a check and must therefore be a valid
    // number. With esi the row is marked as an opening balance, the kind that stops a run starting
    // in its month or earlier.
    void ledger(int id, int mes, int anio, int dias, const char* prestaciones, const char* prestamo,
                const char* interes, const char* acumulado, bool esi = false)
    {
        // The flag is bound with the dialect's own true value, because the stored form of true
        // belongs to the connection in use.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, ti_prestamo, "
            "ti_int_mensual, ti_acum_prestaciones, ti_esi) values (?,?,?,?,?,?,?,?,?)",
            {id, mes, anio, dias, *Decimal::de_sql(QString::fromLatin1(prestaciones)),
             *Decimal::de_sql(QString::fromLatin1(prestamo)), *Decimal::de_sql(QString::fromLatin1(interes)),
             *Decimal::de_sql(QString::fromLatin1(acumulado)), esi ? c().dialecto().valor_verdadero : 0});
    }

    // Leaves every option not set here at its default; the tests rely on "Nuevo Reglamento" being
    // ticked by default and switch it off where they want monthly credits.
    static EntradaCuadroPrestaciones entrada(int mes_desde, int anio_desde, int mes_hasta, int anio_hasta)
    {
        EntradaCuadroPrestaciones e;
        e.mes_desde = mes_desde;
        e.anio_desde = anio_desde;
        e.mes_hasta = mes_hasta;
        e.anio_hasta = anio_hasta;
        // A fixed "today" keeps the results the same whatever day the tests run.
        e.hoy = QDate(2025, 1, 1);
        return e;
    }

    // Builds the table on hoja_ and expects success. A refusal fails the test, but the assertion
    // returns only from this helper: the caller goes on and cuadro_ keeps the result of the
    // previous run.
    void construir(const EntradaCuadroPrestaciones& e)
    {
        const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
        cuadro_ = *r;
    }

    // The days of each month row of the worker ("MM/YYYY" -> column 9).
    std::map<QString, double> dias(int id) const
    {
        // Keys are "MM/YYYY" text, so the map's order is the calendar's only within one year. Two
        // rows of the same month would collapse into the later one, so the map's size counts
        // distinct months.
        std::map<QString, double> r;
        // Worker blocks start on row 6, below the title lines.
        for (int f = 6; f <= hoja_.filas(); ++f) {
            // Month rows carry the worker's id in this column; headings and totals leave it empty.
            // The empty test comes first so that a blank cell is not read as a number.
            if (!hoja_.texto(col_id_prestacion, f).isEmpty() && hoja_.numero(col_id_prestacion, f) == id)
                r[hoja_.texto(1, f)] = hoja_.numero(col_dias_prestacion, f);
        }
        return r;
    }

    // The row whose column holds the text; 0 when none does.
    int fila_con(int col, const QString& texto) const
    {
        // Rows count from 1, which leaves 0 free to mean "not found". With several workers on the
        // sheet the first match from the top wins, so a label such as "Acumulados" gives the first
        // worker's row.
        for (int f = 1; f <= hoja_.filas(); ++f) {
            if (hoja_.texto(col, f) == texto)
                return f;
        }
        return 0;
    }

    // Reused by every run of a test, so a later run has to replace what an earlier one left; the
    // tests that build twice depend on that.
    Hoja hoja_;
    CuadroPrestaciones cuadro_;  // what the last construir() left
};
// Supplies the parameter values of the TEST_P cases in this file; without it they would not run.
// The plain TEST cases need neither it nor a database.
TAZVEL_AMBOS_TIPOS(CuadroPrestacionesPrueba);

// In the cases hired from 01/05/2012 on, the start is the hire date plus the given months, cut to
// the end of a shorter month: 31/05/2012 plus 4 is 30/09/2012, while 31/01/2013 plus 2 keeps its
// 31. The earlier hires land in July or September 2012 on their hire day, cut the same way (31/03
// gives 30/09).
TEST(InicioPrestaciones, PorFechaDeIngreso)
{
    const struct {
        QDate ingreso;
        int meses;
        QDate inicio;
    } casos[] = {
        {QDate(2011, 4, 20), 2, QDate(2012, 7, 20)}, {QDate(2012, 3, 5), 2, QDate(2012, 9, 5)},
        {QDate(2012, 3, 31), 2, QDate(2012, 9, 30)}, {QDate(2012, 5, 31), 4, QDate(2012, 9, 30)},
        {QDate(2012, 2, 10), 2, QDate(2012, 7, 10)}, {QDate(2012, 1, 31), 2, QDate(2012, 7, 31)},
        {QDate(2012, 5, 1), 2, QDate(2012, 7, 1)},   {QDate(2013, 1, 31), 2, QDate(2013, 3, 31)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(inicio_prestaciones(c.ingreso, c.meses), c.inicio) << c.ingreso.toString().toStdString();
}

// A company month of 3 fixes the quarter months for everyone. With 0 they follow from the start of
// benefits in steps of three, wrapping past December: August gives 8, 11, 2, 5, in crediting order
// and not sorted. Without the quarterly rule all twelve months credit.
TEST(InicioPrestaciones, MesesDeAbono)
{
    EXPECT_EQ(meses_abono_prestaciones(true, 3, QDate(2012, 8, 1)), (QList<int>{3, 6, 9, 12}));
    EXPECT_EQ(meses_abono_prestaciones(true, 0, QDate(2012, 8, 1)), (QList<int>{8, 11, 2, 5}));
    EXPECT_EQ(meses_abono_prestaciones(false, 3, QDate(2012, 8, 1)).size(), 12);
}

TEST_P(CuadroPrestacionesPrueba, SaldoInicialDetieneLaCorridaSinTocarLaHoja)
{
    empleado(101, QDate(2010, 1, 10));
    empleado(102, QDate(2010, 1, 10));
    // Only worker 102 has an opening balance; 101 is there to show that one worker's balance stops
    // a run listing both, and that it does not reach a run of 101 alone.
    ledger(102, 9, 2016, 0, "1000", "0", "0", "1000", true);
    // A size no report would have, so that any touch of the sheet by a refused run shows in the
    // checks below.
    hoja_.poner_filas(3);
    hoja_.poner_columnas(2);
    // September is the month of the balance itself and May lies before it; both are refused, since
    // each run would rewrite the balance's row.
    for (int mes : {9, 5}) {
        const auto r = verReporte(c(), sesion().empresa, entrada(mes, 2016, 12, 2016), hoja_, Qt::white);
        ASSERT_FALSE(r);
        // The message names the first month that can be chosen, 10/2016, whichever month was asked
        // for; only the start of the text changes with the loop.
        EXPECT_EQ(r.error().mensaje(),
                  QStringLiteral("No se puede calcular el cuadro desde %1/2016: hay un saldo inicial de prestaciones "
                                 "en ese mes o después. El saldo inicial guarda lo acumulado hasta su mes, y el cuadro "
                                 "lo reemplazaría con las cifras de un solo mes.\n102 Apellido102 Nombre102: saldo "
                                 "inicial de 09/2016\nElija como periodo inicial («Desde:») 10/2016, el mes siguiente "
                                 "al saldo inicial.")
                      .arg(mes, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(hoja_.filas(), 3);
        EXPECT_EQ(hoja_.columnas(), 2);
    }
    // The listed workers' balances only.
    EntradaCuadroPrestaciones e = entrada(5, 2016, 12, 2016);
    // Limited to worker 101, the same starting month of May is accepted.
    e.id_trabajador = 101;
    construir(e);
    // The month after the balance is accepted with both workers listed, which bears out the advice
    // in the message.
    construir(entrada(10, 2016, 12, 2016));
    // October, November and December: one row for each month of the range, whether it credits days
    // or not.
    EXPECT_EQ(dias(101).size(), 3u);
}

// Three crediting schemes one after another: quarterly, monthly, and the passage from before May
// 2012 to the quarterly credit of July 2012.
TEST_P(CuadroPrestacionesPrueba, MesesQueAbonanDias)
{
    empleado(101, QDate(2010, 7, 10));
    // "Nuevo Reglamento" with the company's quarterly month 3.
    EntradaCuadroPrestaciones e = entrada(1, 2019, 12, 2019);
    e.mes_abono_empresa = 3;
    construir(e);
    for (const auto& [mes, d] : dias(101)) {
        // The key begins with the two-digit month, so "09/2019" gives 9. Months divisible by 3 are
        // the quarter set by a company month of 3.
        const int m = mes.left(2).toInt();
        EXPECT_EQ(d > 0, m % 3 == 0) << mes.toStdString();
        if (m % 3 == 0 && m != 9) {  // September takes the anniversary's days
            EXPECT_EQ(d, 15) << mes.toStdString();
        }
    }
    // Unticked: 5 days in every month from the start of benefits.
    e = entrada(1, 2013, 6, 2013);
    // January to June 2013 holds no July anniversary, so no additional days blur the plain 5.
    e.nuevo_reglamento = false;
    construir(e);
    for (const auto& [mes, d] : dias(101))
        EXPECT_EQ(d, 5) << mes.toStdString();
    // Before the start of benefits: 5 days before May 2012, from the fourth
    // month after the hire month.
    sql("delete from trabajador");
    empleado(102, QDate(2011, 11, 10));
    // Hired in November 2011, the worker credits first in March 2012. From May the monthly 5 stop,
    // and the next credit is July's 15.
    construir(e = entrada(11, 2011, 8, 2012));
    const std::map<QString, double> esperados{
        {"11/2011", 0}, {"12/2011", 0}, {"01/2012", 0}, {"02/2012", 0}, {"03/2012", 5},
        {"04/2012", 5}, {"05/2012", 0}, {"06/2012", 0}, {"07/2012", 0}, {"08/2012", 0},
    };
    // "Nuevo Reglamento" from July 2012: 15 in July only.
    auto d = dias(102);
    EXPECT_EQ(d[QStringLiteral("07/2012")], 15);
    // July has just been checked by itself; zeroing it lets a single comparison cover the other
    // nine months and also prove that no month is missing or extra.
    d[QStringLiteral("07/2012")] = 0;
    EXPECT_EQ(d, esperados);
}

TEST_P(CuadroPrestacionesPrueba, DiasAdicionalesPorAniosDeServicio)
{
    // Worker 101 completes five years in March 2020 and 102 completes twenty, so one run shows
    // both the plain count and the ceiling.
    empleado(101, QDate(2015, 3, 10));
    empleado(102, QDate(2000, 3, 10));
    EntradaCuadroPrestaciones e = entrada(1, 2020, 6, 2020);
    e.nuevo_reglamento = false;
    construir(e);
    // 5 days of the month plus 2 for each of 5 years: 5 + 10 = 15. April falls back to 5, so the
    // additional days are credited once, in the anniversary month.
    EXPECT_EQ(dias(101)[QStringLiteral("03/2020")], 15);
    EXPECT_EQ(dias(101)[QStringLiteral("04/2020")], 5);
    EXPECT_EQ(dias(102)[QStringLiteral("03/2020")], 35);  // 20 years: 30 days, not 40
    // The additional days now start with the second year, so the fifth anniversary counts four
    // years: 5 + 2 × 4 = 13.
    e.adicional_segundo_anio = true;
    construir(e);
    EXPECT_EQ(dias(101)[QStringLiteral("03/2020")], 13);
    // "Nuevo Reglamento": 15 quarter days and 30 additional days, 45 at most.
    e = entrada(1, 2020, 6, 2020);
    construir(e);
    for (const auto& [mes, d] : dias(102))
        EXPECT_LE(d, 45) << mes.toStdString();
    // The ceiling in the loop would also hold if nothing were credited; this pins a month where 15
    // + 30 really reaches it.
    EXPECT_EQ(dias(102)[QStringLiteral("04/2020")], 45);
}

TEST_P(CuadroPrestacionesPrueba, MesDeEgresoProrrateadoSoloTrasUnPromedio)
{
    empleado(101, QDate(2018, 1, 10), QStringLiteral("Activo"), 1, QDate(2020, 6, 15));
    // Payroll covers each whole month, June included although he leaves on the 15th, so an average
    // over the quarter has a salary in every month.
    for (int m = 4; m <= 6; ++m)
        linea_nomina(101, proceso_regular, sueldo_c, QDate(2020, m, 1), ultimo_dia_mes(QDate(2020, m, 1)), m, 2020,
                     "3000");
    EntradaCuadroPrestaciones e = entrada(4, 2020, 6, 2020);
    e.nuevo_reglamento = false;
    construir(e);
    // Without averaging, the month of egress credits its full 5 days.
    EXPECT_EQ(dias(101)[QStringLiteral("06/2020")], 5);
    e.promediar_trimestre = true;
    construir(e);
    EXPECT_EQ(dias(101)[QStringLiteral("05/2020")], 5);
    // Only the averaged run prorates, and only the month of egress: May, checked just above, keeps
    // its 5.
    EXPECT_EQ(dias(101)[QStringLiteral("06/2020")], 2.5);  // 15 days at 5 / 30
}

// Workers 101 to 103 are in the three conditions listed by default. 104 is settled and 105 has
// worker type 0; both are left out.
TEST_P(CuadroPrestacionesPrueba, TrabajadoresListadosYRangoVacio)
{
    empleado(101, QDate(2015, 3, 10), QStringLiteral("Activo"));
    empleado(102, QDate(2015, 3, 10), QStringLiteral("Vacaciones"));
    empleado(103, QDate(2015, 3, 10), QStringLiteral("Reposo"));
    empleado(104, QDate(2015, 3, 10), QStringLiteral("Liquidado"));
    empleado(105, QDate(2015, 3, 10), QStringLiteral("Activo"), 5);
    // Key checks are off while type 5 becomes 0, because worker 105 still points at the old number
    // until the next update moves him too.
    llaves(false);
    sql("update trab_tipo_empleado set id_tipo_e=0 where id_tipo_e=5");
    sql("update trabajador set tipotrabajador=0 where id_trabajador=105");
    llaves(true);
    // The range ends before it begins, so no month row is laid out, but titles and worker blocks
    // still are.
    construir(entrada(6, 2024, 1, 2024));
    // fila_con() gives 0 when it finds nothing, so the sum is nonzero if the title stands in
    // either column.
    EXPECT_NE(fila_con(1, QStringLiteral("Cuadro de Prestaciones desde 06/2024 Al 01/2024")) +
                  fila_con(2, QStringLiteral("Cuadro de Prestaciones desde 06/2024 Al 01/2024")),
              0);
    QStringList encabezados;
    for (int f = 6; f <= hoja_.filas(); ++f) {
        const QString t = hoja_.texto(1, f);
        // Worker headings begin with the id, and the ids used here all start with "10"; the first
        // three characters give the id itself.
        if (t.startsWith(QStringLiteral("10")))
            encabezados << t.left(3);
        // Without months no row may carry a worker id, since that is what marks a row as a month.
        EXPECT_TRUE(hoja_.texto(col_id_prestacion, f).isEmpty()) << "fila " << f;
    }
    EXPECT_EQ(encabezados, (QStringList{"101", "102", "103"}));
    // heading, three lines, "Acumulados", "Totales :", two empty rows.
    const int primero = fila_con(6, QStringLiteral("Acumulados"));
    // The first heading is on row 6 and its three lines on 7 to 9, so the opening row is 10, the
    // totals 11, and after two empty rows the next worker's heading is row 14, that is primero +
    // 4.
    EXPECT_EQ(primero, 10);
    EXPECT_EQ(hoja_.texto(1, primero + 1), QStringLiteral("Totales :"));
    EXPECT_TRUE(hoja_.texto(1, primero + 4).startsWith(QStringLiteral("102 ")));
    EntradaCuadroPrestaciones e = entrada(6, 2024, 1, 2024);
    // A chosen condition replaces the default ones: the settled worker, absent before, now opens
    // the sheet.
    e.condicion = QStringLiteral("Liquidado");
    construir(e);
    EXPECT_TRUE(hoja_.texto(1, 6).startsWith(QStringLiteral("104 ")));
}

// The opening row sums the ledger rows before the first month of the range, but takes the balance
// from the latest of them instead of adding balances up.
TEST_P(CuadroPrestacionesPrueba, AcumuladosDelLibro)
{
    empleado(101, QDate(2015, 3, 10));
    ledger(101, 11, 2023, 15, "1500", "100", "20", "1420");
    ledger(101, 12, 2023, 15, "1600", "0", "30", "3050");
    ledger(101, 1, 2024, 15, "1700", "0", "40", "4790");  // the first month: not counted
    // The payroll line under this concept is interest already paid to the worker. It is dated
    // before the range, so it belongs to the opening row.
    concepto(proceso_regular, "INTERES", 2102, interes);
    linea_nomina(101, proceso_regular, 2102, QDate(2023, 12, 1), QDate(2023, 12, 15), 12, 2023, "12.5");
    construir(entrada(1, 2024, 1, 2024));
    const int f = fila_con(6, QStringLiteral("Acumulados"));
    ASSERT_GT(f, 0);
    // Worked out from November and December: days 15 + 15 = 30, guarantee 1500 + 1600 = 3100,
    // advances 100, net 3100 - 100 = 3000. Interest is 20 + 30 less the 12.5 paid = 37.5, the
    // balance is December's 3050, and column 18 shows the 12.5 paid.
    const std::map<int, double> esperados{{9, 30},    {10, 3100}, {11, 100}, {12, 3000},
                                          {14, 37.5}, {15, 3050}, {18, 12.5}};
    for (const auto& [col, v] : esperados)
        EXPECT_DOUBLE_EQ(hoja_.numero(col, f), v) << "columna " << col;
    // Columns with no accumulated meaning stay blank, either as a null value or as empty text; a 0
    // there would fail.
    for (int col : {2, 3, 4, 5, 7, 8, 13, 16, 17})
        EXPECT_TRUE(hoja_.valor(col, f).isNull() || hoja_.texto(col, f).isEmpty()) << "columna " << col;
}

// A month row as a table computed it: month, days, guarantee, advances,
// interest and balance (the amount plus the sheet's column of each), worker.
MesLibro mes_libro(int mes, const char* dias, const char* monto, int id)
{
    // Four different offsets make any swapped pair of figures show in the stored row: an amount of
    // 50 is kept as 60, 61, 64 and 65. The year is fixed at 2024, and a test that needs another
    // month date overwrites it.
    const Decimal m = *Decimal::de_sql(QString::fromLatin1(monto));
    return {id,       QDate(2024, mes, 1), *Decimal::de_sql(QString::fromLatin1(dias)), m + 10, m + 11, m + 14, m + 15,
            Decimal()};
}

// The save updates the row of a worker's month when it exists and inserts it otherwise, as one
// unit: if a row fails, none of the batch remains.
TEST_P(CuadroPrestacionesPrueba, GuardarActualizaOInserta)
{
    empleado(101, QDate(2015, 3, 10));
    empleado(102, QDate(2015, 3, 10));
    ledger(101, 1, 2024, 3, "9", "9", "9", "9");
    // Marks the existing row with manual days, which the table does not compute and the save must
    // leave alone.
    sql("update trab_intereses set ti_diasm=4");
    LibroCalculado libro;
    libro.meses = {mes_libro(1, "15", "100.125", 101), mes_libro(2, "7.5", "100.135", 101),
                   mes_libro(1, "2.5", "50", 102)};
    const auto r = guardar_intereses(c(), libro);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The result counts rows written, one updated and two inserted.
    EXPECT_EQ(*r, 3);
    // Reads a stored row back as one line of text: days, the four amounts to two decimals, manual
    // days. A row that does not exist gives an empty string, so a missing insert fails the
    // comparison instead of passing unseen.
    auto fila = [this](int id, int mes) {
        Consulta q(c(), QStringLiteral(
                            "select ti_dias,ti_prestaciones,ti_prestamo,ti_int_mensual,ti_acum_prestaciones,"
                            "ti_diasm from trab_intereses where ti_id_trabajador=? and ti_periodo=? and ti_anio=2024"));
        EXPECT_TRUE(q.ejecutar({id, mes}));
        QStringList v;
        if (q.siguiente()) {
            v << QString::number(q.entero(0));
            for (int i = 1; i <= 4; ++i)
                v << q.decimal(i, 5)->texto_sql(2);
            v << q.texto(5);
        }
        return v.join(QLatin1Char(' '));
    };
    // The existing row keeps its manual days; 110.125 to the even cent is
    // 110.12, 110.135 is 110.14; 7.5 days store 8, 2.5 store 3.
    EXPECT_EQ(fila(101, 1), QStringLiteral("15 110.12 111.12 114.12 115.12 4"));
    // Days and money round differently: a half day goes up (7.5 to 8, and 2.5 to 3 where rounding
    // to even would give 2), while money goes to the even cent. A new row stores -1 as its manual
    // days.
    EXPECT_EQ(fila(101, 2), QStringLiteral("8 110.14 111.14 114.14 115.14 -1"));
    EXPECT_EQ(fila(102, 1), QStringLiteral("3 60.00 61.00 64.00 65.00 -1"));
    // A second save changes nothing.
    ASSERT_TRUE(guardar_intereses(c(), libro));
    // Still three rows: the second save finds and updates them all instead of inserting again.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 3);
    EXPECT_EQ(fila(101, 2), QStringLiteral("8 110.14 111.14 114.14 115.14 -1"));
    // A failure on the third row stores nothing.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "trab_intereses", QStringLiteral("new.ti_periodo=5")));
    LibroCalculado otro;
    // Months 3 and 4 are accepted by the database before month 5 is rejected, so the unchanged
    // count below shows that they were undone.
    otro.meses = {mes_libro(3, "5", "1", 101), mes_libro(4, "5", "1", 101), mes_libro(5, "5", "1", 101)};
    EXPECT_FALSE(guardar_intereses(c(), otro));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 3);
}

TEST_P(CuadroPrestacionesPrueba, CorridaYGuardadoDeIdaYVuelta)
{
    empleado(101, QDate(2015, 3, 10));
    for (int m = 1; m <= 3; ++m)
        linea_nomina(101, proceso_regular, sueldo_c, QDate(2024, m, 1), ultimo_dia_mes(QDate(2024, m, 1)), m, 2024,
                     "3000");
    EntradaCuadroPrestaciones e = entrada(1, 2024, 3, 2024);
    e.nuevo_reglamento = false;
    construir(e);
    // Has to come before the next construir(), which replaces cuadro_ with April's table.
    const auto r = guardar_cuadro_prestaciones(c(), cuadro_);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(*r, 3);
    // The next run opens April on what was stored.
    construir(entrada(4, 2024, 4, 2024));
    const int f = fila_con(6, QStringLiteral("Acumulados"));
    // The sum matches only if all three months were stored with their own days: 5 for January, 5
    // for February and 5 + 18 for March, 33 in all.
    EXPECT_EQ(hoja_.numero(9, f), 5 + 5 + 5 + 18);  // March: the ninth anniversary's 18 days
}

// A worker who came with an opening balance: hired on 10/11/2023, his
// benefits run from January 2024, the ledger holds 5000 for December 2023.
// The balance (column 15) goes on from "Acumulados" through the first month
// of benefits, and the save stores it.
TEST_P(CuadroPrestacionesPrueba, SaldoInicialPasaPorElPrimerMesDePrestaciones)
{
    empleado(101, QDate(2023, 11, 10));
    // The balance sits in the month before the range starts, so the opening-balance guard lets the
    // run through and the row feeds "Acumulados".
    ledger(101, 12, 2023, 0, "5000", "0", "0", "5000", true);
    for (int m = 1; m <= 2; ++m)
        linea_nomina(101, proceso_regular, sueldo_c, QDate(2024, m, 1), ultimo_dia_mes(QDate(2024, m, 1)), m, 2024,
                     "3000");
    EntradaCuadroPrestaciones e = entrada(1, 2024, 2, 2024);
    e.nuevo_reglamento = false;
    e.metodo_interes = MetodoInteres::Lineal;
    construir(e);
    const int apertura = fila_con(6, QStringLiteral("Acumulados"));
    const int enero = fila_con(1, QStringLiteral("01/2024"));
    const int febrero = fila_con(1, QStringLiteral("02/2024"));
    ASSERT_GT(apertura, 0);
    // The three rows must touch, because the check below takes row f - 1 as the previous balance.
    ASSERT_EQ(enero, apertura + 1);
    ASSERT_EQ(febrero, enero + 1);
    EXPECT_DOUBLE_EQ(hoja_.numero(15, apertura), 5000);
    for (int f : {enero, febrero}) {
        EXPECT_GT(hoja_.numero(10, f), 0) << f;
        // Each balance is the one above plus interest (14) and guarantee (10), less interest paid
        // (18) and advances (11). For January the row above is the opening one with its 5000.
        EXPECT_NEAR(hoja_.numero(15, f),
                    hoja_.numero(15, f - 1) + hoja_.numero(14, f) + hoja_.numero(10, f) - hoja_.numero(18, f) -
                        hoja_.numero(11, f),
                    0.001)
            << f;
    }
    // A balance that started afresh in the first month of benefits would hold little more than
    // January's own credit.
    EXPECT_GT(hoja_.numero(15, enero), 5000);

    const auto r = guardar_cuadro_prestaciones(c(), cuadro_);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(*r, 2);
    Consulta q(c(), QStringLiteral("select ti_acum_prestaciones from trab_intereses where ti_id_trabajador=101 "
                                   "and ti_anio=2024 and ti_periodo=?"));
    for (int f : {enero, febrero}) {
        ASSERT_TRUE(q.ejecutar({f == enero ? 1 : 2}) && q.siguiente()) << f;
        // Both sides are compared at two decimals, as the ledger stores money in cents while the
        // sheet may hold more.
        EXPECT_EQ(q.decimal(0, 2), hoja_.decimal(15, f, 2)) << f;
    }
}

// José, hired on 15/03/2025 at 130.000 a month, in a company whose first
// payroll is December 2026's; 15% a year for every month of 2025 and 2026.
// His benefits run from May 2025 and credit 15 days a quarter.
TEST_P(CuadroPrestacionesPrueba, SueldoDesconocidoSeDiceYNoSeGuarda)
{
    empleado(15, QDate(2025, 3, 15));
    // The 130000 on the worker's card does not make past months known: even with "Sueldo Fijo"
    // they stay without a salary until the history has a row.
    sql("update trabajador set nombre='JOSE', apellido='PEREZ', sueldo=130000 where id_trabajador=15");
    anios_de_tasa(c(), 2025, 2026, Decimal(15), Decimal(), Decimal(15));
    linea_nomina(15, proceso_regular, sueldo_c, QDate(2026, 12, 1), QDate(2026, 12, 31), 12, 2026, "130000");
    // Every quarter month from May 2025 to November 2026. December 2026 has payroll but is not a
    // quarter month, and months that credit no days are not listed.
    const QString meses =
        QStringLiteral("15 PEREZ JOSE: 05/2025, 08/2025, 11/2025, 02/2026, 05/2026, 08/2026, 11/2026");
    const QString historial =
        QStringLiteral("el historial de sueldos del trabajador (ventana Trabajador, enlace «Sueldo:»)");
    EntradaCuadroPrestaciones e = entrada(3, 2025, 12, 2026);
    e.metodo_interes = MetodoInteres::Ninguno;
    // Both sources of the salary lack these months, so the list is the same; only the advice
    // differs, since with "Sueldo Fijo" processing payroll would not help.
    for (bool fijo : {false, true}) {
        SCOPED_TRACE(fijo ? "fijo" : "nomina");
        e.sueldo_fijo = fijo;
        const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
        // An unknown salary does not refuse the run: the table is shown with a warning, and it is
        // the save that refuses.
        ASSERT_TRUE(r) << mensaje_de(r);
        ASSERT_EQ(r->sin_sueldo.size(), 1u);
        EXPECT_EQ(
            r->aviso_sin_sueldo,
            QStringLiteral("No se conoce el sueldo de estos meses: el cuadro no lo muestra (o lo muestra en 0,00), "
                           "no valora sus días y no se puede guardar.\n") +
                meses + QLatin1Char('\n') +
                (fijo ? QStringLiteral("Registre el sueldo en ") + historial +
                            QStringLiteral(", con la fecha desde la que rige, y vea el cuadro de nuevo.")
                      : QStringLiteral("No hay nómina procesada de esos meses: procésela, o registre el sueldo "
                                       "en ") +
                            historial + QStringLiteral(" y marque «Sueldo Fijo»; luego vea el cuadro de nuevo.")) +
                QLatin1Char('\n') + texto_saldo_inicial());
        const auto guardado = guardar_cuadro_prestaciones(c(), *r);
        ASSERT_FALSE(guardado);
        EXPECT_EQ(guardado.error().mensaje(),
                  QStringLiteral("No se guardó el cuadro: no se conoce el sueldo de estos meses.\n") + meses +
                      QStringLiteral("\nRegistre el sueldo en ") + historial +
                      QStringLiteral(" o procese la nómina de esos meses, y vea el cuadro de nuevo.\n") +
                      texto_saldo_inicial());
        // Even the months whose figures do not depend on the salary are not stored: the save takes
        // the whole table or nothing.
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    }

    // Gone on 10/09/2025: no salary is asked for after September.
    sql("update trabajador set fecha_egr=? where id_trabajador=15", {QDate(2025, 9, 10)});
    // The entry still has sueldo_fijo true from the last turn of the loop. With the egress in
    // September, November 2025 and the later quarter months leave the list.
    const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The line breaks on both sides make the match cover the whole line, so a further month after
    // August would fail it.
    EXPECT_TRUE(r->aviso_sin_sueldo.contains(QStringLiteral("\n15 PEREZ JOSE: 05/2025, 08/2025\n")));
    EXPECT_TRUE(rechazo_de(guardar_cuadro_prestaciones(c(), *r))
                    .contains(QStringLiteral("\n15 PEREZ JOSE: 05/2025, 08/2025\n")));
    sql("update trabajador set fecha_egr=null where id_trabajador=15");

    // His salary in the history from his hire date: 4.333,33 a day, 15 days
    // in May on 4.513,89 (the vacation-bonus aliquot of 15 days, 180,56,
    // added): 67.708,35, as a clerk multiplies it.
    sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
        "values (15, ?, 0, '', '', 130000)",
        {QDate(2025, 3, 15)});
    e.sueldo_fijo = true;
    // Outlives the loop so that the save below stores the table of its last turn, the one with
    // "(Ninguno)".
    CuadroPrestaciones ultimo;
    for (MetodoInteres metodo : {MetodoInteres::SinSeleccion, MetodoInteres::Ninguno}) {
        SCOPED_TRACE(static_cast<int>(metodo));
        e.metodo_interes = metodo;
        const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
        ultimo = *r;
        // One history row dated on the hire date is enough for every month up to December 2026.
        EXPECT_TRUE(r->sin_sueldo.empty());
        EXPECT_TRUE(r->aviso_sin_sueldo.isEmpty());
        const int mayo = fila_con(1, QStringLiteral("05/2025"));
        const int junio = fila_con(1, QStringLiteral("06/2025"));
        ASSERT_GT(mayo, 0);
        EXPECT_EQ(hoja_.decimal(2, mayo, 2), 130000_d);
        EXPECT_EQ(hoja_.decimal(4, mayo, 2), 4333.33_d);
        EXPECT_EQ(hoja_.decimal(7, mayo, 2), 4513.89_d);
        EXPECT_EQ(hoja_.decimal(9, mayo), 15_d);
        // Each step is rounded to cents before the next: 130000 / 30 = 4333.33, plus 180.56 gives
        // 4513.89, times 15 is 67708.35. Carrying full precision would end in 67708.33.
        EXPECT_EQ(hoja_.decimal(10, mayo, 2), 67708.35_d);
        EXPECT_EQ(dias(15)[QStringLiteral("08/2025")], 15);
        // No method computes no interest; "(Ninguno)" credits June a twelfth
        // of 15% on May's balance.
        EXPECT_EQ(hoja_.decimal(14, mayo, 2), 0_d);
        // 67708.35 × 15% / 12 = 846.35. May has no earlier balance to earn on, so its interest is
        // 0 with either method.
        EXPECT_EQ(hoja_.decimal(14, junio, 2), metodo == MetodoInteres::Ninguno ? 846.35_d : 0_d);
    }
    const auto guardado = guardar_cuadro_prestaciones(c(), ultimo);
    ASSERT_TRUE(guardado) << mensaje_de(guardado);
    // March 2025 to December 2026 is 10 + 12 months: the months before benefits start and those
    // between quarters are stored too.
    EXPECT_EQ(*guardado, 22);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_dias from trab_intereses where ti_id_trabajador=15 and "
                                              "ti_anio=2025 and ti_periodo=5"))
                  .toInt(),
              15);
}

// José's December 2026 with only its first fortnight converted credits 5
// days on a salary not known yet, named with the fortnight missing, whether
// the salary comes from the payroll or from his history ("Sueldo Fijo"
// still takes the month's additional concepts from it): the table is not
// stored. Converted whole, the month is valued and stored.
TEST_P(CuadroPrestacionesPrueba, MesConSuNominaAMediasNoSeValora)
{
    empleado(15, QDate(2025, 3, 15));
    sql("update trabajador set nombre='JOSE', apellido='PEREZ' where id_trabajador=15");
    sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
        "values (15, ?, 0, '', '', 130000)",
        {QDate(2025, 3, 15)});
    linea_nomina(15, proceso_regular, sueldo_c, QDate(2026, 11, 1), QDate(2026, 11, 30), 11, 2026, "130000");
    linea_nomina(15, proceso_regular, sueldo_c, QDate(2026, 12, 1), QDate(2026, 12, 15), 12, 2026, "65000");
    EntradaCuadroPrestaciones e = entrada(11, 2026, 12, 2026);
    // Monthly crediting gives December its 5 days. Under the quarterly rule his months are 2, 5, 8
    // and 11, so December would credit nothing and its half payroll would not matter.
    e.nuevo_reglamento = false;
    // Bounded by line breaks so that November, whose payroll is whole, cannot appear on the line
    // as well.
    const QString linea = QStringLiteral("\n15 PEREZ JOSE: 12/2026 (16/12/2026 - 31/12/2026 sin convertir)\n");
    for (bool fijo : {false, true}) {
        SCOPED_TRACE(fijo ? "fijo" : "nomina");
        e.sueldo_fijo = fijo;
        construir(e);
        EXPECT_TRUE(cuadro_.aviso_sin_sueldo.contains(linea + texto_nomina_sin_convertir()))
            << cuadro_.aviso_sin_sueldo;
        EXPECT_TRUE(rechazo_de(guardar_cuadro_prestaciones(c(), cuadro_)).contains(linea));
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    }
    // The second fortnight completes the month: 65000 + 65000 = 130000, with no gap between the
    // 15th and the 16th.
    linea_nomina(15, proceso_regular, sueldo_c, QDate(2026, 12, 16), QDate(2026, 12, 31), 12, 2026, "65000");
    // Back to the payroll as the source, so the 130000 checked below is the sum of the two
    // fortnights and not the history's figure.
    e.sueldo_fijo = false;
    construir(e);
    EXPECT_TRUE(cuadro_.sin_sueldo.empty());
    EXPECT_EQ(hoja_.decimal(2, fila_con(1, QStringLiteral("12/2026")), 2), 130000_d);
    EXPECT_EQ(leido(guardar_cuadro_prestaciones(c(), cuadro_)), 2);
}

// A worker still "Activo" whose egress (31/05/2023) is typed: no month after
// May is laid out, asked a rate or stored, though payroll goes on after it;
// a rate inside his months is still checked. No writer stores a month after
// an egress.
TEST_P(CuadroPrestacionesPrueba, NingunMesTrasElEgresoAunqueSigaActivo)
{
    empleado(101, QDate(2015, 3, 10), QStringLiteral("Activo"), 1, QDate(2023, 5, 31));
    for (int m = 1; m <= 12; ++m)
        linea_nomina(101, proceso_regular, sueldo_c, QDate(2023, m, 1), ultimo_dia_mes(QDate(2023, m, 1)), m, 2023,
                     "3000");
    // July lies after the egress. A negative rate refuses any run that needs its month, so the
    // table being built proves that July's rate was not asked for.
    sql("update trab_tasa_interes set tasa_porc=-24 where tasa_periodo=2023 and tasa_mes=7");
    EntradaCuadroPrestaciones e = entrada(1, 2023, 12, 2023);
    e.metodo_interes = MetodoInteres::Ninguno;
    construir(e);
    QStringList meses;
    for (const auto& [mes, d] : dias(101))
        meses << mes;
    // The keys come sorted as text, which is calendar order here because all of them are in 2023.
    EXPECT_EQ(meses, (QStringList{"01/2023", "02/2023", "03/2023", "04/2023", "05/2023"}));
    // The totals follow May directly, with no blank or zero rows for the months after the egress.
    EXPECT_EQ(hoja_.texto(1, fila_con(1, QStringLiteral("05/2023")) + 1), QStringLiteral("Totales :"));
    EXPECT_EQ(leido(guardar_cuadro_prestaciones(c(), cuadro_)), 5);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select max(ti_periodo) from trab_intereses")).toInt(), 5);

    // March is a month he worked, so the same odd rate now refuses the run and the message names
    // 03/2023.
    sql("update trab_tasa_interes set tasa_porc=-24 where tasa_periodo=2023 and tasa_mes=3");
    EXPECT_TRUE(mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white))
                    .startsWith(QStringLiteral("En la tabla de Tasa de Interés la tasa de interés (\"%\") es -24 en "
                                               "03/2023, que necesita el cuadro de prestaciones")));

    // Goes straight to the writer with a hand-made month, since the table itself would not produce
    // one after the egress. mes_libro() dates its rows in 2024, hence the date set on the next
    // line.
    LibroCalculado libro;
    libro.meses = {mes_libro(5, "15", "100", 101)};
    libro.meses[0].mes = QDate(2023, 6, 1);
    EXPECT_EQ(rechazo_de(guardar_intereses(c(), libro)),
              QStringLiteral("No se guardó el cuadro: guardaría meses posteriores al egreso de estos trabajadores, "
                             "cuando ya no prestaban servicio.\n101 Apellido101 Nombre101: egreso 31/05/2023; "
                             "06/2023\nVea el cuadro de nuevo: no lleva meses después del egreso."));
    // The five rows saved earlier remain and June is not among them.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 5);
}

// A year the rate table lacks refuses the run before any worker is laid
// out, when a listed worker's rows need it while he is in service or the
// comparison with a liquidation date reads it.
TEST_P(CuadroPrestacionesPrueba, UnAnioSinTasasNoSeCalcula)
{
    sql("delete from trab_tasa_interes where tasa_periodo=2025");
    empleado(101, QDate(2015, 3, 10));
    empleado(102, QDate(2015, 3, 10), QStringLiteral("Activo"), 1, QDate(2024, 6, 15));
    // Worker 101 is in service in 2025 and needs its rates. 102 left in June 2024, so the same
    // range is built for him, until a liquidation on 10/01/2026 makes the comparison read the
    // month before it, 12/2025.
    const struct {
        int id;
        QDate liquidacion;
        QString dice;  // empty: built
    } casos[] = {
        {101,
         {},
         QStringLiteral("La tabla de Tasa de Interés no tiene meses de 2025, que necesita el cuadro de "
                        "prestaciones")},
        {102, {}, {}},
        {102, QDate(2026, 1, 10),
         QStringLiteral("La tabla de Tasa de Interés no tiene el mes 12/2025, que necesita "
                        "el cuadro de prestaciones")},
    };
    for (const auto& k : casos) {
        // Multiplying the id by 10 tells the two runs of worker 102 apart in a failure: 102
        // without a liquidation date, 1020 with one.
        SCOPED_TRACE(k.liquidacion.isValid() ? k.id * 10 : k.id);
        EntradaCuadroPrestaciones e = entrada(1, 2024, 6, 2025);
        e.id_trabajador = k.id;
        e.fecha_liquidacion = k.liquidacion;
        const QString dice = mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white));
        if (k.dice.isEmpty()) {
            EXPECT_EQ(dice, QString());
        } else {
            // Besides the missing months, the message must say where in the program the rates are
            // filled in.
            EXPECT_TRUE(dice.startsWith(k.dice) && dice.contains(QStringLiteral("Configuración → Tasa de Interés")))
                << dice.toStdString();
            EXPECT_EQ(fila_con(6, QStringLiteral("Acumulados")), 0);
        }
    }
}

// Rate figures the rows would pay as nothing or against the worker refuse
// the run before any worker is laid out, naming the months: a
// profit-sharing factor of 0 while the company grants 30 days, unless his
// worker type's value stands for it (the comparison with a liquidation
// date reads the table's alone), and a figure below 0.
TEST_P(CuadroPrestacionesPrueba, FactorCeroOCifraNegativaNoSeCalculan)
{
    sql("update empresa set emp_utilidad=30");
    empleado(101, QDate(2015, 3, 10));
    empleado(102, QDate(2015, 3, 10), QStringLiteral("Activo"), 5);
    // The value for worker type 5 is about 30 / 360. It stands in for the table's factor of 0 in
    // 102's month rows, but not in the comparison with a liquidation date.
    sql("insert into uti_te (uti_te, uti_fecha, uti_monto) values (5,?,0.08333)", {QDate(2010, 1, 1)});
    const QString factor_cero = QStringLiteral(
        "El factor de utilidad de %1, que necesita el cuadro de prestaciones, "
        "es 0 en la tabla de Tasa de Interés");
    // The cases run in order on the same database. The one that changes a rate comes last because
    // its change stays for whatever follows.
    const struct {
        int id;
        QDate liquidacion;
        const char* cambio;
        QString dice;  // empty: built
    } casos[] = {
        {101, {}, "", factor_cero.arg(QStringLiteral("01/2024 a 06/2025"))},
        {102, {}, "", {}},
        {102, QDate(2026, 1, 10), "", factor_cero.arg(QStringLiteral("12/2025"))},
        {102,
         {},
         "update trab_tasa_interes set tasa_vacacion=-15 where tasa_periodo=2024 and tasa_mes=3",
         QStringLiteral("En la tabla de Tasa de Interés los días de vacaciones (\"Vacaciones\") son -15 en "
                        "03/2024, que necesita el cuadro de prestaciones")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.liquidacion.isValid() ? k.id * 10 : k.id);
        // Tests the first character, so an empty string means that the case changes nothing.
        if (*k.cambio)
            sql(QString::fromLatin1(k.cambio));
        EntradaCuadroPrestaciones e = entrada(1, 2024, 6, 2025);
        e.id_trabajador = k.id;
        e.fecha_liquidacion = k.liquidacion;
        const QString dice = mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white));
        EXPECT_TRUE(k.dice.isEmpty() ? dice.isEmpty() : dice.startsWith(k.dice)) << dice.toStdString();
        // Laid out exactly when no refusal is expected. The third case follows one that filled the
        // same sheet, so a refused run must also have cleared the earlier worker blocks, unlike
        // the refusal for an opening balance, which leaves the sheet as it was.
        EXPECT_EQ(fila_con(6, QStringLiteral("Acumulados")) == 0, !k.dice.isEmpty());
    }
}

TEST_P(CuadroPrestacionesPrueba, SinBonoDeLeySoloSiUnMesLoToma)
{
    // The company's legal bonus days unset: the months whose rate row gives
    // no vacation figure take them, so the run is refused naming the box;
    // with the figure in every month of the range they are not needed.
    sql("update empresa set emp_bono_vac_ley=null");
    empleado(101, QDate(2015, 3, 10));
    const QString falta = QStringLiteral(
        "Los datos de la empresa no indican los días de bono vacacional por ley.\nLlene \"Bono Vacaciones por "
        "Ley:\" en la pestaña \"Vacaciones\" de la ventana Empresa (Configuración → Empresa).");
    EXPECT_EQ(mensaje_de(verReporte(c(), sesion().empresa, entrada(1, 2024, 6, 2024), hoja_, Qt::white)), falta);
    // Fills the figure for 2024 only. The range starting in 12/2023 still has one month that falls
    // back on the company's days, which is enough to refuse it again.
    sql("update trab_tasa_interes set tasa_vacacion=15 where tasa_periodo=2024");
    EXPECT_EQ(mensaje_de(verReporte(c(), sesion().empresa, entrada(1, 2024, 6, 2024), hoja_, Qt::white)), QString());
    EXPECT_EQ(mensaje_de(verReporte(c(), sesion().empresa, entrada(12, 2023, 6, 2024), hoja_, Qt::white)), falta);
}

TEST_P(CuadroPrestacionesPrueba, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    // Rebuilds the data for a given number of workers and returns how many statements one run
    // sends. Payroll and ledger rows are deleted before the workers they belong to.
    auto sentencias = [this](int trabajadores, bool fijo) {
        sql("delete from trab_nomina");
        sql("delete from trab_intereses");
        sql("delete from trabajador");
        for (int id = 1; id <= trabajadores; ++id) {
            empleado(100 + id, QDate(2015, 3, 10));
            linea_nomina(100 + id, proceso_regular, sueldo_c, QDate(2024, 3, 1), ultimo_dia_mes(QDate(2024, 3, 1)), 3,
                         2024, "3000");
            ledger(100 + id, 12, 2023, 15, "1500", "0", "10", "1510");
        }
        EntradaCuadroPrestaciones e = entrada(1, 2024, 12, 2024);
        e.sueldo_fijo = fijo;
        // Averaging and interest on the previous month are turned on so that whatever these
        // options read is counted as well.
        e.promediar_trimestre = true;
        e.metodo_interes = MetodoInteres::MesAnterior;
        // Taken after the data is in place, so the difference counts the run alone and not the
        // inserts.
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(verReporte(c(), sesion().empresa, e, hoja_, Qt::white));
        return c().sentencias() - antes;
    };
    for (bool fijo : {false, true}) {
        SCOPED_TRACE(fijo ? "fijo" : "nomina");
        // Equal counts for 3 and 30 workers mean that nothing is queried worker by worker. The
        // number itself is not fixed, so a new query for the whole run passes, while one inside
        // the loop over workers fails.
        EXPECT_EQ(sentencias(3, fijo), sentencias(30, fijo));
    }
}

// The years are the difference of the calendar years, plus one in the cases with 7, 8 or 9 months
// left over and not in those with 3 or 4. The days fit 30 a year plus 2 more for each year already
// counted: 7 years give 210 + 42 = 252, 5 give 150 + 20 = 170. A negative count of years gives 0
// days.
TEST(LiteralC, DiasPorAniosCalendario)
{
    const struct {
        QDate ingreso, fecha;
        int meses, anios, dias;
    } casos[] = {
        {{2018, 6, 20}, {2024, 3, 10}, 8, 7, 252},
        {{2010, 11, 15}, {2015, 3, 1}, 3, 5, 170},  // calendar years, though four whole years
        {{2010, 1, 10}, {2015, 8, 20}, 7, 6, 210},
        {{2015, 5, 10}, {2015, 3, 1}, 9, 1, 30},    // before the hire date, the same year
        {{2015, 10, 10}, {2014, 2, 15}, 4, -1, 0},  // a year before the hire year
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.fecha.toString().toStdString());
        LiteralC l;
        dias_literal_c(k.ingreso, k.fecha, l);
        EXPECT_EQ(l.meses, k.meses);
        EXPECT_EQ(l.anios, k.anios);
        EXPECT_EQ(l.dias, Decimal(k.dias));
    }
}

TEST_P(CuadroPrestacionesPrueba, LiteralCAlFinalDelCuadro)
{
    empleado(101, QDate(2018, 6, 20));
    // 3600 / 30 = 120 a day, the same as February's payroll of 3000 + 600, so both turns of the
    // loop expect equal figures and differ only in the label.
    sql("update trabajador set sueldo=3600 where id_trabajador=101");
    sql("update empresa set emp_bono_vac_ley=15");
    // February is the month before the liquidation date of 10/03/2024, and its rate row is the one
    // the comparison reads.
    sql("update trab_tasa_interes set tasa_utilidad=0.1 where tasa_periodo=2024 and tasa_mes=2");
    // February's integral salary, both benefit flags; March's is not read.
    linea_nomina(101, proceso_regular, sueldo_c, QDate(2024, 2, 1), ultimo_dia_mes(QDate(2024, 2, 1)), 2, 2024, "3000");
    linea_nomina(101, proceso_regular, bono_c, QDate(2024, 2, 1), ultimo_dia_mes(QDate(2024, 2, 1)), 2, 2024, "600");
    linea_nomina(101, proceso_regular, sueldo_c, QDate(2024, 3, 1), ultimo_dia_mes(QDate(2024, 3, 1)), 3, 2024, "9000");
    EntradaCuadroPrestaciones e = entrada(1, 2024, 3, 2024);
    construir(e);
    EXPECT_EQ(fila_con(1, QStringLiteral("Cuadro Comparativo Art. 142 Literal C")), 0);  // no date, no block

    e.fecha_liquidacion = QDate(2024, 3, 10);
    for (bool con_sueldo : {true, false}) {
        SCOPED_TRACE(con_sueldo ? "sueldo" : "nomina");
        e.literal_c_sueldo = con_sueldo;
        construir(e);
        const int f = fila_con(1, QStringLiteral("Cuadro Comparativo Art. 142 Literal C"));
        ASSERT_GT(f, 0);
        // The block closes the sheet: its title, an empty row and four labelled rows.
        EXPECT_EQ(f + 5, hoja_.filas());
        EXPECT_EQ(hoja_.texto(1, f + 1), QString());
        const QString etiquetas[] = {
            QStringLiteral("Tiempo de Servicio:"),
            con_sueldo ? QStringLiteral("Salario Integral:") : QStringLiteral("Último Salario Integral:"),
            QStringLiteral("Días:"), QStringLiteral("Monto:")};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(hoja_.texto(1, f + 2 + i), etiquetas[i]);
            EXPECT_TRUE(hoja_.ver(1, f + 2 + i).negrita);
            // The block's rows carry no worker id, so they cannot be taken for month rows.
            EXPECT_TRUE(hoja_.texto(col_id_prestacion, f + 2 + i).isEmpty());
        }
        EXPECT_EQ(hoja_.texto(4, f + 2), QStringLiteral("05Año(s) 08 Mes(es) 20 Día(s)  Trabajados "));
        EXPECT_EQ(hoja_.decimal(4, f + 3), 139_d);
        // 252 days come from 7 years, the calendar difference of 6 plus one for the 8 months, and
        // not from the 5 whole years shown as time of service.
        EXPECT_EQ(hoja_.decimal(4, f + 4), 252_d);
        // 139 × 252 = 35028.
        EXPECT_EQ(hoja_.decimal(4, f + 5), 35028_d);
        // The save passes over the block: the three months alone.
        const auto r = guardar_cuadro_prestaciones(c(), cuadro_);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(*r, 3);
    }
    // The worker's figures: W = 5, d = 120. A worker whose salary nothing
    // gives (no row, no payroll, no history) is refused, never valued at 0.
    LiteralC l = leido(calcular_literal_c(c(), QDate(2018, 6, 20), 101, QDate(2024, 3, 10), true, true));
    EXPECT_EQ(l.anios_completos, 5);
    EXPECT_EQ(l.diario, 120_d);
    EXPECT_EQ(l.utilidad, 0.1_d);
    EXPECT_EQ(l.fuente, FuenteSueldoLiteralC::Ficha);
    // No worker has the id 999, so the message can give only the number, without names.
    EXPECT_TRUE(mensaje_de(calcular_literal_c(c(), QDate(2018, 6, 20), 999, QDate(2024, 3, 10), true, false))
                    .startsWith(QStringLiteral("No se conoce el salario de 999 en 02/2024, con el que se valora el "
                                               "Literal C")));
    // Before the hire date W is 0, not -1.
    EXPECT_EQ(leido(calcular_literal_c(c(), QDate(2015, 5, 10), 101, QDate(2015, 3, 1), true, true)).anios_completos,
              0);
    // February's payroll converted to the 15th only: its salary is not
    // known yet.
    sql("update trab_nomina set fecha_fin=? where periodo=2", {QDate(2024, 2, 15)});
    EXPECT_EQ(mensaje_de(calcular_literal_c(c(), QDate(2018, 6, 20), 101, QDate(2024, 3, 10), true, false)),
              QStringLiteral("No se conoce el salario de 101 Apellido101 Nombre101 en 02/2024, con el que se valora "
                             "el Literal C (30 días de salario integral por año de servicio): su nómina de ese mes no "
                             "está convertida hasta su fin (16/02/2024 - 29/02/2024 sin convertir). Convierta esos "
                             "periodos («Nómina» de la ventana Pre-Nómina) y vuelva a calcular."));
}

}  // namespace
