#pragma once
// The worker of a report row: the benefit reports hold his id in column 1.
#include <QString>

class Hoja;

// Makes the worker whose id column 1 of the row holds the current worker
// (sesion().id_trabajador_actual) and opens the window by name, modal,
// handing him over (EntregaTrabajador).
// False, with nothing changed or opened, when the cell holds no whole
// number (a heading or a totals row).
bool abrir_con_trabajador_de_fila(const Hoja& h, int fila, const QString& ventana);
