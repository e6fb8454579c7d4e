#pragma once
// The file an import reads, asked for in one place: the windows of this
// room call elegir_archivo_importacion() and hand the path to the import
// (common/importacion.h), so the shared file dialog can take its place
// here alone.
#include <QString>
#include <functional>

class QWidget;

// The chosen file's path; empty when none was chosen.
QString elegir_archivo_importacion(QWidget* padre);

// Replaces how the file is chosen (tests answer without a dialog; an empty
// function brings the dialog back) and answers the one it replaces.
using EleccionArchivo = std::function<QString(QWidget* padre)>;
EleccionArchivo instalar_eleccion_archivo(EleccionArchivo eleccion);
