#pragma once
// The program's folders: where it keeps its data (the desktop companies'
// folders, login.txt), where it is installed (the files that come with
// it, such as the desktop-company template) and the user's documents.
#include <QString>

#include "bd/resultado.h"

// The data folder: the folder named by the environment variable
// TAZVEL_CARPETA when it is set, else the user's application data folder.
// It may not exist yet.
QString carpeta_datos();

// The folder of the running program's executable.
QString carpeta_programa();

// The user's documents folder: where the files for banks and state bodies
// are saved until the clerk chooses another.
QString carpeta_documentos();

// Where the folder of a kind of file (a bank's, a state body's) is
// remembered: a setting (application, section, key). Most kinds keep
// theirs under "Tazvel" "Carpetas" and the kind's name (carpeta_de_clase);
// a few keep the suite's own key.
struct AjusteCarpeta {
    QString aplicacion;
    QString seccion;
    QString clave;
};
AjusteCarpeta carpeta_de_clase(const QString& clase);

// The folder last chosen or written into for a kind of file while it still
// exists, else the user's documents folder (which may not exist yet: it is
// made when the first file is written into it, preparar_carpeta).
QString carpeta_recordada(const AjusteCarpeta& ajuste);
QString carpeta_recordada(const QString& clase);
// Remembers the folder for the kind (nothing for an empty key or folder).
void recordar_carpeta(const AjusteCarpeta& ajuste, const QString& carpeta);
void recordar_carpeta(const QString& clase, const QString& carpeta);

// Before a file is written into a folder: the folder made, with the
// folders above it, when it does not exist yet. Refused when none is given
// ("Indique la carpeta donde se guardará el archivo"), for a relative path
// (its place would depend on where the program was started) and when it
// cannot be made ("No se pudo crear la carpeta <folder>: elija otra con
// "..."").
Resultado<void> preparar_carpeta(const QString& carpeta);
