#pragma once
// The closing messages of the two repair commands of the maintenance
// window: the information box with "listo" / "Proceso Completado", or the
// warning box with the statements that failed (schema/reparacion.h).
#include "schema/reparacion.h"

void avisar_reparacion_tablas(const ResultadoReparacion& r);
void avisar_reparacion_llaves(const ResultadoReparacion& r);
