#include "common/carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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
