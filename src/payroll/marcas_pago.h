#pragma once
// The payment marks of processed-payroll lines (trab_nomina.id_mov and
// fecha_pago), as every payment of payroll lines writes them so that no
// line is paid twice.
//
// Both run inside the payer's write transaction, after the treasury's
// numbering lock (bloquear_numeracion), which keeps payers apart, and
// apart from the adjustment of processed lines, which takes it too: on the
// server the re-read locks the lines (SELECT ... FOR UPDATE, so it reads
// what the last writer committed and no other writer changes them until
// the payment ends); on the desktop file the write transaction holds the
// file. The lines go by set statements of a few hundred keys each, never
// one per line.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// A processed-payroll line as a payment listed it: its key, its worker and
// its amount as read then (signed as stored), what the clerk confirmed.
struct LineaListada {
    qint64 id = 0;
    qint64 id_trabajador = 0;
    Decimal monto;
};

// Re-reads the lines a payment is about to mark, whether paid and their
// amount in one statement. A conflict, and nothing may be written, naming
// the first line in the order given that was paid meanwhile: "La línea de
// ZAPATA Nombre1 / SUELDO ya fue pagada por el movimiento 12; actualice la
// lista" (a date marked without a movement: "... ya fue pagada el
// 20/09/2024; ..."), carrying that movement's id (Fallo::id_movimiento; 0
// without one); that is no longer in the processed payroll; or whose
// stored amount is not the one listed, as the payment records them (to the
// cent, treasury's monto_egreso): "La línea de ZAPATA Nombre1 / SUELDO
// cambió después de listarla: la lista la muestra por 2.000,00 y está
// guardada por 2.500,00; no se pagó nada. " and the payer's `camino`
// (what the clerk does to pay what the lines hold now).
Resultado<void> verificar_lineas_sin_pagar(Conexion& c, const std::vector<LineaListada>& lineas, const QString& camino);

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

// The keys of the lines, in their order.
std::vector<qint64> claves_lineas(const std::vector<LineaListada>& lineas);
