#pragma once
// Opening the bank payment listing from a room that does not see the
// payment room's windows (the trust deposits): the payment room's window
// registration installs the opener; until then nothing opens and the
// caller keeps its "Imprimir" disabled.
#include <functional>

#include "treasury/pago_banco.h"

class QWidget;

using AbridorPagoBanco = std::function<void(const SeleccionPagoBanco& seleccion, QWidget* padre)>;

// Installs the opener (an empty one withdraws it).
void instalar_abridor_pago_banco(AbridorPagoBanco abridor);
bool hay_abridor_pago_banco();
// Shows the listing of that hand-over modally; false when no opener is
// installed.
bool abrir_pago_banco(const SeleccionPagoBanco& seleccion, QWidget* padre);
