// Totals by worker and the concepts generated per worker on the reports'
// fixture, on both kinds, with Luis Vera paid in cash ("Bono" 100, "IVSS"
// -100 in the same run), Rosa Toro on vacation and real cédulas: the three
// layouts, the orders, the payment-form rows, the saved filters and the
// concept blocks.
#include <QColor>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/conceptos_trabajador.h"
#include "reports/total_trabajadores.h"

// Runs two reports over one set of payroll lines and compares the sheet row by row. The setup
// changes the shared workers first, so the nets start at 2220 for María, 1152 for Pedro, 864 for
// Rosa and 0 for Luis. One helper fills in the filter, another runs the report on the fixture's
// single sheet and turns the rows from a given one on into text with a bar between columns. The
// second fixture derives from the first to reuse its workers and its sheet, and brings its own
// runner. Sheet coordinates are column first, then row.
class TotalTrabajadores : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("update trabajador set tipo_cb='EF' where id_trabajador=6");
        // Two lines that cancel: worker 6 has payroll lines but a net of 0, which the layouts
        // treat differently.
        linea(6, 21, "100");
        linea(6, 22, "-100");
        sql("update trabajador set cond_laboral='Vacaciones' where id_trabajador=5");
        // The new cédulas do not follow the ids: by cédula the order is 4, 3, 5.
        sql("update trabajador set cedula='14111222' where id_trabajador=3");
        sql("update trabajador set cedula='10222333' where id_trabajador=4");
        sql("update trabajador set cedula='20333444' where id_trabajador=5");
    }
    FiltroNomina febrero() const
    {
        FiltroNomina f;
        f.desde = desde();
        f.hasta = hasta();
        return f;
    }
    QStringList ver(const FiltroNomina& f, const OpcionesTotalTrabajadores& o, int desde_fila = 6)
    {
        const auto r = totales_por_trabajador(c(), contexto_de(sesion()), h, f, o, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, desde_fila);
    }
    static OpcionesTotalTrabajadores resumen(int orden, bool agrupado = false)
    {
        OpcionesTotalTrabajadores o;
        o.orden = orden;
        o.agrupado = agrupado;
        return o;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(TotalTrabajadores);

TEST_P(TotalTrabajadores, ResumenPorNombreConFormasDePago)
{
    // Worker 6 nets 0 and is neither listed nor counted here. Worker 5's 864 belongs to none of
    // the three payment rows, so they add up to 3372 and not to the 4236 above them.
    EXPECT_EQ(ver(febrero(), resumen(1)), QStringList({
                                              "                    Trabajadores|||",
                                              "|Cédula|Trabajador|Total",
                                              "|14111222|María Rojas|2220.00",
                                              "|10222333|Pedro Silva|1152.00",
                                              "|20333444|Rosa Toro|864.00",
                                              "|Total Trabajadores: 3|TOTAL GENERAL: |4236.00",
                                              "|||",
                                              "||Total Transferencia|2220.00",
                                              "||Total Efectivo|0.00",
                                              "||Total Cheques|1152.00",
                                          }));
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024");
    // Rows 6 and 7, the block title and the column headings, stay in view with the five above
    // them.
    EXPECT_EQ(h.filas_congeladas(), 7);
    EXPECT_EQ(h.ancho_columna(3), 44);
    EXPECT_TRUE(h.ver(4, h.filas()).bloqueada);

    // With the accounts: cédula first, the account before the total.
    sql("update trabajador set nro_cb='0102-77' where id_trabajador=3");
    OpcionesTotalTrabajadores o = resumen(1);
    o.cuentas = true;
    const QStringList filas = ver(febrero(), o, 7);
    EXPECT_EQ(filas.mid(0, 2),
              QStringList({"Cédula|Trabajador|Cuenta Bancaria|Total", "14111222|María Rojas|0102-77|2220.00"}));
    // Without the empty first column the name moves from column 3 to column 2, and gets 30 instead
    // of 44.
    EXPECT_EQ(h.ancho_columna(2), 30);
}

TEST_P(TotalTrabajadores, FormaDePagoDecideLasTransferencias)
{
    struct Caso {
        const char* forma;
        QStringList pagos;  // transfers, cash, cheques
    };
    // The cheque row is 1152 under each of the three filters, so it does not follow forma_pago.
    // The transfer row does: DP brings in the 864 of worker 5, while CH and EF leave it at 0.
    const Caso casos[] = {
        {"CH", {"||Total Transferencia|0.00", "||Total Efectivo|0.00", "||Total Cheques|1152.00"}},
        {"DP", {"||Total Transferencia|864.00", "||Total Efectivo|0.00", "||Total Cheques|1152.00"}},
        {"EF", {"||Total Transferencia|0.00", "||Total Efectivo|0.00", "||Total Cheques|1152.00"}},
    };
    for (const Caso& k : casos) {
        FiltroNomina f = febrero();
        f.forma_pago = QString::fromLatin1(k.forma);
        const qint64 antes = c().sentencias();
        const QStringList filas = ver(f, resumen(0));
        EXPECT_EQ(filas.mid(filas.size() - 3), k.pagos) << k.forma;
        // The summary, then one total per form that is asked.
        const bool transferencias = f.forma_pago != "CH" && f.forma_pago != "EF";
        // Three is the summary, cash and cheques; with CH or EF the transfer row gets its 0
        // without a statement.
        EXPECT_EQ(c().sentencias() - antes, transferencias ? 4 : 3) << k.forma;
    }
}

TEST_P(TotalTrabajadores, OrdenesYNombres)
{
    // Reads from row 8, past the two heading rows, and takes field 2 counting from 0, since column
    // 1 is empty: "|14111222|María Rojas|2220.00" gives the name.
    auto trabajadores = [this](int orden) {
        QStringList r;
        for (const QString& fila : ver(febrero(), resumen(orden), 8).mid(0, 3))
            r << fila.section(QLatin1Char('|'), 2, 2);
        return r;
    };
    // Order 3 comes out with the cédulas descending: 20333444, 14111222, 10222333. Orders 0 and 2
    // give the same sequence here and differ in the name, surname first in order 0.
    EXPECT_EQ(trabajadores(3), QStringList({"Rosa Toro", "María Rojas", "Pedro Silva"}));
    EXPECT_EQ(trabajadores(0), QStringList({"Rojas María", "Silva Pedro", "Toro Rosa"}));
    EXPECT_EQ(trabajadores(2), QStringList({"María Rojas", "Pedro Silva", "Rosa Toro"}));
}

TEST_P(TotalTrabajadores, ResumenAgrupado)
{
    // Worker 6 does appear in this layout, at 0.00, under the department Ventas. The totals nest:
    // 2220 + 864 = 3084 for Administración and for Empleados, and 3084 + 1152 = 4236 in all.
    EXPECT_EQ(ver(febrero(), resumen(0, true)), QStringList({
                                                    "Empleados|||",
                                                    "                    Administración|||",
                                                    "|Cédula|Trabajador|Total",
                                                    "|14111222|Rojas María|2220.00",
                                                    "|20333444|Toro Rosa|864.00",
                                                    "||TOTAL Administración|3084.00",
                                                    "                    Ventas|||",
                                                    "|Cédula|Trabajador|Total",
                                                    "|6007|Vera Luis|0.00",
                                                    "||TOTAL Ventas|0.00",
                                                    "||TOTAL Empleados|3084.00",
                                                    "Obreros|||",
                                                    "                    Planta|||",
                                                    "|Cédula|Trabajador|Total",
                                                    "|10222333|Silva Pedro|1152.00",
                                                    "||TOTAL Planta|1152.00",
                                                    "||TOTAL Obreros|1152.00",
                                                    "||TOTAL GENERAL: |4236.00",
                                                    "|||",
                                                    "||Total Transferencia|2220.00",
                                                    "||Total Efectivo|0.00",
                                                    "||Total Cheques|1152.00",
                                                }));
    // The column headings repeat in each department, so only the top five rows are frozen.
    EXPECT_EQ(h.filas_congeladas(), 5);
}

TEST_P(TotalTrabajadores, PorConceptoYFechasDentroDeLaCorrida)
{
    OpcionesTotalTrabajadores o;
    o.resumido = false;
    const QStringList filas = ver(febrero(), o);
    EXPECT_EQ(filas.mid(0, 6), QStringList({"Trabajadores / Conceptos|||", "|3 María Rojas||", "|20 Sueldo||2000.00",
                                            "|21 Bono||300.00", "|22 IVSS||-80.00", "||Total Empleado|2220.00"}));
    // The count is 4 here and 3 in the plain summary: worker 6 has concepts to list although they
    // cancel.
    EXPECT_EQ(filas.last(), "|Total Trabajadores: 4|TOTAL GENERAL: |4236.00");
    EXPECT_EQ(h.filas_congeladas(), 6);
    EXPECT_TRUE(h.ver(2, 7).negrita);

    // A run that starts within the dates and ends after them: in this layout
    // only.
    FiltroNomina f = febrero();
    f.hasta = QDate(2024, 2, 15);
    EXPECT_EQ(ver(f, o).last(), "|Total Trabajadores: 4|TOTAL GENERAL: |4236.00");
    const QStringList resumidas = ver(f, resumen(0));
    // The total follows the title and the headings directly, so no worker was listed, and it
    // carries no count.
    EXPECT_EQ(resumidas.mid(2, 1), QStringList({"||TOTAL GENERAL: |0.00"}));

    // Nothing payable: the worker's and the general total at 0, no count.
    f.oficial = false;
    EXPECT_EQ(ver(f, o),
              QStringList({"Trabajadores / Conceptos|||", "||Total Empleado|0.00", "||TOTAL GENERAL: |0.00"}));
}

// Adds the report by concept to the same workers. Its ver hides the inherited one, which takes
// other arguments and runs the other report.
class ConceptosTrabajador : public TotalTrabajadores {
protected:
    FiltroConceptosTrabajador sueldo() const
    {
        FiltroConceptosTrabajador f;
        f.id_concepto = 20;
        f.desde = desde();
        f.hasta = hasta();
        return f;
    }
    Resultado<void> correr(const FiltroConceptosTrabajador& f)
    {
        return conceptos_por_trabajador(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
    }
    QStringList ver(const FiltroConceptosTrabajador& f)
    {
        const auto r = correr(f);
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    int filtro(const char* texto)
    {
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Prueba', ?)", {QString::fromLatin1(texto)});
        // The new row is found by the highest id, which holds as long as ids grow and nothing else
        // inserts filters meanwhile.
        return valor_unico(c(), QStringLiteral("select max(tf_id) from trab_filtros")).toInt();
    }
};
TAZVEL_AMBOS_TIPOS(ConceptosTrabajador);

TEST_P(ConceptosTrabajador, DetalladoYResumido)
{
    // A blank row parts the workers but does not follow the last one, whose total runs into the
    // concept's: 2000 + 1200 + 900 = 4100. Worker 6 has no Sueldo line and is absent.
    EXPECT_EQ(ver(sueldo()), QStringList({
                                 "Sueldo|||||",
                                 "|3 María Rojas|||01/02/2024|2000.00",
                                 "||||Total Empleado|2000.00",
                                 "|||||",
                                 "|4 Pedro Silva|||01/02/2024|1200.00",
                                 "||||Total Empleado|1200.00",
                                 "|||||",
                                 "|5 Rosa Toro|||01/02/2024|900.00",
                                 "||||Total Empleado|900.00",
                                 "||||Total Concepto|4100.00",
                                 "||||Total General|4100.00",
                             }));
    EXPECT_EQ(h.texto(1, 4), "Consulta de Conceptos período Desde 01/02/2024 Hasta 29/02/2024");
    EXPECT_EQ(h.filas_congeladas(), 0);
    FiltroConceptosTrabajador f = sueldo();
    f.resumido = true;
    f.orden = 3;
    EXPECT_EQ(ver(f),
              QStringList({"Sueldo|||||", "|5 Rosa Toro||||900.00", "|3 María Rojas||||2000.00",
                           "|4 Pedro Silva||||1200.00", "||||Total Concepto|4100.00", "||||Total General|4100.00"}));
}

TEST_P(ConceptosTrabajador, FiltroGuardadoGanaYSeLeeEnUnaSentencia)
{
    FiltroConceptosTrabajador f = sueldo();
    // Concept 21 is set as well to show that the saved filter replaces it rather than adding to
    // it.
    f.id_concepto = 21;
    f.id_filtro = filtro("20,22");
    f.resumido = true;
    const qint64 antes = c().sentencias();
    const QStringList filas = ver(f);
    // The filter, the concepts and every concept's lines.
    EXPECT_EQ(c().sentencias() - antes, 3);
    // Only a concept title has five bars in a row in the summary, so this picks the titles, in the
    // order of the filter.
    EXPECT_EQ(filas.filter(QStringLiteral("|||||")).mid(0, 2), QStringList({"Sueldo|||||", "IVSS|||||"}));
    // Sueldo gives 4100 and IVSS -80 - 48 - 36 - 100 = -264, so 3836; worker 6's -100 counts here
    // without the matching Bono.
    EXPECT_EQ(filas.last(), "||||Total General|3836.00");
    EXPECT_FALSE(filas.contains("Bono|||||"));

    // A stored text that is no list of numbers never reaches a statement.
    f.id_filtro = filtro("20,x");
    const qint64 antes_malo = c().sentencias();
    const auto r = correr(f);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().contains("\"x\"")) << r.error().mensaje().toStdString();
    // The one statement is the reading of the filter itself.
    EXPECT_EQ(c().sentencias() - antes_malo, 1);
    // The rows of the successful run before this are gone, and nothing is left below row 5.
    EXPECT_EQ(h.filas(), 5);
}

TEST_P(ConceptosTrabajador, SinConceptoCondicionYDepartamento)
{
    FiltroConceptosTrabajador f = sueldo();
    f.id_concepto = 0;
    const auto r = correr(f);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "Debe especificar un concepto");
    EXPECT_EQ(h.filas(), 5);

    f = sueldo();
    // Activo takes in worker 5, who is on vacation; Vacaciones further down picks that worker
    // alone. Worker 4 drops out by department.
    f.condicion = QStringLiteral("Activo");
    f.id_dpto = 1;
    f.dpto = QStringLiteral("Administración");
    f.resumido = true;
    EXPECT_EQ(ver(f).mid(1, 2), QStringList({"|3 María Rojas||||2000.00", "|5 Rosa Toro||||900.00"}));
    EXPECT_TRUE(h.texto(1, 4).endsWith(" DPTO Administración")) << h.texto(1, 4).toStdString();
    f.condicion = QStringLiteral("Vacaciones");
    EXPECT_EQ(ver(f).mid(1, 1), QStringList({"|5 Rosa Toro||||900.00"}));

    // A concept without lines in the range leaves no row.
    f = sueldo();
    f.id_concepto = 23;
    f.desde = QDate(2024, 3, 1);
    f.hasta = QDate(2024, 3, 31);
    EXPECT_EQ(ver(f), QStringList({"||||Total General|0.00"}));
}

TEST_P(ConceptosTrabajador, ConceptoYUltimoTrabajadorEnCero)
{
    // Bono nets 0 over the workers, and the last worker's lines sum 0.
    linea(5, 21, "-300");
    linea(6, 21, "-100", QDate(2024, 2, 16), hasta());
    FiltroConceptosTrabajador f = sueldo();
    f.id_concepto = 21;
    f.orden = 2;
    // The concept total is 300 - 300 + 100 - 100 = 0, and still each worker is printed. Worker 6's
    // later line comes first, and the name stands only on the first of the two.
    EXPECT_EQ(ver(f), QStringList({
                          "Bono|||||",
                          "|3 María Rojas|||01/02/2024|300.00",
                          "||||Total Empleado|300.00",
                          "|||||",
                          "|5 Rosa Toro|||01/02/2024|-300.00",
                          "||||Total Empleado|-300.00",
                          "|||||",
                          "|6 Luis Vera|||16/02/2024|-100.00",
                          "||||01/02/2024|100.00",
                          "||||Total Empleado|0.00",
                          "||||Total Concepto|0.00",
                          "||||Total General|0.00",
                      }));
}
