#include "common/carpetas.h"

#include <QCoreApplication>
#include <QDir>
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

namespace {
const QString aplicacion_carpetas = QStringLiteral("Tazvel");
const QString seccion_carpetas = QStringLiteral("Carpetas");
}  // namespace

QString carpeta_recordada(const QString& clase)
{
    const QString carpeta = leer_ajuste(aplicacion_carpetas, seccion_carpetas, clase);
    return carpeta.trimmed().isEmpty() ? carpeta_documentos() : carpeta;
}

void recordar_carpeta(const QString& clase, const QString& carpeta)
{
    if (!clase.isEmpty() && !carpeta.trimmed().isEmpty())
        guardar_ajuste(aplicacion_carpetas, seccion_carpetas, clase, carpeta.trimmed());
}
