/*
 * Installs the log, language and message sink and registers windows and look-ups before the logon
 * window exists, runs the event loop, then closes the shared connection.
 */
#include <QApplication>
#include <QStringList>

#include "app/registro.h"
#include "bd/conexion.h"
#include "common/memoria.h"
#include "common/registro.h"
#include "common/ui/avisos_qt.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/idioma.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "shell/ui/frm_odbc_logon.h"

int main(int argc, char* argv[])
{
    conservar_memoria_liberada();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tazvel"));
    QApplication::setOrganizationName(QStringLiteral("Tazvel"));
    // The start-up word: the whole argument text, as it was given.
    fijar_palabra_inicio(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    instalar_registro(ruta_registro());
    instalar_idioma();
    instalar_ancho_de_titulos();
    AvisosQt avisos_qt;
    instalar_avisos(&avisos_qt);
    registrar_ventanas();
    registrar_consultas();
    int r = 0;
    {
        // The block destroys the logon window before the connection closes.
        FrmODBCLogon inicio;
        inicio.show();
        r = app.exec();
    }
    conexion().cerrar();
    // avisos_qt is a local of main, so its pointer is withdrawn before it dies.
    instalar_avisos(nullptr);
    return r;
}
