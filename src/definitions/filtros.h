#pragma once
// Concept filters (trab_filtros): named lists of concepts that the payroll
// reports use to narrow their columns or rows. A filter keeps the numbers
// (id_concepto_nomina) of its concepts, of any processes, in decimal joined
// with "," in the order the user gave them ("12,15,31"), and nothing else:
// an empty text for a filter without concepts.
//
// The operations answer their outcome and show nothing; each change runs in
// one transaction. A failed statement of a change answers "Ha sucedido el
// siguiente error " and its description.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct Filtro {
    int id = 0;  // tf_id
    QString descripcion;
    QString filtro;  // as stored
};

// Every filter, by id.
Resultado<std::vector<Filtro>> listar_filtros(Conexion& c);

// The pieces of a stored filter text, as stored ("" gives none).
QStringList piezas_filtro(const QString& filtro);

struct ConceptoDeFiltro {
    QString numero;       // the piece as stored
    QString descripcion;  // empty when no concept has that number
};

// What a filter holds, in its order, each number with its concept's
// description.
Resultado<std::vector<ConceptoDeFiltro>> conceptos_de_filtro(Conexion& c, const QString& filtro);

// The concept numbers of filter `id`, in its order, for a report to narrow
// itself to; a failure when it cannot be read, when there is no such filter
// or when its text holds something other than numbers.
Resultado<std::vector<int>> numeros_filtro(Conexion& c, int id);

// Saves the filter and answers its id: a new one when `id` is 0, else the
// filter of that id.
// `numeros` are its concepts' numbers in order, each a plain decimal number.
// Refused when a number is not one, when the text would not fit its column
// (255 characters) or the description its own (100), and when the filter of
// that id is no longer there.
Resultado<int> guardar_filtro(Conexion& c, int id, const QString& descripcion, const QStringList& numeros);

// Deletes the filter of that id.
Resultado<void> eliminar_filtro(Conexion& c, int id);
