#include "treasury/ui/busqueda_pagado.h"

#include <QComboBox>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/ui/busqueda_ventana.h"
#include "treasury/edicion_movimiento.h"

void llenar_tipos_pagado(QComboBox* lista, int tipo)
{
    lista->clear();
    for (int t = beneficiario_cliente; t <= beneficiario_otros; ++t)
        lista->addItem(nombre_tipo_beneficiario(t));
    lista->setCurrentIndex(tipo);
}

std::optional<QString> elegir_pagado(int tipo, const QString& texto, QWidget* padre)
{
    const auto eleccion = elegir_busqueda(busqueda_tipo_beneficiario(tipo), texto, padre);
    if (!eleccion)
        return std::nullopt;
    if (tipo == beneficiario_cliente)
        return eleccion->tipo + QLatin1Char(' ') + eleccion->codigo;
    return eleccion->codigo;
}

void nombrar_pagado(int tipo, const QLineEdit* codigo, QLineEdit* nombre, bool conservar_escrito)
{
    if (codigo->text().trimmed().isEmpty())
        return;
    const auto r = nombre_por_tipo_beneficiario(conexion(), tipo, codigo->text());
    if (!r || (r->isEmpty() && conservar_escrito))
        return;
    nombre->setText(*r);
}
