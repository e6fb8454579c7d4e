/*
 * Turns the current session into the context core operations take.
 */
#include "common/ui/contexto_sesion.h"

#include "common/sesion.h"

Contexto contexto_sesion()
{
    return contexto_de(sesion());
}
