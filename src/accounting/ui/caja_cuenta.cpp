/*
 * Decides when an account box has really been left and fills in the description beside it; event
 * filters chain the two.
 */
#include "accounting/ui/caja_cuenta.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "masters/catalogos.h"

bool deja_la_caja(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    // The cast is valid because the check above let only FocusOut through, which Qt delivers as a
    // QFocusEvent.
    const auto razon = static_cast<const QFocusEvent*>(evento)->reason();
    return razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason;
}

bool mostrar_descripcion_cuenta(const QLineEdit* codigo, QLineEdit* descripcion)
{
    if (codigo->text().isEmpty())
        return false;
    const auto texto = descripcion_cuenta(conexion(), codigo->text());
    if (!texto) {
        mostrar_error(texto.error());
        return false;
    }
    descripcion->setText(*texto);
    return true;
}
