#include "common/sesion.h"

namespace {
Sesion& instancia()
{
    static Sesion s;
    return s;
}
}  // namespace

Sesion& sesion()
{
    return instancia();
}

void reiniciar_sesion()
{
    instancia() = Sesion();
}
