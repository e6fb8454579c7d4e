/*
 * Sets the default locale on every call and installs two translators, Qt's and the program's own,
 * each at most once. Two static flags remember which are in place, so a later call retries only
 * while Qt's is missing. The application object must exist, since it owns the translators.
 */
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
    static bool propias = false;
    // Set only after Qt's catalogue loaded, so a failed first call does not block another attempt.
    if (instalado)
        return true;
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_es" gathers the modules' own files (qtbase_es, ...).
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (traductor->load(es, QStringLiteral("qt"), QStringLiteral("_"), carpeta)) {
        QCoreApplication::installTranslator(traductor);
        instalado = true;
    } else {
        qCWarning(registro_ingreso) << "No se encontraron las traducciones de Qt en" << carpeta;
        // A translator that loaded nothing is deleted now and not kept until the application ends.
        delete traductor;
    }
    // The program's own, installed last so that they are looked up first.
    if (!propias) {
        auto* faltantes = new QTranslator(QCoreApplication::instance());
        if (faltantes->load(QStringLiteral(":/traducciones/qt_faltantes_es.qm"))) {
            QCoreApplication::installTranslator(faltantes);
            propias = true;
        } else {
            qCWarning(registro_ingreso) << "No se cargaron las traducciones propias del programa";
            delete faltantes;
        }
    }
    return instalado;
}
