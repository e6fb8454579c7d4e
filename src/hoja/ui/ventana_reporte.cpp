/*
 * Runs the commands of the toolbar and of the keys F5, F6 and F7 on a window. A command goes ahead
 * when the window offers it, through acciones() of its VentanaReporte or by holding a grid named
 * "fpReporte"; otherwise it does nothing. The work runs inside sin_fallas(), which turns an
 * exception into a log line and a message. The keys arrive through an event filter on the window
 * and its widgets, which hands them to tecla_reporte().
 */
#include "hoja/ui/ventana_reporte.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>

#include "common/avisos.h"
#include "common/registro.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"

namespace {

// A window shows its own messages; what it lets escape is shown here in
// the common form and written to the log, and the frame goes on.
void falla_escapada(const char* orden, QWidget* ventana, const QString& descripcion)
{
    qCWarning(registro_ventanas).noquote() << orden << (ventana ? ventana->objectName() : QString()) << descripcion;
    mostrar_error(texto_error_sql(descripcion));
}

template <typename F>
void sin_fallas(const char* orden, QWidget* ventana, F&& f)
{
    // Qt does not support exceptions passing through its event loop, so both known and unknown
    // ones end here.
    try {
        f();
    } catch (const std::exception& e) {
        falla_escapada(orden, ventana, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        falla_escapada(orden, ventana, QStringLiteral("falla desconocida"));
    }
}

}  // namespace

GridHoja* grid_reporte(QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    // Searched by type first and by name after, because the search by name in findChildren() minds
    // the case.
    const auto grids = ventana->findChildren<GridHoja*>();
    for (GridHoja* g : grids) {
        if (g->objectName().compare(QLatin1String("fpReporte"), Qt::CaseInsensitive) == 0)
            return g;
    }
    return nullptr;
}

VentanaReporte* ventana_reporte(QWidget* ventana)
{
    // Gives null for a null window and for one that does not implement the interface; callers rely
    // on both.
    return dynamic_cast<VentanaReporte*>(ventana);
}

OrdenesVentana acciones_ventana(QWidget* ventana)
{
    OrdenesVentana a;
    if (const VentanaReporte* v = ventana_reporte(ventana))
        a = v->acciones();
    // A grid brings printing and exporting even when the window does not declare them.
    if (grid_reporte(ventana))
        a |= OrdenesVentana(OrdenVentana::Imprimir) | OrdenVentana::Exportar;
    return a;
}

void ver_reporte(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana); v && v->acciones().testFlag(OrdenVentana::Ver))
        sin_fallas("verReporte", ventana, [v] { v->verReporte(); });
}

void guardar_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana); v && v->acciones().testFlag(OrdenVentana::Guardar))
        sin_fallas("guardar", ventana, [v] { v->guardar(); });
}

void eliminar_en_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana); v && v->acciones().testFlag(OrdenVentana::Eliminar))
        sin_fallas("eliminar", ventana, [v] { v->eliminar(); });
}

void imprimir_ventana(QWidget* ventana)
{
    if (!ventana)
        return;
    // The grid comes first: a window that has one gets the preview, and its own Imprimir() is not
    // called.
    if (GridHoja* grid = grid_reporte(ventana)) {
        sin_fallas("Imprimir", ventana, [&] { mostrar_vista_previa(grid->hoja(), ventana->window()); });
        return;
    }
    if (VentanaReporte* v = ventana_reporte(ventana); v && v->acciones().testFlag(OrdenVentana::Imprimir))
        sin_fallas("Imprimir", ventana, [v] { v->Imprimir(); });
}

void exportar_en_ventana(QWidget* ventana)
{
    // Only a window with a report grid is exported; for any other the
    // command does nothing.
    if (!grid_reporte(ventana))
        return;
    sin_fallas("Exportar", ventana, [ventana] { exportar_excel(ventana); });
}

bool tecla_reporte(QWidget* ventana, int tecla)
{
    switch (tecla) {
        case Qt::Key_F5:
            ver_reporte(ventana);
            // True even when the window has nothing to run, so the key is used up and does not
            // reach the control.
            return true;
        case Qt::Key_F6:
            imprimir_ventana(ventana);
            return true;
        case Qt::Key_F7:
            exportar_en_ventana(ventana);
            return true;
        default:
            return false;
    }
}

namespace {

// Watches the window and every widget under it: a released F5, F6 or F7
// runs on the window before the control that has the focus sees it.
class TeclasReporte : public QObject {
public:
    // As a child of the window the filter is destroyed with it, and its object name is how
    // teclas_reporte_en_controles() finds one already there.
    explicit TeclasReporte(QWidget* ventana) : QObject(ventana), ventana_(ventana)
    {
        setObjectName(nombre());
        vigilar(ventana);
    }
    static QString nombre() { return QStringLiteral("teclasReporte"); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Widgets added later are watched too, along with what they already hold; since they carry
        // the filter, their own new children are reported as well.
        if (evento->type() == QEvent::ChildAdded) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(evento)->child()))
                vigilar(w);
        } else if (evento->type() == QEvent::KeyRelease) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if ((tecla == Qt::Key_F5 || tecla == Qt::Key_F6 || tecla == Qt::Key_F7) && de_la_ventana(objeto))
                return tecla_reporte(ventana_, tecla);
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    void vigilar(QWidget* w)
    {
        // Installing the filter twice on a widget does no harm, as Qt keeps a single entry for it.
        w->installEventFilter(this);
        for (QWidget* hijo : w->findChildren<QWidget*>())
            hijo->installEventFilter(this);
    }

    // The widget belongs to the window and not to a dialog over it (a
    // drop-down list does belong).
    bool de_la_ventana(QObject* objeto) const
    {
        // Climbs from the widget to the window and stops at another top-level window, such as a
        // dialog. A popup is passed through: the list of a drop-down leads to its combo box and
        // from there to the window. The pointer turns null when the window is destroyed, which
        // ends the walk.
        for (auto* w = qobject_cast<QWidget*>(objeto); w && ventana_; w = w->parentWidget()) {
            if (w == ventana_)
                return true;
            if (w->isWindow() && w->windowType() != Qt::Popup)
                return false;
        }
        return false;
    }

    QPointer<QWidget> ventana_;
};

}  // namespace

void teclas_reporte_en_controles(QWidget* ventana)
{
    // Looking at direct children alone keeps the filter of a window nested in this one from being
    // taken for its own.
    if (ventana && !ventana->findChild<QObject*>(TeclasReporte::nombre(), Qt::FindDirectChildrenOnly))
        new TeclasReporte(ventana);
}

GridHoja* colocar_grid_reporte(QWidget* ventana, QWidget* filtros)
{
    auto* grid = new GridHoja(ventana);
    grid->setObjectName(QStringLiteral("fpReporte"));
    // The window must not have a layout yet, since Qt does not replace an existing one.
    auto* todo = new QVBoxLayout(ventana);
    todo->addSpacing(18);  // the company label
    todo->addWidget(filtros);
    // The stretch of 1 gives the grid the height that the filters leave free.
    todo->addWidget(grid, 1);
    return grid;
}
