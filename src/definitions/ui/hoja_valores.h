#pragma once
// What the two manual-value windows share in their grids: the amount
// cells, the colour of a concept's description, and the highlight that
// follows the row of the current cell.
#include <QColor>
#include <QString>

#include "bd/decimal.h"

class Hoja;

// An amount cell the user may type into: a number shown "#,##0.00" that
// takes -9,999,999,999.99 to 9,999,999,999.99.
void poner_monto_manual(Hoja& h, int col, int fila, const Decimal& valor);
// The amount a cell holds, at the 5 places manual values keep; an empty
// cell holds 0, one beyond any amount gives a value that is not valido().
Decimal monto_de_celda(const Hoja& h, int col, int fila);

// Blue for an assignment, red for anything else.
QColor color_tipo_concepto(const QString& tipo_concepto);

// The row highlight: the row left goes back to white (and normal weight),
// the row entered takes the 3-D light colour (and bold when asked); rows
// before `primera` (headings) are never highlighted.
class ResaltadoFila {
public:
    ResaltadoFila(int primera, bool negrita) : primera_(primera), negrita_(negrita) {}
    void mover(Hoja& h, int fila);
    void olvidar() { fila_ = 0; }

private:
    int primera_;
    bool negrita_;
    int fila_ = 0;
};
