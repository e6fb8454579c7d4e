/*
 * Runs the worker look-ups of the same names on the shared connection. The two searches pass
 * through en_sesion, which copies the id into the session before the result goes back to the
 * caller.
 */
#include "workers/ui/sesion_trabajador.h"

#include "bd/conexion.h"
#include "common/sesion.h"
#include "workers/nombres_trabajador.h"

Resultado<QString> nombre_completo_trabajador(int id_trabajador, bool con_cedula)
{
    const auto t = nombre_completo_trabajador(conexion(), id_trabajador, con_cedula);
    if (!t)
        return t.error();
    return t->nombre;
}

namespace {

// The session's copy of the worker found (0 first, and on failure).
Resultado<int> en_sesion(const Resultado<int>& r)
{
    // An earlier worker's id does not survive a failed search: the assignment runs on both
    // outcomes.
    sesion().id_trabajador_actual = r ? *r : 0;
    return r;
}

}  // namespace

Resultado<int> buscar_trabajador(const QString& texto)
{
    return en_sesion(buscar_trabajador(conexion(), texto));
}

Resultado<int> buscar_trabajador_palabras(const QString& texto)
{
    return en_sesion(buscar_trabajador_palabras(conexion(), texto));
}
