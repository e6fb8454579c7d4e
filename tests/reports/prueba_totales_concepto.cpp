// Totals by concept and the total paid in a payroll period on the reports'
// fixture, on both kinds: the plain and grouped layouts, the payment-form
// rows, the branch, the payment form and the transfers per bank.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "payroll/total_pagado.h"
#include "reports/apoyo_reportes.h"
#include "reports/totales_concepto.h"

// Checks the report by concept against one February run of 4236 net, and tests on its own the
// function that sums what a period paid. The runner writes to a single sheet per test and takes
// the rows from 6 on by default; tests that only want amounts start at 8, below the title and the
// headings. The fixture's workers are used as they come, so the department Ventas has no lines and
// shows up as an empty block.
class TotalesConcepto : public PruebaReportes {
protected:
    FiltroNomina febrero() const
    {
        FiltroNomina f;
        f.desde = desde();
        f.hasta = hasta();
        return f;
    }
    QStringList ver(const FiltroNomina& f, const OpcionesTotalesConcepto& o = {}, int desde_fila = 6)
    {
        const auto r = totales_por_concepto(c(), contexto_de(sesion()), h, f, o, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, desde_fila);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(TotalesConcepto);

TEST_P(TotalesConcepto, TotalPagadoPorFormaDePago)
{
    const QString tabla = QStringLiteral("trab_nomina");
    // Zeros in the first two fields leave the run open: with them the sum is 4236, with 2 and 1 it
    // is the 3084 of one type.
    const CorridaPago febrero{0, 0, desde(), hasta()};
    // With excluir the list names the accounts to leave out, so the last form case catches what
    // the other three miss: 2220 + 0 + 1152 + 864 = 4236.
    auto formas = [](QStringList tipos, bool excluir = false) {
        FiltroTotalPagado f;
        f.trabajadores.tipos_cuenta = tipos;
        f.trabajadores.excluir = excluir;
        return f;
    };
    FiltroTotalPagado pagadas;
    pagadas.pagadas = true;
    FiltroTotalPagado de_pedro;
    de_pedro.id_trabajador = 4;
    struct Caso {
        const char* nombre;
        CorridaPago corrida;
        FiltroTotalPagado filtro;
        Decimal total;
    };
    // Without dentro_del_periodo the dates must be those of the run: February to the end of March
    // sums 0 even though the run lies inside it.
    const Caso casos[] = {
        {"sin condición", febrero, {}, 4236},
        {"transferencias", febrero, formas({"CA", "CC"}), 2220},
        {"efectivo", febrero, formas({"EF"}), 0},
        {"cheques", febrero, formas({"CH"}), 1152},
        {"otros", febrero, formas({"EF", "CH", "CC", "CA"}, true), 864},
        {"pagadas", febrero, pagadas, 0},
        {"un trabajador", febrero, de_pedro, 1152},
        {"tipo 1", {2, 1, desde(), hasta()}, {}, 3084},
        {"dos meses", {0, 0, desde(), QDate(2024, 3, 31)}, {}, 0},
    };
    FiltroTotalPagado dentro;
    dentro.dentro_del_periodo = true;
    // Now the run only has to fit between the dates: two months contain it, while half a month
    // cuts it off at 15 February and sums 0.
    const Caso dentro_de_las_fechas[] = {
        {"el periodo", febrero, dentro, 4236},
        {"dos meses", {0, 0, desde(), QDate(2024, 3, 31)}, dentro, 4236},
        {"medio mes", {0, 0, desde(), QDate(2024, 2, 15)}, dentro, 0},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(total_pagado_periodo(c(), tabla, k.corrida, k.filtro), k.total) << k.nombre;
    for (const Caso& k : dentro_de_las_fechas)
        EXPECT_EQ(total_pagado_periodo(c(), tabla, k.corrida, k.filtro), k.total) << "dentro: " << k.nombre;
    // A line without a process is in no run, not even "every process".
    sql("update trab_nomina set id_proceso=0 where id_trabajador=5");
    // Worker 5's 864 goes missing: 4236 - 864 = 3372.
    EXPECT_EQ(total_pagado_periodo(c(), tabla, febrero), Decimal(3372));
}

TEST_P(TotalesConcepto, Plano)
{
    // Each concept is summed over the workers, and deductions keep their minus sign: IVSS is -80 -
    // 48 - 36 = -164, and 4400 - 164 = 4236. The four payment rows add up to the same 4236, with
    // worker 5 under the last.
    EXPECT_EQ(ver(febrero()), QStringList({
                                  "                    Conceptos|||",
                                  "|Concepto|Asignación|Deducción",
                                  "|Sueldo|4100.00|0.00",
                                  "|Bono|300.00|0.00",
                                  "|IVSS|0.00|-164.00",
                                  "|Totales:|4400.00|-164.00",
                                  "||Total General: |4236.00",
                                  "|||",
                                  "|Total Transferencia||2220.00",
                                  "|Total Efectivo||0.00",
                                  "|Total Cheques||1152.00",
                                  "|Total Otros||864.00",
                              }));
    // The title ends in two spaces because the branch name goes between them; Centro gives "
    // Centro " further down.
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024  ");
    EXPECT_EQ(h.filas_congeladas(), 7);
    EXPECT_TRUE(h.ver(2, 8).bloqueada);
    EXPECT_TRUE(h.ver(4, h.filas()).bloqueada);
}

TEST_P(TotalesConcepto, FormaDePagoCheque)
{
    FiltroNomina f = febrero();
    f.forma_pago = QStringLiteral("CH");
    const QStringList filas = ver(f, {}, 8);
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024   Forma de pago CH");
    // One worker is left, and the body and all four payment rows follow the filter: 1200 - 48 =
    // 1152, with no row for Bono, which this worker lacks.
    EXPECT_EQ(filas, QStringList({
                         "|Sueldo|1200.00|0.00",
                         "|IVSS|0.00|-48.00",
                         "|Totales:|1200.00|-48.00",
                         "||Total General: |1152.00",
                         "|||",
                         "|Total Transferencia||0.00",
                         "|Total Efectivo||0.00",
                         "|Total Cheques||1152.00",
                         "|Total Otros||0.00",
                     }));
}

TEST_P(TotalesConcepto, AgrupadoPorTipoYDepartamento)
{
    OpcionesTotalesConcepto o;
    o.agrupado = true;
    // A department without lines keeps its title, its headings and a total of 0. The blocks have
    // no Totales row, only the net: 2900 + 300 - 116 = 3084.
    EXPECT_EQ(ver(febrero(), o), QStringList({
                                     "Empleados|||",
                                     "                    Administración|||",
                                     "|Concepto|Asignación|Deducción",
                                     "|Sueldo|2900.00|0.00",
                                     "|Bono|300.00|0.00",
                                     "|IVSS|0.00|-116.00",
                                     "||TOTAL Administración|3084.00",
                                     "                    Ventas|||",
                                     "|Concepto|Asignación|Deducción",
                                     "||TOTAL Ventas|0.00",
                                     "||TOTAL Empleados|3084.00",
                                     "Obreros|||",
                                     "                    Planta|||",
                                     "|Concepto|Asignación|Deducción",
                                     "|Sueldo|1200.00|0.00",
                                     "|IVSS|0.00|-48.00",
                                     "||TOTAL Planta|1152.00",
                                     "||TOTAL Obreros|1152.00",
                                     "||Total General: |4236.00",
                                     "|||",
                                     "|Total Transferencia||2220.00",
                                     "|Total Efectivo||0.00",
                                     "|Total Cheques||1152.00",
                                     "|Total Otros||864.00",
                                 }));
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024");
    EXPECT_EQ(h.filas_congeladas(), 5);
}

TEST_P(TotalesConcepto, SucursalDelTrabajadorYDeLasLineas)
{
    FiltroNomina f = febrero();
    // The id does the selecting and the name goes into the title, so the test sets both.
    f.id_sucursal = 4;
    f.sucursal = QStringLiteral("Centro");
    const QStringList plano = ver(f, {}, 8);
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024 Centro ");
    // In this layout the branch is the worker's: only María remains, 2300 - 80 = 2220.
    EXPECT_EQ(plano.mid(0, 4), QStringList({"|Sueldo|2000.00|0.00", "|Bono|300.00|0.00", "|IVSS|0.00|-80.00",
                                            "|Totales:|2300.00|-80.00"}));
    EXPECT_TRUE(plano.contains("|Total Transferencia||2220.00"));
    // The lines carry no branch: no block, but the payment rows count her.
    OpcionesTotalesConcepto o;
    o.agrupado = true;
    EXPECT_EQ(ver(f, o), QStringList({"||Total General: |0.00", "|||", "|Total Transferencia||2220.00",
                                      "|Total Efectivo||0.00", "|Total Cheques||0.00", "|Total Otros||0.00"}));
}

TEST_P(TotalesConcepto, TransferenciasPorBanco)
{
    OpcionesTotalesConcepto o;
    o.por_bancos = true;
    const QStringList filas = ver(febrero(), o);
    // Takes the rows after the blank one. A bank without transfers is listed at 0, and the banks
    // together replace the single transfer row.
    EXPECT_EQ(filas.mid(filas.indexOf("|||") + 1),
              QStringList({"|Total Transferencia Banco Caroní||2220.00", "|Total Transferencia Banco Lara||0.00",
                           "|Total Efectivo||0.00", "|Total Cheques||1152.00", "|Total Otros||864.00"}));
}

TEST_P(TotalesConcepto, OtroVerDejaSoloSusFilas)
{
    OpcionesTotalesConcepto o;
    o.agrupado = true;
    // The first run fills 24 rows from row 6 on and the second 11, so leftovers would show in the
    // comparison with a fresh sheet.
    ver(febrero(), o);
    FiltroNomina f = febrero();
    f.forma_pago = QStringLiteral("CH");
    ver(f);
    Hoja nueva;
    ASSERT_TRUE(totales_por_concepto(c(), contexto_de(sesion()), nueva, f, {}, QColor(Qt::white)));
    EXPECT_EQ(h.filas(), nueva.filas());
    EXPECT_EQ(filas_hoja(h, 1), filas_hoja(nueva, 1));
}

TEST_P(TotalesConcepto, ConceptoQueSumaCeroYPreNomina)
{
    // Bono nets 50 - 50 = 0 for this worker, and the concept then gets no row.
    linea(5, 21, "50");
    linea(5, 21, "-50");
    FiltroNomina f = febrero();
    f.id_trabajador = 5;
    EXPECT_EQ(ver(f, {}, 8).mid(0, 3),
              QStringList({"|Sueldo|900.00|0.00", "|IVSS|0.00|-36.00", "|Totales:|900.00|-36.00"}));
    // The pre-payroll is empty: the headings and zero totals only.
    f.oficial = false;
    EXPECT_EQ(ver(f, {}, 8).mid(0, 2), QStringList({"|Totales:|0.00|0.00", "||Total General: |0.00"}));
}

TEST_P(TotalesConcepto, LasFormasDePagoRepartenLoQueSumanLasFechas)
{
    // A fortnight paid by transfer and cash, reported over its whole month:
    // the payment forms split the net the body adds up.
    sql("update trabajador set tipo_cb='EF' where id_trabajador=5");
    FiltroNomina f = febrero();
    f.desde = QDate(2024, 1, 1);
    f.hasta = QDate(2024, 3, 31);
    const QStringList filas = ver(f, {}, 8);
    // Starts one row before the blank one to take in the general total. Worker 5, now in cash,
    // moves 864 from the last row to the second: 2220 + 864 + 1152 = 4236.
    EXPECT_EQ(filas.mid(filas.indexOf("|||") - 1),
              QStringList({"||Total General: |4236.00", "|||", "|Total Transferencia||2220.00",
                           "|Total Efectivo||864.00", "|Total Cheques||1152.00", "|Total Otros||0.00"}));
    // The lines of another run within the dates count too; those beyond
    // them do not, nor does a saved liquidation's loan deduction (id_liq),
    // which no payroll pays.
    linea(3, 20, "500", QDate(2024, 3, 1), QDate(2024, 3, 15));
    // Ends on 15 April, past the range, so its 700 is left out altogether.
    linea(6, 20, "700", QDate(2024, 3, 16), QDate(2024, 4, 15));
    linea(3, 22, "-600", QDate(2024, 3, 10), QDate(2024, 3, 10));
    // Found by its amount, as no other line has -600; if it counted, the net would be 4136.
    sql("update trab_nomina set id_liq=2 where monto=-600");
    const QStringList otra = ver(f, {}, 8);
    EXPECT_TRUE(otra.contains("||Total General: |4736.00"));
    EXPECT_TRUE(otra.contains("|Total Transferencia||2720.00"));
    EXPECT_TRUE(otra.contains("|Total Otros||0.00"));
}
