#pragma once
// The pre-payroll of one worker, as the worker window's page works on it:
// the worker saved on file, a process and a period. His run is that process
// and period with his own worker type and branch as his record holds them,
// and his lines alone: the engine computes him alone, the review sheet
// lists him alone, the deletion and the conversion (conversion_nomina.h)
// touch his lines alone.
#include <QDate>
#include <QString>

#include "engine/prenomina.h"
#include "payroll/prenomina_corrida.h"

// The worker's run: the process, his type and branch, the period, him.
// Refused, in this order, without a worker saved on file ("Debe
// seleccionar un trabajador") and without a process (`sin_proceso`, the
// message each action gives); failed when his record cannot be read (the
// failure's description after "Ha sucedido el siguiente error ").
Resultado<SeleccionPrenomina> corrida_trabajador(Conexion& c, int id_trabajador, int id_proceso, const QDate& desde,
                                                 const QDate& hasta, const QString& sin_proceso);

// What the engine gets for a run: its period, process, type, worker and
// branch, the process's profit-sharing and vacation flags, the period as
// profit-sharing window too (the pre-payroll window then puts its own
// options over these).
ParametrosPrenomina parametros_seleccion(const SeleccionPrenomina& corrida, const FlagsProceso& flags);

// Computes the worker's run through the engine (which asks before it
// computes him again). With `regreso_vacaciones` the workers of his type
// whose vacation has ended by the period's end are first made "Activo"
// again. A failure before the engine starts answers it as the run's
// failure.
ResultadoPrenomina calcular_prenomina_trabajador(Conexion& c, const SeleccionPrenomina& corrida,
                                                 bool regreso_vacaciones, const OpcionesPrenomina& opciones = {});

// The refusal of a conversion of the process: its text for a vacation
// process (converted from the vacation window), empty otherwise; the
// failure when the process cannot be read.
Resultado<QString> rechazo_conversion(Conexion& c, int id_proceso);
