#pragma once
// The folder dialog's rules (the window FrmDirectorio is in common/ui/carpeta_dialogo_ventana.h).
//
// A window that writes a file puts the folder to start from in
// sesion().ruta_directorio, opens the dialog and takes ruta_directorio as
// the folder afterwards: the folder open when "Aceptar" was pressed, or the
// starting value untouched after "Cancelar". The dialog also answers
// whether it was accepted, for callers that must tell a cancel apart.
#include <QString>
#include <QStringList>

// The folder the dialog opens for a starting value: that folder when it
// exists, else the current folder.
QString carpeta_inicial(const QString& ruta);

// A folder as the dialog returns it: absolute, with "/" separators and no
// trailing "/", except the root "/".
QString carpeta_elegida(const QString& carpeta);

// The folder's subfolders, by name regardless of case; hidden ones left out.
QStringList subcarpetas(const QString& carpeta);

// The path of a file in a folder, with one separator between them (none
// added after the root "/").
QString ruta_en_carpeta(const QString& carpeta, const QString& archivo);
