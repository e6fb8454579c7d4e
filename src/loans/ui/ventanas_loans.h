#pragma once
// Registers the loans room's windows that others open by name
// (common/ui/ventanas.h): the loans pre-payroll sheet ("FrmPrestamos", the
// menu's "Préstamos") and the loan grant ("FrmPrestamo", handed a
// SeleccionPrestamo). main calls this before the main window opens.
void registrar_ventanas_loans();
