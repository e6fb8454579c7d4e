/*
 * Obtains the path of the file to import from an installed function, or from Qt's file dialog when
 * none is installed.
 */
#include "masters/ui/archivo_importacion.h"

#include <QFileDialog>
#include <utility>

#include "common/sesion.h"

namespace {

EleccionArchivo& eleccion_instalada()
{
    // Created on first use and empty until then, which selects the dialog.
    static EleccionArchivo e;
    return e;
}

}  // namespace

QString elegir_archivo_importacion(QWidget* padre)
{
    if (eleccion_instalada())
        return eleccion_instalada()(padre);
    return QFileDialog::getOpenFileName(padre, QStringLiteral("Abrir"), sesion().ruta_directorio,
                                        QStringLiteral("Archivos de texto (*.txt *.csv);;Todos los archivos (*)"));
}

EleccionArchivo instalar_eleccion_archivo(EleccionArchivo eleccion)
{
    return std::exchange(eleccion_instalada(), std::move(eleccion));
}
