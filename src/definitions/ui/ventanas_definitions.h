#pragma once
// The payroll definitions' windows that others open by name: the processes
// ("FrmNomina"), the concepts ("FrmConceptos"), the statutory bases of the
// concepts ("FrmCAC"), the concept copy ("FrmExportar"), the concept
// filters ("FrmFiltros"), the additional concepts ("FrmConAdi") and the
// formula report ("FrmRepFormula"). main calls this before the main window
// opens.
void registrar_ventanas_definitions();
