#pragma once
// The worker window ("frmTrab"), which the main frame's context item
// "Datos del Trabajador" and other windows open by name. main calls this
// before the main window opens.
void registrar_ventanas_trabajador();
