#pragma once
// The payroll definitions' windows that others open by name: the processes
// ("FrmNomina"), the concepts ("FrmConceptos"), the statutory bases of the
// concepts ("FrmCAC"), the accumulator of a concept ("FrmAcum"), the
// constants ("FrmConstantes"), the formula editor ("FrmFormula"), the
// manual values of a process ("FrmValorManual") and of one worker
// ("FrmVMI"), the concept copy ("FrmExportar"), the concept filters
// ("FrmFiltros"), the additional concepts ("FrmConAdi") and the formula
// report ("FrmRepFormula"). main calls this before the main window opens.
void registrar_ventanas_definitions();
