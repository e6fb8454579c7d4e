#pragma once
// The treasury room's windows that others open by name: the bank and cash
// accounts ("FrmCtaDetalles", the menu command of "11.004.006"), the banks
// and cash boxes ("FrmBancos") and the payees ("FrmBenef"); the last two
// made by name work under the rights of the menu they are opened under. It also
// installs the opener of a recorded movement in the movement window
// (masters/ui/enlace_tesoreria.h, the worker's payments tab). main calls
// this before the main window opens.
void registrar_ventanas_treasury();
