#pragma once
// What printing a recorded movement again and showing its tax need from
// the database: the name a re-printed cheque is paid to, and the detail of
// the financial-transactions tax movement of an expense.
#include <QString>

#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// The name a re-printed cheque is paid to: the supplier's name for a
// supplier ("Proveedores"), the payee's for another payee ("Otros", its code
// read as a number), else the payee name as the window shows it.
Resultado<QString> nombre_pagado_reimpresion(Conexion& c, const ModeloMovimiento& m);

// The tax movement of the expense `id_mov` (tipo_mov 'TF' whose id_igtf is
// it), from its first line, as nine lines each ending in CR LF: a line of
// 30 hyphens between " Fecha " + its date, the line's description,
// " Total Impuesto " + its amount ("###,###.00") and " Realizado por " + its
// user. The empty text when the expense has none or `id_mov` is not above 0.
Resultado<QString> detalle_igtf(Conexion& c, qint64 id_mov);
