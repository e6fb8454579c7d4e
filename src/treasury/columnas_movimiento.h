#pragma once
// The columns the movement window's model writes: the header columns a new
// income and a new expense share, and the lines of the list, either as a
// new movement writes them or with the stored-line columns an update keeps
// (document type and number, supplier, worker).
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/movimientos.h"

class Conexion;

// A text column written as the empty text, never Null.
QString texto_movimiento(const QString& valor);
// A whole number typed as text ("0012" is 12); 0 when it is none.
qint64 entero_movimiento(const QString& texto);

// The header columns of a new movement of either kind, besides its payee
// and the kind's own columns: account, date, form and number of payment,
// concept in upper case, payee name, 'PENDIENTE', the user, the notes, the
// document type, the two flags, the second payee and the work.
ColumnasMovimiento encabezado_nuevo(const Conexion& c, const ModeloMovimiento& m, const QString& usuario);

// The "column=?" list of an update setting those columns and its values,
// the movement's id last (for "where id_mov=?").
struct AsignacionesMovimiento {
    QString texto;
    QVariantList valores;
};
AsignacionesMovimiento asignaciones_movimiento(const ColumnasMovimiento& columnas, qint64 id_mov);

// The lines of the list in order, the header's date on each and the cost
// centre's id: a stored line's own while it names the centre it was read
// with (renamed since or not), else looked up by its description (Null
// without one). With
// `guardadas` each line also writes its document type and number, its
// worker (Null when empty) and, on an expense, its supplier: an income's
// document number is a number (0 when it is none), an expense's the text.
// A line's amount beyond the cent is refused naming it
// (verificar_montos_lineas); a failing look-up fails.
Resultado<std::vector<ColumnasMovimiento>> lineas_modelo(Conexion& c, const ModeloMovimiento& m, bool guardadas);
