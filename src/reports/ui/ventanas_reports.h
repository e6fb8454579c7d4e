#pragma once
// Registers the report windows of this room under their names
// (common/ui/ventanas.h); main calls it before the main window opens.
void registrar_ventanas_reports();
