#pragma once
// Small control makers the attendance windows share.
#include <QPushButton>
#include <QString>

// A named button that Enter never presses (Enter belongs to the boxes).
inline QPushButton* boton_asistencia(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}
