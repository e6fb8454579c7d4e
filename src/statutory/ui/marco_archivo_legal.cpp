/*
 * Creates the folder and "Generar" controls, and turns a listed sheet into a text file on disk.
 * Generation is a chain of gates, each able to end it before anything is written: a listing must
 * exist, the window must supply a name, and the question about omitted workers must be accepted.
 */
#include "statutory/ui/marco_archivo_legal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/escritorio.h"
#include "statutory/archivo_legal.h"
#include "statutory/filtro_trabajadores.h"

ControlesArchivoLegal crear_controles_archivo_legal(QWidget* padre, const AjusteCarpeta& ajuste)
{
    ControlesArchivoLegal c;
    c.txtRuta = crear_caja(padre, "txtRuta");
    c.cmddir = crear_boton(padre, "cmddir", QStringLiteral("..."));
    c.cmdGenerar = crear_boton(padre, "cmdGenerar", QStringLiteral("Generar"));
    c.ajuste = ajuste;
    enlazar_carpeta_destino(c.txtRuta, c.cmddir, ajuste);
    return c;
}

void generar_archivo_legal(const ControlesArchivoLegal& controles, const GeneracionLegal& g)
{
    if (hoja_legal_sin_listado(*g.hoja)) {
        mostrar_informacion(QStringLiteral("Visualize y luego genere el archivo"));
        return;
    }
    // A window that sets no preparar yields no name, so generation ends silently.
    const std::optional<QString> nombre = g.preparar ? g.preparar() : std::nullopt;
    if (!nombre)
        return;
    // An empty question text means there is nothing to ask, and the user is not interrupted.
    if (const QString pregunta = pregunta_sin_cedula(g.sin_cedula); !pregunta.isEmpty() && !preguntar_no(pregunta))
        return;
    const std::optional<QString> destino = ruta_destino(controles.txtRuta, controles.ajuste, *nombre);
    if (!destino)
        return;
    const QString& ruta = *destino;
    if (const auto escrito = escribir_archivo_legal(ruta, *g.hoja, g.primera_fila, g.linea); !escrito) {
        mostrar_error(escrito.error());
        return;
    }
    if (!preguntar(QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?")))
        return;
    // The file is already written, so a failed opening only shows a message.
    if (!abrir_con_escritorio(QUrl::fromLocalFile(ruta)))
        mostrar_error(QStringLiteral("No se pudo abrir el archivo ") + ruta);
}
