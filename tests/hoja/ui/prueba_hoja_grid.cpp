// The grid that shows a sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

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
