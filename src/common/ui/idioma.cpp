#include "common/ui/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/registro.h"
#include "common/ui/caja_fecha.h"

bool instalar_idioma()
{
    const QLocale es = locale_venezuela();
    QLocale::setDefault(es);
    static bool instalado = false;
    if (instalado)
        return true;
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_es" gathers the modules' own files (qtbase_es, ...).
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(es, QStringLiteral("qt"), QStringLiteral("_"), carpeta)) {
        qCWarning(registro_ingreso) << "No se encontraron las traducciones de Qt en" << carpeta;
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    instalado = true;
    return true;
}
