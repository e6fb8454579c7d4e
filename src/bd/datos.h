#pragma once
// Small query helpers shared by every window.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Consulta;

// Current maximum of a column of a table: 0 when the table is empty, 1 when
// the query returns no row. The caller adds 1 for a new id. Fails when the
// query fails (a bad name).
Resultado<qint64> proximo_id(const QString& columna, const QString& tabla);
Resultado<qint64> proximo_id(Conexion& c, const QString& columna, const QString& tabla);

// Inserts a row whose id is the column's maximum plus one: `sql` is the
// insert with the id as its first "?", `otros` the values of the rest.
// When another session took that id meanwhile (two users saving at once on
// a server company), the insert fails on the key and is tried again with
// the next id, up to a few times. Answers the id written.
Resultado<qint64> insertar_con_id_nuevo(Conexion& c, const QString& columna, const QString& tabla, const QString& sql,
                                        const QVariantList& otros = {});

// True when the query stands on a row and has a readable column of that name.
bool existe_campo(const Consulta& q, const QString& campo);

// The value, or its failure when it is not valido() (a total or quotient
// that left the range): such a result fails as a statement would.
Resultado<Decimal> decimal_valido(const Decimal& valor);

// The total of the first column over every row of a query, each value read
// at `decimales` places (the column's scale) and added exactly, where a
// database SUM would drift on the desktop file; 0 when there is no row, a
// NULL counting 0. Fails when the statement fails or a value cannot be
// read.
Resultado<Decimal> sumar_decimales(Conexion& c, const QString& sql, const QVariantList& valores, int decimales);

// The keys bound in one statement of a set query. Binding a value costs
// more the more a statement has, so a few thousand in one are slower than
// blocks of a few hundred (bench_pago_nomina: 6,000 lines in 24
// statements); far below what either kind binds at most (SQLite 32,766,
// MariaDB 65,535).
inline constexpr size_t claves_por_sentencia = 250;

// Calls `hacer(marcas, valores)` for each block of up to
// claves_por_sentencia keys, in their order: "?,?,..." and the values bound,
// `antes` first, then the block's keys. Stops at the first failure.
template <typename Clave, typename Hacer>
Resultado<void> por_bloques(const std::vector<Clave>& claves, const QVariantList& antes, Hacer hacer)
{
    for (size_t i = 0; i < claves.size(); i += claves_por_sentencia) {
        const size_t fin = std::min(claves.size(), i + claves_por_sentencia);
        QVariantList valores = antes;
        for (size_t j = i; j < fin; ++j)
            valores << claves[j];
        const QString marcas = QStringList(static_cast<int>(fin - i), QStringLiteral("?")).join(QLatin1Char(','));
        if (auto r = hacer(marcas, valores); !r)
            return r;
    }
    return {};
}
