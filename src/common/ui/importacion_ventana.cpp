#include "common/ui/importacion_ventana.h"

#include "common/avisos.h"
#include "common/sesion.h"

ResultadoImportacion importar_archivo(const Importacion& importacion, const std::function<QString()>& pedir_ruta)
{
    ResultadoImportacion r;
    r.cancelada = true;
    mostrar_informacion(QStringLiteral("El archivo a migrar debe tener lo siguiente:\n") +
                        importacion.columnas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    if (!preguntar(importacion.pregunta_cargar))
        return r;
    const QString ruta = pedir_ruta ? pedir_ruta() : QString();
    sesion().ruta_directorio = ruta;
    if (ruta.isEmpty()) {
        mostrar_error(QStringLiteral("No seleccionó ningún archivo"));
        return r;
    }
    const bool con_titulo = importacion.pregunta_titulo && preguntar(QStringLiteral("¿El archivo tiene título?"));
    const bool borrar = !importacion.pregunta_borrar.isEmpty() && preguntar(importacion.pregunta_borrar);
    r = cargar_archivo_importacion(importacion, ruta, con_titulo, borrar);
    if (r.cancelada)
        return r;
    if (r.estado && !r.omitidas.empty())
        mostrar_error(describir_omisiones_importacion(r));
    else if (r.estado && importacion.contar_guardadas)
        mostrar_informacion(importacion.exito + QStringLiteral("\nRegistros importados: %1").arg(r.guardadas));
    else if (r.estado)
        mostrar_informacion(importacion.exito);
    else
        mostrar_error(describir_fallo_importacion(r));
    return r;
}
