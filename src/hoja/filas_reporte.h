#pragma once
// The rows a report appends below its company heading, and the font-size
// rule of the report windows. Each writer appends one row at the end of the
// sheet (agregar_fila) and answers its number; amounts are number cells.
//
//     titulo_bloque(h, "Administración");                 // bold, on the 3-D light colour
//     encabezados_bloque(h, 2, {"Concepto", "Asignación"}); // bold headings
//     const int fila = fila_total(h, 2, "Totales:", 3, 4, desde, hasta);
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "bd/decimal.h"

class ControlLista;
class Hoja;

// A block title in column `col`, bold; the whole row on the 3-D light colour.
int titulo_bloque(Hoja& h, const QString& titulo, int col = 1, double tamano = 10);
// Column headings from column `col` on, bold on the 3-D light colour; the
// headings from `derecha` on (0: none) right-aligned.
int encabezados_bloque(Hoja& h, int col, const QStringList& textos, int derecha = 0);
// A label (bold) and amounts from column `col_monto` on, bold when asked.
int fila_montos(Hoja& h, int col_etiqueta, const QString& etiqueta, int col_monto,
                std::initializer_list<Decimal> montos, bool negrita = true);
// "SUM(" + letter + first + ":" + letter + last + ")".
QString formula_suma(int col, int fila1, int fila2);
// A bold total row: the label, then in columns `col1` to `col2` the sum of
// the rows `fila1` to `fila2` of that column as a formula.
int fila_total(Hoja& h, int col_etiqueta, const QString& etiqueta, int col1, int col2, int fila1, int fila2);
// A count row: "Total " + the text (as "Total Trabajadores: 12"), bold.
int fila_cuenta(Hoja& h, const QString& texto, int col = 1);
// The light 3-D rule: a line of that colour along the top of the row's
// cells from `col1` to `col2`.
void regla_luz_3d(Hoja& h, int fila, int col1, int col2);

// The font sizes of a report window: "8" to "13", "8" selected.
void cargar_tamanos(ControlLista& combo);
// The block's font size; rows 1 to 4 (the company heading) are not a
// report's block, so a window gives rows 5 to the last.
void tamano_letra_bloque(Hoja& h, int col1, int col2, int fila1, int fila2, double tamano);
