#pragma once
// The program's folders: where it keeps its data (the desktop companies'
// folders, login.txt) and where it is installed (the files that come with
// it, such as the desktop-company template).
#include <QString>

// The data folder: the folder named by the environment variable
// TAZVEL_CARPETA when it is set, else the user's application data folder.
// It may not exist yet.
QString carpeta_datos();

// The folder of the running program's executable.
QString carpeta_programa();
