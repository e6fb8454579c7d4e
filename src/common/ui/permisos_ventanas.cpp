/*
 * Shows a window as a child of the main window's MDI area, or on its own when there is no area,
 * and brings it to the front. The use is counted before anything is shown, and opening the same
 * window again reuses its frame.
 */
#include "common/ui/permisos_ventanas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "bd/conexion.h"
#include "common/permisos.h"

namespace {

// The area of the main window (object name "MDIPrincipal"), if it is open.
QMdiArea* area_principal()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas) {
        if (w->objectName() == QLatin1String("MDIPrincipal"))
            return w->findChild<QMdiArea*>();
    }
    return nullptr;
}

}  // namespace

void mostrar_formulario(QWidget* ventana, bool contar)
{
    if (!ventana)
        return;
    if (contar)
        registrar_uso_formulario(conexion(), ventana->objectName(), ventana->windowTitle(), 0,
                                 QStringLiteral("Personal"));
    QMdiArea* area = area_principal();
    const bool es_hija = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()) != nullptr;
    // addSubWindow wraps the window in a new frame and makes that its parent. A window already in
    // a frame, or placed inside another widget, must not be wrapped again.
    if (area && !es_hija && ventana->isWindow() && !area->isAncestorOf(ventana))
        area->addSubWindow(ventana);
    ventana->setWindowModality(Qt::NonModal);
    ventana->show();
    // The parent is read again because addSubWindow may just have changed it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
        // A window left minimised or hidden comes back as it was opened.
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        if (QMdiArea* a = sub->mdiArea())
            a->setActiveSubWindow(sub);
    } else {
        ventana->raise();
        ventana->activateWindow();
    }
    ventana->setFocus();
}
