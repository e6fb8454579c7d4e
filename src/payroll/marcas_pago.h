#pragma once
// The payment marks of processed-payroll lines (trab_nomina.id_mov and
// fecha_pago), as every payment of payroll lines writes them so that no
// line is paid twice.
//
// Both run inside the payer's write transaction, after the treasury's
// numbering lock (bloquear_numeracion), which keeps payers apart: on the
// server the re-read locks the lines (SELECT ... FOR UPDATE, so it reads
// what the last payer committed and no other writer changes them until the
// payment ends); on the desktop file the write transaction holds the file.
// The lines go by set statements of a few hundred keys each, never one per
// line.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// Re-reads the lines a payment is about to mark. A conflict, and nothing
// may be written, when one of them was paid meanwhile, naming the first in
// the order given: "La línea de ZAPATA Nombre1 / SUELDO ya fue pagada por
// el movimiento 12; actualice la lista" (a date marked without a movement:
// "... ya fue pagada el 20/09/2024; ..."), carrying that movement's id
// (Fallo::id_movimiento; 0 without one), or when one is no longer in the
// processed payroll.
Resultado<void> verificar_lineas_sin_pagar(Conexion& c, const std::vector<qint64>& lineas);

// How a paid line's mark reads after the line it names: " ya fue pagada
// por el movimiento 12", or, for a date marked without a movement (0), " ya
// fue pagada el 20/09/2024".
QString texto_pagada(qint64 id_mov, const QDate& fecha);

// How a paid run reads after the run it names: ", pagada por el
// movimiento 12", ", pagada por los movimientos 12, 14"; none: "".
QString texto_pagada_por(const std::vector<qint64>& movimientos);

// Marks the lines paid by the movement on that date and answers how many
// it marked. Each line is marked only while it has no payment date, so a
// paid line keeps the movement that paid it; a line left unmarked (which
// verificar_lineas_sin_pagar under the same lock rules out) is a conflict.
Resultado<int> marcar_lineas_pagadas(Conexion& c, const std::vector<qint64>& lineas, qint64 id_mov, const QDate& fecha);
