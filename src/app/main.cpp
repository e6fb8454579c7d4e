#include <QApplication>

#include "common/conexion.h"
#include "common/ui/avisos_qt.h"
#include "shell/ui/mdi_principal.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tazvel"));
    QApplication::setOrganizationName(QStringLiteral("Tazvel"));
    AvisosQt avisos_qt;
    instalar_avisos(&avisos_qt);
    MDIPrincipal principal;
    principal.show();
    const int r = app.exec();
    conexion().cerrar();
    instalar_avisos(nullptr);
    return r;
}
