/*
 * Passes the shared connection and the session's current process to the two-argument functions of
 * the same names, read afresh at each call, and returns their result or failure unchanged.
 */
#include "definitions/ui/sesion_proceso.h"

#include "bd/conexion.h"
#include "common/sesion.h"
#include "definitions/procesos.h"

Resultado<bool> nomina_tickets()
{
    return nomina_tickets(conexion(), sesion().id_proceso_actual);
}

Resultado<bool> nomina_vacacion()
{
    return nomina_vacacion(conexion(), sesion().id_proceso_actual);
}

Resultado<bool> nomina_utilidad()
{
    return nomina_utilidad(conexion(), sesion().id_proceso_actual);
}
