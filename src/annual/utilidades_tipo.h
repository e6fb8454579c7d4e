#pragma once
// The profit-sharing percentage of each worker type from a date on (table
// uti_te, the window FrmUtTE). The rate look-ups of the engine
// (engine/tasas.h) take, for a worker type and a date, the uti_monto of the
// type's row with the latest uti_fecha not after the date. The figure is
// stored as typed: 15 stands for 15 %. Nothing stops two rows of one type
// and date.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct UtilidadTipo {
    qint64 id = 0;  // uti_id; 0: a new row
    QDate fecha;
    int id_tipo_empleado = 0;
    QString tipo;  // the type's description
    Decimal monto;
};

// Every row with its type's description (rows of a type that no longer
// exists are not listed), in the order they were entered.
Resultado<std::vector<UtilidadTipo>> listar_utilidades_tipo(Conexion& c);

// Saves the row: a new one (id 0) is inserted, another one updated by its
// id (its type and date may change). `fila.monto` is not read: the figure
// is `escrito`, the text typed. Refused, in this order: no type ("Debe
// especificar un tipo de empleado"), a text that is no number ("Debe
// especificar un (%) de utilidad"), 0 ("Debe especificar un (%) de utilidad
// mayor a cero (0)"); a negative figure is saved. Audit row "Actualizó
// utilidad personalizada registro  <type> de fecha DD/MM/YYYY Utilidad
// <typed>". Answers the row's id.
Resultado<qint64> guardar_utilidad_tipo(Conexion& c, const Contexto& contexto, const UtilidadTipo& fila,
                                        const QString& escrito);

// Deletes the row of that id; audit row "Eliminó utilidad personalizada
// registro  <type> de fecha DD/MM/YYYY Utilidad <shown>".
Resultado<void> eliminar_utilidad_tipo(Conexion& c, const Contexto& contexto, const UtilidadTipo& fila,
                                       const QString& mostrado);
