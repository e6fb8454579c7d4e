/*
 * Works out the folder the dialog opens on, lists subfolders and joins paths, reading the file
 * system without changing it.
 */
#include "common/carpeta_dialogo.h"

#include <QDir>
#include <QFileInfo>

QString carpeta_inicial(const QString& ruta)
{
    const QFileInfo f(ruta);
    if (!ruta.isEmpty() && f.exists() && f.isDir())
        return carpeta_elegida(f.absoluteFilePath());
    return carpeta_elegida(QDir::currentPath());
}

QString carpeta_existente(const QString& carpeta)
{
    const QString c = carpeta.trimmed();
    if (c.isEmpty() || QDir::isRelativePath(c))
        return QDir::homePath();
    QString d = QDir::cleanPath(c);
    // Climbs one level each turn: for "/a/b/c" with only "/a" present it tries "/a/b/c", then
    // "/a/b", and stops at "/a".
    while (!QFileInfo(d).isDir()) {
        const QString arriba = QFileInfo(d).path();
        // A root is its own parent, so without this test a missing drive would keep the loop
        // running forever.
        if (arriba == d)
            return QDir::homePath();
        d = arriba;
    }
    return d;
}

QString carpeta_elegida(const QString& carpeta)
{
    return QDir::cleanPath(QDir(carpeta).absolutePath());
}

QStringList subcarpetas(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString ruta_en_carpeta(const QString& carpeta, const QString& archivo)
{
    const QString c = carpeta.trimmed();
    if (c.endsWith(QLatin1Char('/')))
        return c + archivo;
    return c + QLatin1Char('/') + archivo;
}
