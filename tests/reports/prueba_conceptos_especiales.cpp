// Special concepts on the reports' fixture plus a January run with María's
// "Sueldo" 2000, on both kinds: the columns, the rows per worker and period,
// the blocks' totals, the department and order rules, total_concepto.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"
#include "reports/conceptos_especiales.h"

// Builds the special concepts report on the fixture with one extra January line and compares the
// sheet's text from row 7 down. filtro() gives the dates and the two concepts, ver() fills the
// shared sheet h and returns its rows, and the tests then read single cells of h. Those cell
// checks therefore describe the last report built, so ver() has to run before them. A test that
// expects a failure calls conceptos_especiales() itself, because ver() expects success.
class ConceptosEspeciales : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        linea(3, 20, "2000", QDate(2024, 1, 1), QDate(2024, 1, 31));
    }
    FiltroConceptosEspeciales filtro() const
    {
        FiltroConceptosEspeciales f;
        f.desde = QDate(2024, 1, 1);
        f.hasta = hasta();
        // The list order is the column order: "Bono" (21) lands in column 3 and "Sueldo" (20) in
        // column 4, although their ids run the other way.
        f.conceptos = {{21, QStringLiteral("Bono")}, {20, QStringLiteral("Sueldo")}};
        return f;
    }
    QStringList ver(const FiltroConceptosEspeciales& f)
    {
        const auto r = conceptos_especiales(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 7);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ConceptosEspeciales);

TEST_P(ConceptosEspeciales, ColumnasYBloques)
{
    EXPECT_EQ(ver(filtro()), QStringList({
                                 "Trabajador|Fecha|Bono|Sueldo",
                                 "3 María Rojas|01/02/2024|300.00|2000.00",
                                 "|01/01/2024|0.00|2000.00",
                                 "|Totales|300.00|4000.00",
                                 "|||",
                                 "4 Pedro Silva|01/02/2024|0.00|1200.00",
                                 "|Totales|0.00|1200.00",
                                 "|||",
                                 "5 Rosa Toro|01/02/2024|0.00|900.00",
                                 "|Totales|0.00|900.00",
                                 "|||",
                             }));
    EXPECT_EQ(h.texto(1, 4), "Conceptos Especiales Desde el 01/01/2024 Al 29/02/2024");
    // Row 6 carries the concept id of each amount column, and its height of 0 keeps it out of
    // sight.
    EXPECT_EQ(monto(h, 3, 6), "21.00");
    EXPECT_EQ(monto(h, 4, 6), "20.00");
    EXPECT_EQ(h.alto_fila(6), 0);
    // María's periods fill rows 8 and 9 and her totals row 10, so the total is a formula over her
    // own rows: 2000 + 2000 = 4000 in column 4.
    EXPECT_EQ(h.ver(3, 10).formula(), "SUM(C8:C9)");
    EXPECT_EQ(h.ver(4, 10).formula(), "SUM(D8:D9)");
    EXPECT_TRUE(h.ver(2, 10).negrita);
    EXPECT_TRUE(h.ver(4, 7).ajustar);
    EXPECT_EQ(h.ver(4, 7).alineacion_h, AlineacionH::Derecha);
    EXPECT_EQ(h.ver(1, 10).borde(LadoSuperior).color, color_luz_3d());
    EXPECT_EQ(h.filas_congeladas(), 0);
    // The same numbers, one cell at a time.
    EXPECT_EQ(*total_concepto(c(), 20, 3, QDate(2024, 1, 1)), Decimal(2000));
    // A concept without a line in the period yields 0, not a failure.
    EXPECT_EQ(*total_concepto(c(), 21, 3, QDate(2024, 1, 1)), Decimal(0));
}

TEST_P(ConceptosEspeciales, SinConceptosNiLineas)
{
    FiltroConceptosEspeciales f = filtro();
    f.conceptos.clear();
    const auto r = conceptos_especiales(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "Debe especificar al menos un concepto");
    // The heading is in place even though the report fails: seven rows, and two columns because no
    // concept adds one.
    EXPECT_EQ(h.filas(), 7);
    EXPECT_EQ(h.columnas(), 2);
    EXPECT_EQ(h.texto(1, 4), "Conceptos Especiales Desde el 01/01/2024 Al 29/02/2024");

    f = filtro();
    f.desde = QDate(2024, 3, 1);
    f.hasta = QDate(2024, 3, 31);
    // A period without lines leaves the headings alone, with no totals row.
    EXPECT_EQ(ver(f), QStringList({"Trabajador|Fecha|Bono|Sueldo"}));
}

TEST_P(ConceptosEspeciales, DepartamentoEligeFilasYOrdenPorCedula)
{
    // Pedro's bonus booked to another department still counts in his row.
    linea(4, 21, "50");
    sql("update trab_nomina set dpto=1 where id_trabajador=4 and id_concepto=21");
    FiltroConceptosEspeciales f = filtro();
    f.id_dpto = 2;
    EXPECT_EQ(ver(f), QStringList({
                          "Trabajador|Fecha|Bono|Sueldo",
                          "4 Pedro Silva|01/02/2024|50.00|1200.00",
                          "|Totales|50.00|1200.00",
                          "|||",
                      }));
    f.id_dpto = 0;
    f.orden = ce_cedula;
    // Each block here takes three rows (period, totals, blank), so the workers start at indices 1,
    // 4 and 7.
    const QStringList filas = ver(f);
    EXPECT_EQ(filas[1], "5 Rosa Toro|01/02/2024|0.00|900.00");
    EXPECT_EQ(filas[4], "4 Pedro Silva|01/02/2024|50.00|1200.00");
    EXPECT_EQ(filas[7], "3 María Rojas|01/02/2024|300.00|2000.00");
}
