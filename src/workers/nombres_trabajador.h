#pragma once
// Worker look-ups shared by every window and run: the display name with
// department and hire date, the name alone, the salary, the worker a typed
// code or name designates.
//
// A missing row is never an error: the look-ups answer an empty text, 0 or
// false. A NULL description or salary reads as an empty text or 0. A failure
// (a failing statement, a value that cannot be read) is returned and shows
// nothing; the window shows it.
//
// registrar_consultas_workers() (workers/consultas_workers.h) fills with
// them the worker's name the rooms below take (masters/nombre_trabajador.h).
#include <QDate>
#include <QString>
#include <map>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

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

// A worker as a message names him: nombre + " " + apellido, and his hire
// date as stored (invalid when he has none).
struct FichaNombrada {
    QString nombre;
    QDate fecha_ingreso;
};
// Of those workers, by id, in a few statements whatever their number; a
// worker with no row is left out.
Resultado<std::map<int, FichaNombrada>> fichas_nombradas(Conexion& c, const std::vector<int>& trabajadores);

// nombre alone when `solo_nombre`, else apellido + " " + nombre; empty when
// no row.
Resultado<QString> nombre_trabajador_id(Conexion& c, int id_trabajador, bool solo_nombre = false);
// trabajador.sueldo, exact at the column's 5 decimals; 0 when no row. Fails
// when it cannot be read.
Resultado<Decimal> sueldo_trabajador(Conexion& c, int id_trabajador);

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
