#pragma once
// The accounting entry of social benefits ("Prestaciones Sociales"): the
// guarantee deposits of a range of months that the ledger trab_intereses
// holds, posted to the journal as one entry: a credit line per worker on
// his benefits account (cc_pso) and, after the last worker of each payable
// account (cc_cxp), a debit line of that group's total. Advances never
// enter it.
//
// The proposal reads the workers and their ledgers with two statements
// whatever their number; the posting writes the header and the lines
// through the journal writer (treasury/asientos.h) in one write
// transaction, under the treasury's numbering lock, so two postings never
// draw one entry id.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// What the trust window hands "FrmContPres": the first days of the start
// and end months.
struct PeriodoContabilizacion {
    QDate desde;
    QDate hasta;
};

// One proposed line: a worker's credit or a group's debit.
struct RenglonPrestaciones {
    QString trabajador;  // the line's description
    QString cuenta;
    Decimal debe;
    Decimal haber;
    int id_trabajador = 0;  // 0 on a group's total
};

// "PERÍODO dd/MM/yyyy Al dd/MM/yyyy" of the two months.
QString periodo_prestaciones(const QDate& desde, const QDate& hasta);

// The proposal for the months `desde` to `hasta` (their first days, both
// included): active workers (also on vacation or sick leave) who are no
// directors, by payable account and surname (then name and id). A worker
// whose sum is above 0 gets his credit row; every group ends with its
// total row, also when it is 0 (a worker with a sum of 0 still makes his
// group). No worker: one total row of 0 on an empty account.
Resultado<std::vector<RenglonPrestaciones>> propuesta_prestaciones(Conexion& c, const QDate& desde, const QDate& hasta);

// Posts the rows as one entry dated `fecha`: as_id the highest plus 1, the
// day sequence the highest of that day plus 1, as_numero "YYYYMMDD-0001",
// "Conceptos Especiales", "ASIENTO DE PRESTACIONES SOCIALES " and the
// period; each row one line in order, documented "PR YYYYMMDD". Nothing
// stays on failure. Answers the entry's number.
Resultado<QString> contabilizar_prestaciones(Conexion& c, const std::vector<RenglonPrestaciones>& renglones,
                                             const QDate& desde, const QDate& hasta, const QDate& fecha);
