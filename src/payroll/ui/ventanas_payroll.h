#pragma once
// Registers the payroll room's windows that others open by name
// (common/ui/ventanas.h), and the commands of the frame's menus that act on
// them (registrar_accion_menu).
void registrar_ventanas_payroll();
