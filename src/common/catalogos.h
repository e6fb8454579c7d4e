#pragma once
// Catalogue look-ups shared by every window (a position, worker type, shift,
// department or note by its key, a worker's name beside a typed code, the
// worker found from a typed code or name, the kind of a payroll process)
// and the fillers of the few combos every window repeats.
//
// A missing row is never an error: the look-ups answer an empty text, 0 or
// false. A NULL description or salary reads as an empty text or 0.
//
// Failures. A look-up returns its failure (a failing statement, a value that
// cannot be read) and shows nothing; the window shows it. A combo filler
// hands its failure to the control (ControlLista::fallo) and keeps the
// entries it added.
//
// Each takes the connection it reads.
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class ControlLista;

// ---- Look-ups by key ----

// trab_cargos.descripcion; empty when no row.
Resultado<QString> descripcion_cargo(Conexion& c, int id_cargo);
// trab_tipo_empleado.descripcion; empty when no row.
Resultado<QString> descripcion_tipo_empleado(Conexion& c, int id_tipo_e);
// "(" + id + ") " + trab_turno.descripcion, as "(3) Nocturno"; empty when no row.
Resultado<QString> descripcion_turno_id(Conexion& c, int id_turno);
// trab_turno.descripcion; empty when no row.
Resultado<QString> descripcion_turno(Conexion& c, int id_turno);
// dpto.dpt_des; empty when no row.
Resultado<QString> descripcion_dpto(Conexion& c, int dpt_id);
// plan_cuentas.descripcion of the ledger account; "NO ESPECIFICADA" when
// no account has the code (an empty code included).
Resultado<QString> descripcion_cuenta(Conexion& c, const QString& codigo);
// notas.not_des; "NO ESPECIFICADA" when no row.
Resultado<QString> descripcion_nota(Conexion& c, int not_id);
// trabajador.sueldo, exact at the column's 5 decimals; 0 when no row. Fails
// when it cannot be read.
Resultado<Decimal> sueldo_trabajador(Conexion& c, int id_trabajador);
// Name of the user whose key (vendedores.id_clave) is the one given; empty
// when the key belongs to no user. A blank key belongs to no user.
Resultado<QString> nombre_usuario_clave(Conexion& c, const QString& clave);

// ---- Workers ----

// What nombre_completo_trabajador finds of a worker.
struct NombreTrabajador {
    bool existe = false;  // the worker exists
    // nombre + " " + apellido, preceded by venezolano + " " + cedula + " "
    // when asked; empty when he does not exist.
    QString nombre;
    int id_dpto = 0;      // his department; 0 when he has none or does not exist
    QDate fecha_ingreso;  // his hire date, today when he has none; invalid when he does not exist
};
// The worker's display name, department and hire date.
Resultado<NombreTrabajador> nombre_completo_trabajador(Conexion& c, int id_trabajador, bool con_cedula = false);

// nombre alone when `solo_nombre`, else apellido + " " + nombre; empty when
// no row.
Resultado<QString> nombre_trabajador_id(Conexion& c, int id_trabajador, bool solo_nombre = false);
// The overtime notes of the worker on that day, each non-blank one preceded
// by a blank (" A B"); empty when there is none.
Resultado<QString> nota_hora_extra(Conexion& c, int id_trabajador, const QDate& fecha);
// True when the note is shared with that login (ncomp). A failure answers
// false without a message.
bool nota_compartida(Conexion& c, int id_nota, const QString& login);
// The worker the text names. A number is a worker id (0 when no such
// worker). Otherwise the first word of the text (up to its first blank) is
// looked for inside the first names and surnames: the worker when exactly
// one matches, else 0.
Resultado<int> buscar_trabajador(Conexion& c, const QString& texto);
// The same look-up with every word of the text: a worker matches when each
// word (words are separated by blanks) is found inside his first names or
// his surnames, so "ana perez" finds Ana Pérez and not every Ana. A number
// is a worker id as above; a text of blanks matches no one.
Resultado<int> buscar_trabajador_palabras(Conexion& c, const QString& texto);

// ---- Kind of a payroll process ----

Resultado<bool> nomina_tickets(Conexion& c, int id_proceso);
Resultado<bool> nomina_vacacion(Conexion& c, int id_proceso);
Resultado<bool> nomina_prestamo(Conexion& c, int id_proceso);
Resultado<bool> nomina_utilidad(Conexion& c, int id_proceso);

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

// Filters of llenar_combo_procesos.
enum FiltroProcesos {
    procesos_todos = 0,
    procesos_vacacion = 1,
    procesos_prestamo = 2,
    procesos_ni_vacacion_ni_prestamo = 3,
    procesos_prestacion = 4,
    procesos_utilidad = 5,
    procesos_periodicos = 6,
};
// Payroll processes of the filter (another value lists them all); with
// "(Todos)" (id 0) first and selected when asked, otherwise nothing selected.
void llenar_combo_procesos(Conexion& c, ControlLista& control, int filtro, bool con_todos);
// Branches (campus) by id; "(Seleccione Sucursal)" (id 0) first and selected.
// On failure returns it (the control is not told) and keeps the entries
// added so far.
Resultado<void> llenar_combo_sucursales(Conexion& c, ControlLista& control);
