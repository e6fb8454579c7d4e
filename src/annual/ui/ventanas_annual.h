#pragma once
// Registers the annual room's windows that others open by name
// (common/ui/ventanas.h). main calls this before the main window opens; the
// vacation and profit-sharing windows are added here as they come.
void registrar_ventanas_annual();
