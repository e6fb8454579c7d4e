#include <QApplication>
#include <QStringList>

#include "bd/conexion.h"
#include "common/registro.h"
#include "common/ui/avisos_qt.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "shell/ui/frm_odbc_logon.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tazvel"));
    QApplication::setOrganizationName(QStringLiteral("Tazvel"));
    // The start-up word: the whole argument text, as it was given.
    fijar_palabra_inicio(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    instalar_registro(ruta_registro());
    AvisosQt avisos_qt;
    instalar_avisos(&avisos_qt);
    int r = 0;
    {
        FrmODBCLogon inicio;
        inicio.show();
        r = app.exec();
    }
    conexion().cerrar();
    borrar_temporales();
    instalar_avisos(nullptr);
    return r;
}
