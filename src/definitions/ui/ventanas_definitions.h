#pragma once
// The payroll definitions' windows that others open by name: the processes
// ("FrmNomina"), the concepts ("FrmConceptos") and the statutory bases of
// the concepts ("FrmCAC"). main calls this before the main window opens.
void registrar_ventanas_definitions();
