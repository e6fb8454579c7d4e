// The formula report: the concepts of a range of numbers, where each is
// used (formulas that name its code as a whole word, of every process) and
// the report's rows on the sheet.
#include "apoyo_definiciones.h"
#include "common/sesion.h"
#include "definitions/reporte_formulas.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

class ReporteFormulas : public PruebaDefiniciones {
protected:
    std::vector<int> ids(const QString& desde, const QString& hasta)
    {
        std::vector<int> r;
        const auto l = conceptos_reporte_formulas(c(), desde, hasta);
        EXPECT_TRUE(l.ok()) << mensaje_de(l).toStdString();
        for (const ConceptoReporte& k : l.valor_o(std::vector<ConceptoReporte>{}))
            r.push_back(k.id);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ReporteFormulas);

TEST_P(ReporteFormulas, Rango)
{
    const qint64 todos = cuenta("select count(*) from trab_conceptos");
    const qint64 desde_50 = cuenta("select count(*) from trab_conceptos where id_concepto_nomina>=50");
    struct Caso {
        const char* desde;
        const char* hasta;
        std::vector<int> ids;  // empty: see the count
        qint64 cuantos;
    } casos[] = {
        {"10", "12", {10, 11, 12}, 3}, {" 57 ", "57", {57}, 1},
        {"12", "10", {}, 0},        // the lower bound above the upper one
        {"50", "", {}, desde_50},   // from 50 on
        {"", "", {}, todos},        // every concept of every process
        {"abc", "1,5", {}, todos},  // not whole numbers: no bound
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.desde) + ".." + k.hasta);
        const std::vector<int> r = ids(QString::fromLatin1(k.desde), QString::fromLatin1(k.hasta));
        EXPECT_EQ(static_cast<qint64>(r.size()), k.cuantos);
        if (!k.ids.empty()) {
            EXPECT_EQ(r, k.ids);
        }
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
    }
    const auto uno = conceptos_reporte_formulas(c(), "10", "10");
    ASSERT_TRUE(uno && uno->size() == 1u);
    const ConceptoReporte& k = uno->front();
    EXPECT_EQ(k.codigo, "PNE_TDF");
    EXPECT_EQ(k.descripcion, "DIAS FERIADOS");
    EXPECT_EQ(k.formula, "(TSUELDOMES/30+TSUELDOMES/30*50/100)*PNE_CDF");
    EXPECT_EQ(k.proceso, "EMPLEADOS");
}

TEST_P(ReporteFormulas, UsadoEn)
{
    proceso(20);
    proceso(21);
    concepto(20, "P1", false, 1, "2");
    concepto(20, "P10", false, 2, "3");
    concepto(20, "A", false, 3, "P10*2");
    concepto(20, "B", false, 4, "(p1+1)");
    concepto(21, "C", false, 1, "P1*P1");
    concepto(21, "D", false, 2, "P100+XP1+P1_B");
    // Every process, once each, by number; a code that is only the start
    // of a longer name is no use of it.
    EXPECT_EQ(usado_en(c(), "P1").valor_o("?"), QString("CONCEPTO B, CONCEPTO C, "));
    EXPECT_EQ(usado_en(c(), "P10").valor_o("?"), QString("CONCEPTO A, "));
    EXPECT_EQ(usado_en(c(), "D").valor_o("?"), QString(""));
    EXPECT_EQ(usado_en(c(), "PNE_CDF").valor_o("?"), QString("DIAS FERIADOS, "));
    const auto l = conceptos_reporte_formulas(c(), QString::number(id_concepto(20, "P1")), QString());
    ASSERT_TRUE(l && !l->empty());
    EXPECT_EQ(l->front().usado_en, "CONCEPTO B, CONCEPTO C, ");
}

TEST_P(ReporteFormulas, FilasEnLaHoja)
{
    sesion().empresa.empresa_razon_social = "TAZVEL C.A.";
    sesion().empresa.empresa_rif = "J-1";
    proceso(20, "PRUEBA");
    const QString larga = QString("TSUELDOMES*2+").repeated(15) + "1";  // fits the column
    concepto(20, "P1", false, 1, larga);
    concepto(20, "P2", false, 2);
    const int p1 = id_concepto(20, "P1");
    const auto conceptos = conceptos_reporte_formulas(c(), QString::number(p1), QString::number(p1 + 1));
    ASSERT_TRUE(conceptos && conceptos->size() == 2u);
    Hoja h;
    h.poner_filas(40);  // what a previous report left
    escribir_reporte_formulas(c(), sesion().empresa, h, *conceptos, QColor(Qt::white));

    ASSERT_EQ(h.filas(), 5 + 2 * 6);
    EXPECT_EQ(h.columnas(), 2);
    EXPECT_EQ(h.texto(1, 2), "J-1 TAZVEL C.A.");
    EXPECT_EQ(h.texto(1, 4), "Consulta de Formulas");
    EXPECT_GT(h.ancho_columna(2), 4 * h.ancho_columna(1));

    // The first concept: its title, then the labelled values.
    EXPECT_EQ(h.texto(1, 6), "CONCEPTO P1");
    for (int col : {1, 2}) {
        EXPECT_TRUE(h.ver(col, 6).negrita);
        EXPECT_EQ(h.ver(col, 6).tamano, 11);
        EXPECT_EQ(h.ver(col, 6).fondo, color_luz_3d());
    }
    const char* etiquetas[] = {"Código:", "Formula:", "Proceso:", "Usado en:"};
    const QString valores[] = {"P1", larga, "PRUEBA", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(etiquetas[i]);
        EXPECT_EQ(h.texto(1, 7 + i), QString::fromUtf8(etiquetas[i]));
        EXPECT_TRUE(h.ver(1, 7 + i).negrita);
        EXPECT_EQ(h.texto(2, 7 + i), valores[i]);
        EXPECT_TRUE(h.ver(2, 7 + i).ajustar);
    }
    // The long formula wraps: its row is taller than the code's.
    EXPECT_GT(h.alto_fila(8), 2 * h.alto_fila(7));
    EXPECT_EQ(h.texto(1, 11), "");
    EXPECT_EQ(h.texto(2, 11), "");
    EXPECT_EQ(h.texto(1, 12), "CONCEPTO P2");
    EXPECT_EQ(h.texto(2, 14), "");  // P2 has no formula
    EXPECT_EQ(h.texto(2, 16), "");  // and nobody uses it
    for (int f = 1; f <= h.filas(); ++f)
        EXPECT_TRUE(h.ver(1, f).bloqueada && h.ver(2, f).bloqueada) << f;

    // No concept: the heading alone.
    escribir_reporte_formulas(c(), sesion().empresa, h, {}, QColor());
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(h.texto(1, 4), "Consulta de Formulas");
}
