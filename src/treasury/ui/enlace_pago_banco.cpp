/*
 * Keeps one program-wide opener function that the payment room installs and other rooms call,
 * testing it before each call because calling an empty std::function throws.
 */
#include "treasury/ui/enlace_pago_banco.h"

namespace {

AbridorPagoBanco& abridor_pago_banco()
{
    static AbridorPagoBanco abridor;
    return abridor;
}

}  // namespace

void instalar_abridor_pago_banco(AbridorPagoBanco abridor)
{
    abridor_pago_banco() = std::move(abridor);
}

bool hay_abridor_pago_banco()
{
    return static_cast<bool>(abridor_pago_banco());
}

bool abrir_pago_banco(const SeleccionPagoBanco& seleccion, QWidget* padre)
{
    if (!abridor_pago_banco())
        return false;
    abridor_pago_banco()(seleccion, padre);
    return true;
}
