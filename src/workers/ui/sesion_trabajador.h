#pragma once
// The windows' edge of the worker look-ups (workers/nombres_trabajador.h):
// the same look-ups on the shared connection, leaving what they find in the
// session. Only windows call these.
#include <QString>

#include "bd/resultado.h"

// The worker's display name (empty when he does not exist).
Resultado<QString> nombre_completo_trabajador(int id_trabajador, bool con_cedula = false);
// The worker the text names, also left in the session's id_trabajador_actual.
Resultado<int> buscar_trabajador(const QString& texto);
Resultado<int> buscar_trabajador_palabras(const QString& texto);
