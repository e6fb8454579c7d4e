#pragma once
// Registers the benefits room's windows that others open by name
// (common/ui/ventanas.h). main calls this before the main window opens; the
// social-benefit and trust windows are added here as they come.
void registrar_ventanas_benefits();
