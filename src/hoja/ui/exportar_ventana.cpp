#include "hoja/ui/exportar_ventana.h"

#include <QWidget>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/clave_ventana.h"
#include "hoja/ui/hoja_grid.h"

void DialogosExportacionQt::pedir_clave()
{
    pedir_clave_autorizacion(padre_);
}

bool DialogosExportacionQt::elegir_carpeta()
{
    return mostrar_directorio(padre_);
}

ResultadoExportacion exportar_excel(QWidget* ventana)
{
    DialogosExportacionQt dialogos(ventana);
    return exportar_excel(ventana, dialogos);
}

ResultadoExportacion exportar_excel(QWidget* ventana, DialogosExportacion& dialogos)
{
    GridHoja* grid = nullptr;
    if (ventana) {
        const auto grids = ventana->findChildren<GridHoja*>();
        for (GridHoja* g : grids) {
            if (g->objectName().compare(QLatin1String("fpReporte"), Qt::CaseInsensitive) == 0) {
                grid = g;
                break;
            }
        }
    }
    if (!grid) {
        ultimo_error() = QStringLiteral("La ventana no tiene la hoja del reporte (fpReporte)");
        mostrar_error();
        return ResultadoExportacion::Fallido;
    }
    const ResultadoExportacion r = exportar_excel(grid->hoja(), ventana->objectName(), ventana->windowTitle(),
                                                  ventana->property("tag").toString(), dialogos);
    if (r == ResultadoExportacion::Fallido)
        mostrar_error();
    return r;
}
