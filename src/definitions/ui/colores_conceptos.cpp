/*
 * Gives a concept's class its list colour; Asignacion leaves the switch for the blue that also
 * covers values without a case.
 */
#include "definitions/ui/colores_conceptos.h"

QColor color_clase_concepto(ClaseConcepto clase)
{
    switch (clase) {
        case ClaseConcepto::Especial:
            return QColor(74, 74, 74);
        case ClaseConcepto::Deduccion:
            return QColor(255, 0, 0);
        case ClaseConcepto::Asignacion:
            break;
    }
    return QColor(0, 0, 255);
}
