/*
 * Declares the prompt service that answers through modal Qt dialogs, all of them placed over one
 * optional parent window.
 */
#pragma once
// The prompt service with real dialogs: the one the program installs.
#include "common/avisos.h"

class QWidget;

class AvisosQt final : public ServicioAvisos {
public:
    explicit AvisosQt(QWidget* padre = nullptr) : padre_(padre) {}
    void mensaje(TipoAviso tipo, const QString& titulo, const QString& texto) override;
    bool pregunta(const QString& titulo, const QString& texto) override;
    bool pregunta_no(const QString& titulo, const QString& texto) override;
    std::optional<QString> entrada(const QString& titulo, const QString& texto, const QString& inicial,
                                   bool oculto) override;
    std::optional<int> eleccion(const QString& titulo, const QString& texto, const QStringList& opciones) override;

private:
    // Not owned: it must outlive this service or be null, in which case each prompt uses the
    // active window.
    QWidget* padre_;
};
