#pragma once
// The look-ups of this room's tables that the shared search and selection
// dialogs offer (common/busqueda.h, common/seleccion.h).

// Registers the search kinds 1 (articles), 2 (clients), 3 and 9 (suppliers by codprov and by codigo), 6 (financing
// plans), 7 (contract parcels) and 8 (contracts), contar_busqueda's conditions of clientes and articulos, and the
// selection modes 4 (components, on the caller's statement), 6 (units), 9 (open works), 14 (locations of a warehouse)
// and 15 (warehouses). The program calls it at start; tests that open those look-ups call it in their set-up.
void registrar_consultas_masters();
