#include "hoja/ui/ventana_reporte.h"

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
    mostrar_error(QStringLiteral("Ha sucedido el siguiente error ") + descripcion);
}

template <typename F>
void sin_fallas(const char* orden, QWidget* ventana, F&& f)
{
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
        sin_fallas("verReporte", ventana, [v] { v->verReporte(); });
}

void guardar_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas("guardar", ventana, [v] { v->guardar(); });
}

void eliminar_en_ventana(QWidget* ventana)
{
    if (VentanaReporte* v = ventana_reporte(ventana))
        sin_fallas("eliminar", ventana, [v] { v->eliminar(); });
}

void imprimir_ventana(QWidget* ventana)
{
    if (!ventana)
        return;
    if (GridHoja* grid = grid_reporte(ventana)) {
        sin_fallas("Imprimir", ventana, [&] { mostrar_vista_previa(grid->hoja(), ventana->window()); });
        return;
    }
    if (VentanaReporte* v = ventana_reporte(ventana))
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

GridHoja* colocar_grid_reporte(QWidget* ventana, QWidget* filtros)
{
    auto* grid = new GridHoja(ventana);
    grid->setObjectName(QStringLiteral("fpReporte"));
    auto* todo = new QVBoxLayout(ventana);
    todo->addSpacing(18);  // the company label
    todo->addWidget(filtros);
    todo->addWidget(grid, 1);
    return grid;
}
