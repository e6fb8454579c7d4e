#pragma once
// The folder dialog's rules (the window FrmDirectorio is in common/ui/carpeta_dialogo_ventana.h).
//
// A window that writes a file opens the dialog on the folder to start from
// and takes the folder it answers: the folder open when "Aceptar" was
// pressed, none after "Cancelar".
#include <QString>
#include <QStringList>

// The folder the dialog opens for a starting value: that folder when it
// exists, else the current folder.
QString carpeta_inicial(const QString& ruta);

// The folder itself when it exists, else the nearest folder above it that
// does (the user's home folder for a relative path); where the dialog opens
// for a folder that is to be made.
QString carpeta_existente(const QString& carpeta);

// A folder as the dialog returns it: absolute, with "/" separators and no
// trailing "/", except the root "/".
QString carpeta_elegida(const QString& carpeta);

// The folder's subfolders, by name regardless of case; hidden ones left out.
QStringList subcarpetas(const QString& carpeta);

// The path of a file in a folder, with one separator between them (none
// added after the root "/").
QString ruta_en_carpeta(const QString& carpeta, const QString& archivo);
