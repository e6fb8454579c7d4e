#pragma once
// Pay receipts on a report sheet: a worker's block (identity, position,
// department, salary, bank, the titles of the concept table), one line per
// concept and the totals lines. They write at valores_impresion().fila_actual
// and keep the sheet exactly as long as the rows written. Columns 1 to 6
// show; columns 7 and 8 hold two keys of each concept line, hidden, for the
// window to read back.
//
//     recibo_pago(h, ...);
//     for each concept: renglon_recibo(h, ...); ++valores_impresion().fila_actual;
//     total_recibo(h, "Total General Asignación", a, true, false);
//     total_recibo(h, "Total General a Pagar", neto, false, true);
#include <QString>

#include "bd/decimal.h"

class Hoja;

// The worker's block from row fila_actual. A period amount above zero
// labels the salary "Sueldo Mensual:", else "Sueldo Quincenal:"; the daily
// wage is the salary over the divisor, to the cent. With `ocultar_sueldo` the salary
// becomes 0 (in the caller's variable too) and its row stays empty. The
// "Ingreso:" row only with an entry date. The columns of the labels grow
// to hold them. Afterwards fila_actual is the first
// concept row and the sheet ends at the titles row.
void recibo_pago(Hoja& h, const QString& cedula, const QString& nombre, const QString& cuenta, const QString& banco,
                 const QString& departamento, const QString& cargo, Decimal& sueldo, int divisor,
                 const Decimal& monto_periodo, const QString& fecha_ingreso, bool ocultar_sueldo);

// One concept line at row fila_actual (not advanced): code, description,
// quantity, amount and total, the two keys in the hidden columns 7 and 8;
// grey text when `gris`.
void renglon_recibo(Hoja& h, const QString& codigo, const QString& descripcion, const Decimal& cantidad,
                    const Decimal& monto, const Decimal& total, bool gris, int clave1, int clave2);

// One bold totals line at row fila_actual, which then advances: the label
// over columns 4 and 5, the amount in column 6; a black line on top of
// columns 4 to 6 with `borde_superior`, a yellow row for a negative amount
// with `avisar_negativo`.
void total_recibo(Hoja& h, const QString& etiqueta, const Decimal& monto, bool borde_superior, bool avisar_negativo);
