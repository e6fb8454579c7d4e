/*
 * Sorts a statement's last failure by the driver's native code on the server, and by code and
 * message text on the desktop file.
 */
#include "bd/clase_error.h"

#include <QSqlError>
#include <QSqlQuery>

#include "bd/conexion.h"
#include "bd/consulta.h"

ClaseError clase_error(Consulta& q, const Conexion& c)
{
    const QSqlError e = q.qt().lastError();
    // Without a driver error, a failure that Consulta noted itself still counts, as Otra.
    if (!e.isValid())
        return q.error().isEmpty() ? ClaseError::Ninguna : ClaseError::Otra;
    const QString n = e.nativeErrorCode();
    if (c.es_servidor()) {
        if (n == QLatin1String("1062") || n == QLatin1String("1451") || n == QLatin1String("1452") ||
            n == QLatin1String("1048"))
            return ClaseError::FilaRechazada;
        if (n == QLatin1String("1064") || n == QLatin1String("1054"))
            return ClaseError::SentenciaErronea;
        return ClaseError::Otra;
    }
    // SQLITE_CONSTRAINT (19), alone or as the low byte of an extended code.
    bool ok = false;
    const int codigo = n.toInt(&ok);
    const QString texto = e.databaseText() + e.driverText();
    // Extended code 2067 & 0xff gives 19; a code that is no number leaves the message text to
    // decide.
    if ((ok && (codigo & 0xff) == 19) || texto.contains(QLatin1String("constraint failed")))
        return ClaseError::FilaRechazada;
    // Locks must be caught here, or they would pass for statement errors.
    if (texto.contains(QLatin1String("database is locked")) || texto.contains(QLatin1String("database is busy")))
        return ClaseError::Otra;
    return ClaseError::SentenciaErronea;
}
