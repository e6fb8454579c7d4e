#pragma once
// What printing a recorded movement again and showing its tax need from
// the database: whether its voucher was printed already, the name a
// re-printed cheque is paid to, and the detail of the
// financial-transactions tax movement of an expense.
#include <QString>

#include "bd/resultado.h"
#include "treasury/comprobante_movimiento.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// The name a re-printed cheque is paid to: the supplier's name for a
// supplier ("Proveedores"), the payee's for another payee ("Otros", its code
// read as a number), else the payee name as the window shows it.
// Whether the movement's voucher went out already (enc_cxp or enc_cxc
// .impreso: its cheque printed, or its voucher sheet sent to print): a
// print after that is a re-print, asked first; the first asks nothing. A
// movement not found was never printed.
Resultado<bool> comprobante_impreso(Conexion& c, TipoComprobante tipo, qint64 id_mov);
// The movement's voucher marked printed.
Resultado<void> marcar_comprobante_impreso(Conexion& c, TipoComprobante tipo, qint64 id_mov);

Resultado<QString> nombre_pagado_reimpresion(Conexion& c, const ModeloMovimiento& m);

// The tax movement of the expense `id_mov` (tipo_mov 'TF' whose id_igtf is
// it), from its first line, as nine lines each ending in CR LF: a line of
// 30 hyphens between " Fecha " + its date, the line's description,
// " Total Impuesto " + its amount ("###,###.00") and " Realizado por " + its
// user. The empty text when the expense has none or `id_mov` is not above 0.
Resultado<QString> detalle_igtf(Conexion& c, qint64 id_mov);
