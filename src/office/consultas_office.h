#pragma once
// The look-ups of this room's tables that the shared search and selection
// dialogs offer (common/busqueda.h, common/seleccion.h).

// Registers the selection mode -1 (machinery). The program calls it at start; tests that open those
// look-ups call it in their set-up.
void registrar_consultas_office();
