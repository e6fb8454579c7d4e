#pragma once
// Registers the payroll room's windows that others open by name
// (common/ui/ventanas.h): the pre-payroll ("FrmPreNomina", the menu's
// "Pre-Nómina" and the desktop's F3, listing the periodic processes unless
// its opener hands another kind), the options of one of its workers
// ("FrmOpciones") and the processed payroll ("FrmNominaProcesada", "Nómina"
// and F4), a worker's payroll history ("FrmHistorial", on the worker handed
// over); and the commands of the frame's menus that act on them (registrar_accion_menu). main calls this before the
// main window opens.
void registrar_ventanas_payroll();
