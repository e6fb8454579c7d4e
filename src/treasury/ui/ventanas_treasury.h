#pragma once
// The treasury's windows that other rooms open: the movement window on a
// recorded movement (common/ui/enlace_tesoreria.h, the worker's payments
// tab). main calls this before the main window opens.
void registrar_ventanas_treasury();
