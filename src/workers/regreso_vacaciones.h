#pragma once
// The return from vacations: a worker whose latest vacation has ended by a
// given day is "Activo" again. The desktop runs it with today's date when it
// opens; the worker window and the engine's vacation records run it too.
#include <QDate>

#include "bd/resultado.h"

class Conexion;

// Sets cond_laboral to "Activo" for each worker in "Vacaciones" whose latest
// return date (the largest tv_fecha_regreso_col of his trab_vacaciones rows)
// falls on or before `fecha`, whole dates compared; only workers of type
// `tipo_trabajador` when it is above 0. A worker with no return date stays as
// he is. Answers how many workers came back, or the statement's failure
// (nothing changed).
Resultado<int> actualizar_regreso_vacaciones(Conexion& c, const QDate& fecha, int tipo_trabajador);
