/*
 * Recognises annulled movements by trimmed, case-insensitive comparison, so " anulado " matches.
 */
#include "masters/estado_movimiento.h"

bool movimiento_anulado(const QString& status)
{
    return status.trimmed().compare(estado_movimiento_anulado, Qt::CaseInsensitive) == 0;
}
