/*
 * Works out the screen rectangle that windows may occupy and fits windows into it. Once installed,
 * an event filter on the application sees each window as it is shown and hands it to
 * colocar_en_area_libre, which asks area_libre for the rectangle. Preview windows take a separate
 * path: abrir_a_tamano_de_lectura computes their size from the same rectangle and sets their
 * geometry outright.
 */
#include "common/ui/area_libre.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Looks the main window up by object name on each call, so no pointer to it is kept that could
// outlive it. A hidden main window counts as not open.
QMdiArea* area_principal()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas) {
        if (w->objectName() == QLatin1String("MDIPrincipal") && w->isVisible())
            return w->findChild<QMdiArea*>();
    }
    return nullptr;
}

// Places the windows shown over the main window.
class Colocador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            const Qt::WindowType tipo = w->windowType();
            // A frameless window (a list dropped under a toolbar button, a
            // splash) stands where its opener put it.
            if (w->isWindow() && (tipo == Qt::Dialog || tipo == Qt::Window) &&
                !w->windowFlags().testFlag(Qt::FramelessWindowHint) && w->objectName() != QLatin1String("MDIPrincipal"))
                colocar_en_area_libre(w);
        }
        // The event is passed on after the placing, so the window still handles its own show.
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

QRect area_libre(const QWidget* cerca)
{
    if (QMdiArea* area = area_principal()) {
        const QWidget* v = area->viewport();
        return QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
    }
    QScreen* pantalla = cerca ? cerca->screen() : nullptr;
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

void colocar_en_area_libre(QWidget* ventana)
{
    if (!ventana || !ventana->isWindow())
        return;
    const QRect area = area_libre(ventana);
    if (area.isEmpty())
        return;
    QRect r = ventana->geometry();
    if (area.contains(r))
        return;
    // Cut first, then centred, because centring depends on the final size: in an area of 1000 x
    // 700, a window of 1200 x 500 becomes 1000 x 500 and keeps its height.
    r.setSize(r.size().boundedTo(area.size()));
    r.moveCenter(area.center());
    ventana->setGeometry(r);
}

void instalar_colocacion_ventanas()
{
    // The static pointer makes a second call do nothing; two filters would place each window
    // twice.
    static Colocador* colocador = nullptr;
    if (colocador || !qApp)
        return;
    colocador = new Colocador(qApp);
    qApp->installEventFilter(colocador);
}

QSize tamano_vista_previa(double ancho_pagina, const QRect& area)
{
    const int minimo = static_cast<int>(std::lround(area.width() * 0.8));
    // The page and the preview's frame and scroll bar.
    const int pagina = static_cast<int>(std::ceil(ancho_pagina)) + 48;
    // In an area 1000 wide the minimum is 800: a page of 600 needs 648 and gets 800, one of 900
    // gets 948, one of 1200 is held to 1000.
    const int ancho = std::min(area.width(), std::max(minimo, pagina));
    return {ancho, static_cast<int>(std::lround(area.height() * 0.9))};
}

void abrir_a_tamano_de_lectura(QWidget* ventana, double ancho_pagina)
{
    if (!ventana)
        return;
    const QRect area = area_libre(ventana->parentWidget() ? ventana->parentWidget() : ventana);
    if (area.isEmpty())
        return;
    ventana->setWindowState(ventana->windowState() & ~Qt::WindowMaximized);
    QRect r(QPoint(), tamano_vista_previa(ancho_pagina, area));
    r.moveCenter(area.center());
    ventana->setGeometry(r);
}
