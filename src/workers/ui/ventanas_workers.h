#pragma once
// The workers room's windows that others open by name: the worker list
// ("frmtrabdet", the menu's "Trabajadores" and the desktop's shortcut to the
// list of workers) and the worker window ("frmTrab", the context item
// "Datos del Trabajador") and a worker's salary history ("FrmHistSdo", on a
// PedidoHistorialSueldo). main calls this before the main window opens.
#include <QString>

void registrar_ventanas_workers();

// The worker window's name.
inline const QString ventana_trabajador = QStringLiteral("frmTrab");

// What an opener hands the salary history: the worker, the additional
// field whose rows it shows (its id_adicional; empty: the monthly salary's)
// and that field's description, which new rows of it take.
struct PedidoHistorialSueldo {
    int id_trabajador = 0;
    QString adicional;
    QString descripcion;
};
