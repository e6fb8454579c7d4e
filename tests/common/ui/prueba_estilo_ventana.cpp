// The common window style and control helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/estilo_ventana.h"

// Puts plain widgets on a parent, runs one helper over that parent or over a single control, and
// reads the result back from palettes, fonts, texts, selections and sizes. The colour test paints
// the controls first, because the style decides by the colour and the kind of control it finds.
// The toolbar test fills the icon list returned by imagenes_menu(), which outlives the test and so
// is emptied again before it ends.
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
    // Changes one role in a copy of the palette and sets it back, so the other roles stay as they
    // were.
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
    // Grey is treated by kind of control: a grey combo turns blue like the yellow text box, while
    // a grey list keeps its grey and gets a larger font and no frame.
    EXPECT_EQ(combo_gris->palette().color(QPalette::Base), QColor(159, 207, 255));
    EXPECT_EQ(combo_gris->font().family(), "Century Gothic");
    EXPECT_EQ(combo_gris->font().pointSize(), 8);
    EXPECT_EQ(lista_gris->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(lista_gris->font().pointSize(), 9);
    EXPECT_EQ(lista_gris->frameShape(), QFrame::NoFrame);
    // A yellow group box keeps its colour, while the near-black one turns white.
    EXPECT_EQ(marco_amarillo->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(marco->palette().color(QPalette::Window), QColor(Qt::white));
    // Compared with the application palette, not with a fixed colour, because that role depends on
    // the Qt style in use.
    EXPECT_EQ(casilla->palette().color(QPalette::Window), QApplication::palette().color(QPalette::HighlightedText));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
}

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
    // The combo loses its selection but keeps its entries, whereas the list loses its entries.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_FALSE(casilla->isChecked());
    EXPECT_EQ(lista->count(), 0);
    // An empty list counts as having nothing marked.
    EXPECT_TRUE(ninguno_marcado(lista));

    auto* barra = new QToolBar(&w);
    barra->setObjectName("Barra");
    for (int i = 0; i < 7; ++i)
        barra->addAction(QString::number(i + 1));
    // Of the first three buttons, the call turns off the first and the third and leaves the second
    // on.
    habilitar_botones(barra, false);
    EXPECT_FALSE(barra->actions()[0]->isEnabled());
    EXPECT_TRUE(barra->actions()[1]->isEnabled());
    EXPECT_FALSE(barra->actions()[2]->isEnabled());
    for (int i = 0; i < 7; ++i) {
        QPixmap px(4, 4);
        // Each image has its own red level, so one pixel tells which image a button got: index 6
        // gives 6 * 30 = 180.
        px.fill(QColor(i * 30, 0, 0));
        imagenes_menu().push_back(QIcon(px));
    }
    configurar_barra(&w);
    // Button 5 takes image 7.
    EXPECT_EQ(barra->actions()[4]->icon().pixmap(4).toImage().pixel(0, 0), QColor(180, 0, 0).rgb());
    // The list is shared, so icons left here would reach later callers.
    imagenes_menu().clear();

    QTreeWidget arbol;
    arbol.setColumnCount(3);
    auto* item = new QTreeWidgetItem(&arbol, QStringList{"1"});
    EXPECT_TRUE(ninguno_marcado(&arbol));
    // An item that never had a check state counts as unmarked; a check in column 0 is enough to
    // change the answer.
    item->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(ninguno_marcado(&arbol));
}

// A zero amount or a word is selected whole, while 12,50 gets no selection and the cursor at its
// end, position 5. Blanks alone leave the cursor at 0. In the table, an inicio of -1 is what Qt
// returns when nothing is selected, and a cursor of -1 means that the position is not checked.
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
        // QLineEdit starts with the cursor after its text, so without this the 12,50 case would
        // pass even if the helper did nothing.
        e.setCursorPosition(0);
        seleccionar_texto(&e);
        EXPECT_EQ(e.selectionStart(), k.inicio) << k.texto;
        EXPECT_EQ(e.selectedText().size(), k.largo) << k.texto;
        if (k.cursor >= 0) {
            EXPECT_EQ(e.cursorPosition(), k.cursor) << k.texto;
        }
    }
}

// A dialog as wide as its title: the title bar shows it whole, also on a
// dialog of fixed size and on a message box, and once only.
TEST(EstiloVentana, DialogoTanAnchoComoSuTitulo)
{
    QDialog fija;
    fija.setWindowTitle(QStringLiteral("Crear Base De Datos"));
    auto* l = new QVBoxLayout(&fija);
    l->addWidget(new QCheckBox(QStringLiteral("MySql"), &fija));
    // With this constraint the layout's size hint fixes the size of the dialog, so the extra width
    // has to come from the layout. That is why its items are counted below: the check box plus
    // one, even after two calls.
    l->setSizeConstraint(QLayout::SetFixedSize);
    dar_ancho_al_titulo(&fija);
    dar_ancho_al_titulo(&fija);
    EXPECT_EQ(l->count(), 2);
    EXPECT_GE(fija.sizeHint().width(), ancho_titulo(fija.windowTitle()));

    // What the program's filter does as a message box is shown.
    QMessageBox caja(QMessageBox::Information, QStringLiteral("Tazvel Manager Información"), QStringLiteral("Listo"));
    // Called before show, and the width is read after it, when the message box has worked out its
    // own size.
    dar_ancho_al_titulo(&caja);
    caja.show();
    EXPECT_GE(caja.width(), ancho_titulo(caja.windowTitle()));
    caja.close();
}
