/*
 * Builds the outcomes of changes that were not made: hecho stays false and id stays 0.
 */
#include "definitions/resultado.h"

#include "bd/conexion.h"

ResultadoDefinicion definicion_rechazada(const QString& motivo)
{
    ResultadoDefinicion r;
    r.error = motivo;
    return r;
}

ResultadoDefinicion definicion_fallida()
{
    return definicion_rechazada(QStringLiteral("Ha sucedido el siguiente error ") + ultimo_error());
}
