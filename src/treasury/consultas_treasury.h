#pragma once
// The look-ups of this room's tables that the shared search and selection
// dialogs offer (common/busqueda.h, common/seleccion.h).

// Registers the search kinds 0 (ledger accounts that take movements), 4 (petty-cash reports by number) and 5
// (beneficiaries) and the selection modes 2 (stock of an article) and 5 (bank accounts). The program calls it at start;
// tests that open those look-ups call it in their set-up.
void registrar_consultas_treasury();
