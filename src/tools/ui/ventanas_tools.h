#pragma once
// Registers the tools room's windows that others open by name
// (common/ui/ventanas.h): the payroll maintenance window "FrmVayuda" (the
// menu's "Ver Ayuda") and the suite maintenance window "FrmVentAyuda" (the
// about box's "Ventana de Ayuda"). main calls this before the main window opens.
void registrar_ventanas_tools();
