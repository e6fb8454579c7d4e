#pragma once
// The custom worker lists of trab_personalizado (engine/listas_personalizadas.h):
// the payroll's own list, the collective vacation's and the loans'. A
// worker has one row whatever the lists he stands in, each list a flag on
// it; every window and run that puts a worker in a list or takes him out
// goes through poner_en_lista and quitar_de_lista, so that one list never
// moves him in or out of another. A row is a snapshot of the worker's
// record taken when he was last put in a list; the custom pre-payroll run
// and the loans sheet read the snapshot's condition.
//
//     auto filas = trabajadores_lista(c, ListaPersonalizada::Nomina, tipo, true);
//     ... the user ticks ...
//     guardar_lista_personalizada(c, ListaPersonalizada::Nomina, tipo, marcados);
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "engine/listas_personalizadas.h"

class Conexion;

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

// Puts the workers in the list: a worker who has his row already (he
// stands in another list) gets the list's flag on it, one who has none a
// new row. Either way the row then holds his record as it is now (cédula,
// names, hire date, condition, type, salary); the vacation list's days and
// remark stay. A worker no longer on file is passed over. Answers how many
// were put in. All or nothing, inside the caller's transaction if any.
Resultado<int> poner_en_lista(Conexion& c, ListaPersonalizada lista, const std::vector<int>& ids);

// Takes the workers out of the list: the list's flag is cleared, the other
// lists they stand in keep them, and a row left in no list goes. Answers
// how many stood in it. All or nothing, inside the caller's transaction if
// any.
Resultado<int> quitar_de_lista(Conexion& c, ListaPersonalizada lista, const std::vector<int>& ids);

// Every worker out of the list, as quitar_de_lista.
Resultado<int> vaciar_lista(Conexion& c, ListaPersonalizada lista);

// Rewrites the part of the list that belongs to the worker type: the
// workers of that type (by their rows' type) leave the list, then those of
// `marcados` are put in it. One transaction; a failure undoes the whole
// save, its description after "sucedio el siguiente error ". A type of 0
// or below changes nothing.
Resultado<void> guardar_lista_personalizada(Conexion& c, ListaPersonalizada lista, int tipo,
                                            const std::vector<int>& marcados);
