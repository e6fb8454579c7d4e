#pragma once
// The loan instalments a conversion deducts (the revision installed in
// payroll/cuotas_conversion.h by registrar_consultas_loans).
//
// For each worker of the run and repayment concept: the instalments due in
// the run (his lines' days, up to the egress they were calculated with),
// against what his lines of that concept deduct. First every such line,
// whatever its instalments, against the balance of its loans as it stands
// under the conversion's lock (a loan lent by a line): one above it, or on
// a loan paid off since the run was calculated, would deduct more than is
// owed and is refused before anything is written, naming the worker, the
// concept, the instalments, the loans, their balance and the excess, and
// the road (calculate the run again; or lower the manual value or the
// adjusted line). Once converted, the instalments due are behind, so:
// - a line below them would leave the rest of the loan with no instalment:
//   what the conversion uncovers of the balance of the loans of those
//   instalments (at most what the line fell short) goes into a new
//   instalment after the plan's last (ReplaneoCuotas), said after the
//   conversion's summary; refused, naming the amount, when no date is free;
//   and those instalments, behind now, are left at what the line deducted
//   (the earliest first; those it did not reach deleted), so that a plan
//   lists as deducted only what was, and a deletion of the run gives back
//   to be deducted again what it deducted;
// - a line above them (above none, when the instalment it was calculated
//   from was moved, deleted or replaced since) leaves more to come than is
//   owed: what it deducts beyond them comes off the plan's last
//   instalments (rebajar_exceso), said after the summary.
// A concept is named by its description (its code only when the process
// has no concept of it). A worker whose lines deduct what is due is not
// read further: a run
// without a changed loan line costs two statements and its workers'
// balances (two per 250 workers with a loan line).
#include <QString>

#include "bd/resultado.h"
#include "payroll/cuotas_conversion.h"

class Conexion;

// Under the conversion's lock: the refusal first, then `copiar`, then the
// new instalments; answers what it did ("" when nothing). With an empty
// `copiar`, the refusal alone (the window asks it before its question).
Resultado<QString> revisar_cuotas_convertidas(Conexion& c, const LineasEnConversion& corrida,
                                              const CopiaConversion& copiar);
