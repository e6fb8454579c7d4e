#pragma once
// login.txt, in the program's data folder: the MariaDB/MySQL server whose
// databases are the companies of the server start-up ("PWSM") and of the
// selection dialog's company list.
//
// One record a line, fields separated by ";" and taken as they stand:
// server (a name or address, optionally ":port"), user, password, an
// optional folder (read, not used) and an optional filter of database
// names. The file is read to its end and only the last line counts.
#include <QString>
#include <QStringList>

#include "bd/conexion.h"

struct DatosLogin {
    QStringList campos;  // fields of the last line, in order

    QString servidor() const { return campos.value(0); }
    QString usuario() const { return campos.value(1); }
    QString clave() const { return campos.value(2); }
    QString carpeta() const { return campos.value(3); }
    // The filter counts only when the line has exactly five fields.
    bool con_filtro() const { return campos.size() == 5; }
    QString filtro() const { return con_filtro() ? campos.value(4) : QString(); }

    // Connection to the server of the file on the given database (empty: no
    // database). A server written "host:port" gives that port, else 3306.
    ParametrosConexion parametros(const QString& base = QString()) const;
};

// data folder + "/login.txt".
QString ruta_archivo_login();

// Reads the file. Fails with "No se ha encontrado el archivo " + its path
// when it is missing; with another text when it cannot be read or its last
// line has fewer than three fields (an empty last line too). `datos` holds
// the fields read either way.
Resultado<void> leer_archivo_login(const QString& ruta, DatosLogin& datos);
