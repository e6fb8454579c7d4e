#pragma once
// The start-up room's windows that others open by name: the start window
// ("Cambiar de Empresa"), the desktop that the main frame opens first, the
// about box, which opens with the payroll's title and description, and the
// users window ("Crear Usuarios"). main calls this before the main window
// opens.
void registrar_ventanas_shell();
