#pragma once
// The payroll room's windows that others open by name: the pre-payroll
// ("FrmPreNomina", the menu's "Pre-Nómina" and the desktop's F3, listing
// the periodic processes) and the options of one of its workers
// ("FrmOpciones"). main calls this before the main window opens.
void registrar_ventanas_payroll();
