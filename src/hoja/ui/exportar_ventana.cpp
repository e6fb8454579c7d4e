/*
 * Takes the report grid of a window, passes its sheet to the export together with the window's
 * name, title and "tag", and turns the outcome into a message box and a result code. The form
 * without prompts builds the Qt ones over the window and calls the other, so both take the same
 * path.
 */
#include "hoja/ui/exportar_ventana.h"

#include <QWidget>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/clave.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/clave_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "hoja/ui/hoja_grid.h"

QString DialogosExportacionQt::pedir_clave()
{
    return pedir_clave_autorizacion(padre_);
}

std::optional<QString> DialogosExportacionQt::elegir_carpeta(const QString& inicial)
{
    return elegir_directorio(inicial, padre_);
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
    // The answer has two levels: an error when the export failed, and an empty optional when it
    // ended without a file, which is a cancel and shows no message.
    const auto r = exportar_excel(conexion(), contexto_sesion(), grid->hoja(), ventana->objectName(),
                                  ventana->windowTitle(), ventana->property("tag").toString(), dialogos);
    if (!r) {
        mostrar_error(r.error());
        // A refused key is told from other failures by its message text alone, so the export must
        // report it with the text of aviso_clave_no_valida().
        return r.error().mensaje() == aviso_clave_no_valida() ? ResultadoExportacion::Negado
                                                              : ResultadoExportacion::Fallido;
    }
    if (!r->has_value())
        return ResultadoExportacion::Cancelado;
    mostrar_informacion(QStringLiteral("Documento generado en \n") + **r);
    return ResultadoExportacion::Exportado;
}
