#pragma once
// The program's folders: where it keeps its data (the desktop companies'
// folders, login.txt), where it is installed (the files that come with
// it, such as the desktop-company template) and the user's documents.
#include <QString>

// The data folder: the folder named by the environment variable
// TAZVEL_CARPETA when it is set, else the user's application data folder.
// It may not exist yet.
QString carpeta_datos();

// The folder of the running program's executable.
QString carpeta_programa();

// The user's documents folder: where the files for banks and state bodies
// are saved until the clerk chooses another.
QString carpeta_documentos();

// The folder last chosen or written into for a kind of file (settings
// "Tazvel", "Carpetas", `clase`), else the user's documents folder.
QString carpeta_recordada(const QString& clase);
// Remembers the folder for the kind (nothing for an empty kind or folder).
void recordar_carpeta(const QString& clase, const QString& carpeta);
