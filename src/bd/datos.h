#pragma once
// Small query helpers shared by every window.
#include <QString>

class Conexion;
class Consulta;

// Current maximum of a column of a table: 0 when the table is empty, 1 when
// the query returns no row. The caller adds 1 for a new id. -1 with the
// warning's description in ultimo_error when the query fails (bad name).
qint64 proximo_id(const QString& columna, const QString& tabla);
qint64 proximo_id(Conexion& c, const QString& columna, const QString& tabla);

// True when the query stands on a row and has a readable column of that name.
bool existe_campo(const Consulta& q, const QString& campo);
