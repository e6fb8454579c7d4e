#pragma once
// Prompt service for tests: records every box shown and answers questions
// and input boxes from a script. A question without a scripted answer fails
// the test and is answered "No"; nothing ever waits for a person.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "common/avisos.h"
// Readable QStrings in test failures.
#include <ostream>
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

class AvisosGuion final : public ServicioAvisos {
public:
    struct Mostrado {
        TipoAviso tipo;
        QString titulo;
        QString texto;
    };

    AvisosGuion();
    ~AvisosGuion() override;

    void mensaje(TipoAviso tipo, const QString& titulo, const QString& texto) override;
    bool pregunta(const QString& titulo, const QString& texto) override;
    // Answered from the script as any question, and recorded in
    // `preguntas_no` as well.
    bool pregunta_no(const QString& titulo, const QString& texto) override;
    std::optional<QString> entrada(const QString& titulo, const QString& texto, const QString& inicial,
                                   bool oculto) override;
    // Answered from its own script (elegir); the list is recorded in
    // `listas` and its text in `preguntas`.
    std::optional<int> eleccion(const QString& titulo, const QString& texto, const QStringList& opciones) override;

    void responder(bool si) { respuestas_.push_back(si); }
    void escribir(std::optional<QString> texto) { entradas_.push_back(std::move(texto)); }
    void elegir(std::optional<int> indice) { elecciones_.push_back(indice); }

    std::vector<Mostrado> mostrados;
    std::vector<QString> preguntas;
    // The questions whose answer by default (Enter) is No.
    std::vector<QString> preguntas_no;
    // Input boxes shown: title, text and the value offered.
    struct Caja {
        QString titulo;
        QString texto;
        QString inicial;
    };
    std::vector<Caja> cajas;
    // Pick lists shown: their text and options.
    struct Lista {
        QString texto;
        QStringList opciones;
    };
    std::vector<Lista> listas;
    // Texts of the messages shown, in order.
    std::vector<QString> textos() const;

private:
    std::deque<bool> respuestas_;
    std::deque<std::optional<QString>> entradas_;
    std::deque<std::optional<int>> elecciones_;
};
