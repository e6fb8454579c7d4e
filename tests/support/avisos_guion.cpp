/*
 * Stands in for the program's message boxes, so that tests run without a person at the screen.
 * While an object lives it is the installed service: each box is recorded first and then answered
 * from the front of a queue the test filled beforehand, so answers must be queued in the order the
 * boxes will appear. Questions, input boxes and pick lists have separate queues but share
 * `preguntas`. An empty queue fails the test yet still returns a negative answer, letting the code
 * under test go on.
 */
#include "avisos_guion.h"

#include <gtest/gtest.h>

AvisosGuion::AvisosGuion()
{
    instalar_avisos(this);
}

// Taken out of service before it dies, so that later boxes do not reach a dead object.
AvisosGuion::~AvisosGuion()
{
    instalar_avisos(nullptr);
}

void AvisosGuion::mensaje(TipoAviso tipo, const QString& titulo, const QString& texto)
{
    mostrados.push_back({tipo, titulo, texto});
}

bool AvisosGuion::pregunta(const QString& titulo, const QString& texto)
{
    preguntas.push_back(texto);
    if (respuestas_.empty()) {
        ADD_FAILURE() << "pregunta sin respuesta en el guion: " << texto.toStdString();
        return false;
    }
    bool r = respuestas_.front();
    respuestas_.pop_front();
    return r;
}

bool AvisosGuion::pregunta_no(const QString& titulo, const QString& texto)
{
    preguntas_no.push_back(texto);
    // Goes through pregunta(), so the text also lands in `preguntas` and the answer comes from the
    // same queue.
    return pregunta(titulo, texto);
}

std::optional<QString> AvisosGuion::entrada(const QString& titulo, const QString& texto, const QString& inicial, bool)
{
    preguntas.push_back(texto);
    cajas.push_back({titulo, texto, inicial});
    if (entradas_.empty()) {
        ADD_FAILURE() << "entrada sin respuesta en el guion: " << texto.toStdString();
        return std::nullopt;
    }
    std::optional<QString> r;
    r.swap(entradas_.front());
    // An entry holding no value is a scripted cancel, and is consumed like any other.
    entradas_.pop_front();
    return r;
}

std::optional<int> AvisosGuion::eleccion(const QString&, const QString& texto, const QStringList& opciones)
{
    preguntas.push_back(texto);
    listas.push_back({texto, opciones});
    if (elecciones_.empty()) {
        ADD_FAILURE() << "lista sin elección en el guion: " << texto.toStdString();
        return std::nullopt;
    }
    const std::optional<int> r = elecciones_.front();
    elecciones_.pop_front();
    return r;
}

std::vector<QString> AvisosGuion::textos() const
{
    std::vector<QString> r;
    for (const auto& m : mostrados)
        r.push_back(m.texto);
    return r;
}
