/*
 * Works out where the program's files live and remembers the last folder used for each kind of
 * file. The overloads that take a kind's name turn it into a setting with carpeta_de_clase and
 * pass it on, so both forms follow the same rules. preparar_carpeta is the step that creates
 * folders, and it has to succeed before a file is written.
 */
#include "common/carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/ajustes.h"

QString carpeta_datos()
{
    const QString propia = qEnvironmentVariable("TAZVEL_CARPETA");
    if (!propia.isEmpty())
        return QDir::cleanPath(propia);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString carpeta_programa()
{
    return QCoreApplication::applicationDirPath();
}

QString carpeta_documentos()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

AjusteCarpeta carpeta_de_clase(const QString& clase)
{
    return {QStringLiteral("Tazvel"), QStringLiteral("Carpetas"), clase};
}

QString carpeta_recordada(const AjusteCarpeta& ajuste)
{
    const QString carpeta = leer_ajuste(ajuste.aplicacion, ajuste.seccion, ajuste.clave).trimmed();
    // The setting is left as it is when its folder is missing, so a folder on an unplugged drive
    // is used again once it is back.
    return !carpeta.isEmpty() && QFileInfo(carpeta).isDir() ? carpeta : carpeta_documentos();
}

QString carpeta_recordada(const QString& clase)
{
    return carpeta_recordada(carpeta_de_clase(clase));
}

void recordar_carpeta(const AjusteCarpeta& ajuste, const QString& carpeta)
{
    // A blank folder does not overwrite the one already remembered.
    if (!ajuste.clave.isEmpty() && !carpeta.trimmed().isEmpty())
        guardar_ajuste(ajuste.aplicacion, ajuste.seccion, ajuste.clave, carpeta.trimmed());
}

void recordar_carpeta(const QString& clase, const QString& carpeta)
{
    recordar_carpeta(carpeta_de_clase(clase), carpeta);
}

Resultado<void> preparar_carpeta(const QString& carpeta)
{
    const QString c = carpeta.trimmed();
    if (c.isEmpty())
        return Fallo::regla(QStringLiteral("Indique la carpeta donde se guardará el archivo"));
    if (QDir::isRelativePath(c))
        return Fallo::regla(QStringLiteral("Indique la carpeta completa donde se guardará el archivo, no «%1»").arg(c));
    if (QFileInfo(c).isDir())
        return {};
    // mkpath makes every missing level, and fails when, for example, a plain file already holds
    // one of the names.
    if (!QDir().mkpath(c))
        return Fallo::regla(QStringLiteral("No se pudo crear la carpeta %1: elija otra con \"...\"").arg(c));
    return {};
}
