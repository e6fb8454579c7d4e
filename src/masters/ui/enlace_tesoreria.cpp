/*
 * Keeps one replaceable function that opens a recorded movement.
 */
#include "masters/ui/enlace_tesoreria.h"

namespace {

AbridorMovimientoRegistrado& abridor_movimiento()
{
    static AbridorMovimientoRegistrado abridor;
    return abridor;
}

}  // namespace

void instalar_abridor_movimiento(AbridorMovimientoRegistrado abridor)
{
    abridor_movimiento() = std::move(abridor);
}

bool hay_abridor_movimiento()
{
    return static_cast<bool>(abridor_movimiento());
}

bool ver_movimiento_registrado(bool ingreso, qint64 id_mov, QWidget* padre)
{
    // Calling an empty std::function would throw std::bad_function_call, so that case answers
    // false first.
    if (!abridor_movimiento())
        return false;
    abridor_movimiento()(ingreso, id_mov, padre);
    return true;
}
