#pragma once
// The versions of the database libraries the program runs on, for the
// system information the about box shows.
#include <QString>

// SQLite's, as the linked library tells it ("3.40.1").
QString version_sqlite();
// MariaDB's client library, the one Qt's server driver runs on; empty when
// the build found none of its own.
QString version_cliente_mariadb();
