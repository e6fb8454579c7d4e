// Payroll periods, month pickers and date ranges.
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

namespace {
QString periodo(int a1, int m1, int d1, int a2, int m2, int d2)
{
    return entrada_periodo(QDate(a1, m1, d1), QDate(a2, m2, d2));
}
}  // namespace

TEST(Periodos, EntradaYFechasDeUnPeriodo)
{
    const QString entrada = entrada_periodo(QDate(2024, 3, 1), QDate(2024, 3, 15));
    EXPECT_EQ(entrada, "01/03/2024  Al  15/03/2024");
    EXPECT_EQ(entrada_periodo(QDate(2024, 3, 1), QDate()).size(), 26);

    ListaEnMemoria combo;
    QDate desde(2000, 1, 1), hasta(2000, 1, 2);
    asignar_periodo(combo, desde, hasta);  // empty combo: nothing changes
    EXPECT_EQ(desde, QDate(2000, 1, 1));
    EXPECT_EQ(hasta, QDate(2000, 1, 2));

    combo.agregar(entrada, QVariant());
    combo.agregar("xx/xx/xxxx  Al  20/04/2024", QVariant());
    combo.seleccionar(0);
    asignar_periodo(combo, desde, hasta);
    EXPECT_EQ(desde, QDate(2024, 3, 1));
    EXPECT_EQ(hasta, QDate(2024, 3, 15));
    // A start that is no date leaves the start and still sets the end.
    combo.seleccionar(1);
    asignar_periodo(combo, desde, hasta);
    EXPECT_EQ(desde, QDate(2024, 3, 1));
    EXPECT_EQ(hasta, QDate(2024, 4, 20));
}

TEST(Periodos, Meses)
{
    ListaEnMemoria combo;
    cargar_meses(combo, "(Seleccione)", QDate(2024, 1, 20));
    ASSERT_EQ(combo.cantidad(), 13);
    EXPECT_EQ(combo.texto(0), "(Seleccione)");
    EXPECT_EQ(combo.texto(9), "Septiembre");
    EXPECT_EQ(combo.indice(), 12);
    EXPECT_EQ(combo.texto(combo.indice()), "Diciembre");
    cargar_meses(combo, "(Todos)", QDate(2024, 5, 1));
    ASSERT_EQ(combo.cantidad(), 13);
    EXPECT_EQ(combo.texto(combo.indice()), "Abril");
    EXPECT_EQ(item_data_combo(combo), 4);
}

TEST(Periodos, RangoDeFechas)
{
    const QDate hoy(2024, 7, 10);
    const struct {
        QDate desde, hasta;
        int modo;
        QDate desde_final, hasta_final;
    } casos[] = {
        {QDate(2024, 1, 15), QDate(2024, 1, 20), rango_mes_anterior, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2024, 1, 31), QDate(2024, 1, 31), rango_mes_siguiente, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 12, 5), QDate(2024, 1, 1), rango_mes_siguiente, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {QDate(2024, 3, 31), QDate(2024, 3, 31), rango_mes_anterior, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2024, 1, 15), QDate(2024, 1, 20), rango_hoy, hoy, hoy},
        {QDate(2024, 1, 15), QDate(2024, 1, 20), 5, QDate(2024, 1, 15), QDate(2024, 1, 20)},
        {QDate(), QDate(2024, 1, 20), 5, hoy, hoy},
        {QDate(2024, 1, 15), QDate(), rango_mes_anterior, QDate(2024, 6, 1), QDate(2024, 6, 30)},
    };
    for (const auto& c : casos) {
        QDate d = c.desde, h = c.hasta;
        fijar_rango_fechas(d, h, c.modo, hoy);
        EXPECT_EQ(d, c.desde_final) << c.modo << " " << c.desde.toString().toStdString();
        EXPECT_EQ(h, c.hasta_final) << c.modo << " " << c.desde.toString().toStdString();
    }
    // Repeated presses step month by month.
    QDate d(2024, 3, 10), h(2024, 3, 10);
    fijar_rango_fechas(d, h, rango_mes_anterior, hoy);
    fijar_rango_fechas(d, h, rango_mes_anterior, hoy);
    EXPECT_EQ(d, QDate(2024, 1, 1));
    EXPECT_EQ(h, QDate(2024, 1, 31));
}

class PeriodosBD : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, nombre, vendedor, instalador, "
                                 "cobrador, zurdo) values (25,'Ana',0,0,0,0),(26,'Luis',0,0,0,0),"
                                 "(27,'Rosa',0,0,0,0)"));
    }
    void calendario(int proceso, const QDate& desde, const QDate& hasta, bool procesado)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, "
                                 "procesado, periodo, anio) values (?,?,?,?,?,?)",
                                 {proceso, desde, hasta, procesado, desde.month(), desde.year()}));
    }
    void nomina(int proceso, int trabajador, const QDate& desde, const QDate& hasta,
                const QVariant& pago = QVariant())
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
TAZVEL_AMBOS_TIPOS(PeriodosBD);

TEST_P(PeriodosBD, ProcesadosLosVeinteMasRecientes)
{
    // 30 processed monthly periods, Jan 2022 to Jun 2024; the last three also
    // in the processed payroll; one open period after them.
    QStringList esperados;
    for (int i = 0; i < 30; ++i) {
        const QDate desde = QDate(2022, 1, 1).addMonths(i);
        calendario(1, desde, desde.addMonths(1).addDays(-1), true);
        if (i >= 27)
            nomina(1, 25, desde, desde.addMonths(1).addDays(-1));
        esperados.prepend(entrada_periodo(desde, desde.addMonths(1).addDays(-1)));
    }
    calendario(1, QDate(2024, 7, 1), QDate(2024, 7, 31), false);
    calendario(2, QDate(2025, 1, 1), QDate(2025, 1, 31), true);

    ListaEnMemoria combo;
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_procesados, fuente_ninguna, 0));
    EXPECT_EQ(combo.cantidad(), 20);
    EXPECT_EQ(combo.textos(), esperados.mid(0, 20));
    EXPECT_EQ(combo.texto(0), "01/06/2024  Al  30/06/2024");
    EXPECT_EQ(combo.indice(), -1);

    // A payroll period that the calendar does not hold joins them.
    nomina(1, 25, QDate(2024, 6, 20), QDate(2024, 6, 25));
    esperados.insert(0, periodo(2024, 6, 20, 2024, 6, 25));
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_procesados, fuente_pre_nomina, 0));
    EXPECT_EQ(combo.textos(), esperados.mid(0, 20));
}

TEST_P(PeriodosBD, AbiertosDelMasAntiguo)
{
    calendario(1, QDate(2024, 3, 16), QDate(2024, 3, 31), false);
    calendario(1, QDate(2024, 3, 1), QDate(2024, 3, 15), false);
    calendario(1, QDate(2024, 2, 16), QDate(2024, 2, 29), true);
    calendario(2, QDate(2024, 1, 1), QDate(2024, 1, 15), false);
    ListaEnMemoria combo;
    combo.agregar("viejo", QVariant());
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0));
    EXPECT_EQ(combo.textos(),
              QStringList({"01/03/2024  Al  15/03/2024", periodo(2024, 3, 16, 2024, 3, 31)}));

    // A failing first query keeps the entries.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_proceso_calendario"));
    const auto r = cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 0);
    ASSERT_FALSE(r);
    EXPECT_EQ(combo.cantidad(), 2);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_TRUE(combo.fallos.empty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(PeriodosBD, SegundaFuenteSinPeriodosAbiertos)
{
    calendario(1, QDate(2024, 2, 1), QDate(2024, 2, 15), true);
    nomina(1, 26, QDate(2024, 2, 1), QDate(2024, 2, 15));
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
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 3, 16, 2024, 3, 31), periodo(2024, 3, 1, 2024, 3, 15)}));
    ASSERT_TRUE(cargar_periodos(c(), 1, combo, periodos_abiertos, fuente_pre_nomina, 25));
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 3, 1, 2024, 3, 15)}));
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
    ASSERT_TRUE(cargar_periodos(c(), 3, combo, periodos_abiertos, fuente_ninguna, 0));
    EXPECT_EQ(combo.cantidad(), 0);
}

TEST_P(PeriodosBD, PeriodosConLineasSinPagar)
{
    const QDateTime pagado(QDate(2024, 3, 20), QTime(9, 0));
    nomina(1, 25, QDate(2024, 3, 1), QDate(2024, 3, 15), pagado);
    nomina(1, 26, QDate(2024, 3, 1), QDate(2024, 3, 15), pagado);
    nomina(1, 25, QDate(2024, 3, 16), QDate(2024, 3, 31), pagado);
    nomina(1, 26, QDate(2024, 3, 16), QDate(2024, 3, 31));
    nomina(1, 27, QDate(2024, 3, 16), QDate(2024, 3, 31));
    nomina(1, 25, QDate(2024, 4, 1), QDate(2024, 4, 15));
    nomina(2, 25, QDate(2024, 5, 1), QDate(2024, 5, 15));
    ListaEnMemoria combo;
    combo.agregar("viejo", QVariant());
    llenar_combo_periodos(c(), 1, combo);
    EXPECT_EQ(combo.textos(), QStringList({periodo(2024, 4, 1, 2024, 4, 15), periodo(2024, 3, 16, 2024, 3, 31)}));
    EXPECT_EQ(combo.indice(), -1);

    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_nomina"));
    llenar_combo_periodos(c(), 1, combo);
    EXPECT_EQ(combo.cantidad(), 0);
    EXPECT_EQ(combo.fallos.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(PeriodosBD, FechaDelPeriodoDelMes)
{
    calendario(1, QDate(2024, 3, 16), QDate(2024, 3, 31), true);
    calendario(1, QDate(2024, 3, 1), QDate(2024, 3, 15), false);
    calendario(2, QDate(2024, 2, 26), QDate(2024, 4, 2), false);
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 3, 20), 1, true)), QDate(2024, 3, 1));
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 3, 20), 1, false)), QDate(2024, 3, 31));
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 4, 20), 1, true)), QDate(2024, 4, 20));
    EXPECT_EQ(leido(fecha_periodo(c(), QDate(2024, 2, 10), 2, false)), QDate(2024, 4, 2));

    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_proceso_calendario"));
    const auto r = fecha_periodo(c(), QDate(2024, 3, 20), 1, true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.valor_o(QDate(2024, 3, 20)), QDate(2024, 3, 20));
}
