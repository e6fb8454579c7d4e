#pragma once
// Positions (trab_cargos) and worker types (trab_tipo_empleado): the two
// small catalogues a worker record points to, their saves and their
// imports from semicolon files (common/importacion.h).
//
// A new row's code is the column's highest plus one, given by the program.
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;
struct Contexto;
class ControlLista;

// ---- Positions ----

struct Cargo {
    qint64 id = 0;  // 0: a new position
    QString descripcion;
};

// Every position, by code.
Resultado<std::vector<Cargo>> listar_cargos(Conexion& c);

// Saves the position: a new one (code 0) gets the next code, "Incluyó el
// Registro Cargo de Empleados <code> <description>"; an existing one takes
// the description, "Actualizó el Registro Cargo de Empleados <code>
// <description>". An empty description or a failing statement writes
// nothing and answers why. Answers the code.
Resultado<qint64> guardar_cargo(Conexion& c, const Contexto& contexto, const Cargo& cargo);

// A position that no worker holds may be deleted; one that some hold is
// refused naming how many: "El cargo «<description>» lo tienen <n>
// trabajadores: asígneles otro cargo antes de eliminarlo" ("lo tiene 1
// trabajador: asígnele ...").
Resultado<void> verificar_eliminacion_cargo(Conexion& c, const Cargo& cargo);
// Deletes the position after the same check, in one transaction, with the
// audit row "Eliminó el Registro Cargo de Empleados <code> <description>";
// a position another user removed meanwhile is a conflict.
Resultado<void> eliminar_cargo(Conexion& c, const Contexto& contexto, const Cargo& cargo);

// The positions' import: a line's code as written, or the next free code
// when it is 0; a code already there refuses the line (and so the file).
Importacion importacion_cargos();

// ---- Worker types ----

struct TipoEmpleado {
    qint64 id = 0;  // 0: a new worker type
    QString descripcion;
    bool variable = false;  // its pay is variable
    int id_cc = 0;          // cost centre (centro_costo.cc_id); 0: none
};

// Every worker type, by code.
Resultado<std::vector<TipoEmpleado>> listar_tipos_empleado(Conexion& c);

// Saves the worker type like a position ("Incluyó el Registro tipo de
// Empleado ..." / "Actualizó el Registro tipo de Empleado ...").
Resultado<qint64> guardar_tipo_empleado(Conexion& c, const Contexto& contexto, const TipoEmpleado& tipo);

// The worker types' import: a line's code as written; a code already there
// takes the line's description and its flag and cost centre go back to 0;
// each line writes "Incluyó el Registro tipo de Empleado <code>
// <description>" as the context's user.
Importacion importacion_tipos_empleado(const Contexto& contexto);

// The cost centres for the worker type's combo: "(Seleccione)" (id 0)
// first and selected, then "<kind> / <centre>" of each centre by kind and
// name, carrying its cc_id.
void cargar_centros_costo(Conexion& c, ControlLista& control);
