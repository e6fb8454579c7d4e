#pragma once
// How the engine's look-ups read their one row: nullopt when the statement
// fails (its description stays in ultimo_error() for the caller's warning
// box), the look-up's own value when there is no row, else what `leer`
// makes of the row (itself nullopt when a value cannot be read).
#include <QString>
#include <QVariantList>
#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"

template <typename T, typename Leer>
std::optional<T> leer_primera_fila(const QString& sql, const QVariantList& valores, const T& sin_fila, Leer leer)
{
    Consulta q(conexion(), sql);
    if (!q.ejecutar(valores))
        return std::nullopt;
    if (!q.siguiente())
        return sin_fila;
    return leer(q);
}
