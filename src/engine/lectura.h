#pragma once
// How the engine's look-ups read their one row on the connection they are
// given: the statement's failure when it fails, the look-up's own value when
// there is no row, else what `leer` makes of the row (itself a failure when
// a value cannot be read).
#include <QString>
#include <QVariantList>
#include <map>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "bd/lectura_masiva.h"
#include "bd/resultado.h"

// Payroll amounts, loan instalments, salaries, ledger amounts and the rate
// table are stored at five decimal places, and read at five places.
inline constexpr int decimales_monto = 5;
inline constexpr int decimales_tasa = 5;
// Day figures (days, days per year) are kept at two places.
inline constexpr int decimales_dias = 2;

template <typename T, typename Leer>
Resultado<T> leer_primera_fila(Conexion& cx, const QString& sql, const QVariantList& valores, const T& sin_fila,
                               Leer leer)
{
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return sin_fila;
    return leer(q);
}

// Column `i` of the row as a Decimal at `decimales` places (the column's
// scale), NULL reading 0; the reading's failure when it is no number or
// out of range.
// `q` is a Consulta or a LecturaMasiva.
template <typename Lectura>
Resultado<Decimal> leer_decimal(const Lectura& q, int i, int decimales = Decimal::escala)
{
    const auto d = q.decimal(i, decimales);
    if (!d)
        return q.fallo();
    return *d;
}

// The first column of the first row as a Decimal at `decimales` places (the
// column's scale); 0 when there is no row, and a NULL reads 0.
inline Resultado<Decimal> primer_decimal(Conexion& cx, const QString& sql, const QVariantList& valores, int decimales)
{
    return leer_primera_fila<Decimal>(cx, sql, valores, Decimal(),
                                      [decimales](const Consulta& q) { return leer_decimal(q, 0, decimales); });
}

// The totals by worker, or the failure of the first one that left the
// range of amounts.
inline Resultado<std::map<int, Decimal>> totales_validos(std::map<int, Decimal> totales)
{
    for (const auto& [id, total] : totales) {
        if (!total.valido())
            return Fallo::base_datos(total.motivo());
    }
    return totales;
}

// The amounts of the second column added by the worker id of the first,
// each read at `decimales` places and added exactly; a worker without rows
// is missing. The statement's failure, or a value's, when it fails.
inline Resultado<std::map<int, Decimal>> sumar_por_trabajador(Conexion& cx, const QString& sql,
                                                              const QVariantList& valores, int decimales)
{
    LecturaMasiva q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales);
        if (!monto)
            return monto.error();
        r[q.valor(0).toInt()] += *monto;
    }
    return totales_validos(std::move(r));
}
