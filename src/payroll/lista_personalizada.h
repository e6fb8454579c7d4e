#pragma once
// The custom worker lists of trab_personalizado, one worker type at a time:
// the payroll's own list (neither flag), the collective vacation's
// (`vacacion`) and the loans' (`prestamo`). A list row is a snapshot of the
// worker's record taken when the list is saved; the custom pre-payroll run
// reads the snapshot's condition and hire date.
//
//     auto filas = trabajadores_lista(c, ListaPersonalizada::Nomina, tipo, true);
//     ... the user ticks ...
//     guardar_lista_personalizada(c, ListaPersonalizada::Nomina, tipo, marcados);
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// Which list (also what the list editor's opener hands it).
enum class ListaPersonalizada { Nomina = 0, Vacaciones = 1, Prestamos = 2 };

// The list of a number (0, 1, 2); anything unknown is the payroll's.
ListaPersonalizada lista_de_modo(int modo);

// A worker of the type as the editor lists him.
struct TrabajadorLista {
    int id = 0;
    // "nombre apellido (cedula)", each part trimmed; a null part reads empty.
    QString texto;
    bool en_lista = false;
};

// The workers of the type whose condition is "Activo" (or "Vacaciones" too,
// with `con_vacaciones`) by name and surname, each marked when he stands in
// the list. A type of 0 or below lists no one.
Resultado<std::vector<TrabajadorLista>> trabajadores_lista(Conexion& c, ListaPersonalizada lista, int tipo,
                                                           bool con_vacaciones);

// Rewrites the part of the list that belongs to the worker type: its rows
// of that type go, then each worker of `marcados` that still exists is
// copied in from his record, flagged for the list (the loans flag on his
// new row alone). One transaction: a row the table's key refuses (a worker
// who already stands in another list) undoes the whole save, its failure's
// description after "sucedio el siguiente error ". A type of 0 or below
// changes nothing.
Resultado<void> guardar_lista_personalizada(Conexion& c, ListaPersonalizada lista, int tipo,
                                            const std::vector<int>& marcados);
