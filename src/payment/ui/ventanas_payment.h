#pragma once
// Registers the payment room's windows that others open by name
// (common/ui/ventanas.h): the payment of a processed payroll
// ("FrmPagoNomina", the menu's "Procesar Pago" and the desktop's F6). main
// calls this before the main window opens.
void registrar_ventanas_payment();
