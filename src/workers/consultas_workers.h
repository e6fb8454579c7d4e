#pragma once
// The look-ups of this room's tables that the rooms below it take through
// their extension points (the worker's name of masters/nombre_trabajador.h).

// Installs them. The program calls it at start; tests that need them call it
// in their set-up.
void registrar_consultas_workers();
