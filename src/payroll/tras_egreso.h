#pragma once
// A worker's payroll that pays days after his egress: his pre-payroll still
// waiting to be converted, and the processed payroll converted already.
// A run pays days after the egress when it ends after it, unless its lines
// were calculated to an egress on or before it (fecha_egr_trab, which the
// conversion keeps on the processed lines) and start by it: such a run paid
// him to that egress and no later. The liquidation takes back the days a
// converted one paid him after the egress (a deduction line of its own) and
// names the waiting ones.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// One run of the worker past the egress: its process (id and description),
// its two days, his net of it (his money lines, lineas_del_neto of
// payroll/total_pagado.h), for processed payroll the movements that paid
// his lines (none while unpaid), lowest first, and the days it pays him
// after the egress as the payroll counts them (dias_de_nomina of
// common/fechas.h: from the day after the egress to its end, or to the
// later egress its lines were calculated to when that comes first). A run
// that pays him no such day (to the 31st, leaving on the 30th) is none.
struct CorridaTrasEgreso {
    int id_proceso = 0;
    QString proceso;
    QDate desde;
    QDate hasta;
    Decimal neto;
    std::vector<qint64> movimientos;
    int dias = 0;
};

// "<process> del DD/MM/YYYY al DD/MM/YYYY, neto 1.500,00", and for paid
// processed payroll ", pagada por el movimiento 12" (", pagada por los
// movimientos 12, 14").
QString texto_corrida_tras_egreso(const CorridaTrasEgreso& corrida);

// The worker's pre-payroll still waiting to be converted whose days run
// past `egreso`: one text per run (texto_corrida_tras_egreso), by start;
// empty when there is none.
Resultado<QStringList> prenomina_tras_egreso(Conexion& c, int id_trabajador, const QDate& egreso);

// The worker's processed payroll whose days run past `egreso`, one per run
// (process and days), by start; empty when there is none. `bajo_bloqueo`:
// read under the conversion's lock on him (tomar_trabajador_conversion of
// payroll/conversion_nomina.h) as it stands committed now: on the server a
// locking read, which sees a conversion committed after the caller's
// transaction began reading.
Resultado<std::vector<CorridaTrasEgreso>> nomina_tras_egreso(Conexion& c, int id_trabajador, const QDate& egreso,
                                                             bool bajo_bloqueo = false);
