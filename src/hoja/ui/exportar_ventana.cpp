#include "hoja/ui/exportar_ventana.h"

#include <QWidget>

#include "common/avisos.h"
#include "common/clave.h"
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
        mostrar_error(QStringLiteral("La ventana no tiene la hoja del reporte (fpReporte)"));
        return ResultadoExportacion::Fallido;
    }
    const auto r = exportar_excel(grid->hoja(), ventana->objectName(), ventana->windowTitle(),
                                  ventana->property("tag").toString(), dialogos);
    if (!r) {
        mostrar_error(r.error());
        return r.error().mensaje() == aviso_clave_no_valida() ? ResultadoExportacion::Negado
                                                              : ResultadoExportacion::Fallido;
    }
    if (!r->has_value())
        return ResultadoExportacion::Cancelado;
    mostrar_informacion(QStringLiteral("Documento generado en \n") + **r);
    return ResultadoExportacion::Exportado;
}
