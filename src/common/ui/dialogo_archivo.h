#pragma once
// The program's one open-file dialog (the desktop's "DlgImprimir"): a window
// that imports a file or takes a picture or a document asks it for a path.
//
//     const QString ruta = elegir_archivo(QStringLiteral("Imágenes (*.bmp;*.JPEG;*.JPG)|*.bmp;*.JPEG;*.JPG"), this);
//     if (ruta.isEmpty()) return;  // cancelled
//
// The filter is written as description|patterns pairs, patterns separated by
// ";" (the form the windows quote). It opens in the folder of the last file
// chosen. Tests install a dialog of their own, as they do the printer's
// (hoja/ui/dialogo_impresora_ventana.h), so that no test waits on a person.
#include <QString>
#include <functional>

class QWidget;

// Answers the chosen path, or an empty text when the user cancels.
using DialogoArchivo = std::function<QString(const QString& filtro, QWidget* padre)>;

// Installs the dialog; an empty one goes back to Qt's.
void instalar_dialogo_archivo(DialogoArchivo dialogo);
// The chosen file's path; empty when none was chosen.
QString elegir_archivo(const QString& filtro, QWidget* padre = nullptr);

// The files an import reads: text files, any file.
QString filtro_importacion();

// The filter in Qt's form: "Imágenes (*.bmp *.JPEG *.JPG)", pairs joined by
// ";;"; a description's own "(...)" gives way to its patterns.
QString filtro_qt(const QString& filtro);
