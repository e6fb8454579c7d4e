#pragma once
// The windows' edge of the kind of a process (definitions/procesos.h): the
// kind of the session's payroll process (id_proceso_actual), on the shared
// connection. Only windows call these.
#include "bd/resultado.h"

Resultado<bool> nomina_tickets();
Resultado<bool> nomina_vacacion();
Resultado<bool> nomina_utilidad();
