// The periods a payroll window offers for a process.
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "payroll/periodos_nomina.h"
#include "support/base_prueba.h"

namespace {
// Checks which periods cargar_periodos puts in a list for a process, drawing on the calendar, the
// pre-payroll and the processed payroll. The fixture's helpers write rows into those three tables,
// and each test then loads a ListaEnMemoria and compares its texts with the expected order. Most
// expected texts come from entrada_periodo, so those comparisons test choice and order, while a
// few literal strings pin the format. A test reuses one list for several loads, so an exact match
// also shows that a load replaces the earlier entries.
QString periodo(int a1, int m1, int d1, int a2, int m2, int d2)
{
    return entrada_periodo(QDate(a1, m1, d1), QDate(a2, m2, d2));
}
}  // namespace

class PeriodosNomina : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Worker 25 never gets a processed payroll in SegundaFuenteSinPeriodosAbiertos, while 26
        // and 27 do; the fallback checks there depend on that difference.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, nombre, vendedor, instalador, "
                                 "cobrador, zurdo) values (25,'Ana',0,0,0,0),(26,'Luis',0,0,0,0),"
                                 "(27,'Rosa',0,0,0,0)"));
    }
    // Month and year are taken from the start date, so both halves of March 2024 store 3 and 2024
    // and only the dates tell them apart. ASSERT_TRUE needs a void function, and its failure
    // leaves this helper only, not the calling test.
    void calendario(int proceso, const QDate& desde, const QDate& hasta, bool procesado)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, "
                                 "procesado, periodo, anio) values (?,?,?,?,?,?)",
                                 {proceso, desde, hasta, procesado, desde.month(), desde.year()}));
    }
    // The calendar rows bind plain dates and these bind midnight date-times, yet the same period
    // must be recognised in both forms and listed once.
    void nomina(int proceso, int trabajador, const QDate& desde, const QDate& hasta, const QVariant& pago = QVariant())
    {
        // Stored with a time of day, as the payroll conversion writes them.
        ASSERT_TRUE(
            ejecutar_sql(c(),
                         "insert into trab_nomina (id_proceso, id_trabajador, fecha_inicio, fecha_fin, "
                         "fecha_pago) values (?,?,?,?,?)",
                         {proceso, trabajador, QDateTime(desde, QTime(0, 0)), QDateTime(hasta, QTime(0, 0)), pago}));
    }
    void pre_nomina(int proceso, int trabajador, const QDate& desde, const QDate& hasta)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_pre_nomina (id_proceso, id_trabajador, fecha_inicio, fecha_fin) "
                                 "values (?,?,?,?)",
                                 {proceso, trabajador, desde, hasta}));
    }
};
TAZVEL_AMBOS_TIPOS(PeriodosNomina);

TEST_P(PeriodosNomina, ProcesadosLosVeinteMasRecientes)
{
    // 30 processed monthly periods, Jan 2022 to Jun 2024; the last three also
    // in the processed payroll; one open period after them.
    QStringList esperados;
    for (int i = 0; i < 30; ++i) {
        const QDate desde = QDate(2022, 1, 1).addMonths(i);
        // The last day of the month is found by going one month on and one day back: 1 February
        // 2024 gives 1 March, then 29 February.
        calendario(1, desde, desde.addMonths(1).addDays(-1), true);
        // April, May and June 2024 exist in both tables. Listed twice, they would push older
        // months out of the twenty.
        if (i >= 27)
            nomina(1, 25, desde, desde.addMonths(1).addDays(-1));
        // Prepending turns the ascending loop into newest first, so the first twenty entries run
        // from June 2024 back to November 2022.
        esperados.prepend(entrada_periodo(desde, desde.addMonths(1).addDays(-1)));
    }
    // This open July and the next row, of process 2, are both newer than any expected period;
    // either would head the list if the processed flag or the process were ignored.
    calendario(1, QDate(2024, 7, 1), QDate(2024, 7, 31), false);
    calendario(2, QDate(2025, 1, 1), QDate(2025, 1, 31), true);

    ListaEnMemoria combo;
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_procesados, fuente_ninguna, 0));
    EXPECT_EQ(combo.cantidad(), 20);
    EXPECT_EQ(combo.textos(), esperados.mid(0, 20));
    // Written out by hand, this fixes the day/month/year order and the two spaces on each side of
    // "Al".
    EXPECT_EQ(combo.texto(0), "01/06/2024  Al  30/06/2024");
    // A load leaves no entry selected.
    EXPECT_EQ(combo.indice(), -1);

    // A payroll period that the calendar does not hold joins them.
    nomina(1, 25, QDate(2024, 6, 20), QDate(2024, 6, 25));
    // The new period goes first because it starts on 20 June, after 1 June, although it ends
    // before 30 June: the order follows the start date. The limit stays at twenty, so November
    // 2022 drops off the end.
    esperados.insert(0, periodo(2024, 6, 20, 2024, 6, 25));
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_procesados, fuente_pre_nomina, 0));
    EXPECT_EQ(combo.textos(), esperados.mid(0, 20));
}

TEST_P(PeriodosNomina, AbiertosDelMasAntiguo)
{
    // The later half is inserted first, so the ascending order expected below can't come from the
    // order of insertion. The processed February period and the older one of process 2 must both
    // stay out.
    calendario(1, QDate(2024, 3, 16), QDate(2024, 3, 31), false);
    calendario(1, QDate(2024, 3, 1), QDate(2024, 3, 15), false);
    calendario(1, QDate(2024, 2, 16), QDate(2024, 2, 29), true);
    calendario(2, QDate(2024, 1, 1), QDate(2024, 1, 15), false);
    ListaEnMemoria combo;
    // A leftover entry, which the successful load has to remove.
    combo.agregar("viejo", QVariant());
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0));
    EXPECT_EQ(combo.textos(), QStringList({"01/03/2024  Al  15/03/2024", periodo(2024, 3, 16, 2024, 3, 31)}));

    // A failing first query keeps the entries.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_proceso_calendario"));
    const auto r = cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0);
    ASSERT_FALSE(r);
    EXPECT_EQ(combo.cantidad(), 2);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    // The failure reaches the caller in the result alone: neither the list nor the notices record
    // it.
    EXPECT_TRUE(combo.fallos.empty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(PeriodosNomina, SegundaFuenteSinPeriodosAbiertos)
{
    // The only calendar period of process 1 is processed, so no open one exists and the loads
    // below have to turn to the second source.
    calendario(1, QDate(2024, 2, 1), QDate(2024, 2, 15), true);
    nomina(1, 26, QDate(2024, 2, 1), QDate(2024, 2, 15));
    // Two identical rows, as when a worker has several lines in a period, must give one entry. The
    // May row of process 2 must give none.
    nomina(1, 27, QDate(2024, 2, 16), QDate(2024, 2, 29));
    nomina(1, 27, QDate(2024, 2, 16), QDate(2024, 2, 29));
    nomina(2, 27, QDate(2024, 5, 1), QDate(2024, 5, 15));
    const QStringList procesados{periodo(2024, 2, 16, 2024, 2, 29), periodo(2024, 2, 1, 2024, 2, 15)};

    ListaEnMemoria combo;
    // The pre-payroll source never falls back to the processed payroll.
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0));
    EXPECT_EQ(combo.cantidad(), 0);

    pre_nomina(1, 25, QDate(2024, 3, 1), QDate(2024, 3, 15));
    pre_nomina(1, 25, QDate(2024, 3, 1), QDate(2024, 3, 15));
    pre_nomina(1, 26, QDate(2024, 3, 16), QDate(2024, 3, 31));
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0));
    // Periods from the second source come newest first, unlike open calendar periods, which come
    // oldest first.
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 3, 16, 2024, 3, 31), periodo(2024, 3, 1, 2024, 3, 15)}));
    // A worker number narrows the pre-payroll periods to his own, while 0 takes those of all
    // workers.
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 25));
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 3, 1, 2024, 3, 15)}));
    // Worker 27 has processed payroll but no pre-payroll, and the list ends up empty: this source
    // does not widen to other workers as fuente_nomina does below.
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 27));
    EXPECT_EQ(combo.cantidad(), 0);

    // Processed-payroll source: the worker's periods, or, when he has none,
    // the process's periods of every worker.
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_nomina, 26));
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 2, 1, 2024, 2, 15)}));
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_nomina, 25));
    EXPECT_EQ(combo.textos(), procesados);
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_nomina, 0));
    EXPECT_EQ(combo.textos(), procesados);

    // No second source: the processed payroll, newest first.
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_ninguna, 0));
    EXPECT_EQ(combo.textos(), procesados);
    // Process 3 has no rows in any table; that is a successful load with an empty list, not an
    // error.
    ASSERT_TRUE(cargar_periodos(c(), 3, combo, periodos_abiertos, fuente_ninguna, 0));
    EXPECT_EQ(combo.cantidad(), 0);
}
