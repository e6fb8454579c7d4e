#pragma once
// The processed-payroll periods a payment or posting window offers: those of
// a process that still have an unpaid line, as period entries
// (entrada_periodo, common/periodos.h).
class Conexion;
class ControlLista;

// Empties the combo and fills it with the processed-payroll periods of the
// process that still have an unpaid line, newest first; selects no entry. A
// failure goes to the combo, which keeps what was added.
void llenar_combo_periodos(Conexion& c, int id_proceso, ControlLista& combo);
