#pragma once
// Registers the payment room's windows that others open by name
// (common/ui/ventanas.h): the payment of a processed payroll
// ("FrmPagoNomina", the menu's "Procesar Pago" and the desktop's F6) and
// the bank files ("FrmTxt", "Generar Archivo al Banco" and the desktop's
// R5). main calls this before the main window opens.
void registrar_ventanas_payment();
