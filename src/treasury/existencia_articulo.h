#pragma once
// The stock of an article at a date, from the suite's inventory movements
// (enc_mov_inv, det_mov_inv) in its warehouses and locations.
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// Stock of an article at a date: the confirmed inventory movements up to
// that date (each line's quantity times its movement's kind, 1 in and -1
// out, lines joined to their header by id, warehouse and kind), filtered by
// warehouse, location, order and movement when above 0 (with a movement,
// the entries numbered before it and every other exit), by lot when not
// empty and by the user's branch `campus` when above 0. A lot "NULL" in any
// letter case counts as none and is emptied in the caller's variable.
// `cantidad` is a plain column of the movement lines, as "dmi.mid_cantidad";
// anything else is refused. Added exactly; 0 when there is none. Fails when
// the statement fails.
Resultado<Decimal> existencia_articulo(Conexion& c, const QString& articulo, const QDate& fecha, int almacen,
                                       int ubicacion, QString& lote, int orden, int movimiento, const QString& cantidad,
                                       int campus);
