/*
 * Writes and reads amount cells and paints the concept colours and the current row for the
 * manual-value grids. What poner_monto_manual shows with two decimals monto_de_celda reads back
 * from the cell's number, not from its text. ResaltadoFila remembers one row between calls, so its
 * owner must call olvidar when the sheet is rebuilt.
 */
#include "definitions/ui/hoja_valores.h"

#include <QApplication>
#include <QPalette>

#include "definitions/conceptos.h"
#include "definitions/ui/colores_conceptos.h"
#include "hoja/hoja.h"

void poner_monto_manual(Hoja& h, int col, int fila, const Decimal& valor)
{
    h.celda(col, fila)
        .numero(valor)
        .formato(QStringLiteral("#,##0.00"))
        .limites(-9999999999.99, 9999999999.99)
        .alinear(AlineacionH::Derecha)
        .bloquear(false);
}

Decimal monto_de_celda(const Hoja& h, int col, int fila)
{
    // A number beyond what an amount holds stays unusable, so the save
    // refuses it rather than store something else.
    return Decimal::de_doble(h.numero(col, fila), 5).value_or(dividir(Decimal(1), Decimal(0), 0));
}

QColor color_tipo_concepto(const QString& tipo_concepto)
{
    return color_clase_concepto(tipo_concepto == tipo_asignacion() ? ClaseConcepto::Asignacion
                                                                   : ClaseConcepto::Deduccion);
}

void ResaltadoFila::mover(Hoja& h, int fila)
{
    if (fila == fila_)
        return;
    // The remembered row may no longer exist, or may be 0 after olvidar; both fail this test and
    // nothing is repainted.
    if (fila_ >= primera_ && fila_ <= h.filas()) {
        Bloque b = h.bloque(1, fila_, h.columnas(), fila_);
        b.fondo(Qt::white);
        if (negrita_)
            b.negrita(false);
    }
    // Heading rows are remembered too. With primera_ at 2, going from row 5 to row 1 clears row 5
    // and paints nothing, and returning to 5 paints it again.
    fila_ = fila;
    if (fila_ >= primera_ && fila_ <= h.filas()) {
        Bloque b = h.bloque(1, fila_, h.columnas(), fila_);
        b.fondo(QApplication::palette().color(QPalette::Midlight));
        if (negrita_)
            b.negrita(true);
    }
}
