#pragma once
// Registers the accounting room's windows by name (common/ui/ventanas.h).
void registrar_ventanas_accounting();
