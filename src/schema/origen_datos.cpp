/*
 * Writes a user data source through the ODBC installer library and then restricts the file that
 * holds it to its owner. The installer is switched to user mode for the writes alone, and its own
 * error records supply the message when one fails. The driver names come from the settings, with a
 * default for each.
 */
#include "schema/origen_datos.h"
#include "common/ajustes.h"

#include <QDir>
#include <QFile>

#include <odbcinst.h>

namespace {

QString error_instalador()
{
    QStringList r;
    // Installer error records are numbered from 1 and at most 8 are kept; the first number without
    // a record ends the loop.
    for (WORD i = 1; i <= 8; ++i) {
        DWORD codigo = 0;
        char texto[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        WORD largo = 0;
        // The buffer starts zeroed and its last byte is held back, so the text is always
        // terminated.
        const SQLRETURN x = SQLInstallerError(i, &codigo, texto, sizeof texto - 1, &largo);
        if (x != SQL_SUCCESS && x != SQL_SUCCESS_WITH_INFO)
            break;
        r << QString::fromLocal8Bit(texto);
    }
    return r.isEmpty() ? QStringLiteral("el instalador ODBC rechazó el origen de datos") : r.join(QLatin1Char(' '));
}

// Writes in user mode and puts the installer's mode back when done.
class ModoUsuario {
public:
    // The mode is global to the installer library, so the previous one is saved before it is
    // changed.
    ModoUsuario()
    {
        SQLGetConfigMode(&anterior_);
        SQLSetConfigMode(ODBC_USER_DSN);
    }
    ~ModoUsuario() { SQLSetConfigMode(anterior_); }

private:
    UWORD anterior_ = ODBC_BOTH_DSN;
};

}  // namespace

QString archivo_origenes_usuario()
{
    // An empty ODBCINI counts as unset.
    const QString propio = qEnvironmentVariable("ODBCINI");
    if (!propio.isEmpty())
        return propio;
    return QDir::home().filePath(QStringLiteral(".odbc.ini"));
}

Resultado<void> registrar_origen_usuario(const QString& nombre, const QString& controlador,
                                         const AtributosOrigen& atributos)
{
    const QByteArray dsn = nombre.toLocal8Bit();
    bool ok;
    {
        ModoUsuario modo;
        // This goes first because it creates the section anew with its driver; attributes written
        // earlier would be lost.
        ok = SQLWriteDSNToIni(dsn.constData(), controlador.toLocal8Bit().constData());
        for (const auto& [clave, valor] : atributos) {
            // The first failed write stops the rest; what was already written stays in the file.
            if (!ok)
                break;
            ok = SQLWritePrivateProfileString(dsn.constData(), clave.toLocal8Bit().constData(),
                                              valor.toLocal8Bit().constData(), "odbc.ini");
        }
    }
    if (!ok)
        return Fallo::regla(error_instalador());
    // The file may hold a server password: only its owner reads it.
    QFile::setPermissions(archivo_origenes_usuario(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {};
}

QString controlador_mysql()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("creacion"), QStringLiteral("controlador_mysql"),
                       QStringLiteral("MariaDB Unicode"));
}

QString controlador_escritorio()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("creacion"), QStringLiteral("controlador_escritorio"),
                       QStringLiteral("SQLite3"));
}
