// The report sheet: cells and blocks, formulas, text runs, spans, the row
// and lock helpers, the cell writers and the payslip layout.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <set>

#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/hoja_modelo.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"
#include "hoja/recibo.h"
#include "support/avisos_guion.h"

namespace {

class HojaPrueba : public ::testing::Test {
protected:
    void SetUp() override { reiniciar_valores_impresion(); }
    AvisosGuion avisos;
    Hoja h;
};

}  // namespace

TEST_F(HojaPrueba, BloquesFilasYEscriturasFueraDeLaHoja)
{
    preparar_hoja(h, 5, 4);
    EXPECT_TRUE(h.desbordar());
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(h.columnas(), 4);
    h.fila(3).negrita().fondo(Qt::yellow);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(h.ver(c, 3).negrita) << c;
        EXPECT_EQ(h.ver(c, 3).fondo, QColor(Qt::yellow));
    }
    EXPECT_FALSE(h.ver(1, 2).negrita);
    h.columna(2).alinear(AlineacionH::Derecha);
    EXPECT_EQ(h.ver(2, 5).alineacion_h, AlineacionH::Derecha);
    // Outside the sheet nothing is written and nothing grows.
    h.celda(9, 9).texto("x");
    h.celda(0, 1).texto("x");
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(h.texto(9, 9), "");
    // Current cell, and every column of its row.
    h.activar(2, 4);
    h.activa(true).tamano(12);
    EXPECT_EQ(h.ver(4, 4).tamano, 12);
    EXPECT_EQ(h.ver(4, 5).tamano, 0);
}

TEST_F(HojaPrueba, TextosNumerosYFormatos)
{
    preparar_hoja(h, 3, 4);
    h.celda(1, 1).numero(2500000.75);
    EXPECT_EQ(h.texto(1, 1), "2.500.000,75");
    h.celda(1, 1).formato("###,###.00").numero(0);
    EXPECT_EQ(h.texto(1, 1), "0,00");
    // A number cell reads typed text the way the office writes it.
    h.celda(2, 1).tipo(TipoCelda::Numero).texto("1.234,5");
    EXPECT_DOUBLE_EQ(h.numero(2, 1), 1234.5);
    EXPECT_EQ(h.texto(2, 1), "1.234,50");
    // A text cell keeps the text as it is.
    h.celda(3, 1).texto("007");
    EXPECT_EQ(h.texto(3, 1), "007");
    h.celda(4, 1).casilla(true);
    EXPECT_TRUE(h.marcada(4, 1));
    EXPECT_EQ(h.texto(4, 1), "");
    h.celda(4, 2).lista({"Sí", "No"}, "No");
    EXPECT_EQ(h.texto(4, 2), "No");
    EXPECT_EQ(h.ver(4, 2).tipo, TipoCelda::Lista);
    h.celda(1, 3).nota("revisar");
    EXPECT_EQ(h.ver(1, 3).nota(), "revisar");
    h.poner_clase_columna(2, "monto");
    EXPECT_EQ(h.clase_columna(2), "monto");
}

TEST_F(HojaPrueba, CeldasDeMontosExactos)
{
    preparar_hoja(h, 2, 4);
    struct Caso {
        Decimal monto;
        const char* patron;
        const char* texto;
    } casos[] = {
        {2.675_d, "0.00", "2,68"},
        {1.005_d, "#,##0.00", "1,01"},
        {-1234567.89_d, "#,##0.00", "-1.234.567,89"},
        {999999999999.99_d, "#,##0.00", "999.999.999.999,99"},
        {1.125_d, "0.##", "1,13"},
        {dividir(1, 0, 2), "#,##0.00", "#ERROR"},
    };
    for (const Caso& c : casos) {
        h.celda(1, 1).formato(QString::fromLatin1(c.patron)).numero(c.monto);
        EXPECT_EQ(h.ver(1, 1).tipo, TipoCelda::Numero);
        EXPECT_EQ(h.texto(1, 1), QString::fromUtf8(c.texto)) << c.monto;
    }
    // A formula's double beyond the range of amounts is no amount to show.
    h.celda(2, 1).numero(1e20);
    EXPECT_EQ(h.texto(2, 1), "#ERROR");
    // Editing shows the exact value.
    ModeloHoja m(&h);
    h.celda(1, 2).numero(1234.005_d);
    EXPECT_EQ(m.data(m.index(1, 0), Qt::EditRole).toString(), "1234,005");
}

TEST_F(HojaPrueba, MontosDeUnBloqueComoCeldaPorCelda)
{
    // A row of amounts written at once reads as the same amounts written one
    // by one, over text, over a formula and past the end of the list.
    preparar_hoja(h, 4, 5);
    const std::vector<Decimal> montos = {2.675_d, -1234567.89_d, dividir(1, 0, 2), 0_d};
    for (const int f : {1, 2}) {
        h.celda(1, f).texto("previo");
        h.celda(2, f).formula("A3+1");
        h.celda(5, f).texto("queda");
    }
    h.bloque(1, 1, 5, 1).numeros(montos);
    for (int c = 1; c <= 4; ++c)
        h.celda(c, 2).numero(montos[static_cast<size_t>(c - 1)]);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(h.ver(c, 1).tipo, h.ver(c, 2).tipo) << c;
        EXPECT_EQ(h.texto(c, 1), h.texto(c, 2)) << c;
    }
    EXPECT_EQ(h.texto(3, 1), "#ERROR");
    EXPECT_EQ(h.texto(5, 1), "queda");
    EXPECT_TRUE(h.celdas_formula().empty());
    // A formula over rows still to come: they count once written.
    h.celda(1, 4).formula("SUM(B2:B9)");
    EXPECT_DOUBLE_EQ(h.numero(1, 4), -1234567.89);
    agregar_fila(h);
    EXPECT_DOUBLE_EQ(h.numero(1, 4), -1234567.89);
    h.celda(2, 5).numero(3);
    EXPECT_DOUBLE_EQ(h.numero(1, 4), -1234567.89 + 3);
}

TEST_F(HojaPrueba, FormulasGuardanSuValorYSeRecalculan)
{
    preparar_hoja(h, 8, 4);
    for (int f = 2; f <= 5; ++f)
        h.celda(2, f).numero(f * 10.25);  // 20.5 30.75 41 51.25
    h.celda(2, 7).formula("SUM(B2:B5)");
    h.celda(3, 7).formula("=B7+B2-1");
    h.celda(4, 7).formula("C7+D7");  // reads itself
    EXPECT_EQ(h.ver(2, 7).tipo, TipoCelda::Numero);
    EXPECT_DOUBLE_EQ(h.numero(2, 7), 143.5);
    EXPECT_EQ(h.texto(2, 7), "143,50");
    EXPECT_DOUBLE_EQ(h.numero(3, 7), 163);
    EXPECT_EQ(h.texto(4, 7), "#ERROR");

    // The rows above change: the computed value follows, and the change is
    // signalled for the formula cell.
    bool avisada = false;
    QObject::connect(&h, &Hoja::celdas_cambiadas, [&](int c1, int f1, int c2, int f2) {
        avisada = avisada || (c1 == 2 && f1 == 7 && c2 == 2 && f2 == 7);
    });
    h.celda(2, 3).numero(-30.75);
    h.celda(2, 4).texto("abc");  // no number: counts as 0
    h.recalcular();
    EXPECT_TRUE(avisada);
    EXPECT_DOUBLE_EQ(h.numero(2, 7), 20.5 - 30.75 + 51.25);
    // The value is kept: reading twice does not recompute differently.
    EXPECT_DOUBLE_EQ(h.valor(2, 7).toDouble(), 41);

    // Rows cut away count as empty; a value written over a formula replaces it.
    h.poner_filas(7);
    h.celda(2, 5).numero(1);
    EXPECT_DOUBLE_EQ(h.numero(2, 7), 20.5 - 30.75 + 1);
    h.celda(2, 7).numero(5);
    EXPECT_TRUE(h.ver(2, 7).formula().isEmpty());
    EXPECT_DOUBLE_EQ(h.numero(3, 7), 5 + 20.5 - 1);

    // Products and quotients bind before sums; a division by 0 is no number.
    h.celda(1, 6).formula("B2*3+B5/2-SUM(B2:B3)*2/4");
    EXPECT_DOUBLE_EQ(h.numero(1, 6), 20.5 * 3 + 1.0 / 2 - (20.5 - 30.75) * 2 / 4);
    h.celda(1, 6).formula("B2/30");
    EXPECT_NEAR(h.numero(1, 6), 20.5 / 30, 1e-9);
    h.celda(1, 6).formula("B2/B6");
    EXPECT_EQ(h.texto(1, 6), "#ERROR");
    // The sheet lists each formula cell once, and no cell written over.
    using Celdas = std::vector<std::pair<int, int>>;
    EXPECT_EQ(h.celdas_formula(), (Celdas{{3, 7}, {4, 7}, {1, 6}}));
    h.celda(4, 7).limpiar();
    h.celda(1, 6).formula("");
    EXPECT_EQ(h.celdas_formula(), (Celdas{{3, 7}}));

    for (const char* mala : {"SUM(B2:", "B2*", "B2**3", "/B2", "", "HOLA(B1)"})
        EXPECT_FALSE(FormulaHoja::leer(mala).has_value()) << mala;
    EXPECT_EQ(letra_columna(28), "AB");
    EXPECT_EQ(columna_de_letras("ab"), 28);
}

// A report's total over its rows when it has none ("SUM(B8:B7)" in row 8)
// covers no row: 0,00, never "#ERROR" from a range read upwards over its
// own cell; a workbook is given it as 0.
TEST_F(HojaPrueba, TotalSobreNingunaFilaEsCero)
{
    preparar_hoja(h, 7, 3);
    h.celda(2, 7).numero(5);  // the heading above holds a number
    h.celda(3, 2).numero(4);
    EXPECT_EQ(fila_total(h, 1, "Totales:", 2, 2, 8, 7), 8);
    EXPECT_EQ(h.texto(2, 8), "0,00");
    h.celda(3, 8).formula("SUM(C2:C3,$C$9:$C$8)+C2");
    EXPECT_DOUBLE_EQ(h.numero(3, 8), 8);
    EXPECT_EQ(sin_rangos_vacios(h.ver(3, 8).formula()), "SUM(C2:C3,0)+C2");
    EXPECT_EQ(sin_rangos_vacios("SUM(B2:B9)-B7"), "SUM(B2:B9)-B7");
}

// SUM passes text over, also a text that reads as a number (a concept code
// above the amounts); a cell named alone reads that text as its number.
TEST_F(HojaPrueba, SumaPasaPorAltoLosTextos)
{
    preparar_hoja(h, 6, 3);
    h.celda(2, 1).texto("101");
    h.celda(2, 2).texto("SSO");
    h.celda(2, 3).numero(-40);
    h.celda(2, 4).numero(-24.5);
    h.celda(2, 6).formula("SUM(B1:B5)");
    h.celda(3, 6).formula("B1+B3");
    h.celda(1, 6).formula("SUM(B6,B1)");
    EXPECT_DOUBLE_EQ(h.numero(2, 6), -64.5);
    EXPECT_DOUBLE_EQ(h.numero(3, 6), 61);
    EXPECT_DOUBLE_EQ(h.numero(1, 6), -64.5);  // a formula's value counts
}

TEST_F(HojaPrueba, FormulasConParentesisComparacionesYCondiciones)
{
    preparar_hoja(h, 4, 4);
    h.celda(1, 1).numero(2500);
    h.celda(2, 1).numero(0.16);
    h.celda(3, 1).numero(155);
    h.celda(1, 2).numero(0);
    struct Caso {
        const char* formula;
        double valor;
    } casos[] = {
        {"(A1-C1)*2", (2500 - 155) * 2},
        {"A1-C1*2", 2500 - 310},
        {"-(A1-2600)/4", 25},
        {"A1/2/5", 250},
        {"A1>C1", 1},
        {"A1<=C1", 0},
        {"A1<>2500", 0},
        {"A1>=2500", 1},
        {"A1=2500", 1},
        {"A1+1>2500", 1},
        {"IF(A1<=1000,A1*B1,IF(AND(A1>1000,A1<=2500),A1*B1-C1,0))", 245},
        {"IF(A2=0,7,8)", 7},
        {"IF(A2>0,7)", 0},
        {"AND(A1>0,C1>0,A2>0)", 0},
        {"SUM(A1:C1)*(1+1)", (2500 + 0.16 + 155) * 2},
    };
    for (const Caso& c : casos) {
        h.celda(4, 4).formula(QString::fromLatin1(c.formula));
        EXPECT_NEAR(h.numero(4, 4), c.valor, 1e-9) << c.formula;
    }
    // The branch not taken is not worked out: its division by 0 is harmless.
    h.celda(4, 4).formula("IF(A2=0,0,A1/A2)");
    EXPECT_EQ(h.texto(4, 4), "0,00");
    // A division by 0 spoils every formula that uses it, a test too; the
    // sheet that asks for it shows those cells empty, and a change of the
    // input brings the numbers back.
    h.celda(4, 1).formula("A1/A2");
    h.celda(4, 2).formula("IF(D1>0,D1,1)+1");
    h.celda(4, 3).formula("D2*2");
    EXPECT_EQ(h.texto(4, 3), "#ERROR");
    h.poner_sin_numero_vacio(true);
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(h.texto(4, f), "") << f;
    h.celda(1, 2).numero(4);
    EXPECT_EQ(h.texto(4, 3), "1.252,00");

    for (const char* mala : {"(A1", "A1)", "IF(A1)", "IF(A1,1,2,3)", "AND()", "A1<", "A1=>2", "2(A1)"})
        EXPECT_FALSE(FormulaHoja::leer(mala).has_value()) << mala;
}

TEST_F(HojaPrueba, TextoQueCorreSobreCeldasVacias)
{
    preparar_hoja(h, 5, 6);
    for (int c = 1; c <= 6; ++c)
        h.poner_ancho_columna(c, 40);
    const QString largo = "Un título bastante más largo que una columna";
    h.celda(1, 1).texto(largo);
    h.celda(4, 1).texto("x");
    const TramoTexto t = h.tramo(2, 1);
    EXPECT_EQ(t.ancla, 1);
    EXPECT_EQ(t.desde, 1);
    EXPECT_EQ(t.hasta, 3);  // stops at the next text
    EXPECT_EQ(h.tramo(4, 1).ancla, 0);
    // Right-aligned text runs to the left; numbers never run.
    h.celda(6, 2).texto(largo).alinear(AlineacionH::Derecha);
    EXPECT_EQ(h.tramo(6, 2).desde, 1);
    h.celda(1, 3).numero(123456789012.0);
    EXPECT_EQ(h.tramo(2, 3).ancla, 0);
    // Centred text runs to the free side; with no free neighbour on its
    // side a text runs nowhere.
    h.celda(3, 2).texto("y");
    EXPECT_EQ(h.tramo(6, 2).desde, 4);
    h.celda(3, 3).texto(largo).alinear(AlineacionH::Centro);
    h.celda(4, 3).texto("z");
    EXPECT_EQ(h.tramo(3, 3).desde, 2);
    EXPECT_EQ(h.tramo(3, 3).hasta, 3);
    h.celda(4, 4).texto(largo).alinear(AlineacionH::Derecha);
    h.celda(3, 4).texto("w");
    EXPECT_EQ(h.tramo(4, 4).ancla, 0);
    h.celda(1, 5).texto(largo);
    h.celda(2, 5).texto("v");
    EXPECT_EQ(h.tramo(1, 5).ancla, 0);
    h.poner_desbordar(false);
    EXPECT_EQ(h.tramo(2, 1).ancla, 0);
    EXPECT_GE(h.ultima_columna_usada(), 6);
}

TEST_F(HojaPrueba, NingunTextoNiNumeroSeCorta)
{
    preparar_hoja(h, 4, 7);
    for (int c = 1; c <= 7; ++c)
        h.poner_ancho_columna(c, 60);
    // A total's caption in a span of two columns, right-aligned, runs on to
    // the left over the empty cells before it.
    const QString total = "Total General Asignación";
    h.celda(4, 1).texto(total).alinear(AlineacionH::Derecha);
    h.unir(4, 1, 2, 1);
    h.celda(6, 1).numero(12.5);
    const TramoTexto t = h.tramo(4, 1);
    EXPECT_EQ(t.ancla, 4);
    EXPECT_EQ(t.hasta, 5);
    EXPECT_LT(t.desde, 4);
    EXPECT_EQ(h.tramo(t.desde, 1).ancla, 4);
    // Nothing to run on into: the column grows to hold it, numbers too.
    h.celda(2, 2).texto("RODRÍGUEZ DE LA FUENTE MARÍA ALEJANDRA");
    h.celda(3, 2).texto("x");
    h.celda(7, 3).numero(*Decimal::de_sql(u"345000"));
    EXPECT_TRUE(h.ajustar_anchos_textos());
    EXPECT_GE(h.ancho_columna(2), Hoja::ancho_texto("RODRÍGUEZ DE LA FUENTE MARÍA ALEJANDRA", h.fuente()) + 4);
    EXPECT_EQ(h.ancho_columna(1), 60);
    EXPECT_FALSE(h.ajustar_anchos_textos());
    EXPECT_TRUE(h.ajustar_anchos_numeros());
    EXPECT_GE(h.ancho_columna(7), Hoja::ancho_texto("345.000,00", h.fuente()) + 4);
    EXPECT_EQ(h.ancho_columna(6), 60);  // 12,50 fits
    EXPECT_FALSE(h.ajustar_anchos_numeros());
}

TEST_F(HojaPrueba, UnionesSeReemplazanAlSolaparse)
{
    preparar_hoja(h, 6, 6);
    h.bloque(2, 2, 3, 3).unir();
    ASSERT_NE(h.union_en(3, 3), nullptr);
    EXPECT_EQ(h.union_en(3, 3)->col, 2);
    h.unir(3, 3, 2, 1);
    EXPECT_EQ(h.uniones().size(), 1u);
    EXPECT_EQ(h.union_en(2, 2), nullptr);
    EXPECT_EQ(h.union_en(4, 3)->col, 3);
    h.separar(3, 3);
    EXPECT_TRUE(h.uniones().empty());
}

TEST_F(HojaPrueba, UnionesDeFilasQueSeAgreganUnaAUna)
{
    // A report adds its rows one by one with spans among them (the index of
    // spans by row keeps up), a span may replace others, reach past the
    // last row or go: the span of every cell is the one a look over all
    // the spans finds.
    const auto comprobar = [&](const char* paso) {
        for (int f = 0; f <= h.filas() + 1; ++f)
            for (int c = 0; c <= 7; ++c) {
                const UnionCeldas* buscada = nullptr;
                for (const UnionCeldas& u : h.uniones())
                    if (f >= 1 && f <= h.filas() && u.contiene(c, f))
                        buscada = &u;
                ASSERT_EQ(h.union_en(c, f), buscada) << paso << " " << c << "," << f;
            }
    };
    preparar_hoja(h, 0, 6);
    for (int r = 1; r <= 30; ++r) {
        h.poner_filas(r);
        if (r % 3 == 0)
            h.unir(1, r, 3, 1);
        if (r % 5 == 0)
            h.unir(4, r - 1, 2, 2);
        comprobar("filas agregadas");
    }
    h.unir(2, 6, 2, 1);  // replaces the span at (1, 6)
    comprobar("reemplazo");
    h.unir(1, 31, 2, 2);  // past the last row
    comprobar("fuera de la hoja");
    h.poner_filas(33);
    comprobar("filas hasta la unión");
    h.poner_filas(20);
    comprobar("menos filas");
    h.separar(4, 9);
    comprobar("separada");

    // A span cuts the run of text of its row only.
    h.poner_filas(40);
    for (const int f : {36, 37})
        h.celda(1, f).texto(QStringLiteral("Un texto bastante más largo que su columna"));
    EXPECT_EQ(h.tramo(2, 36).ancla, 1);
    const int hasta = h.tramo(2, 36).hasta;
    ASSERT_GE(hasta, 3);
    h.unir(3, 36, 2, 1);
    comprobar("unión sobre un texto");
    EXPECT_EQ(h.tramo(2, 36).hasta, 2);
    EXPECT_EQ(h.tramo(2, 37).hasta, hasta);
}

namespace {

// A page painted as the page was painted before its layers: every cell by
// pintar_celda, clipped to itself, then the sheet's outer lines.
void pagina_celda_a_celda(QPainter& p, const Hoja& h, const PaginaHoja& pg, const QRectF& area)
{
    const auto x = [&](int col) {
        double v = 0;
        for (int c = std::min(col, pg.col1); c < std::max(col, pg.col1); ++c)
            v += (h.columna_visible(c) ? h.ancho_columna(c) : 0.0) * (col < pg.col1 ? -1 : 1);
        return v;
    };
    const auto y = [&](int fila) {
        double v = 0;
        for (int f = pg.fila1; f < fila; ++f)
            v += h.fila_visible(f) ? h.alto_fila(f) : 0.0;
        return v;
    };
    OpcionesPintura o;
    o.cuadricula = h.impresion().cuadricula;
    o.color = h.impresion().color;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(area);
    std::set<std::pair<int, int>> anclas;
    double derecha = 0, abajo = 0;
    for (int fila = pg.fila1; fila <= pg.fila2; ++fila) {
        if (!h.fila_visible(fila))
            continue;
        for (int col = pg.col1; col <= pg.col2; ++col) {
            if (!h.columna_visible(col))
                continue;
            QRectF r(x(col), y(fila), x(col + 1) - x(col), y(fila + 1) - y(fila));
            int cc = col, ff = fila;
            if (const UnionCeldas* u = h.union_en(col, fila)) {
                if (!anclas.insert({u->col, u->fila}).second)
                    continue;
                cc = u->col;
                ff = u->fila;
                r = QRectF(QPointF(x(u->col), y(u->fila)), QPointF(x(u->col + u->columnas), y(u->fila + u->filas)));
            }
            pintar_celda(p, h, cc, ff, r, x, o);
            derecha = std::max(derecha, x(col + 1));
            abajo = std::max(abajo, y(fila + 1));
        }
    }
    p.setPen(QPen(o.color_cuadricula, 1));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, abajo));
    p.drawLine(QPointF(0, 0.5), QPointF(derecha, 0.5));
    p.restore();
}

QImage imagen_pagina(const QSize& tamano, const std::function<void(QPainter&)>& pintar)
{
    QImage img(tamano, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);  // 96 dpi: a sheet pixel a pixel
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    pintar(p);
    return img;
}

}  // namespace

TEST_F(HojaPrueba, PaginaPintadaPorCapasComoCeldaACelda)
{
    // Runs of text left, centred and right (one over a background, one cut
    // by the page's last column, one over a hidden column), a span with
    // its borders, a check box, a wrapped text, numbers, the grid: the page
    // painted a layer at a time is the page painted cell by cell.
    preparar_hoja(h, 10, 8);
    for (int c = 1; c <= 8; ++c)
        h.poner_ancho_columna(c, 60);
    const QString largo = QStringLiteral("Un texto bastante más largo que su columna");
    h.celda(1, 1).texto(largo);
    h.celda(2, 1).fondo(QColor(255, 255, 0));
    h.celda(4, 2).texto(largo).alinear(AlineacionH::Centro).negrita();
    h.celda(8, 3).texto(largo).alinear(AlineacionH::Derecha).letra(QColor(0, 0, 255));
    h.bloque(2, 4, 4, 5).unir().contorno();
    h.celda(2, 4).texto(QStringLiteral("Unidas")).alinear(AlineacionH::Centro);
    h.celda(6, 4).casilla(true);
    h.celda(7, 6).texto(QStringLiteral("Un texto que se parte en líneas")).ajustar().borde(LadosTodos);
    h.poner_alto_fila(6, 40);
    h.celda(1, 6).numero(1234.5_d);
    h.celda(2, 6).numero(-0.25_d).tamano(10);
    h.celda(3, 7).texto(largo);  // runs on past column 4, the page's last
    h.celda(6, 8).texto(largo);
    h.ocultar_columna(7);
    h.celda(1, 9).texto(QStringLiteral("fin"));
    h.poner_salto_columna(5);

    const PaginadorHoja paginador(h, h.impresion().pagina);
    ASSERT_EQ(paginador.total(), 2);
    const QRectF imprimible = paginador.diseno().paintRect(QPageLayout::Point);
    const QRectF area(0, 0, imprimible.width() * 96 / 72, imprimible.height() * 96 / 72);
    const QSize tamano(520, 220);
    for (int n = 1; n <= 2; ++n) {
        const QImage capas = imagen_pagina(tamano, [&](QPainter& p) { paginador.pintar(p, n); });
        const QImage celdas =
            imagen_pagina(tamano, [&](QPainter& p) { pagina_celda_a_celda(p, h, paginador.paginas()[n - 1], area); });
        EXPECT_TRUE(capas == celdas) << "página " << n;
    }
}

TEST_F(HojaPrueba, AgregarFilaYBloquearHoja)
{
    preparar_hoja(h, 0, 3);
    valores_impresion().fila_actual = 7;
    agregar_fila(h);
    EXPECT_EQ(h.filas(), 1);
    EXPECT_EQ(h.fila_activa(), 1);
    EXPECT_EQ(valores_impresion().fila_actual, 7);
    agregar_fila(h);
    EXPECT_EQ(h.fila_activa(), 2);

    h.celda(2, 1).texto("escrita");
    bloquear_hoja(h);
    for (int f = 1; f <= h.filas(); ++f)
        for (int c = 1; c <= h.columnas(); ++c)
            EXPECT_TRUE(h.ver(c, f).bloqueada) << c << "," << f;
    ModeloHoja m(&h);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 1), "otra"));
    EXPECT_EQ(h.texto(2, 1), "escrita");
}

TEST_F(HojaPrueba, ModeloSigueALaHojaYEditaLoDesbloqueado)
{
    preparar_hoja(h, 2, 3);
    ModeloHoja m(&h);
    int insertadas = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++insertadas; });
    agregar_fila(h);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(insertadas, 1);
    h.celda(1, 1).numero(0).formato("#,##0.00").alinear(AlineacionH::Centro);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "0,00");
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(m.setData(m.index(0, 0), "1.500,25"));
    EXPECT_DOUBLE_EQ(h.numero(1, 1), 1500.25);
    EXPECT_FALSE(m.setData(m.index(0, 0), "mil"));  // no number: the cell keeps its value
    EXPECT_DOUBLE_EQ(h.numero(1, 1), 1500.25);
    h.celda(2, 1).lista({"A", "B"}, "A");
    EXPECT_FALSE(m.setData(m.index(0, 1), "C"));
    EXPECT_TRUE(m.setData(m.index(0, 1), "B"));
    h.celda(3, 1).casilla(false);
    EXPECT_TRUE(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m.setData(m.index(0, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(h.marcada(3, 1));
    h.celda(1, 2).tipo(TipoCelda::Texto).texto("fijo");
    EXPECT_FALSE(m.flags(m.index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.headerData(27, Qt::Horizontal).toString(), "AB");
    // A column with a title shows it instead of its letter, and says so.
    int cabeceras = 0;
    QObject::connect(&m, &QAbstractItemModel::headerDataChanged, [&cabeceras] { ++cabeceras; });
    h.poner_titulo_columna(2, QStringLiteral("Total General"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Total General");
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_GT(cabeceras, 0);
}

TEST_F(HojaPrueba, UnTextoAjustadoNoCuentaLasColumnasOcultas)
{
    // A wrapped text over three columns: a hidden one gives it no width, so
    // the row grows to the lines it then takes.
    preparar_hoja(h, 1, 3);
    for (int col = 1; col <= 3; ++col)
        h.poner_ancho_columna(col, 120);
    escribir_celda(h, 1, 1, QStringLiteral("palabra ").repeated(9), false, 10, false, true, false, false);
    h.bloque(1, 1, 3, 1).unir();
    const double con_todas = h.alto_necesario(1);
    h.ocultar_columna(2);
    h.ocultar_columna(3);
    EXPECT_GT(h.alto_necesario(1), 1.5 * con_todas);
}

TEST_F(HojaPrueba, UnaPalabraMasAnchaQueLaCeldaSeParte)
{
    // A formula has no blank to break at: a wrapped cell breaks it inside
    // rather than cut it off at the cell's edge, and is painted so.
    preparar_hoja(h, 2, 1);
    h.poner_ancho_columna(1, 80);
    const QString formula = QString("TSUELDOMES*2+").repeated(6) + "1";
    escribir_celda(h, 1, 1, formula, false, 10, false, true, false, false);
    escribir_celda(h, 1, 2, "SUELDO QUINCENAL", false, 10, false, true, false, false);
    EXPECT_GT(h.alto_fila(1), 3 * h.alto_fila(2));

    // Words that fit still break between them: two lines.
    h.poner_ancho_columna(1, 500);
    const double una_linea = h.alto_necesario(2);
    h.poner_ancho_columna(1, Hoja::ancho_texto("SUELDO QUINCENA", h.fuente_celda(1, 2)) + 4);
    EXPECT_GT(h.alto_necesario(2), 1.5 * una_linea);
    EXPECT_LT(h.alto_necesario(2), 2.5 * una_linea);

    h.poner_ancho_columna(1, 80);
    const QRectF celda(0, 0, 80, h.alto_fila(1));
    QImage img(80, static_cast<int>(celda.height()), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        OpcionesPintura o;
        o.cuadricula = false;
        pintar_celda(
            p, h, 1, 1, celda, [](int col) { return (col - 1) * 80.0; }, o);
    }
    // Ink in the last quarter of the cell: the text went on to further lines.
    bool abajo = false;
    for (int y = img.height() * 3 / 4; y < img.height() && !abajo; ++y)
        for (int x = 0; x < img.width() && !abajo; ++x)
            abajo = img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(abajo);
}

TEST_F(HojaPrueba, CeldasDeTextoYDeNumero)
{
    preparar_hoja(h, 3, 3);
    h.poner_ancho_columna(1, 60);
    struct Caso {
        double tamano;
        double extra;
    } casos[] = {{8, 0.5}, {10, 1}};
    for (const Caso& k : casos) {
        escribir_celda(h, 1, 2, "Texto que necesita varias líneas en su columna", true, k.tamano, true, true, true,
                       true);
        EXPECT_DOUBLE_EQ(h.alto_fila(2), h.alto_necesario(2) + k.extra) << k.tamano;
        EXPECT_GT(h.alto_fila(2), h.alto_defecto());
    }
    const Celda& c = h.ver(1, 2);
    EXPECT_TRUE(c.ajustar && c.negrita && c.bloqueada);
    EXPECT_EQ(c.alineacion_h, AlineacionH::Centro);
    EXPECT_EQ(c.alineacion_v, AlineacionV::Centro);
    EXPECT_EQ(c.fondo, color_luz_3d());
    EXPECT_EQ(h.fila_activa(), 2);

    formato_celda_numero(h, 2, 3, 2500000.75_d, false, 9, false, false);
    EXPECT_EQ(h.ver(2, 3).tipo, TipoCelda::Numero);
    EXPECT_EQ(h.texto(2, 3), "2.500.000,75");
    EXPECT_EQ(h.ver(2, 3).alineacion_h, AlineacionH::General);
}

TEST_F(HojaPrueba, ConfigurarImpresionDaMargenesYOpciones)
{
    Hoja otra;
    valores_impresion().margen_izq = 700;
    valores_impresion().margen_der = 500;
    configurar_impresion(h);
    EXPECT_EQ(h.impresion().margen_izq, 700);
    EXPECT_FALSE(h.impresion().encabezados_fila || h.impresion().encabezados_columna || h.impresion().borde);
    EXPECT_TRUE(h.impresion().cuadricula && h.impresion().color);
    valores_impresion().margen_izq = 100;
    configurar_impresion(otra);
    EXPECT_EQ(h.impresion().margen_izq, 700);  // the first sheet keeps its settings
    EXPECT_EQ(otra.impresion().margen_izq, 100);
}

// --- Payslip ---

namespace {

class Recibo : public HojaPrueba {
protected:
    void SetUp() override
    {
        HojaPrueba::SetUp();
        preparar_hoja(h, 5, 8);
        valores_impresion().fila_actual = 6;
    }
    Decimal bloque(Decimal sueldo, const Decimal& monto_periodo, const QString& ingreso, bool ocultar)
    {
        recibo_pago(h, "V-12345678", "Pérez, Ana", "0102-0000", "Banco Uno", "Ventas", "Analista", sueldo, 30,
                    monto_periodo, ingreso, ocultar);
        return sueldo;
    }
};

}  // namespace

TEST_F(Recibo, BloqueDelTrabajador)
{
    bloque(3000, 3000, "01/02/2020", false);
    EXPECT_EQ(h.texto(1, 6), "Nombre:");
    EXPECT_TRUE(h.ver(1, 6).negrita);
    EXPECT_EQ(h.ver(1, 6).tamano, 10);
    EXPECT_EQ(h.texto(2, 6), "Pérez, Ana");
    EXPECT_EQ(h.texto(4, 6), "Cargo:");
    EXPECT_EQ(h.texto(5, 6), "Analista");
    EXPECT_EQ(h.ver(5, 6).tamano, 8);
    ASSERT_NE(h.union_en(6, 6), nullptr);
    EXPECT_EQ(h.texto(1, 7), "Cédula:");
    EXPECT_EQ(h.texto(4, 7), "Dpto:");
    EXPECT_EQ(h.texto(1, 8), "Sueldo Mensual:");
    EXPECT_EQ(h.texto(3, 8), "3.000,00");
    EXPECT_EQ(h.ver(3, 8).tipo, TipoCelda::Texto);
    EXPECT_EQ(h.texto(4, 8), "Diario:");
    EXPECT_EQ(h.texto(5, 8), "100,00");
    EXPECT_EQ(h.texto(1, 9), "Cuenta:");
    EXPECT_EQ(h.union_en(3, 9)->col, 2);
    EXPECT_EQ(h.texto(5, 9), "Banco Uno");
    EXPECT_EQ(h.texto(1, 10), "Ingreso:");
    EXPECT_EQ(h.texto(2, 10), "01/02/2020");
    const int t = 11;
    const char* titulos[] = {"", "Concepto", "Descripción", "Cantidad", "Monto", "Total"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(h.texto(c, t), titulos[c - 1]);
        EXPECT_TRUE(h.ver(c, t).negrita);
        EXPECT_EQ(h.ver(c, t).fondo, color_luz_3d());
    }
    EXPECT_EQ(h.ver(6, t).alineacion_h, AlineacionH::Derecha);
    EXPECT_EQ(h.ver(8, t).borde(LadoDerecho).color, color_luz_3d());
    EXPECT_EQ(h.ver(1, t).borde(LadoIzquierdo).estilo, Qt::SolidLine);
    EXPECT_EQ(h.filas(), t);
    EXPECT_EQ(valores_impresion().fila_actual, t + 1);

    // Concept lines: keys in the hidden columns, fila_actual left alone.
    renglon_recibo(h, "A001", "Sueldo", 15, 100, 1500, false, 41, 9001);
    EXPECT_EQ(h.filas(), 12);
    EXPECT_EQ(h.texto(2, 12), "A001");
    EXPECT_EQ(h.texto(6, 12), "1.500,00");
    EXPECT_EQ(h.ver(4, 12).tamano, 10);
    EXPECT_DOUBLE_EQ(h.numero(7, 12), 41);
    EXPECT_DOUBLE_EQ(h.numero(8, 12), 9001);
    EXPECT_FALSE(h.columna_visible(7));
    EXPECT_FALSE(h.columna_visible(8));
    EXPECT_EQ(h.ver(1, 12).letra, QColor(Qt::black));
    renglon_recibo(h, "D001", "S.S.O.", 1, -60, -60, true, 41, 9002);  // overwrites
    EXPECT_EQ(h.texto(2, 12), "D001");
    EXPECT_EQ(h.ver(8, 12).letra, color_texto_gris());
    EXPECT_EQ(valores_impresion().fila_actual, 12);
    ++valores_impresion().fila_actual;

    total_recibo(h, "Total General Asignación", 1500, true, false);
    EXPECT_EQ(h.texto(4, 13), "Total General Asignación");
    EXPECT_EQ(h.union_en(5, 13)->col, 4);
    EXPECT_EQ(h.ver(4, 13).alineacion_h, AlineacionH::Derecha);
    EXPECT_TRUE(h.ver(1, 13).negrita && h.ver(8, 13).negrita);
    EXPECT_EQ(h.ver(6, 13).borde(LadoSuperior).color, QColor(Qt::black));
    EXPECT_EQ(h.ver(3, 13).borde(LadoSuperior).estilo, Qt::NoPen);
    EXPECT_FALSE(h.ver(6, 13).fondo.isValid());
    EXPECT_EQ(valores_impresion().fila_actual, 14);

    // A negative net pay with the warning: the whole row yellow.
    total_recibo(h, "Total General a Pagar", -0.01_d, false, true);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(h.ver(c, 14).fondo, QColor(255, 255, 0)) << c;
    EXPECT_EQ(h.texto(6, 14), "-0,01");
    total_recibo(h, "Sin aviso", -0.01_d, false, false);
    EXPECT_FALSE(h.ver(6, 15).fondo.isValid());
}

TEST_F(Recibo, EtiquetaYSalario)
{
    struct Caso {
        Decimal sueldo;
        Decimal periodo;
        const char* etiqueta;
        const char* valor;
        const char* diario;
    } casos[] = {
        {3000, 1, "Sueldo Mensual:", "3.000,00", "100,00"},
        {1500, 0, "Sueldo Quincenal:", "1.500,00", "50,00"},
        {0, 1, "Sueldo Mensual:", "0,00", ""},
    };
    for (const Caso& k : casos) {
        valores_impresion().fila_actual = 6;
        bloque(k.sueldo, k.periodo, "", false);
        EXPECT_EQ(h.texto(1, 8), k.etiqueta) << k.sueldo;
        EXPECT_EQ(h.texto(3, 8), k.valor);
        EXPECT_EQ(h.texto(5, 8), k.diario);
        // No entry date: the titles follow the account row.
        EXPECT_EQ(h.texto(2, 10), "Concepto");
        EXPECT_EQ(h.filas(), 10);
    }
}

TEST_F(Recibo, SalarioOculto)
{
    EXPECT_EQ(bloque(3000, 1, "", true), 0);
    EXPECT_EQ(h.texto(1, 8), "");
    EXPECT_EQ(h.texto(3, 8), "");
    EXPECT_EQ(h.texto(4, 8), "");
    EXPECT_TRUE(h.ver(1, 8).negrita);
    EXPECT_EQ(h.texto(1, 9), "Cuenta:");
}

TEST_F(HojaPrueba, ColumnasReordenadasLlevanSusCeldasYUniones)
{
    h.poner_columnas(5);
    h.poner_filas(3);
    for (int c = 1; c <= 5; ++c)
        h.celda(c, 1).texto(letra_columna(c));
    h.poner_ancho_columna(4, 33);
    h.ocultar_columna(5);
    h.poner_clase_columna(4, QStringLiteral("total"));
    h.unir(1, 2, 2, 1);  // A:B, both kept side by side
    h.unir(2, 3, 3, 1);  // B:D, C goes: the span ends at B
    h.unir(3, 1, 1, 2);  // C, gone with its column
    h.celda(4, 2).numero(5);
    h.celda(5, 2).numero(7);
    h.celda(1, 3).formula(QStringLiteral("D2+E2"));
    h.activar(4, 1);

    h.reordenar_columnas({1, 2, 5, 4});
    ASSERT_EQ(h.columnas(), 4);
    EXPECT_EQ(h.texto(3, 1), "E");
    EXPECT_EQ(h.texto(4, 1), "D");
    EXPECT_DOUBLE_EQ(h.ancho_columna(4), 33);
    EXPECT_EQ(h.clase_columna(4), QStringLiteral("total"));
    EXPECT_TRUE(h.columna_oculta(3));
    ASSERT_TRUE(h.union_en(2, 2));
    EXPECT_EQ(h.union_en(2, 2)->columnas, 2);
    ASSERT_FALSE(h.union_en(3, 3));
    EXPECT_EQ(h.union_en(2, 3), nullptr);  // one column left: no span
    EXPECT_EQ(h.union_en(3, 2), nullptr);
    EXPECT_EQ(h.col_activa(), 4);
    EXPECT_EQ(h.ver(1, 3).formula(), QStringLiteral("D2+C2"));
    EXPECT_DOUBLE_EQ(h.numero(1, 3), 12);
    EXPECT_EQ(h.celdas_formula(), (std::vector<std::pair<int, int>>{{1, 3}}));
}
