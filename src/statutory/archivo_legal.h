#pragma once
// What the statutory file windows share: the field rules of their lines
// (amount in cents, DDMMYYYY dates, cédula, the split of names) and the
// file itself, one line per worker row of the window's file sheet.
//
// The sheet of such a window holds the company heading in rows 1 to 5, the
// column titles in row 6, the worker rows from row 7 and a totals row at
// the end, which never goes into a file. A sheet of exactly its 6 heading
// rows has not been shown yet. The file is written through
// escribir_lineas_windows_1252: Windows-1252, CR LF after every line,
// written whole, a file of the same name replaced.
#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Hoja;

// The heading rows of a statutory file sheet; the titles are the last.
constexpr int filas_encabezado_legal = 6;
constexpr int fila_titulos_legal = 6;
constexpr int primera_fila_trabajador_legal = 7;

// An amount as a file declares it: to the cent as the treasury pays it
// (monto_egreso: a half cent away from zero; 4.848,498 is 4.848,50). What is worked out of a declared amount (the
// housing fund's contributions) is worked out of this.
Decimal monto_declarado(const Decimal& monto);
// The amount in cents: rounded to cents (monto_declarado) and
// written without separators or leading zeros, so that an amount below 1
// keeps its two decimal digits alone (12.5 "1250", 0.5 "50", 0 "00",
// -0.5 "-50").
QString centavos(const Decimal& monto);
// A cell of the sheet by the same rule: a cell that holds a number gives its
// cents, any other cell its text as shown (an empty cell an empty field).
QString campo_centavos(const Hoja& h, int col, int fila);
// "DDMMYYYY"; a date the record does not hold gives an empty field.
QString fecha_legal(const QDate& fecha);
// The cédula with every "." removed.
QString cedula_legal(const QString& cedula);
// A name (or surname) split at its first blank: the text up to it and the
// text after it, each without the blanks around it; without a blank, the
// whole text and an empty second part.
std::pair<QString, QString> partir_nombre(const QString& nombre);

// The column titles of row 6 as the file windows design them: each centred
// on grey (RGB 192, 192, 192), from column 1.
void titulos_legales(Hoja& h, const std::vector<const char*>& titulos);

// The line of a sheet row: its cells from column 1 to `columnas` as shown,
// joined by `separador`, column `col_centavos` through the cents rule.
QString linea_legal(const Hoja& h, int fila, int columnas, int col_centavos, QChar separador);

// True when the sheet holds only its heading rows: nothing shown yet.
bool hoja_legal_sin_listado(const Hoja& h);

// Writes the file at `ruta`: the line `linea` gives for every row from
// `primera_fila` to the row before the last (the totals row). Fails naming
// the file and the reason, or the row whose text Windows-1252 cannot hold.
Resultado<void> escribir_archivo_legal(const QString& ruta, const Hoja& h, int primera_fila,
                                       const std::function<QString(int fila)>& linea);
