#pragma once
// Writing user ODBC data sources through the ODBC installer library
// (unixODBC's odbcinst): the section of the data source with its driver, then
// its attributes one by one. The user's file is the one named by ODBCINI, or
// ~/.odbc.ini. Reading them is bd/odbc.h's.
#include <QPair>
#include <QString>
#include <QVector>

#include "bd/resultado.h"

using AtributosOrigen = QVector<QPair<QString, QString>>;

// Writes (or writes again) the user data source `nombre` for the driver
// `controlador` with the attributes in order. Fails on a refusal, with the
// installer's description.
Resultado<void> registrar_origen_usuario(const QString& nombre, const QString& controlador,
                                         const AtributosOrigen& atributos);

// The file that holds the user data sources.
QString archivo_origenes_usuario();

// Driver names, from the program's settings ("creacion/controlador_mysql",
// "creacion/controlador_escritorio"); the defaults are the names Debian's
// odbc-mariadb and libsqliteodbc packages register.
QString controlador_mysql();
QString controlador_escritorio();
