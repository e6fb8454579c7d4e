/*
 * Reads and writes single text settings through a QSettings object opened for each call, with the
 * application choosing the store.
 */
#include "common/ajustes.h"

#include <QSettings>

namespace {
QString ruta(const QString& seccion, const QString& clave)
{
    // Both functions build the path here, so a value is read back from where it was saved: "a" and
    // "b" give "a/b".
    return seccion + QLatin1Char('/') + clave;
}
}  // namespace

QString leer_ajuste(const QString& aplicacion, const QString& seccion, const QString& clave, const QString& defecto)
{
    const QSettings s(QStringLiteral("Tazvel"), aplicacion);
    return s.value(ruta(seccion, clave), defecto).toString();
}

void guardar_ajuste(const QString& aplicacion, const QString& seccion, const QString& clave, const QString& valor)
{
    QSettings s(QStringLiteral("Tazvel"), aplicacion);
    s.setValue(ruta(seccion, clave), valor);
}
