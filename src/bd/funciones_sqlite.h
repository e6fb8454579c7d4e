#pragma once
// Functions registered on every desktop (SQLite) connection so that the
// system's SQL runs unchanged on both kinds: IF, Concat, Date_Format, year,
// month, day, now, curdate, curtime, datediff, truncate.
class QSqlDatabase;

bool registrar_funciones_sqlite(QSqlDatabase& db);
