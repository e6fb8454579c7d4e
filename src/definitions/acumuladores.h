#pragma once
// Accumulator variables (trab_acum): a named worker variable that gives
// the formulas the amount of one concept the worker has received in
// processed payroll from the first of the run's month to the run's end.
// The engine adds one column per accumulator to its worker query, named by
// the accumulator's code, so the code must be a name the formulas can use
// and the query can take: letters, digits and "_", a letter first, at most
// 10 characters, not a variable the engine sets itself
// (definitions/variables_formula.h), not a column of the worker query, no
// word the database keeps for itself, and no other accumulator's code
// (letter case aside).
//
// The operations answer their outcome and show nothing; a failed statement
// answers "Ha sucedido el siguiente error " and its description.
#include <QString>

#include "bd/resultado.h"

class Conexion;

struct Acumulador {
    int id = 0;           // acu_id; 0 while none is stored
    QString codigo;       // acu_cod
    QString descripcion;  // acu_des
    int id_concepto = 0;  // acu_con: id_concepto_nomina of the concept summed
};

// The concept's accumulator: the first of its rows (by id), or one with id
// 0 and empty texts when it has none.
Resultado<Acumulador> acumulador_de_concepto(Conexion& c, int id_concepto);

// Whether the accumulator can be saved as it is: refused, in this order,
// with "Debe especificar un código", "Debe especificar una descripción"
// (blanks only count as empty), the width of the description, then the
// rules of the code above.
Resultado<void> validar_acumulador(Conexion& c, const Acumulador& a);

// Stores the accumulator and answers its id: an update of its code and
// description when it has an id, else a new row for its concept. The code
// is stored without the blanks around it, the description as typed.
// Refused as validar_acumulador refuses it.
Resultado<int> guardar_acumulador(Conexion& c, const Acumulador& a);

// Deletes the accumulator of that id (none for 0).
Resultado<void> eliminar_acumulador(Conexion& c, int id);
