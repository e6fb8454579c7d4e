#include "common/sesion.h"

#include "bd/conexion.h"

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
    ultimo_error().clear();
}
