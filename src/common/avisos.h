#pragma once
// The one service through which the system shows a message box, asks a yes/no
// question or asks for a line of text. The program installs the one that
// shows real dialogs; tests install a scripted one; before any is installed,
// messages go to the error output and questions are answered "No".
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/resultado.h"

enum class TipoAviso { Advertencia, Informacion, Critico };

class ServicioAvisos {
public:
    virtual ~ServicioAvisos() = default;
    virtual void mensaje(TipoAviso tipo, const QString& titulo, const QString& texto) = 0;
    // Yes/No question; true for Yes.
    virtual bool pregunta(const QString& titulo, const QString& texto) = 0;
    // The same question with No as the answer Enter gives: asked before
    // what would be written twice or paid again.
    virtual bool pregunta_no(const QString& titulo, const QString& texto) { return pregunta(titulo, texto); }
    // Input box; nullopt when cancelled. `oculto` masks what is typed.
    virtual std::optional<QString> entrada(const QString& titulo, const QString& texto,
                                           const QString& inicial = QString(), bool oculto = false) = 0;
    // Pick list: the index in `opciones` of the one chosen (the first is
    // offered), nullopt when cancelled. None is chosen before a service
    // that offers lists is installed.
    virtual std::optional<int> eleccion(const QString& /*titulo*/, const QString& /*texto*/,
                                        const QStringList& /*opciones*/)
    {
        return std::nullopt;
    }
};

ServicioAvisos& avisos();
// Installs the service (not owned); nullptr goes back to the silent one.
void instalar_avisos(ServicioAvisos* servicio);

// The titles of the prompt helpers below, program-wide; they never change.
struct TitulosAvisos {
    QString advertencia = QStringLiteral("Tazvel Manager Advertencia");
    QString informacion = QStringLiteral("Tazvel Manager Información");
    QString decision = QStringLiteral("Tazvel Manager Decisión");
};
const TitulosAvisos& titulos_avisos();

// The common warning box with the given text.
void mostrar_error(const QString& texto);
// The warning box with the failure's message as it stands; a database's
// own words for it (Fallo::detalle) go to the program's log.
void mostrar_error(const Fallo& fallo);
// Information box titled with titulos_avisos().informacion.
void mostrar_informacion(const QString& texto);
// Yes/No question titled with titulos_avisos().decision.
bool preguntar(const QString& texto);
// The same, No being the answer Enter gives.
bool preguntar_no(const QString& texto);
// Pick list titled with titulos_avisos().decision; nullopt when cancelled.
std::optional<int> elegir_de_lista(const QString& texto, const QStringList& opciones);
