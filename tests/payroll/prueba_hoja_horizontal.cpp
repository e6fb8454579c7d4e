// The horizontal sheets of the pre-payroll run and of the posted payroll,
// laid out over a small run of three workers in two departments.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <tuple>

#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "bd/conexion.h"
#include "hoja/exportar.h"
#include "hoja/hoja.h"
#include "payroll/hoja_horizontal.h"
#include "support/herramientas.h"

namespace {

// The half-month that the fixture's lines carry as start and end date, and that opciones() asks
// for. The titles expected below print the same two days, 01/11/2026 and 15/11/2026, so a change
// here has to reach those texts too.
const QDate desde_hoja(2026, 11, 1);
const QDate hasta_hoja(2026, 11, 15);

// Fixture for the horizontal sheet. preparar() files process 90 with its concepts and workers but
// no amounts; a test that wants the common run calls lineas() itself, and one with its own figures
// inserts those instead. opciones() then gives the matching request for either origin.
class PruebaHojaHorizontal : public PruebaMotor {
protected:
    void preparar() override
    {
        proceso(90);
        // The arguments are process, code, concept id, kind and priority. Kind 0 marks the
        // assignments A1 to A3. E1 is a special concept, left out of the pay, and D1 a deduction.
        // The codes reappear in row 6 of the sheet and the descriptions, such as "CONCEPTO A1", in
        // row 7.
        concepto(90, QStringLiteral("A1"), 901, 0, 1);
        concepto(90, QStringLiteral("A2"), 902, 0, 2);
        concepto(90, QStringLiteral("A3"), 903, 0, 3);
        concepto(90, QStringLiteral("E1"), 905, aportes, 4);
        concepto(90, QStringLiteral("D1"), 904, deduccion, 1);
        // Workers 1 and 2 go to department 30 and worker 3 to 31, so a grouped sheet gets one
        // block of two workers and one of a single worker.
        sql("insert into dpto (dpt_id, dpt_des) values (30,'Ventas'),(31,'Planta')");
        trabajador(1, 1, 30);
        trabajador(2, 1, 30);
        trabajador(3, 1, 31);
    }

    // The same run as pre-payroll and as posted lines: worker 2 has no line
    // of A2; A3 cancels to 0 over the run; worker 3's net is negative.
    void lineas()
    {
        // Amounts are kept as text and parsed by Decimal::de_sql, so no binary rounding enters
        // before they are stored.
        struct Linea {
            int trabajador, concepto;
            const char* monto;
        };
        // By concept the run gives A1 100+200+10 = 310, A2 50+0 = 50, A3 5-5 = 0 and D1 -30-20-60
        // = -110. By worker the net is 100+50+5-30 = 125, then 200-5-20 = 175, then 10+0-60 = -50,
        // together 250. The 7 of E1 is in none of these nets. Nearly every figure expected further
        // down derives from this table.
        const Linea lineas[] = {{1, 901, "100"}, {1, 902, "50"},  {1, 903, "5"},  {1, 905, "7"},
                                {1, 904, "-30"}, {2, 901, "200"}, {2, 903, "-5"}, {2, 904, "-20"},
                                {3, 901, "10"},  {3, 902, "0"},   {3, 904, "-60"}};
        // Both tables get identical rows, which lets one set of expected figures serve both
        // origins. The table name is put in with arg() because a placeholder can bind a value but
        // not an identifier.
        for (const char* tabla : {"trab_pre_nomina", "trab_nomina"})
            for (const Linea& l : lineas)
                sql(QStringLiteral("insert into %1 (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                                   "fecha_fin, monto, dpto, suc_id, comentario_02) values (90,1,?,?,?,?,?,?,?,?)")
                        .arg(QLatin1String(tabla)),
                    {l.trabajador, l.concepto, desde_hoja, hasta_hoja, *Decimal::de_sql(QString::fromLatin1(l.monto)),
                     l.trabajador == 3 ? 31 : 30, QVariant(), QStringLiteral("Quincena")});
    }

    // The plain request for process 90: it sets no grouping, order or extra columns. Tests change
    // single fields on the copy they receive, so each difference in the sheet can be traced to the
    // field they changed.
    OpcionesHojaHorizontal opciones(OrigenHoja origen)
    {
        OpcionesHojaHorizontal o;
        o.origen = origen;
        o.proceso = 90;
        o.tipo_trabajador = 1;
        o.nombre_tipo = QStringLiteral("Obreros");
        o.desde = desde_hoja;
        o.hasta = hasta_hoja;
        return o;
    }

    // Headings of row 7 from the first concept column.
    static QStringList encabezados(const Hoja& h, int desde)
    {
        QStringList r;
        // Reading up to the sheet's last column makes a surplus or a missing column fail the
        // comparison, not just a wrong name.
        for (int c = desde; c <= h.columnas(); ++c)
            r << h.texto(c, 7);
        return r;
    }
};

// Tests that must hold for both origins loop over this array and use a new Hoja in each round, so
// nothing of the first sheet is left in the second.
const OrigenHoja origenes_hoja[] = {OrigenHoja::PreNomina, OrigenHoja::Procesada};

TEST_P(PruebaHojaHorizontal, SinAgruparColumnasTotalesYNetoNegativo)
{
    lineas();
    for (OrigenHoja origen : origenes_hoja) {
        SCOPED_TRACE(origen == OrigenHoja::PreNomina ? "prenomina" : "procesada");
        Hoja h;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, opciones(origen));
        ASSERT_TRUE(r) << mensaje_de(r);
        // Columns 1 and 2 belong to the worker, so concepts start at 3. Here that gives 3 A1, 4
        // A2, 5 total of assignments, 6 D1, 7 total of deductions and 8 net.
        EXPECT_EQ(r->primera_columna, 3);
        EXPECT_EQ(r->observacion, QStringLiteral("Quincena"));
        // A3 totals 0 and goes; the total of assignments follows them; the
        // special concept is no column.
        EXPECT_EQ(encabezados(h, 3), (QStringList{"CONCEPTO A1", "CONCEPTO A2", "TOTAL ASIGNACIONES", "CONCEPTO D1",
                                                  "TOTAL DEDUCCIONES", "TOTAL A PAGAR"}));
        EXPECT_EQ(h.texto(3, 6), QStringLiteral("A1"));
        EXPECT_EQ(h.texto(6, 6), QStringLiteral("D1"));
        EXPECT_TRUE(h.fila_oculta(6));
        // The posted sheet names the payroll type, "Obreros", in its title; the pre-payroll title
        // leaves it out although the options carry it in both cases.
        EXPECT_EQ(h.texto(1, 4), origen == OrigenHoja::PreNomina
                                     ? QStringLiteral("Pre-Nómina Procesada Desde el 01/11/2026 Al 15/11/2026")
                                     : QStringLiteral("Nómina Obreros Procesada Desde el 01/11/2026 Al 15/11/2026"));
        // Rows 8, 9 and 10 are workers 1, 2 and 3, right below the headings of row 7.
        EXPECT_EQ(h.texto(2, 8), QStringLiteral("Apellido1 Nombre1"));
        EXPECT_EQ(h.valor(1, 9).toInt(), 2);
        // Worker 2 lacks A2: his deduction stays under D1.
        EXPECT_TRUE(h.texto(4, 9).isEmpty());
        EXPECT_EQ(h.numero(6, 9), -20);
        EXPECT_EQ(h.numero(5, 9), 200);
        // Worker 2's A3 amount of -5 has no column left, yet it still counts, and by its sign it
        // falls among the deductions: -20-5 = -25. His assignments stay at 200 and his net is
        // 200-25 = 175.
        EXPECT_EQ(h.numero(7, 9), -25);
        EXPECT_EQ(h.numero(8, 9), 175);
        EXPECT_EQ(h.numero(8, 8), 125);
        // Total row right below the workers, then one empty row.
        EXPECT_EQ(h.texto(1, 11), QStringLiteral("Total General ( 3 ) "));
        // The range starts at the hidden code row 6 and takes in the headings of row 7 as well. It
        // gives the right sum as long as those cells hold text, which SUM skips.
        EXPECT_EQ(h.ver(3, 11).formula(), QStringLiteral("SUM(C6:C10)"));
        EXPECT_EQ(h.numero(3, 11), 310);
        // Worker 1's A3 of 5 is positive and goes to the assignments: (100+50+5)+200+10 = 365. The
        // deductions are -30-25-60 = -115, and 365-115 = 250 agrees with the sum of the three
        // nets.
        EXPECT_EQ(h.numero(5, 11), 365);
        EXPECT_EQ(h.numero(6, 11), -110);
        EXPECT_EQ(h.numero(7, 11), -115);
        EXPECT_EQ(h.numero(8, 11), 250);
        EXPECT_EQ(h.filas(), 12);
        EXPECT_EQ(h.columnas_congeladas(), 3);
        // Yellow net below zero on the pre-payroll sheet only.
        EXPECT_EQ(h.ver(2, 10).fondo == QColor(255, 255, 0), origen == OrigenHoja::PreNomina);
        EXPECT_FALSE(h.ver(2, 9).fondo.isValid());
    }
}

// A run of salary and social security alone, with concept codes that read
// as numbers: the total of assignments between them, and totals without the
// codes of the hidden row 6.
TEST_P(PruebaHojaHorizontal, SueldoYSeguroSocialConCodigosNumericos)
{
    // Process 91 keeps this run apart from the concepts that preparar() filed under 90; the
    // workers are shared.
    proceso(91);
    // The codes "1" and "501" would be added by a SUM that starts at row 6 if they were stored as
    // numbers.
    concepto(91, QStringLiteral("1"), 911, 0, 1);
    concepto(91, QStringLiteral("501"), 912, deduccion, 1);
    sql("update trab_conceptos set descripcion='SUELDO' where id_concepto_nomina=911");
    sql("update trab_conceptos set descripcion='SSO' where id_concepto_nomina=912");
    const std::tuple<int, int, const char*> montos[] = {
        {1, 911, "1000"}, {1, 912, "-40"}, {2, 911, "500"}, {2, 912, "-20"}};
    // These rows set no department or observation, which the ungrouped sheet does not need for its
    // totals.
    for (const char* tabla : {"trab_pre_nomina", "trab_nomina"})
        for (const auto& [id_trab, id_concepto, monto] : montos)
            sql(QStringLiteral("insert into %1 (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                               "fecha_fin, monto) values (91,1,?,?,?,?,?)")
                    .arg(QLatin1String(tabla)),
                {id_trab, id_concepto, desde_hoja, hasta_hoja, *Decimal::de_sql(QString::fromLatin1(monto))});
    for (OrigenHoja origen : origenes_hoja) {
        SCOPED_TRACE(origen == OrigenHoja::PreNomina ? "prenomina" : "procesada");
        Hoja h;
        OpcionesHojaHorizontal o = opciones(origen);
        // opciones() asks for process 90, so the process has to be replaced before the sheet is
        // made.
        o.proceso = 91;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(encabezados(h, 3),
                  (QStringList{"SUELDO", "TOTAL ASIGNACIONES", "SSO", "TOTAL DEDUCCIONES", "TOTAL A PAGAR"}));
        // Two workers fill rows 8 and 9, which puts the total row at 10.
        const int total = 10;
        ASSERT_EQ(h.texto(1, total), QStringLiteral("Total General ( 2 ) "));
        // 1000+500 = 1500; with the code "1" counted it would be 1501. In the same way the SSO
        // column must give -40-20 = -60 and not 501-60 = 441.
        EXPECT_EQ(h.numero(3, total), 1500);
        EXPECT_EQ(h.numero(4, total), 1500);
        EXPECT_EQ(h.numero(5, total), -60);
        EXPECT_EQ(h.numero(6, total), -60);
        EXPECT_EQ(h.numero(7, total), 1440);
    }
}

// With especiales set, E1 gets a column after the assignment concepts and before their total,
// which makes it column 5. Its amounts are shown in blue and its code in white.
TEST_P(PruebaHojaHorizontal, ConceptosEspecialesSeMuestranSinSumar)
{
    lineas();
    for (OrigenHoja origen : origenes_hoja) {
        Hoja h;
        auto o = opciones(origen);
        o.especiales = true;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(h.texto(5, 7), QStringLiteral("CONCEPTO E1"));
        EXPECT_EQ(h.ver(5, 6).letra, QColor(255, 255, 255));
        EXPECT_EQ(h.ver(5, 8).letra, QColor(0, 0, 255));
        EXPECT_EQ(h.numero(5, 8), 7);
        // The last column is the net. Worker 1 keeps 125; adding the 7 of E1 would make it 132.
        EXPECT_EQ(h.numero(h.columnas(), 8), 125);
    }
}

// A worker's lines of one concept add up exactly in its cell; the
// observation is that of his last line by concept code and observation.
TEST_P(PruebaHojaHorizontal, LineasDeUnConceptoSeSumanExactas)
{
    struct Linea {
        int concepto;
        const char* monto;
        const char* observacion;
    };
    // A1 adds up to 100.1+0.2 = 100.3 and D1 to -0.3-0.6 = -0.9, a sum that misses -0.9 in binary
    // floating point. Ordered by code and then observation the lines run Quincena, Zeta, Alfa,
    // Beta, so Beta is last; by observation alone it would be Zeta.
    const Linea lineas[] = {
        {901, "100.1", "Zeta"}, {904, "-0.3", "Alfa"}, {901, "0.2", "Quincena"}, {904, "-0.6", "Beta"}};
    for (const char* tabla : {"trab_pre_nomina", "trab_nomina"})
        for (const Linea& l : lineas)
            sql(QStringLiteral("insert into %1 (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                               "fecha_fin, monto, dpto, comentario_02) values (90,1,1,?,?,?,?,30,?)")
                    .arg(QLatin1String(tabla)),
                {l.concepto, desde_hoja, hasta_hoja, *Decimal::de_sql(QString::fromLatin1(l.monto)),
                 QString::fromLatin1(l.observacion)});
    for (OrigenHoja origen : origenes_hoja) {
        SCOPED_TRACE(origen == OrigenHoja::PreNomina ? "prenomina" : "procesada");
        Hoja h;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, opciones(origen));
        ASSERT_TRUE(r) << mensaje_de(r);
        // A2 and A3 have no lines in this run and so get no columns. That moves the assignment
        // total to column 4, D1 to 5 and the net to 7.
        EXPECT_EQ(encabezados(h, 3), (QStringList{"CONCEPTO A1", "TOTAL ASIGNACIONES", "CONCEPTO D1",
                                                  "TOTAL DEDUCCIONES", "TOTAL A PAGAR"}));
        // Compared as decimals, not doubles, so a rounding residue in the sum would show. The net
        // is 100.3-0.9 = 99.4.
        EXPECT_EQ(h.decimal(3, 8, 2), 100.3_d);
        EXPECT_EQ(h.decimal(5, 8, 2), -0.9_d);
        EXPECT_EQ(h.decimal(7, 8, 2), 99.4_d);
        EXPECT_TRUE(h.ver(4, 8).negrita);
        EXPECT_FALSE(h.ver(3, 8).negrita);
        EXPECT_EQ(r->observacion, QStringLiteral("Beta"));
    }
}

// Workers without a position on file are listed all the same.
TEST_P(PruebaHojaHorizontal, ConCargosLaCedulaVaPrimero)
{
    lineas();
    sql("insert into trab_cargos (id_cargo, descripcion) values (905,'Chofer')");
    sql("update trabajador set tipocargo=905 where id_trabajador=2");
    // No position 999 is filed here, so the update that points worker 1 to it is placed between
    // the two llaves calls, which lift the key checks for that statement and put them back.
    llaves(false);
    sql("update trabajador set tipocargo=999 where id_trabajador=1");
    llaves(true);
    Hoja h;
    auto o = opciones(OrigenHoja::PreNomina);
    o.cargos = true;
    o.orden = OrdenHoja::Cedula;
    const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The cédula, the name and the position take the first three columns, so concepts start at 4.
    EXPECT_EQ(r->primera_columna, 4);
    EXPECT_EQ(h.texto(1, 7), QStringLiteral("Cédula"));
    EXPECT_EQ(h.texto(3, 7), QStringLiteral("Cargos"));
    EXPECT_EQ(h.texto(4, 7), QStringLiteral("CONCEPTO A1"));
    // By cédula the highest comes first: 3000 in row 8, worker 2 in row 9 and 1000 in row 10. The
    // name is written first name first here, while the plain sheet puts the surname first.
    EXPECT_EQ(h.texto(1, 8), QStringLiteral("3000"));
    EXPECT_EQ(h.texto(2, 8), QStringLiteral("Nombre3 Apellido3"));
    EXPECT_EQ(h.texto(3, 9), QStringLiteral("Chofer"));
    EXPECT_EQ(h.texto(1, 10), QStringLiteral("1000"));
    // Worker 1's position cannot be found, so its cell is empty, but he keeps his row and is
    // counted among the 3 of the total.
    EXPECT_TRUE(h.texto(3, 10).isEmpty());
    EXPECT_EQ(h.texto(1, 11), QStringLiteral("Total General ( 3 ) "));
}

TEST_P(PruebaHojaHorizontal, AgrupadoPorDepartamentoConSubtotales)
{
    lineas();
    for (OrigenHoja origen : origenes_hoja) {
        SCOPED_TRACE(origen == OrigenHoja::PreNomina ? "prenomina" : "procesada");
        Hoja h;
        auto o = opciones(origen);
        o.agrupar = AgrupacionHoja::Departamento;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
        ASSERT_TRUE(r) << mensaje_de(r);
        // Every column kept, in the list's order.
        EXPECT_EQ(encabezados(h, 3), (QStringList{"CONCEPTO A1", "CONCEPTO A2", "CONCEPTO A3", "CONCEPTO D1",
                                                  "TOTAL ASIGNACIONES", "TOTAL DEDUCCIONES", "TOTAL A PAGAR"}));
        EXPECT_EQ(h.texto(1, 8), QStringLiteral("Ventas"));
        EXPECT_EQ(h.ver(1, 8).tamano, 12);
        EXPECT_EQ(h.texto(1, 11), QStringLiteral("Total General Ventas (2)"));
        // The range begins at the department's title row, whose text is in column 1 and adds
        // nothing to the net column: 125+175 = 300.
        EXPECT_EQ(h.ver(9, 11).formula(), QStringLiteral("SUM(I8:I10)"));
        EXPECT_EQ(h.numero(9, 11), 300);
        EXPECT_TRUE(h.texto(1, 12).isEmpty());
        EXPECT_EQ(h.texto(1, 13), QStringLiteral("Planta"));
        EXPECT_EQ(h.texto(1, 15), QStringLiteral("Total General Planta (1)"));
        EXPECT_EQ(h.numero(9, 15), -50);
        EXPECT_EQ(h.texto(1, 17), QStringLiteral("Total Trabajadores (3)"));
        // The grand total refers to the subtotal cells instead of summing the whole column, which
        // would count each worker twice. 300-50 = 250.
        EXPECT_EQ(h.ver(9, 17).formula(), QStringLiteral("I11+I15+0"));
        EXPECT_EQ(h.numero(9, 17), 250);
        // Column 5 is A3, kept in the grouped sheet although it cancels to 0.
        EXPECT_EQ(h.numero(5, 17), 0);
        EXPECT_EQ(r->filas_subtotal, (std::vector<int>{11, 15}));
        EXPECT_EQ(h.filas(), 18);
    }
}

TEST_P(PruebaHojaHorizontal, EmpleadorDeGobiernoFirmasYTotalPorConcepto)
{
    lineas();
    struct Caso {
        AgrupacionHoja agrupar;
        int fila_leyendas;
    };
    // Ungrouped, the total is in row 11 and one blank row separates it from the signatures in 13.
    // Grouped, the grand total in 17 is followed by a total by concept in 18 and a blank row, so
    // the signatures start in 20.
    const Caso casos[] = {{AgrupacionHoja::Ninguna, 13}, {AgrupacionHoja::Departamento, 20}};
    for (const Caso& caso : casos) {
        Hoja h;
        auto o = opciones(OrigenHoja::PreNomina);
        o.gobierno = true;
        o.agrupar = caso.agrupar;
        const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(r->primera_columna, 5);
        EXPECT_EQ(h.texto(3, 7), QStringLiteral("Cédula"));
        EXPECT_EQ(h.texto(4, 7), QStringLiteral("Fecha Ingreso"));
        // In the grouped sheet row 8 holds the department's title, which moves the first worker to
        // row 9.
        const int primera = caso.agrupar == AgrupacionHoja::Ninguna ? 8 : 9;
        EXPECT_EQ(h.texto(3, primera), QStringLiteral("1000"));
        EXPECT_EQ(h.texto(4, primera), QStringLiteral("06/01/2020"));
        EXPECT_EQ(h.texto(5, 7), QStringLiteral("CONCEPTO A1"));
        const int s = caso.fila_leyendas;
        const int u = h.columnas();
        EXPECT_EQ(h.texto(1, s), QStringLiteral("Elaborado por "));
        EXPECT_EQ(h.texto(u - 2, s), QStringLiteral("Supervisado por "));
        // The right-hand signature is merged over the last three columns. Asking from column u,
        // its far end, shows that the merge really reaches the sheet's edge.
        ASSERT_NE(h.union_en(u, s), nullptr);
        EXPECT_EQ(h.union_en(u, s)->columnas, 3);
        EXPECT_EQ(h.texto(1, s + 3), QStringLiteral("Analista de Recursos Humanos"));
        EXPECT_EQ(h.texto(u - 2, s + 3), QStringLiteral("Director(a) de Recursos Humanos"));
        EXPECT_EQ(h.filas(), s + 3);
        EXPECT_TRUE(h.texto(1, s - 1).isEmpty());
        if (caso.agrupar == AgrupacionHoja::Departamento) {
            const int t = s - 2;
            EXPECT_EQ(h.texto(1, t), QStringLiteral("TOTAL GENERAL:"));
            EXPECT_EQ(h.numero(5, t), 310);
            EXPECT_EQ(h.numero(7, t), 0);
            // Column u - 2 is the total of assignments, which stays at 0 in this row: the row adds
            // up the concept columns and puts their sum in the last one.
            EXPECT_EQ(h.numero(u - 2, t), 0);
            // Every concept column: 310 + 50 + 0 - 110.
            EXPECT_EQ(h.numero(u, t), 250);
        }
    }
    // Not for the posted payroll's sheet.
    Hoja h;
    auto o = opciones(OrigenHoja::Procesada);
    o.gobierno = true;
    ASSERT_TRUE(hoja_horizontal(c(), contexto_de(sesion()), h, o));
    // Twelve rows is the plain sheet's length, so no signature rows were added.
    EXPECT_EQ(h.filas(), 12);
}

TEST_P(PruebaHojaHorizontal, SinTrabajadoresOConceptosNoTocaLaHoja)
{
    lineas();
    Hoja h;
    // The sheet gets a size and a text of its own first, as a mark that would be lost if a failed
    // call cleared or resized it.
    h.poner_filas(3);
    h.poner_columnas(2);
    h.celda(1, 1).texto(QStringLiteral("antes"));
    auto o = opciones(OrigenHoja::Procesada);
    // The end date stays at 15/11/2026, before this start, so no line can fall in the period.
    o.desde = QDate(2026, 12, 1);
    auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("No hay conceptos de Nómina en el período seleccionado"));
    o = opciones(OrigenHoja::PreNomina);
    // lineas() stores its rows with a null branch, so asking for branch 77 finds nobody.
    o.sucursal = 77;
    r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("No hay trabajadores para esta Nómina con el período seleccionado"));
    // Checked after both failures: neither the text nor the row count has changed.
    EXPECT_EQ(h.texto(1, 1), QStringLiteral("antes"));
    EXPECT_EQ(h.filas(), 3);
}

// The lines a heading cell wraps into, laid out as the sheet paints it.
QStringList lineas_encabezado(const Hoja& h, int col, int fila)
{
    // Nothing is painted on this image; it only gives the layout a resolution for its font
    // metrics. 3780 dots per metre are 3780 x 0.0254, about 96 dots per inch.
    QImage superficie(1, 1, QImage::Format_RGB32);
    superficie.setDotsPerMeterX(3780);
    superficie.setDotsPerMeterY(3780);
    const QString texto = h.texto(col, fila);
    QTextLayout l(texto, h.fuente_celda(col, fila), &superficie);
    l.setTextOption(Hoja::opcion_ajuste(Qt::AlignRight));
    l.beginLayout();
    QStringList r;
    // createLine() returns an invalid line once the text is used up, which ends the loop. Each
    // line needs its width before its text range is read, since the width decides where it breaks.
    for (QTextLine linea = l.createLine(); linea.isValid(); linea = l.createLine()) {
        linea.setLineWidth(h.ancho_columna(col) - 4);
        // The blank at a break stays with the line before it; trimming it lets the caller rejoin
        // the parts with a single space.
        r << texto.mid(linea.textStart(), linea.textLength()).trimmed();
    }
    l.endLayout();
    return r;
}

// A concept column is as wide as its heading's longest word: a heading
// breaks between words only.
TEST_P(PruebaHojaHorizontal, EncabezadosPartidosEntrePalabras)
{
    lineas();
    sql("update trab_conceptos set descripcion='QUINCENAL' where id_concepto_nomina=901");
    sql("update trab_conceptos set descripcion='BONIFICACION NOCTURNA EXTRAORDINARIA' where id_concepto_nomina=902");
    sql("update trab_conceptos set descripcion='DEDUCCIONES' where id_concepto_nomina=904");
    Hoja h;
    const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, opciones(OrigenHoja::PreNomina));
    ASSERT_TRUE(r) << mensaje_de(r);
    ASSERT_EQ(encabezados(h, 3), (QStringList{"QUINCENAL", "BONIFICACION NOCTURNA EXTRAORDINARIA", "TOTAL ASIGNACIONES",
                                              "DEDUCCIONES", "TOTAL DEDUCCIONES", "TOTAL A PAGAR"}));
    for (int col = 3; col <= h.columnas(); ++col) {
        const QStringList partes = lineas_encabezado(h, col, 7);
        // A heading broken inside a word would come back with an extra space, as in "DEDUC
        // CIONES", and differ from the cell's text.
        EXPECT_EQ(partes.join(' '), h.texto(col, 7)) << partes.join('/').toStdString();
    }
    // The column is fitted to EXTRAORDINARIA, too narrow for two of these words side by side, so
    // each takes a line.
    EXPECT_EQ(lineas_encabezado(h, 4, 7).size(), 3);
}

// A TEST_P body runs through an instantiation of its suite. This one covers the tests of
// PruebaHojaHorizontal; the derived suite below has its own.
TAZVEL_AMBOS_TIPOS(PruebaHojaHorizontal);

// The exported workbook's formulas, recomputed by LibreOffice on loading,
// give the sheet's totals.
class PruebaHojaHorizontalLibro : public PruebaHojaHorizontal {};

// The grouped sheet is used because its totals are chained: row 17 adds the cells of rows 11 and
// 15, which are themselves formulas.
TEST_P(PruebaHojaHorizontalLibro, LibreOfficeRecalculaLosTotales)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    lineas();
    Hoja h;
    auto o = opciones(OrigenHoja::PreNomina);
    o.agrupar = AgrupacionHoja::Departamento;
    ASSERT_TRUE(hoja_horizontal(c(), contexto_de(sesion()), h, o));
    QTemporaryDir dir;
    const auto leidas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(leidas) << mensaje_de(leidas);
    const QStringList& filas = *leidas;
    ASSERT_GE(filas.size(), 17);
    // The two subtotals and the grand total. The list counts from 0 and the sheet from 1, hence
    // fila - 1.
    for (int fila : {11, 15, 17}) {
        const QStringList celdas = filas[fila - 1].split(',');
        // The rows come back as comma-separated text, so a comma inside a cell would shift the
        // ones after it; the count is checked before cells are compared by position.
        ASSERT_EQ(celdas.size(), h.columnas()) << filas[fila - 1].toStdString();
        for (int c = 3; c <= h.columnas(); ++c)
            EXPECT_EQ(celdas[c - 1].toDouble(), h.numero(c, fila)) << "fila " << fila << " columna " << c;
    }
}

TAZVEL_SOLO_ESCRITORIO(PruebaHojaHorizontalLibro);

}  // namespace
