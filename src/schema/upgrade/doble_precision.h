#pragma once
// Columns of single precision (FLOAT) made DOUBLE on the server.
//
// A FLOAT keeps about seven significant digits: an amount above 100.000
// loses its cents (1234567.89 reads back 1234567.88). Every FLOAT column of
// the company's database (amounts, rates, days, quantities of the schema
// files) becomes a DOUBLE of the same size and scale, keeping its
// nullability, default and comment: one ALTER TABLE per table, so that each
// table is rebuilt once. A database without FLOAT columns sends nothing.
// SQLite stores every real number in double precision: on the desktop kind
// the step does nothing.
#include <QString>
#include <QVariant>

class Actualizador;

// The call step "doble_precision": true when every table was changed (or
// none had to be).
bool doble_precision(Actualizador& a);

// The server's definition of a FLOAT column as a DOUBLE, from what
// information_schema.columns says of it: its column type ("float(10,2)",
// "float unsigned", ...), whether it is nullable ("YES"/"NO"), its default
// (NULL: none; "NULL" or a number) and its comment. Empty when the type is
// not a FLOAT or the default is not a plain number.
QString definicion_doble(const QString& tipo_columna, const QString& nulo, const QVariant& defecto,
                         const QString& comentario);
