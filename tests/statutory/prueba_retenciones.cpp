// The income-tax withholding summary: rows, options, totals row, and one
// grouped statement whatever the number of workers.
#include <gtest/gtest.h>

#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/apoyo_ari.h"
#include "statutory/retenciones.h"
#include "support/resultados.h"

namespace prueba_retenciones {

// Sets up payroll lines whose sums per worker and percentage separate the cases: a positive
// withholding, one at 0 %, a base that cancels out and a negative one. The tests read the result
// from the finished sheet or straight from listar_retenciones.
class Retenciones : public PruebaAri {
protected:
    void preparar() override
    {
        // Must come first: the lines below belong to workers 1 to 3, which are not created here.
        PruebaAri::preparar();
        // pérez: 1500 at 1 % in March, 2000 at 3 % in April (a withholding
        // line is no base); gómez: 1000 at 0 % in March; rojas: a base that
        // sums to 0, and a negative base at 2 %.
        linea(1, 801, "1000", 3, "1");
        linea(1, 801, "500", 3, "1");
        linea(1, 801, "2000", 4, "3");
        linea(1, 805, "-75", 4);
        linea(2, 801, "1000", 3, "0");
        linea(3, 801, "500", 3, "2");
        linea(3, 801, "-500", 3, "2");
        linea(3, 801, "-100", 4, "2");
    }
    static OpcionesRetenciones opciones(bool solo, const QDate& desde = QDate(2025, 3, 1),
                                        const QDate& hasta = QDate(2025, 4, 30))
    {
        OpcionesRetenciones o;
        o.desde = desde;
        o.hasta = hasta;
        o.solo_con_retencion = solo;
        return o;
    }
    static QStringList fila(const Hoja& h, int r)
    {
        QStringList t;
        for (int col = 1; col <= columnas_retenciones; ++col)
            t << h.texto(col, r);
        return t;
    }
};

TAZVEL_AMBOS_TIPOS(Retenciones);

TEST_P(Retenciones, FilasPorPorcentajeYFilaDeTotales)
{
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_retenciones(c(), DatosEmpresa(), h, opciones(true), Qt::white)), "");
    ASSERT_EQ(h.filas(), 9);
    EXPECT_EQ(h.texto(1, 4), "RESUMEN DE ISLR Desde 01/03/2025 Al 30/04/2025");
    EXPECT_EQ(fila(h, 6), QStringList({"Rif", "Razón Social", "Sueldo", "% Retención", "Total"}));
    EXPECT_EQ(fila(h, 7), QStringList({"V123456789", "pérez juan", "1.500,00", "1,00", "15,00"}));
    EXPECT_EQ(fila(h, 8), QStringList({"V123456789", "pérez juan", "2.000,00", "3,00", "60,00"}));
    // The figure counts rows, not people: both rows belong to pérez, one for each percentage.
    EXPECT_EQ(h.texto(1, 9), "Total trabajadores (2)");
    EXPECT_EQ(h.texto(4, 9), "Total General: ");
    EXPECT_EQ(h.ver(5, 9).formula(), "SUM(E7:E8)");
    // 1500 × 1 % + 2000 × 3 % = 15 + 60 = 75.
    EXPECT_EQ(h.decimal(5, 9, 2), 75_d);
    EXPECT_TRUE(h.fuente_celda(1, 9).bold());

    // Unticked, the 0 % row shows too (a negative base at 2 % never does).
    ASSERT_TRUE(construir_retenciones(c(), DatosEmpresa(), h, opciones(false), Qt::white));
    ASSERT_EQ(h.filas(), 10);
    EXPECT_EQ(fila(h, 7), QStringList({"E81000002012", "gómez maría", "1.000,00", "0,00", "0,00"}));
    EXPECT_EQ(h.texto(1, 10), "Total trabajadores (3)");

    // A period that starts before "Desde:" is left out whole.
    ASSERT_TRUE(construir_retenciones(c(), DatosEmpresa(), h, opciones(false, QDate(2025, 3, 2)), Qt::white));
    ASSERT_EQ(h.filas(), 8);
    EXPECT_EQ(fila(h, 7), QStringList({"V123456789", "pérez juan", "2.000,00", "3,00", "60,00"}));

    // Nothing in the range: the totals row right below the headings.
    ASSERT_TRUE(construir_retenciones(c(), DatosEmpresa(), h, opciones(false, QDate(2026, 1, 1), QDate(2026, 1, 31)),
                                      Qt::white));
    ASSERT_EQ(h.filas(), 7);
    EXPECT_EQ(h.texto(1, 7), "Total trabajadores (0)");
    // The formula runs from the first data row to the row above the totals. With no rows the end,
    // 6, comes before the start, 7.
    EXPECT_EQ(h.ver(5, 7).formula(), "SUM(E7:E6)");
}

TEST_P(Retenciones, AgrupadoPorPeriodoYOrden)
{
    linea(1, 801, "400", 4, "3", 2025, 16);  // a second April period at 3 %
    // Finds the new line by its amount, which none of the lines set up above has, and makes its
    // period end on the last day of the range.
    sql("update trab_nomina set fecha_fin=? where id_concepto=801 and monto=400", {QDate(2025, 4, 30)});
    OpcionesRetenciones o = opciones(true);
    // Captures `o` by reference, so each call uses the options as changed just before it. It
    // prints the summed base and the percentage, not the tax withheld. A failed listing is
    // reported and then read as empty.
    auto listar = [&] {
        const auto r = listar_retenciones(c(), o);
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        QStringList t;
        for (const FilaRetencion& f : r.valor_o({}))
            t << f.nombre + " " + f.total.texto(2) + " " + f.porc.texto(0);
        return t;
    };
    // Without grouping, the two April periods at 3 % fall into one row: 2000 + 400 = 2.400,00.
    // With `agrupado` set, each period keeps a row of its own.
    EXPECT_EQ(listar(), QStringList({"pérez juan 1.500,00 1", "pérez juan 2.400,00 3"}));
    o.agrupado = true;
    EXPECT_EQ(listar(), QStringList({"pérez juan 1.500,00 1", "pérez juan 2.000,00 3", "pérez juan 400,00 3"}));
    o.agrupado = false;
    o.solo_con_retencion = false;
    o.orden = OrdenRetenciones::Codigo;
    EXPECT_EQ(listar(), QStringList({"pérez juan 1.500,00 1", "pérez juan 2.400,00 3", "gómez maría 1.000,00 0"}));
    o.orden = OrdenRetenciones::Cedula;
    EXPECT_EQ(listar().first(), "gómez maría 1.000,00 0");
    o.id_proceso = 2;
    // No line matches process 2: the listing succeeds and is empty.
    EXPECT_EQ(listar(), QStringList());
}

TEST_P(Retenciones, UnaSentenciaConPocosYConMuchos)
{
    auto sentencias = [&] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(construir_retenciones(c(), DatosEmpresa(), h, opciones(false), Qt::white));
        return c().sentencias() - antes;
    };
    const qint64 con_pocos = sentencias();
    for (int i = 100; i < 400; ++i) {
        trabajador(i, QStringLiteral("V"), QString::number(i), QStringLiteral("N"), QStringLiteral("A"), QVariant());
        // Each added worker gets a base of 10 at 1 %, so the second sheet has 300 more rows while
        // the number of statements must stay the same.
        linea(i, 801, "10", 3, "1");
    }
    EXPECT_EQ(sentencias(), con_pocos);
}

}  // namespace prueba_retenciones
