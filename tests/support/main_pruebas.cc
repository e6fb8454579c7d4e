// Entry point of every test program: a QApplication (offscreen in tests) so
// that core and window tests alike have Qt's event loop and plugins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "support/base_prueba.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The settings store of the test program is a folder of its own: no test
    // reads or changes the settings of the person who runs them.
    QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, ajustes.path());
    // The steps ctest runs before the tests: the states' templates, then
    // the copies of the server pool (one step each, side by side).
    if (argc == 2 && qstrcmp(argv[1], "--preparar-plantillas") == 0) {
        QString error;
        if (!preparar_plantillas(&error)) {
            fprintf(stderr, "plantillas: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--preparar-copia") == 0) {
        const int copia = atoi(argv[2]);
        // Only as many as the tests that run at once (scripts/test says how
        // many; by default, one per processor this program may use).
        const int hacen_falta = qEnvironmentVariableIsSet("TAZVEL_PRUEBAS_A_LA_VEZ")
                                    ? qEnvironmentVariableIntValue("TAZVEL_PRUEBAS_A_LA_VEZ")
                                    : QThread::idealThreadCount();
        QString error;
        if (copia < hacen_falta && !preparar_copias(copia, &error)) {
            fprintf(stderr, "copia %d: %s\n", copia, qPrintable(error));
            return 1;
        }
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
