/*
 * Creates dialog buttons that Enter does not trigger by default, and right-aligned rows for them.
 */
#include "common/ui/botones.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton* crear_boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* fila_botones(std::initializer_list<QPushButton*> botones)
{
    // Made without a parent: the caller must add it to a layout, which then owns it.
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    return fila;
}
