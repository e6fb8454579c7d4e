// Makes the desktop-company template (dbempresa.db) that the program copies
// for every new desktop company. The build runs it; its one argument is the
// file to write.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "schema/empresa_nueva.h"
#include "schema/semillas.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "uso: generar_plantilla <archivo>\n");
        return 2;
    }
    // No settings of the machine that builds it: CONTABLE gets the default
    // first password.
    QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, ajustes.path());
    if (const auto hecha = generar_plantilla_escritorio(argumentos.at(1), clave_contable_inicial()); !hecha) {
        std::fprintf(stderr, "generar_plantilla: %s\n", qPrintable(hecha.error().mensaje()));
        return 1;
    }
    return 0;
}
