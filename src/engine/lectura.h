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
#include "bd/decimal.h"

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

// The first column of the first row as a Decimal at `decimales` places (the
// column's scale); 0 when there is no row, and a NULL reads 0.
inline std::optional<Decimal> primer_decimal(const QString& sql, const QVariantList& valores, int decimales)
{
    return leer_primera_fila<Decimal>(sql, valores, Decimal(),
                                      [decimales](const Consulta& q) { return q.decimal(0, decimales); });
}
