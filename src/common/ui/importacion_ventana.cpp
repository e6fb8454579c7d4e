/*
 * Runs an import as a chain of boxes: columns, confirmation, file, title line, deletion, load,
 * outcome. Each answer feeds the next step, and the load gets them all at once, so nothing is
 * stored before the last question here is answered.
 */
#include "common/ui/importacion_ventana.h"

#include "bd/conexion.h"
#include "common/avisos.h"

ResultadoImportacion importar_archivo(const Importacion& importacion, const std::function<QString()>& pedir_ruta)
{
    ResultadoImportacion r;
    // Until the load replaces this result, each early return reports a cancelled import.
    r.cancelada = true;
    mostrar_informacion(texto_campos_importacion(importacion));
    if (!preguntar(importacion.pregunta_cargar))
        return r;
    const QString ruta = pedir_ruta ? pedir_ruta() : QString();
    if (ruta.isEmpty()) {
        mostrar_error(QStringLiteral("No seleccionó ningún archivo"));
        return r;
    }
    const bool con_titulo = importacion.pregunta_titulo && preguntar(importacion.pregunta_titulo_texto);
    const bool borrar = !importacion.pregunta_borrar.isEmpty() && preguntar_no(importacion.pregunta_borrar);
    // The import goes in unchanged when it decides about rejected rows itself or lists no classes
    // to omit. Otherwise a copy gets the question, leaving the caller's object untouched.
    if (importacion.guardar_con_rechazos || importacion.clases_omitidas.empty()) {
        r = cargar_archivo_importacion(conexion(), importacion, ruta, con_titulo, borrar);
    } else {
        // Rows the database refused after the table was emptied: the clerk
        // decides whether what went in stays.
        Importacion i = importacion;
        i.guardar_con_rechazos = [](const ResultadoImportacion&) {
            return preguntar_no(QStringLiteral("¿Desea guardar los cambios?"));
        };
        r = cargar_archivo_importacion(conexion(), i, ruta, con_titulo, borrar);
    }
    if (r.cancelada)
        return r;
    const QString aviso = r.aviso.isEmpty() ? QString() : QLatin1Char('\n') + r.aviso;
    // Omitted lines come before the success texts: a load that succeeded but left lines out must
    // not look complete.
    if (r.estado && !r.omitidas.empty())
        mostrar_error(describir_omisiones_importacion(r) + aviso);
    else if (r.estado && importacion.contar_guardadas)
        mostrar_informacion(importacion.exito + QStringLiteral("\nRegistros importados: %1").arg(r.guardadas) + aviso);
    else if (r.estado)
        mostrar_informacion(importacion.exito + aviso);
    else
        mostrar_error(describir_fallo_importacion(r));
    return r;
}
