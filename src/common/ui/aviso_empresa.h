#pragma once
// The news that the company record was saved, for the windows that show it
// while they stay open (the desktop's heading): the company window announces
// it, they listen.
#include <QObject>

class AvisoEmpresa final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void cambiada();
};

// The one announcer of the program.
AvisoEmpresa& aviso_empresa();
// Tells every listener that the record changed (the session's company values
// already read again).
void anunciar_empresa_cambiada();
