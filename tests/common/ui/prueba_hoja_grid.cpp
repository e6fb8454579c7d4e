// The grid that shows a sheet, and the common window style and control
// helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "common/hoja.h"
#include "common/hoja_modelo.h"
#include "common/impresion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/hoja_grid.h"
#include "shell/ui/mdi_principal.h"
#include "support/avisos_guion.h"

// Changes a sheet and checks that its grid follows, then changes the grid and checks the sheet.
// The sheet counts columns and rows from 1 and takes the column first, while the Qt model counts
// from 0 and takes the row first, so the cell (4, 10) is index (9, 3). Sheet changes reach the
// view through sincronizar or once events are processed, and one of the two comes before most of
// the view is read. The remaining tests cover the window style, the window icon and the control
// helpers on plain widgets.
TEST(GridHoja, SigueLaFormaDeLaHoja)
{
    GridHoja g;
    g.resize(600, 400);
    Hoja& h = g.hoja();
    preparar_hoja(h, 30, 6);
    h.ocultar_fila(5);
    // A height or width of 0 hides the row or column, just as ocultar_fila does.
    h.poner_alto_fila(6, 0);
    h.poner_ancho_columna(3, 0);
    h.poner_ancho_columna(2, 120);
    h.poner_alto_fila(2, 40);
    // Columns 1 to 2 and rows 8 to 9, which the view shows as a span of 2 by 2 starting at row 7,
    // column 0.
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
    // findChildren does not return the grid itself, so only the overlays are counted. Freezing in
    // both directions needs three: the rows, the columns and the corner where they cross.
    for (QTableView* v : g.findChildren<QTableView*>())
        visibles += v->isVisible() ? 1 : 0;
    EXPECT_EQ(visibles, 3);
    h.congelar(0, 0);
    g.sincronizar();
    visibles = 0;
    for (QTableView* v : g.findChildren<QTableView*>())
        visibles += v->isVisible() ? 1 : 0;
    // Visibility is what counts here; overlays that are merely hidden would also pass.
    EXPECT_EQ(visibles, 0);

    // The painted cell carries its colour.
    QApplication::processEvents();
    const QImage img = g.grab().toImage();
    const QRect r = g.visualRect(g.model()->index(9, 3));
    // visualRect is relative to the viewport, but the grabbed image also holds the headers, so the
    // point has to be moved into the grid's coordinates. The centre of the cell keeps clear of the
    // grid lines.
    const QPoint p = g.viewport()->mapTo(&g, r.center());
    EXPECT_EQ(QColor(img.pixel(p)), QColor(Qt::yellow));
}

TEST(GridHoja, CeldaActualYSeleccionEnLaHoja)
{
    GridHoja g;
    Hoja& h = g.hoja();
    preparar_hoja(h, 10, 5);
    // Row 3, column 2 of the model is row 4, column 3 of the sheet. This direction needs no event
    // processing.
    g.setCurrentIndex(g.model()->index(3, 2));
    EXPECT_EQ(h.col_activa(), 3);
    EXPECT_EQ(h.fila_activa(), 4);
    // The view follows the sheet's current cell once the writing is done.
    h.activar(5, 9);
    QApplication::processEvents();
    EXPECT_EQ(g.currentIndex(), g.model()->index(8, 4));
    g.selectionModel()->select(QItemSelection(g.model()->index(1, 1), g.model()->index(3, 2)),
                               QItemSelectionModel::ClearAndSelect);
    // Both corners are included: model rows 1 to 3 and columns 1 to 2 become rows 2 to 4 and
    // columns 2 to 3.
    const RangoCeldas s = h.seleccion();
    EXPECT_EQ(s.col1, 2);
    EXPECT_EQ(s.fila1, 2);
    EXPECT_EQ(s.col2, 3);
    EXPECT_EQ(s.fila2, 4);
    // Writing grows the view with the sheet.
    agregar_fila(h);
    EXPECT_EQ(g.model()->rowCount(), 11);
}

// The style is applied once, after all the painting, since the starting colour settles the
// outcome. Pale yellow becomes blue in a text box, yet full yellow stays on a group box; white
// stays white; grey changes in a combo but not in a list.
TEST(EstiloVentana, ColoresYFuentes)
{
    QWidget w;
    auto* amarilla = new QLineEdit(&w);
    auto* blanca = new QLineEdit(&w);
    auto* combo_gris = new QComboBox(&w);
    auto* lista_gris = new QListWidget(&w);
    auto* marco_amarillo = new QGroupBox(&w);
    auto* marco = new QGroupBox(&w);
    auto* casilla = new QCheckBox(&w);
    auto pintar = [](QWidget* x, QPalette::ColorRole rol, const QColor& c) {
        QPalette p = x->palette();
        p.setColor(rol, c);
        x->setPalette(p);
    };
    pintar(amarilla, QPalette::Base, QColor(255, 255, 128));
    pintar(blanca, QPalette::Base, Qt::white);
    pintar(combo_gris, QPalette::Base, QColor(192, 192, 192));
    pintar(lista_gris, QPalette::Base, QColor(192, 192, 192));
    pintar(marco_amarillo, QPalette::Window, QColor(255, 255, 0));
    pintar(marco, QPalette::Window, QColor(10, 10, 10));
    aplicar_estilo(&w);
    EXPECT_EQ(amarilla->palette().color(QPalette::Base), QColor(159, 207, 255));
    EXPECT_EQ(blanca->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(combo_gris->palette().color(QPalette::Base), QColor(159, 207, 255));
    EXPECT_EQ(combo_gris->font().family(), "Century Gothic");
    EXPECT_EQ(combo_gris->font().pointSize(), 8);
    EXPECT_EQ(lista_gris->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(lista_gris->font().pointSize(), 9);
    EXPECT_EQ(lista_gris->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(marco_amarillo->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(marco->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(casilla->palette().color(QPalette::Window), QApplication::palette().color(QPalette::HighlightedText));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
}

// Runs the same window through the style twice. With no main window in existence it keeps its
// green icon; once one exists, its red icon replaces the green. The order matters, because
// principal lives until the end of the test.
TEST(EstiloVentana, IconoDeLaVentanaPrincipalSoloSiEstaAbierta)
{
    QWidget ventana;
    QPixmap propio(16, 16);
    propio.fill(Qt::green);
    ventana.setWindowIcon(QIcon(propio));
    aplicar_estilo(&ventana);
    EXPECT_EQ(ventana.windowIcon().pixmap(16).toImage().pixel(1, 1), QColor(Qt::green).rgb());

    // Constructing it is enough; it is never shown.
    MDIPrincipal principal;
    QPixmap suyo(16, 16);
    suyo.fill(Qt::red);
    principal.setWindowIcon(QIcon(suyo));
    aplicar_estilo(&ventana);
    EXPECT_EQ(ventana.windowIcon().pixmap(16).toImage().pixel(1, 1), QColor(Qt::red).rgb());
}

// Covers the helpers that reset a window and its toolbar. Clearing empties texts and lists,
// unchecks boxes and deselects combos without removing their entries. The icons go through the
// shared list of imagenes_menu(), which has to be filled before configurar_barra and emptied
// afterwards.
TEST(EstiloVentana, LimpiarBarraYListas)
{
    QWidget w;
    auto* texto = new QLineEdit("abc", &w);
    auto* combo = new QComboBox(&w);
    combo->addItems({"a", "b"});
    combo->setCurrentIndex(1);
    auto* casilla = new QCheckBox(&w);
    casilla->setChecked(true);
    auto* lista = new QListWidget(&w);
    lista->addItem("x");
    limpiar_controles(&w);
    EXPECT_TRUE(texto->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_FALSE(casilla->isChecked());
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(ninguno_marcado(lista));

    auto* barra = new QToolBar(&w);
    barra->setObjectName("Barra");
    for (int i = 0; i < 7; ++i)
        barra->addAction(QString::number(i + 1));
    habilitar_botones(barra, false);
    EXPECT_FALSE(barra->actions()[0]->isEnabled());
    EXPECT_TRUE(barra->actions()[1]->isEnabled());
    EXPECT_FALSE(barra->actions()[2]->isEnabled());
    for (int i = 0; i < 7; ++i) {
        QPixmap px(4, 4);
        // Red levels run from 0 to 180 in steps of 30, so the pixel read below can only come from
        // the seventh image.
        px.fill(QColor(i * 30, 0, 0));
        imagenes_menu().push_back(QIcon(px));
    }
    configurar_barra(&w);
    // Button 5 takes image 7.
    EXPECT_EQ(barra->actions()[4]->icon().pixmap(4).toImage().pixel(0, 0), QColor(180, 0, 0).rgb());
    imagenes_menu().clear();

    QTreeWidget arbol;
    arbol.setColumnCount(3);
    auto* item = new QTreeWidgetItem(&arbol, QStringList{"1"});
    // The text lands in column 2 as Qt counts it, from 0, which is the last of the three.
    asignar_subitem(&arbol, 1, 2, "sub");
    EXPECT_EQ(item->text(2), "sub");
    EXPECT_TRUE(ninguno_marcado(&arbol));
    item->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(ninguno_marcado(&arbol));
}

// Checks which texts are selected whole and which only get the cursor at their end. 0,00 is
// selected over its 4 characters, but 12,50 is not; three blanks give neither a selection nor a
// cursor move.
TEST(EstiloVentana, SeleccionarTexto)
{
    struct Caso {
        const char* texto;
        int inicio;
        int largo;
        int cursor;
    } casos[] = {
        {"0,00", 0, 4, -1},
        {"12,50", -1, 0, 5},
        {"abc", 0, 3, -1},
        {"   ", -1, 0, 0},
    };
    for (const Caso& k : casos) {
        QLineEdit e(k.texto);
        // Moves the cursor off the end, where QLineEdit puts it, so that position 5 for 12,50 can
        // only come from the helper.
        e.setCursorPosition(0);
        seleccionar_texto(&e);
        EXPECT_EQ(e.selectionStart(), k.inicio) << k.texto;
        EXPECT_EQ(e.selectedText().size(), k.largo) << k.texto;
        // Texts that end up selected carry -1 here, and their cursor is not compared.
        if (k.cursor >= 0) {
            EXPECT_EQ(e.cursorPosition(), k.cursor) << k.texto;
        }
    }
}
