/*
 * Shows the outcome of a repair run: an information box for a successful closing message, an error
 * box for a failed one.
 */
#include "schema/ui/reparacion_ventana.h"

#include "common/avisos.h"

namespace {

void avisar(const Resultado<QString>& cierre)
{
    if (cierre)
        mostrar_informacion(*cierre);
    else
        mostrar_error(cierre.error());
}

}  // namespace

void avisar_reparacion_tablas(const ResultadoReparacion& r)
{
    avisar(cierre_reparacion_tablas(r));
}

void avisar_reparacion_llaves(const ResultadoReparacion& r)
{
    avisar(cierre_reparacion_llaves(r));
}
