#pragma once
// Registers the statutory room's windows that the main window opens by name
// (common/ui/ventanas.h): the housing-fund file "FrmFaov" (menu "FAOV").
// main calls this before the main window opens.
void registrar_ventanas_statutory();
