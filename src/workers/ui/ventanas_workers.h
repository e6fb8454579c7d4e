#pragma once
// The workers room's windows that others open by name: the worker list
// ("frmtrabdet", the menu's "Trabajadores" and the desktop's shortcut to the
// list of workers) and the worker window ("frmTrab", the context item
// "Datos del Trabajador"). main calls this before the main window opens.
void registrar_ventanas_workers();
