// The grid that shows a sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <cmath>

#include "hoja/hoja.h"
#include "hoja/hoja_modelo.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"

TEST(GridHoja, SigueLaFormaDeLaHoja)
{
    GridHoja g;
    g.resize(600, 400);
    Hoja& h = g.hoja();
    preparar_hoja(h, 30, 6);
    h.ocultar_fila(5);
    h.poner_alto_fila(6, 0);
    h.poner_ancho_columna(3, 0);
    h.poner_ancho_columna(2, 120);
    h.poner_alto_fila(2, 40);
    h.bloque(1, 8, 2, 9).unir();
    h.celda(4, 10).fondo(Qt::yellow);
    h.congelar(4, 1);
    g.show();
    g.sincronizar();
    EXPECT_TRUE(g.isRowHidden(4));
    EXPECT_TRUE(g.isRowHidden(5));
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.columnWidth(1), 120);
    EXPECT_EQ(g.rowHeight(1), 40);
    EXPECT_EQ(g.rowSpan(7, 0), 2);
    EXPECT_EQ(g.columnSpan(7, 0), 2);

    // The frozen rows and columns are overlays over the scrolling part.
    int visibles = 0;
    for (QTableView* v : g.findChildren<QTableView*>())
        visibles += v->isVisible() ? 1 : 0;
    EXPECT_EQ(visibles, 3);
    h.congelar(0, 0);
    g.sincronizar();
    visibles = 0;
    for (QTableView* v : g.findChildren<QTableView*>())
        visibles += v->isVisible() ? 1 : 0;
    EXPECT_EQ(visibles, 0);

    // The painted cell carries its colour.
    QApplication::processEvents();
    const QImage img = g.grab().toImage();
    const QRect r = g.visualRect(g.model()->index(9, 3));
    const QPoint p = g.viewport()->mapTo(&g, r.center());
    EXPECT_EQ(QColor(img.pixel(p)), QColor(Qt::yellow));
}

// A heading is read whole on screen ("Fecha Ingreso", never "echa
// Ingres"); the sheet's own width, which the print follows, stays.
TEST(GridHoja, ElTituloDeUnaColumnaSeLeeEntero)
{
    GridHoja g;
    Hoja& h = g.hoja();
    preparar_hoja(h, 2, 3);
    h.poner_ancho_columna(3, 20);
    h.poner_titulo_columna(3, QStringLiteral("Fecha Ingreso"));
    g.show();
    g.sincronizar();
    EXPECT_GE(g.columnWidth(2), g.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Fecha Ingreso")));
    EXPECT_EQ(h.ancho_columna(3), 20);
}

TEST(GridHoja, CeldaActualYSeleccionEnLaHoja)
{
    GridHoja g;
    Hoja& h = g.hoja();
    preparar_hoja(h, 10, 5);
    g.setCurrentIndex(g.model()->index(3, 2));
    EXPECT_EQ(h.col_activa(), 3);
    EXPECT_EQ(h.fila_activa(), 4);
    // The view follows the sheet's current cell once the writing is done.
    h.activar(5, 9);
    QApplication::processEvents();
    EXPECT_EQ(g.currentIndex(), g.model()->index(8, 4));
    g.selectionModel()->select(QItemSelection(g.model()->index(1, 1), g.model()->index(3, 2)),
                               QItemSelectionModel::ClearAndSelect);
    const RangoCeldas s = h.seleccion();
    EXPECT_EQ(s.col1, 2);
    EXPECT_EQ(s.fila1, 2);
    EXPECT_EQ(s.col2, 3);
    EXPECT_EQ(s.fila2, 4);
    // Writing grows the view with the sheet.
    agregar_fila(h);
    EXPECT_EQ(g.model()->rowCount(), 11);
}

TEST(GridHoja, UnNumeroSeVeEntero)
{
    GridHoja g;
    g.resize(800, 400);
    Hoja& h = g.hoja();
    preparar_hoja(h, 12, 4);
    h.poner_ancho_columna(2, ancho_digitos(h, 8));
    h.poner_ancho_columna(3, ancho_digitos(h, 8));
    h.poner_ancho_columna(4, 0);  // a hidden column stays hidden
    h.celda(2, 8).numero(150000.0);
    h.celda(2, 9).numero(*Decimal::de_sql(u"345000")).negrita();
    h.celda(3, 8).numero(12.5);
    h.celda(4, 8).numero(345000.0);
    g.show();
    g.sincronizar();
    const QString total = QStringLiteral("345.000,00");
    EXPECT_EQ(h.texto(2, 9), total);
    QFont negrita = h.fuente();
    negrita.setBold(true);
    // The amount column holds its widest number whole, in the view too; a
    // column whose numbers fit keeps its width.
    EXPECT_GE(h.ancho_columna(2), Hoja::ancho_texto(total, negrita) + 4);
    EXPECT_EQ(g.columnWidth(1), std::lround(h.ancho_columna(2)));
    EXPECT_EQ(h.ancho_columna(3), ancho_digitos(h, 8));
    EXPECT_TRUE(g.isColumnHidden(3));
    // A number written later widens it again; the clerk may widen any
    // column by its header, also over frozen rows.
    h.celda(3, 10).numero(*Decimal::de_sql(u"123456789.12"));
    QApplication::processEvents();
    EXPECT_GE(h.ancho_columna(3), Hoja::ancho_texto(QStringLiteral("123.456.789,12"), h.fuente()) + 4);
    h.congelar(5, 0);
    g.sincronizar();
    for (QTableView* v : g.findChildren<QTableView*>()) {
        if (!v->isVisible())
            continue;
        EXPECT_EQ(v->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        v->horizontalHeader()->resizeSection(0, 150);
        EXPECT_EQ(h.ancho_columna(1), 150);
    }
}

TEST(GridHoja, UnReporteNuevoSeVeDesdeArriba)
{
    GridHoja g;
    g.resize(400, 200);
    Hoja& h = g.hoja();
    preparar_hoja(h, 5, 3);
    g.show();
    // Written row by row, the current cell following the writing: the view
    // stays on the first rows.
    for (int i = 0; i < 200; ++i)
        agregar_fila(h);
    QApplication::processEvents();
    EXPECT_EQ(h.fila_activa(), 205);
    EXPECT_EQ(g.currentIndex().row(), 204);
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
    // The clerk scrolls down; the report written again from its heading
    // shows from the top.
    g.scrollToBottom();
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    h.poner_filas(5);
    for (int i = 0; i < 200; ++i)
        agregar_fila(h);
    QApplication::processEvents();
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
}
