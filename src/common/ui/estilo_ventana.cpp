/*
 * Paints a window's controls in the program's look, and works on them in bulk to clear inputs, set
 * toolbar icons and widen dialogs to their titles. Styling and clearing both walk the list built
 * by controles(), so composite controls are handled whole and their inner parts are left alone. A
 * design marks required inputs with a colour in their palette, and aplicar_estilo later looks for
 * that colour, so marking has to come before styling. The two image lists are shared by reference:
 * they must be filled before a toolbar or list view asks for them.
 */
#include "common/ui/estilo_ventana.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "common/ui/caja_fecha.h"

#include <algorithm>

int ancho_titulo(const QString& titulo)
{
    // The icon and the three buttons of a title bar, and its margins.
    constexpr int botones = 160;
    return QFontMetrics(QApplication::font()).horizontalAdvance(titulo) + botones;
}

void dar_ancho_al_titulo(QWidget* ventana)
{
    // This dynamic property marks a window that already has its spacer, so that showing it again
    // does not add another row.
    static const char* const marca = "tazvel_ancho_titulo";
    QLayout* l = ventana ? ventana->layout() : nullptr;
    if (!l || ventana->windowTitle().isEmpty() || ventana->property(marca).toBool())
        return;
    const QMargins m = l->contentsMargins();
    // The layout adds its own side margins to the spacer, so they are taken off first. A title 200
    // pixels wide needs 200 + 160 = 360; with margins of 9 on each side the spacer gets 342.
    const int ancho = ancho_titulo(ventana->windowTitle()) - m.left() - m.right();
    if (ancho <= 0)
        return;
    auto* hueco = new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        // A new row below the last one, across all columns, so that no single column is stretched
        // by the title's width.
        g->addItem(hueco, g->rowCount(), 0, 1, std::max(1, g->columnCount()));
    } else if (auto* b = qobject_cast<QBoxLayout*>(l);
               b && (b->direction() == QBoxLayout::TopToBottom || b->direction() == QBoxLayout::BottomToTop)) {
        b->addItem(hueco);
    } else {
        // No layout took the spacer, so it is still owned here. The window stays unmarked and is
        // tried again the next time it is shown.
        delete hueco;
        return;
    }
    ventana->setProperty(marca, true);
}

namespace {
// Application-wide event filter. It sees a dialog's Show event before the dialog does, and passes
// every event on, so nothing is swallowed. Dialogs embedded in another widget are not windows and
// are skipped.
class AnchoTitulos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto* dialogo = qobject_cast<QDialog*>(objeto); dialogo && dialogo->isWindow())
                dar_ancho_al_titulo(dialogo);
        }
        return QObject::eventFilter(objeto, e);
    }
};
}  // namespace

void instalar_ancho_de_titulos()
{
    // The filter belongs to the application object and goes with it; without an application
    // nothing is installed.
    if (qApp)
        qApp->installEventFilter(new AnchoTitulos(qApp));
}

QColor color_obligatorio()
{
    return QColor(159, 207, 255);
}

QColor color_diseno_amarillo()
{
    return QColor(255, 255, 128);
}

QColor color_diseno_gris()
{
    return QColor(192, 192, 192);
}

QList<QIcon>& imagenes_menu()
{
    static QList<QIcon> l;
    return l;
}

QList<QIcon>& imagenes_lista()
{
    static QList<QIcon> l;
    return l;
}

namespace {

// The controls of a window: its widgets, less the inner parts of composite
// controls (the line edit of a combo or a date picker, the pieces of a view).
QList<QWidget*> controles(QWidget* ventana)
{
    QList<QWidget*> r;
    const auto todos = ventana->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (w->isWindow())
            continue;
        // Walks up from the widget to the window. One composite control, or another window, on the
        // way makes it an inner part. Without this, clearing a date picker would also clear the
        // line edit inside it.
        bool interno = false;
        for (QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
            if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
                qobject_cast<QAbstractItemView*>(p) || qobject_cast<QCalendarWidget*>(p) || p->isWindow()) {
                interno = true;
                break;
            }
        }
        if (!interno)
            r.push_back(w);
    }
    return r;
}

// Covers QListWidget and QTreeWidget too, as they derive from these views. Table views do not
// count, so they are neither styled nor cleared.
bool es_vista_lista(const QWidget* w)
{
    return qobject_cast<const QListView*>(w) || qobject_cast<const QTreeView*>(w);
}

// The colour role a control's background is designed with.
QPalette::ColorRole rol_fondo(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w))
        return QPalette::Base;
    return w->backgroundRole();
}

// A list-only combo box draws its face with the button colour: it takes
// the field colour too.
bool cara_de_boton(const QWidget* w)
{
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && !combo->isEditable();
}

// Changes one role in a copy of the control's own palette, so its other colours stay.
void poner_fondo(QWidget* w, QPalette::ColorRole rol, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(rol, c);
    if (rol == QPalette::Base && cara_de_boton(w))
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Qt fills a plain child widget's background only when this flag is on; without it the new
    // colour could stay invisible.
    if (rol == QPalette::Window || rol == w->backgroundRole())
        w->setAutoFillBackground(true);
}

// Found by class name through the meta-object, so this code needs no header of the main window.
// Null while it does not exist.
QWidget* ventana_principal()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas)
        if (w->inherits("MDIPrincipal"))
            return w;
    return nullptr;
}

}  // namespace

// Setting the palette also sets WA_SetPalette on the control, which aplicar_estilo requires before
// it looks at the colour. Called after aplicar_estilo, the control stays yellow until the next
// styling.
void marcar_obligatorio(QWidget* control)
{
    QPalette p = control->palette();
    p.setColor(rol_fondo(control), color_diseno_amarillo());
    control->setPalette(p);
}

QString aviso_obligatorios(const QString& aviso, const QStringList& faltan)
{
    return faltan.isEmpty() ? aviso : aviso + QStringLiteral(": ") + faltan.join(QStringLiteral(", "));
}

QLabel* etiqueta_enlace(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    // Both values go in with one arg call, so a "%1" inside the caption is not replaced. Escaping
    // shows "<" or "&" as typed. The highlight colour is read now and does not follow later
    // palette changes.
    l->setText(QStringLiteral("<a href=\"tipo\" style=\"color: %1; text-decoration: underline;\"><b>%2</b></a>")
                   .arg(l->palette().color(QPalette::Highlight).name(), texto.toHtmlEscaped()));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

void aplicar_estilo(QWidget* ventana)
{
    if (!ventana)
        return;
    // The main window itself is left out, as it would only take its own icon.
    if (QWidget* principal = ventana_principal(); principal && principal != ventana)
        ventana->setWindowIcon(principal->windowIcon());
    const QPalette general = QApplication::palette();
    for (QWidget* w : controles(ventana)) {
        if (auto* fecha = qobject_cast<QDateTimeEdit*>(w)) {
            // The picker has a calendar only when its popup is enabled; otherwise this is null.
            if (QCalendarWidget* cal = fecha->calendarWidget()) {
                // This is the name Qt itself gives the calendar's title bar. If it is not found,
                // the calendar keeps its colours.
                if (auto* barra = cal->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
                    QPalette p = barra->palette();
                    p.setColor(QPalette::Window, general.color(QPalette::Highlight));
                    p.setColor(QPalette::WindowText, general.color(QPalette::HighlightedText));
                    p.setColor(QPalette::ButtonText, general.color(QPalette::HighlightedText));
                    barra->setPalette(p);
                    barra->setAutoFillBackground(true);
                }
            }
        }
        // Only a palette set on the control itself counts as a design mark. (255, 255, 128)
        // becomes (159, 207, 255), which matches neither design colour, so styling the window
        // twice gives the same result.
        if (!es_vista_lista(w) && w->testAttribute(Qt::WA_SetPalette)) {
            const QPalette::ColorRole rol = rol_fondo(w);
            const QColor c = w->palette().color(rol);
            if (c == color_diseno_amarillo() || c == color_diseno_gris())
                poner_fondo(w, rol, color_obligatorio());
        }
        // QLabel derives from QFrame, as do text edits and views. That is why plain frames are
        // recognised below by their exact class name and not by a cast, which would paint those
        // controls white too.
        if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            etiqueta->setAutoFillBackground(false);
        } else if (qobject_cast<QToolBar*>(w)) {
            poner_fondo(w, QPalette::Window, Qt::white);
        } else if (qobject_cast<QGroupBox*>(w) ||
                   QString::fromLatin1(w->metaObject()->className()) == QLatin1String("QFrame")) {
            // A frame in pure yellow (255, 255, 0) keeps its colour. This is not the design's
            // light yellow (255, 255, 128).
            if (w->palette().color(QPalette::Window) != QColor(255, 255, 0))
                poner_fondo(w, QPalette::Window, Qt::white);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            poner_fondo(w, QPalette::Window, general.color(QPalette::HighlightedText));
        } else if (es_vista_lista(w)) {
            auto* vista = static_cast<QAbstractItemView*>(w);
            vista->setFrameShape(QFrame::NoFrame);
            QFont f(QStringLiteral("Century Gothic"));
            f.setPointSize(9);
            vista->setFont(f);
        } else if (qobject_cast<QComboBox*>(w)) {
            QFont f(QStringLiteral("Century Gothic"));
            f.setPointSize(8);
            w->setFont(f);
        }
    }
    poner_fondo(ventana, QPalette::Window, Qt::white);
}

// Each control takes the first branch that fits, so the order matters. Radio buttons and number
// spin boxes match none and keep their values.
void limpiar_controles(QWidget* ventana)
{
    if (!ventana)
        return;
    for (QWidget* w : controles(ventana)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->clear();
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->clear();
        } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
            pt->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // No entry is selected, but the entries themselves stay.
            combo->setCurrentIndex(-1);
        } else if (auto* caja = qobject_cast<CajaFecha*>(w); caja && caja->puede_vaciarse()) {
            // A CajaFecha that may not be empty falls through to the tests below.
            caja->vaciar();
        } else if (auto* fecha = qobject_cast<QDateTimeEdit*>(w)) {
            fecha->setDateTime(QDateTime::currentDateTime());
        } else if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
            casilla->setChecked(false);
        } else if (auto* imagen = qobject_cast<QLabel*>(w)) {
            // Setting a pixmap discards a label's text, so captions, which have no picture, must
            // not get here.
            if (!imagen->pixmap().isNull())
                imagen->setPixmap(QPixmap());
        } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
            // The item widgets are cleared through their own method before the general view
            // branch, which removes rows from whatever model the view shows; another view on that
            // model loses them too.
            lw->clear();
        } else if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
            tw->clear();
        } else if (es_vista_lista(w)) {
            auto* vista = static_cast<QAbstractItemView*>(w);
            if (QAbstractItemModel* m = vista->model())
                m->removeRows(0, m->rowCount());
        }
    }
}

void configurar_barra(QWidget* ventana)
{
    if (!ventana)
        return;
    auto* barra = ventana->findChild<QToolBar*>(QStringLiteral("Barra"));
    if (!barra)
        return;
    // Image numbers count from 1, list positions from 0: the fifth button has 7 and so takes
    // imagenes[6].
    static const int imagen_de_boton[7] = {1, 2, 3, 4, 7, 5, 6};
    const QList<QAction*> botones = barra->actions();
    const QList<QIcon>& imagenes = imagenes_menu();
    // Buttons are counted by their place among the toolbar's actions, where a separator takes a
    // place as well. A short toolbar or image list leaves the rest unchanged.
    for (int i = 0; i < 7 && i < botones.size(); ++i) {
        const int k = imagen_de_boton[i] - 1;
        if (k < imagenes.size())
            botones[i]->setIcon(imagenes[k]);
    }
}

// Each button is checked for existence on its own, so a toolbar with one or two buttons is fine.
void habilitar_botones(QToolBar* barra, bool habilitados)
{
    if (!barra)
        return;
    const QList<QAction*> botones = barra->actions();
    if (botones.size() > 0)
        botones[0]->setEnabled(habilitados);
    if (botones.size() > 2)
        botones[2]->setEnabled(habilitados);
    if (botones.size() > 1)
        botones[1]->setEnabled(!habilitados);
}

void asignar_imagenes(QAbstractItemView* lista)
{
    if (!lista || imagenes_lista().isEmpty())
        return;
    // Only the icon size is set here, from the first icon's first size. An icon that reports no
    // sizes leaves the view as it is.
    const QList<QSize> tamanos = imagenes_lista().first().availableSizes();
    if (!tamanos.isEmpty())
        lista->setIconSize(tamanos.first());
}

// Looks at column 0 of the top-level items; checked children do not count. A null list counts as
// nothing checked.
bool ninguno_marcado(const QTreeWidget* lista)
{
    const int n = lista ? lista->topLevelItemCount() : 0;
    for (int i = 0; i < n; ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            return false;
    return true;
}

bool ninguno_marcado(const QListWidget* lista)
{
    const int n = lista ? lista->count() : 0;
    for (int i = 0; i < n; ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            return false;
    return true;
}

void seleccionar_texto(QLineEdit* caja)
{
    if (!caja)
        return;
    const QString t = caja->text().trimmed();
    if (t.isEmpty())
        return;
    // Read as the office writes amounts: "." groups thousands, "," decimals.
    QString n = t;
    // The dots must go before the comma becomes one: "1.234,50" turns into "1234,50" and then
    // "1234.50". The other way round the decimal point would be lost and it would read 123450.
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = n.toDouble(&ok);
    // "0,00" and "abc" get the selection; "12,5" gets the caret.
    if (!ok || v == 0)
        caja->setSelection(0, static_cast<int>(t.size()));
    else
        caja->setCursorPosition(static_cast<int>(t.size()));
}
