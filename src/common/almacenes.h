#pragma once
// The warehouses box (alm_art): every warehouse, or only those of the
// logged-in user's branch (sesion().campus_actual above 0, matched against
// alm_art.campus, which the payroll upgrade lays).
#include <QString>

class ControlLista;

// Empties the control and fills it: `primera` ("(Seleccione)") first with
// the id 0 and selected when not empty, then one entry per warehouse
// (desc_alm, carrying id_alm) in id order. False on failure, with the
// description in ultimo_error(); the entries added so far stay.
bool cargar_almacenes(ControlLista& control, const QString& primera);
