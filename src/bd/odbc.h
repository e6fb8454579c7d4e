#pragma once
// The data sources of the ODBC driver manager (unixODBC): their names, and
// the driver and attributes of one of them, read through the driver
// manager's installer library. The program opens a data source natively: it
// reads where the source points and connects with QMYSQL or QSQLITE, so
// every connection follows the same rules whichever way it was chosen.
//
// User sources live in the file named by ODBCINI (else ~/.odbc.ini), system
// sources in the driver manager's odbc.ini.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/conexion.h"
#include "bd/resultado.h"

// Names of the data sources in the order the driver manager gives them:
// user sources first, then system sources, each in its file's order. Empty
// when there are none or the driver manager cannot be read.
QStringList origenes_odbc();

struct OrigenOdbc {
    QString nombre;
    QString controlador;  // the source's "Driver" (a driver name or a library)
    QString biblioteca;   // the driver's library, from the drivers' file
    // Attributes of the source, keys in capitals ("SERVER", "DATABASE", ...).
    QMap<QString, QString> atributos;

    QString atributo(std::initializer_list<const char*> nombres) const;
};

// The source's driver and attributes; nullopt when there is no such source.
std::optional<OrigenOdbc> leer_origen_odbc(const QString& nombre);

// The kind of database a driver opens: the server kind for MariaDB/MySQL
// drivers, the desktop kind for SQLite drivers; nullopt for any other.
std::optional<TipoBase> tipo_de_controlador(const QString& controlador, const QString& biblioteca);

// The connection parameters of a data source: server, port, database, user
// and password of a MariaDB/MySQL source; the file of an SQLite source.
// Refused with the reason when the source does not exist or its driver is
// none of those.
Resultado<ParametrosConexion> parametros_origen_odbc(const QString& nombre);
