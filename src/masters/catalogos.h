#pragma once
// Look-ups and combo fillers over the company's catalogues: a position,
// worker type, shift or department by its key, a ledger account's name,
// a worker's overtime notes of a day, and the fillers of the classification,
// works, worker-type and branch combos every window repeats.
//
// A missing row is never an error: the look-ups answer an empty text (or
// their stated text). A NULL description reads as an empty text.
//
// Failures. A look-up returns its failure (a failing statement) and shows
// nothing; the window shows it. A combo filler hands its failure to the
// control (ControlLista::fallo) and keeps the entries it added.
//
// Each takes the connection it reads.
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// ---- Look-ups by key ----

// trab_cargos.descripcion; empty when no row.
Resultado<QString> descripcion_cargo(Conexion& c, int id_cargo);
// trab_tipo_empleado.descripcion; empty when no row.
Resultado<QString> descripcion_tipo_empleado(Conexion& c, int id_tipo_e);
// trab_turno.descripcion; empty when no row.
Resultado<QString> descripcion_turno(Conexion& c, int id_turno);
// dpto.dpt_des; empty when no row.
Resultado<QString> descripcion_dpto(Conexion& c, int dpt_id);
// plan_cuentas.descripcion of the ledger account; "NO ESPECIFICADA" when
// no account has the code (an empty code included).
Resultado<QString> descripcion_cuenta(Conexion& c, const QString& codigo);

// ---- Combo fillers (each empties the control first) ----
// Entries carry the row's id as their data (item_data_combo).

// Classifications of a class code: 4 branches, 6 municipalities, 7 parishes;
// "(Seleccione)" first and selected.
void cargar_clasificacion(Conexion& c, ControlLista& control, int cla_cod);
void cargar_clasificacion_4(Conexion& c, ControlLista& control);
void cargar_clasificacion_6(Conexion& c, ControlLista& control);
void cargar_clasificacion_7(Conexion& c, ControlLista& control);
// Works by id; "(Seleccione)" first and selected.
void cargar_obras(Conexion& c, ControlLista& control);
// Worker types; "(Todos)" first and selected.
void cargar_tipos_empleado(Conexion& c, ControlLista& control);
// Worker types; with "(Todos)" (id 0) first and selected when asked,
// otherwise nothing selected.
void llenar_combo_tipo_empleado(Conexion& c, ControlLista& control, bool con_todos);
// Branches (campus) by id; "(Seleccione Sucursal)" (id 0) first and selected.
// On failure returns it (the control is not told) and keeps the entries
// added so far.
Resultado<void> llenar_combo_sucursales(Conexion& c, ControlLista& control);
