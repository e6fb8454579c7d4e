// The profit-sharing salary grid: its checks, month columns, month steps in
// both modes, the integral daily salary, the totals row and the period
// grid, read by a fixed number of set statements.
#include <gtest/gtest.h>

#include <functional>

#include "annual/sueldos_utilidades.h"
#include "bd/conexion.h"
#include "common/formato.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"

namespace {

// Each test fills payroll tables for a few workers, builds the annual salary grid from them and
// compares both outputs: the returned rows and the cells written to a sheet. The fixture sets up
// the process and its concepts, then offers short inserts for workers, posted lines, vacations and
// salary history. A test starts from the input made by entrada(), changes the switches it needs
// and passes it to construir(), which writes the shared hoja_. Only after that do mes() and
// titulos() have anything to read, since they look at the sheet as the last build left it.
constexpr int proceso_regular = 21;
constexpr int sueldo_c = 2101;    // an integral concept
constexpr int bono_c = 2102;      // an integral bonus concept
constexpr int vacacion_c = 2103;  // an integral vacation concept

// Holds the data helpers and the one sheet the tests write to. The helpers only insert, so a test
// that needs a different worker inserts the plain one first and then updates the column it cares
// about.
class SueldosUtilidadesPrueba : public PruebaMotor {
protected:
    // The starting state has to hold a company row: preparar() and the factor test change empresa
    // by update, which would touch nothing in an empty table.
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // This 15 is the first term of the (15 + years + dias_dctou) / 360 that raises the
        // integral daily salary.
        sql("update empresa set emp_bono_vac_ley=15");
        proceso(proceso_regular);
        concepto(proceso_regular, "SUELDO", sueldo_c, sueldo_integral);
        // The extra flag sets the bonus apart from plain salary: in a vacation month the salary
        // lines give way to the history figure, while the bonus lines are still added.
        concepto(proceso_regular, "BONO", bono_c, sueldo_integral | prestaciones);
        concepto(proceso_regular, "VACACION", vacacion_c, sueldo_integral);
        // Marks the concept as a vacation one, which is what lets the last month's correction take
        // its posted amount back out.
        sql("update trab_conceptos set vacaciones=? where id_concepto_nomina=?",
            {c().dialecto().valor_verdadero, vacacion_c});
    }

    // A worker in service: salary 3000, hired 06/01/2020, marked.
    void empleado(int id, const QString& apellido, const QDate& ingreso = QDate(2020, 1, 6),
                  const char* sueldo = "3000")
    {
        // remu=-1 gives the marked row. The zeros in sueldou, dias_dctou, sdomesu and sdomrep keep
        // the special paths off until a test updates one. The salary text must be a readable
        // number, because the parsed value is dereferenced unchecked.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, "
            "tipotrabajador, sueldo, sueldou, dias_dctou, remu, sdomesu, sdomrep, vendedor, instalador, cobrador, "
            "zurdo) "
            "values (?,?,?,?,?,'Activo',1,?,0,0,-1,0,0,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), apellido, ingreso,
             *Decimal::de_sql(QString::fromLatin1(sueldo))});
    }

    // The worker's posted line of the concept, booked to the month of `desde`.
    void posteado(int id, int concepto, const QDate& desde, const char* monto, const QDate& hasta = QDate())
    {
        // Without an end the line covers 15 days, so 01/03 ends on 15/03. Month and year come from
        // the start even when a given end falls in a later month.
        const QDate fin = hasta.isValid() ? hasta : desde.addDays(14);
        linea_nomina(id, proceso_regular, concepto, desde, fin, desde.month(), desde.year(), monto);
    }

    // 1000 of salary posted in each month of 2024 from `desde` to `hasta`.
    void mil_por_mes(int id, int desde = 1, int hasta = 12)
    {
        // Both ends are included, and a start above the end posts nothing.
        for (int m = desde; m <= hasta; ++m)
            posteado(id, sueldo_c, QDate(2024, m, 1), "1000");
    }

    // The vacation is stored as confirmed. The salary stays at 0 unless a test gives it, and
    // matters where the last month is corrected by days at that salary over 30.
    void vacacion(int id, const QDate& inicio, const QDate& fin, const QDate& regreso, const char* sueldo = "0")
    {
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_fin, tv_fecha_regreso, "
            "tv_sueldo, tv_confirmado) values (?,?,?,?,?,?)",
            {id, inicio, fin, regreso, *Decimal::de_sql(QString::fromLatin1(sueldo)), c().dialecto().valor_verdadero});
    }

    // Only the new salary carries a figure; the previous one is stored as 0, so a test reads the
    // history by date and new amount.
    void historial(int id, const QDate& fecha, const char* sueldo)
    {
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) values (?,?,0,?,'')",
            {id, fecha, *Decimal::de_sql(QString::fromLatin1(sueldo))});
    }

    // The year 2024, paid on 15/12/2024, seen from 2025.
    static EntradaSueldosUtilidades entrada()
    {
        // Today is later than every month of 2024, so no month counts as future unless a test
        // moves hoy back. The cut-off date is not set here; tests that need one add it.
        EntradaSueldosUtilidades e;
        e.desde = QDate(2024, 1, 1);
        e.hasta = QDate(2024, 12, 31);
        e.fecha_pago = QDate(2024, 12, 15);
        e.hoy = QDate(2025, 6, 1);
        return e;
    }

    // A refusal is reported as a failure but does not stop the test: the caller gets an empty
    // result. Check the size of filas with an ASSERT before indexing it.
    SueldosUtilidades construir(const EntradaSueldosUtilidades& e)
    {
        auto r = verReporte(c(), e, hoja_);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : SueldosUtilidades{};
    }

    // The text of the worker row's cell under the month "MM/YYYY".
    QString mes(int fila, const QString& titulo) const
    {
        // Inside this loop c is a column number and hides the fixture's c(), the connection. The
        // search begins at the first month column, so the fixed headings are never compared.
        for (int c = col_primer_mes_utilidad; c <= hoja_.columnas(); ++c) {
            // Twelve significant digits turn 2700.0 into "2700", so the expected values can be
            // written as plain text.
            if (hoja_.titulo_columna(c) == titulo)
                return QString::number(hoja_.numero(c, fila), 'g', 12);
        }
        // An absent month fails the test here with its name, and the null text returned then fails
        // the caller's comparison as well.
        ADD_FAILURE() << "sin columna " << titulo.toStdString();
        return {};
    }

    // Reads from column 1, so the fixed columns and the totals are compared along with the months,
    // in their order.
    QStringList titulos() const
    {
        QStringList t;
        for (int c = 1; c <= hoja_.columnas(); ++c)
            t << hoja_.titulo_columna(c);
        return t;
    }

    // Shared by all builds of a test: each successful one replaces what the one before it wrote,
    // so cells must be checked before building again.
    Hoja hoja_;
};
TAZVEL_AMBOS_TIPOS(SueldosUtilidadesPrueba);

// A refused request must not touch the sheet, and the switches that pick the layout have an order
// of precedence.
TEST_P(SueldosUtilidadesPrueba, ComprobacionesDejanLaHojaComoEstaba)
{
    empleado(7, "PEREZ");
    // A small sheet with known content, so that any clearing or resizing before the checks finish
    // would show below.
    hoja_.poner_columnas(2);
    hoja_.poner_filas(1);
    hoja_.celda(1, 1).texto(QStringLiteral("previo"));

    EntradaSueldosUtilidades e = entrada();
    e.fecha_corte = e.fecha_pago.addDays(-1);
    EXPECT_EQ(mensaje_de(verReporte(c(), e, hoja_)), "La fecha de corte no puede ser menor a la fecha de pago");
    // Starts again from good input; otherwise the early cut-off date would still be there and the
    // second refusal would not be tested alone.
    e = entrada();
    e.hasta = QDate();
    EXPECT_EQ(mensaje_de(verReporte(c(), e, hoja_)), "Debe seleccionar un período para el cálculo del sueldo");
    EXPECT_EQ(hoja_.texto(1, 1), "previo");
    EXPECT_EQ(hoja_.columnas(), 2);

    e = entrada();
    e.fecha_corte = e.fecha_pago;  // equal: accepted
    EXPECT_EQ(construir(e).diseno, DisenoUtilidades::Meses);
    e.solo_periodo = true;
    EXPECT_EQ(construir(e).diseno, DisenoUtilidades::Periodo);
    e.remanente = true;  // wins over the period grid
    EXPECT_EQ(construir(e).diseno, DisenoUtilidades::MesesRemanente);
}

// Months are stepped from the start date and kept while the step is not past the end. From 15/01
// the step 15/11 is within 10/12 and the step 15/12 is not, which gives eleven columns.
TEST_P(SueldosUtilidadesPrueba, ColumnasDeMeses)
{
    empleado(7, "PEREZ");
    mil_por_mes(7);
    struct Caso {
        QDate desde, hasta;
        QStringList meses;
    } casos[] = {
        {{2024, 1, 1},
         {2024, 12, 31},
         {"01/2024", "02/2024", "03/2024", "04/2024", "05/2024", "06/2024", "07/2024", "08/2024", "09/2024", "10/2024",
          "11/2024", "12/2024"}},
        // December's step date, the 15th, is after the end.
        {{2024, 1, 15},
         {2024, 12, 10},
         {"01/2024", "02/2024", "03/2024", "04/2024", "05/2024", "06/2024", "07/2024", "08/2024", "09/2024", "10/2024",
          "11/2024"}},
        {{2024, 6, 1}, {2024, 5, 31}, {}},
    };
    // The last case starts after it ends. It is not refused: the worker keeps a row, with no month
    // columns and zero totals.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.desde.toString(Qt::ISODate).toStdString());
        EntradaSueldosUtilidades e = entrada();
        e.desde = k.desde;
        e.hasta = k.hasta;
        e.salario_integral = true;
        const SueldosUtilidades r = construir(e);
        EXPECT_EQ(titulos(), QStringList({"Sel", "Trabajador", "Fecha Ingreso", ""}) + k.meses +
                                 QStringList({"Total General", "Salario Integral", "Diario Pagado"}));
        ASSERT_EQ(r.filas.size(), 1u);
        EXPECT_EQ(r.filas[0].meses.size(), static_cast<size_t>(k.meses.size()));
        if (k.meses.isEmpty()) {
            EXPECT_EQ(r.filas[0].total, 0_d);
            EXPECT_EQ(r.filas[0].salario_integral, 0_d);
            // With no months the totals move left, so column 5 is Total General and column 6 the
            // integral salary.
            EXPECT_EQ(hoja_.numero(5, 1), 0.0);
            EXPECT_EQ(hoja_.numero(6, 1), 0.0);
        }
    }
}

// The daily figure is the average month with pay over 30, raised by the bonus days, the years of
// service and dias_dctou over 360. The years run to the cut-off date, or to the payment date when
// there is none.
TEST_P(SueldosUtilidadesPrueba, SalarioIntegralConElBonoYLosAnios)
{
    // Hired 01/06/2014: 10 years to the cut-off 31/12/2024, 9 to a payment on 31/05/2024.
    empleado(7, "PEREZ", QDate(2014, 6, 1), "1000");
    sql("update trabajador set dias_dctou=5 where id_trabajador=7");
    mil_por_mes(7, 1, 6);
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 6, 30);
    e.salario_integral = true;
    e.fecha_corte = QDate(2024, 12, 31);
    SueldosUtilidades r = construir(e);
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0].total, 6000_d);
    // (6000 / 6 / 30) x (1 + (15 + 10 + 5) / 360)
    EXPECT_EQ(redondear(*r.filas[0].salario_integral, 4), 36.1111_d);
    EXPECT_EQ(r.filas[0].salario(), *r.filas[0].salario_integral);
    // Six months fill columns 5 to 10, which puts the total in 11 and the integral salary in 12.
    EXPECT_NEAR(hoja_.numero(12, 1), 36.1111, 0.0001);
    EXPECT_TRUE(hoja_.ver(11, 1).negrita);

    e.fecha_corte = QDate();
    // One day short of the tenth anniversary on 01/06, so 9 years count. The total stays at 6000,
    // leaving the years as the only change in the result.
    e.fecha_pago = QDate(2024, 5, 31);  // May and June take the salary, 1000 too
    r = construir(e);
    // (1000 / 30) x (1 + (15 + 9 + 5) / 360)
    EXPECT_EQ(redondear(*r.filas[0].salario_integral, 4), 36.0185_d);

    // No month above 0: the total itself.
    sql("update trabajador set sueldo=0 where id_trabajador=7");
    // The salary has to be 0 as well as the postings gone: May and June take the salary, so
    // deleting the lines alone would leave two months of 1000.
    sql("delete from trab_nomina");
    r = construir(e);
    EXPECT_EQ(r.filas[0].salario_integral, 0_d);
}

// Each case looks at one month and one rule. The posted 1000 and the salary of 3000 differ on
// purpose, so the figure shows which source the month used.
TEST_P(SueldosUtilidadesPrueba, PasosDeUnMesNormal)
{
    struct Caso {
        const char* nombre;
        // Runs after the worker and the postings exist, so it can update them as well as change
        // the input.
        std::function<void(EntradaSueldosUtilidades&)> preparar;
        const char* mes;
        const char* esperado;
        int meses_posteados = 12;  // 1000 posted in each month up to this one
    } casos[] = {
        {"mes futuro sin nada posteado: el sueldo", [](EntradaSueldosUtilidades& e) { e.hoy = QDate(2024, 6, 15); },
         "07/2024", "3000", 6},
        {"mes pasado: lo posteado", [](EntradaSueldosUtilidades& e) { e.hoy = QDate(2024, 6, 15); }, "06/2024", "1000",
         6},
        {"mes de ingreso validado",
         [this](EntradaSueldosUtilidades& e) {
             // The 1000 posted in March is ignored when the month of hire is checked, whatever
             // else was paid in it.
             sql("update trabajador set fecha_ing=? where id_trabajador=7", {QDate(2024, 3, 10)});
             e.validar_mes_ingreso = true;
         },
         "03/2024", "0"},
        {"salario integral, ingreso el 1: lo posteado",
         [this](EntradaSueldosUtilidades& e) {
             // Hired on the 1st, the worker has the whole of March and it counts. The next case
             // moves the date by one day and loses the month.
             sql("update trabajador set fecha_ing=? where id_trabajador=7", {QDate(2024, 3, 1)});
             e.salario_integral = true;
         },
         "03/2024", "1000"},
        {"salario integral, ingreso el 2: 0",
         [this](EntradaSueldosUtilidades& e) {
             sql("update trabajador set fecha_ing=? where id_trabajador=7", {QDate(2024, 3, 2)});
             e.salario_integral = true;
         },
         "03/2024", "0"},
        {"mes de pago: el sueldo", [](EntradaSueldosUtilidades&) {}, "12/2024", "3000"},
        {"mes de pago incluido: lo posteado", [](EntradaSueldosUtilidades& e) { e.incluir_mes_pago = true; }, "12/2024",
         "1000"},
        {"después del mes de pago: el sueldo", [](EntradaSueldosUtilidades& e) { e.fecha_pago = QDate(2024, 11, 15); },
         "12/2024", "3000"},
        {"antes del mes de pago: lo posteado", [](EntradaSueldosUtilidades& e) { e.fecha_pago = QDate(2024, 11, 15); },
         "10/2024", "1000"},
        {"en reposo: 0 desde el corte",
         [this](EntradaSueldosUtilidades& e) {
             // July lies after the payment month and would take the salary of 3000; being past the
             // cut-off of 30/06 with sdomrep set makes it 0.
             sql("update trabajador set sdomrep=? where id_trabajador=7", {c().dialecto().valor_verdadero});
             e.fecha_pago = QDate(2024, 6, 15);
             e.fecha_corte = QDate(2024, 6, 30);
         },
         "07/2024", "0"},
        {"en reposo: el sueldo antes del corte",
         [this](EntradaSueldosUtilidades& e) {
             // June is the payment month and not yet past the cut-off, so sdomrep has no effect on
             // it and the salary stands.
             sql("update trabajador set sdomrep=? where id_trabajador=7", {c().dialecto().valor_verdadero});
             e.fecha_pago = QDate(2024, 6, 15);
             e.fecha_corte = QDate(2024, 6, 30);
         },
         "06/2024", "3000"},
        {"mes de vacaciones: el sueldo del historial y los bonos",
         [this](EntradaSueldosUtilidades& e) {
             historial(7, QDate(2023, 1, 1), "2000");
             // The history figure is the one in force at the end of April: the entry of 30/04
             // counts and the one of 01/05 does not. So 2500 + 200 of bonus gives 2700, and the
             // posted 1000 is left out.
             historial(7, QDate(2024, 4, 30), "2500");
             historial(7, QDate(2024, 5, 1), "2800");
             posteado(7, bono_c, QDate(2024, 4, 1), "200");
             vacacion(7, QDate(2024, 4, 10), QDate(2024, 5, 2), QDate(2024, 5, 3));
             e.sueldo_base_vacaciones = true;
         },
         "04/2024", "2700"},
        {"mes de vacaciones, también el segundo mes",
         [this](EntradaSueldosUtilidades& e) {
             historial(7, QDate(2024, 5, 1), "2800");
             // The vacation reaches only 02/05, yet that is enough to make May a vacation month,
             // so it takes 2800 instead of the posted 1000.
             vacacion(7, QDate(2024, 4, 10), QDate(2024, 5, 2), QDate(2024, 5, 3));
             e.sueldo_base_vacaciones = true;
         },
         "05/2024", "2800"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The cases change the worker, the history and the vacations, so all of it is wiped and
        // inserted again before each one.
        sql("delete from trab_nomina");
        sql("delete from trab_vacaciones");
        sql("delete from trab_hist_sdo");
        sql("delete from trabajador");
        empleado(7, "PEREZ");
        mil_por_mes(7, 1, k.meses_posteados);
        EntradaSueldosUtilidades e = entrada();
        k.preparar(e);
        construir(e);
        EXPECT_EQ(mes(1, QString::fromLatin1(k.mes)), QString::fromUtf8(k.esperado));
    }
}

// Each month enters at its profit-sharing factor. One the rate table does
// not give (missing, below 0, or 0 while the company grants profit-sharing
// days) refuses the grid before any row, naming it; a 0 the company's lack
// of such days makes right adds nothing.
TEST_P(SueldosUtilidadesPrueba, AlicuotaDeCadaMesQueLaTablaDa)
{
    // January and February have a factor of 2 and March has no row yet. The cases build on each
    // other: the row inserted by the second is updated by the third and still used by the fourth,
    // so their order matters.
    empleado(7, "PEREZ");
    mil_por_mes(7, 1, 3);
    for (int m : {1, 2})
        sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_utilidad, tasa_porc, tasa_vacacion) "
            "values (2024,?,2,0,0)",
            {m});
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 3, 31);
    e.multiplicar_alicuota = true;
    const struct {
        const char* preparar;
        const char* dice;  // empty: built
    } casos[] = {
        {"", "La tabla de Tasa de Interés no tiene el mes 03/2024, que necesita el sueldo de utilidades"},
        {"insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_utilidad, tasa_porc, tasa_vacacion) "
         "values (2024,3,-0.5,0,0)",
         "En la tabla de Tasa de Interés el factor de utilidad (\"Utilidad\") es -0,5 en 03/2024, que necesita"},
        {"update trab_tasa_interes set tasa_utilidad=0 where tasa_mes=3; update empresa set emp_utilidad=30",
         "El factor de utilidad de 03/2024, que necesita el sueldo de utilidades multiplicado por la alícuota, es 0 "
         "en la tabla de Tasa de Interés"},
        {"update empresa set emp_utilidad=0", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.preparar);
        // One case may hold several statements separated by semicolons; they run one at a time.
        for (const QString& sentencia : QString::fromLatin1(k.preparar).split(';', Qt::SkipEmptyParts))
            sql(sentencia.trimmed());
        const auto r = verReporte(c(), e, hoja_);
        if (*k.dice) {
            EXPECT_TRUE(mensaje_de(r).startsWith(QString::fromUtf8(k.dice))) << mensaje_de(r);
            EXPECT_EQ(hoja_.filas(), 0);
        } else {
            ASSERT_TRUE(r) << mensaje_de(r);
            EXPECT_EQ(mes(1, "03/2024"), "1000");  // shown, but adds nothing
            // 1000 x 2 + 1000 x 2 + 1000 x 0 = 4000.
            EXPECT_EQ(r->filas[0].total, 4000_d);
        }
    }
}

// In this mode a month shows what it exceeds the historical salary by, never less than 0: 1200 -
// 1000 leaves 200, and 900 leaves 0. Worker 8, with sdomesu set, shows the whole month instead.
TEST_P(SueldosUtilidadesPrueba, Remanente)
{
    empleado(7, "PEREZ");
    empleado(8, "RAMOS");
    sql("update trabajador set sdomesu=? where id_trabajador=8", {c().dialecto().valor_verdadero});
    for (int id : {7, 8}) {
        historial(id, QDate(2023, 6, 1), "1000");  // in force the day before the start
        posteado(id, sueldo_c, QDate(2024, 1, 1), "1200");
        posteado(id, sueldo_c, QDate(2024, 2, 1), "900");
        posteado(id, sueldo_c, QDate(2024, 3, 1), "1300");
    }
    // Only worker 7 gets a vacation. Without it March would show 1300 - 1000 = 300.
    vacacion(7, QDate(2024, 3, 4), QDate(2024, 3, 20), QDate(2024, 3, 21));
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 3, 31);
    e.remanente = true;
    e.sueldo_base_vacaciones = true;
    construir(e);
    ASSERT_EQ(hoja_.filas(), 3);
    EXPECT_EQ(hoja_.texto(2, 1), "PEREZ Nombre7");
    EXPECT_EQ(mes(1, "01/2024"), "200");
    EXPECT_EQ(hoja_.ver(5, 1).nota(), "Sueldo Mes 1.200,00 - Sueldo Histórico 1.000,00");
    EXPECT_EQ(mes(1, "02/2024"), "0");
    EXPECT_EQ(hoja_.ver(6, 1).nota(), "");
    EXPECT_EQ(mes(1, "03/2024"), "0");  // touched by a vacation
    // Counting only what was collected: the month itself.
    EXPECT_EQ(mes(2, "01/2024"), "1200");
    EXPECT_EQ(mes(2, "02/2024"), "900");
    // The note still explains the comparison for worker 8, although the cell holds the whole 1200.
    EXPECT_EQ(hoja_.ver(5, 2).nota(), "Sueldo Mes 1.200,00 - Sueldo Histórico 1.000,00");
}

// Only the last month of the range is corrected, and only when the worker's latest vacation starts
// in it.
TEST_P(SueldosUtilidadesPrueba, CorreccionDeVacacionesEnElUltimoMes)
{
    empleado(7, "PEREZ");
    empleado(8, "RAMOS");
    for (int id : {7, 8})
        mil_por_mes(id, 1, 3);
    // Worker 7's latest vacation starts in March, the last month: its
    // vacation line goes out and 10 days of 3000 / 30 come in.
    vacacion(7, QDate(2023, 8, 1), QDate(2023, 8, 20), QDate(2023, 8, 21), "2400");
    // The later of the two vacations is used: 3000 / 30 is 100 a day, where the older one at 2400
    // would give 80.
    vacacion(7, QDate(2024, 3, 11), QDate(2024, 3, 20), QDate(2024, 3, 21), "3000");
    posteado(7, vacacion_c, QDate(2024, 3, 11), "400", QDate(2024, 3, 11));
    // Worker 8's starts in February: nothing changes.
    vacacion(8, QDate(2024, 2, 5), QDate(2024, 2, 20), QDate(2024, 2, 21), "3000");
    posteado(8, vacacion_c, QDate(2024, 2, 5), "400", QDate(2024, 2, 5));
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 3, 31);
    e.evaluar_vacaciones = true;
    construir(e);
    EXPECT_EQ(mes(1, "03/2024"), "2000");  // 1000 + 400 - 400 + 100 x 10
    EXPECT_EQ(mes(2, "02/2024"), "1400");
    EXPECT_EQ(mes(2, "03/2024"), "1000");

    // A return after the month: the days to its end, both counted.
    sql("update trab_vacaciones set tv_fecha_regreso=? where tv_id_trabajador=7 and tv_fecha_inicio=?",
        {QDate(2024, 4, 2), QDate(2024, 3, 11)});
    construir(e);
    // From 11/03 to 31/03 there are 21 days, both counted. The posted 400 is taken out as before,
    // leaving 1000 + 2100.
    EXPECT_EQ(mes(1, "03/2024"), "3100");  // 1000 + 100 x 21
}

// The totals row follows the workers and holds formulas over their rows. It is written even when
// no worker qualifies.
TEST_P(SueldosUtilidadesPrueba, FilaDeTotales)
{
    empleado(7, "PEREZ");
    empleado(8, "RAMOS");
    sql("update trabajador set remu=0 where id_trabajador=8");
    mil_por_mes(7, 1, 2);
    posteado(8, sueldo_c, QDate(2024, 1, 1), "250.5");
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 2, 29);
    const SueldosUtilidades r = construir(e);
    ASSERT_EQ(hoja_.filas(), 3);
    EXPECT_TRUE(hoja_.marcada(1, 1));
    EXPECT_EQ(hoja_.numero(1, 1), 1.0);
    EXPECT_EQ(hoja_.numero(1, 2), 0.0);
    EXPECT_TRUE(r.filas[0].marcada);
    EXPECT_FALSE(r.filas[1].marcada);
    EXPECT_EQ(hoja_.texto(3, 1), "06/01/2020");
    // The column with the blank heading carries the worker's id as text.
    EXPECT_EQ(hoja_.texto(4, 2), "8");
    EXPECT_EQ(hoja_.texto(2, 3), "Total Trabajadores (2)");
    EXPECT_EQ(hoja_.texto(3, 3), "Total General");
    // Column 5 is E, the first month, and column 7 is G, the general total after two months; rows
    // 1 to 2 are the workers.
    EXPECT_EQ(hoja_.ver(5, 3).formula(), "SUM(E1:E2)");
    EXPECT_EQ(hoja_.ver(7, 3).formula(), "SUM(G1:G2)");
    EXPECT_EQ(hoja_.numero(5, 3), 1250.5);
    EXPECT_EQ(hoja_.numero(7, 3), 2250.5);
    // The run takes a daily salary, never the months' total: the average
    // month with pay over 30.
    EXPECT_EQ(hoja_.titulo_columna(8), "Salario Diario");
    EXPECT_EQ(redondear(r.filas[0].salario(), 4), 33.3333_d);  // 2000 / 2 / 30
    // February has no pay for worker 8, so the average divides by one month and not by two.
    EXPECT_EQ(redondear(r.filas[1].salario(), 4), 8.35_d);     // 250.5 / 1 / 30
    EXPECT_NEAR(hoja_.numero(8, 1), 33.3333, 0.0001);

    sql("update trabajador set cond_laboral='Retirado'");
    construir(e);
    ASSERT_EQ(hoja_.filas(), 1);
    EXPECT_EQ(hoja_.texto(2, 1), "Total Trabajadores (0)");
}

// Here each worker has a single daily figure. A figure in sueldou comes first, then the posted
// salary, then the worker's own salary over 30.
TEST_P(SueldosUtilidadesPrueba, GrillaDelPeriodo)
{
    empleado(7, "ALVAREZ");
    sql("update trabajador set cedula='1.000' where id_trabajador=7");  // 1000: no row
    empleado(8, "BRICENO");
    sql("update trabajador set sueldou=55 where id_trabajador=8");
    // A large posting beside the 55 of sueldou, to show that the posting is not used.
    posteado(8, sueldo_c, QDate(2024, 1, 1), "9999");
    empleado(9, "CASTRO");
    posteado(9, sueldo_c, QDate(2024, 1, 1), "3100");
    empleado(10, "DIAZ");                              // nothing posted: 3000 / 30
    empleado(11, "ESPINOZA", QDate(2020, 1, 6), "0");  // 0: the cell stays empty
    sql("update trabajador set remu=0 where id_trabajador=11");
    EntradaSueldosUtilidades e = entrada();
    e.hasta = QDate(2024, 1, 31);
    e.solo_periodo = true;
    const SueldosUtilidades r = construir(e);
    EXPECT_EQ(titulos(), QStringList({"Sel", "Trabajador", "Fecha Ingreso", "", "Sueldo Integral", "Diario Pagado"}));
    ASSERT_EQ(hoja_.filas(), 4);  // no totals row
    EXPECT_EQ(hoja_.texto(2, 1), "BRICENO Nombre8");
    EXPECT_EQ(hoja_.numero(5, 1), 55.0);
    // The 3100 posted comes out as 100, that is, over the 31 days of January.
    EXPECT_EQ(hoja_.numero(5, 2), 100.0);
    EXPECT_EQ(hoja_.numero(5, 3), 100.0);
    EXPECT_TRUE(hoja_.ver(5, 3).bloqueada);
    EXPECT_TRUE(hoja_.ver(5, 4).vacia());
    EXPECT_FALSE(hoja_.marcada(1, 4));
    EXPECT_EQ(r.filas[3].salario(), 0_d);

    // An identity number that does not read as a number refuses the whole grid, not just that
    // worker's row.
    sql("update trabajador set cedula='V-12' where id_trabajador=10");
    EXPECT_TRUE(fallo_con_mensaje(verReporte(c(), e, hoja_)));
}

// The statement count must not grow with the workers. Only equality between 3 and 30 is checked,
// so adding a fixed statement to the report does not break this test.
TEST_P(SueldosUtilidadesPrueba, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    // The factors of 2024 have to exist, because multiplicar_alicuota is on and a month without
    // one would refuse the grid.
    anios_de_tasa(c(), 2024, 2024, Decimal(), 0.08333_d);
    auto sentencias = [this](int trabajadores, bool remanente) {
        sql("delete from trab_nomina");
        sql("delete from trab_vacaciones");
        sql("delete from trabajador");
        for (int id = 1; id <= trabajadores; ++id) {
            empleado(100 + id, QStringLiteral("APELLIDO%1").arg(id));
            posteado(100 + id, sueldo_c, QDate(2024, 3, 1), "1000");
            // A vacation starting in December, the last month, gives every worker data for the
            // vacation steps, so a query made per worker would show in the count.
            vacacion(100 + id, QDate(2024, 12, 2), QDate(2024, 12, 20), QDate(2024, 12, 21), "3000");
        }
        EntradaSueldosUtilidades e = entrada();
        e.remanente = remanente;
        // All these switches are on together so that the reads each one needs are counted.
        e.salario_integral = e.sueldo_base_vacaciones = e.evaluar_vacaciones = e.validar_mes_ingreso =
            e.incluir_mes_pago = e.multiplicar_alicuota = true;
        // Taken after the inserts, so the difference covers the report alone.
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(verReporte(c(), e, hoja_));
        return c().sentencias() - antes;
    };
    for (bool remanente : {false, true}) {
        SCOPED_TRACE(remanente ? "remanente" : "normal");
        EXPECT_EQ(sentencias(3, remanente), sentencias(30, remanente));
    }
}

}  // namespace
