/*
 * Asks the linked libraries themselves, so the versions are those running, not those of the
 * compiled headers.
 */
#include "bd/versiones.h"

#include <sqlite3.h>

#ifdef TAZVEL_CONECTOR_MARIADB
#include <mysql.h>
#endif

QString version_sqlite()
{
    return QString::fromLatin1(sqlite3_libversion());
}

QString version_cliente_mariadb()
{
#ifdef TAZVEL_CONECTOR_MARIADB
    return QString::fromLatin1(mysql_get_client_info());
#else
    return {};
#endif
}
