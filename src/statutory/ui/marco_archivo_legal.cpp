#include "statutory/ui/marco_archivo_legal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/carpeta_dialogo.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/escritorio.h"
#include "statutory/archivo_legal.h"

ControlesArchivoLegal crear_controles_archivo_legal(QWidget* padre, const QString& carpeta,
                                                    std::function<void(const QString&)> al_elegir)
{
    ControlesArchivoLegal c;
    c.txtRuta = crear_caja(padre, "txtRuta");
    c.txtRuta->setEnabled(false);
    c.txtRuta->setText(carpeta);
    c.cmddir = crear_boton(padre, "cmddir", QStringLiteral("..."));
    c.cmdGenerar = crear_boton(padre, "cmdGenerar", QStringLiteral("Generar"));
    QLineEdit* ruta = c.txtRuta;
    QObject::connect(c.cmddir, &QPushButton::clicked, padre, [ruta, padre, al_elegir = std::move(al_elegir)] {
        const QString elegida = elegir_directorio(ruta->text(), padre).value_or(ruta->text());
        if (elegida.isEmpty())
            return;
        ruta->setText(elegida);
        if (al_elegir)
            al_elegir(ruta->text());
    });
    return c;
}

ControlesArchivoLegal crear_controles_carpeta_recordada(QWidget* padre, const QString& clase)
{
    ControlesArchivoLegal c = crear_controles_archivo_legal(
        padre, carpeta_recordada(clase), [clase](const QString& carpeta) { recordar_carpeta(clase, carpeta); });
    c.txtRuta->setEnabled(true);
    c.clase = clase;
    return c;
}

void generar_archivo_legal(const ControlesArchivoLegal& controles, const GeneracionLegal& g)
{
    if (hoja_legal_sin_listado(*g.hoja)) {
        mostrar_informacion(QStringLiteral("Visualize y luego genere el archivo"));
        return;
    }
    const std::optional<QString> nombre = g.preparar ? g.preparar() : std::nullopt;
    if (!nombre)
        return;
    const QString ruta = ruta_en_carpeta(controles.txtRuta->text(), *nombre);
    if (const auto escrito = escribir_archivo_legal(ruta, *g.hoja, g.primera_fila, g.linea); !escrito) {
        mostrar_error(escrito.error());
        return;
    }
    recordar_carpeta(controles.clase, controles.txtRuta->text());
    if (!preguntar(QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?")))
        return;
    if (!abrir_con_escritorio(QUrl::fromLocalFile(ruta)))
        mostrar_error(QStringLiteral("No se pudo abrir el archivo ") + ruta);
}
