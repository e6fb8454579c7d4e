#pragma once
// The look-ups of this room's tables: the search and selection dialogs'
// kinds (common/busqueda.h, common/seleccion.h) and the extension points of
// the rooms below (the worker's name of masters/nombre_trabajador.h).

// Registers the search kind 10 (workers), the selection modes 3 (additional
// ledger accounts), 10 (drivers) and 11 (sellers), and installs the
// worker's name. The program calls it at start; tests that need them call
// it in their set-up.
void registrar_consultas_workers();
