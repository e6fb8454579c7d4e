/*
 * Toolbar commands reach a window through its VentanaReporte interface and do nothing when it has
 * none. Each call runs inside sin_fallas, so no exception leaves it. Printing prefers the report
 * grid over the interface.
 */
#include "common/ui/ventana_reporte.h"

#include <QWidget>

#include "common/ui/hoja_grid.h"
#include "common/ui/vista_previa.h"

namespace {

template <typename F>
void sin_fallas(F&& f)
{
    try {
        f();
    } catch (...) {
        // The toolbar reports nothing: the window shows its own messages.
    }
}

}  // namespace

GridHoja* grid_reporte(QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    // The search covers nested children, and names are compared by hand because findChildren
    // matches a given name with its case.
    const auto grids = ventana->findChildren<GridHoja*>();
    for (GridHoja* g : grids) {
        if (g->objectName().compare(QLatin1String("fpReporte"), Qt::CaseInsensitive) == 0)
            return g;
    }
    return nullptr;
}

VentanaReporte* ventana_reporte(QWidget* ventana)
{
    return dynamic_cast<VentanaReporte*>(ventana);
}

void ver_reporte(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas([v] { v->verReporte(); });
}

void guardar_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas([v] { v->guardar(); });
}

void eliminar_en_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas([v] { v->eliminar(); });
}

void imprimir_ventana(QWidget* ventana)
{
    if (!ventana)
        return;
    if (GridHoja* grid = grid_reporte(ventana)) {
        sin_fallas([&] { mostrar_vista_previa(grid->hoja(), ventana->window()); });
        // Returns even when the preview threw, so Imprimir never runs as a second attempt.
        return;
    }
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas([v] { v->Imprimir(); });
}
