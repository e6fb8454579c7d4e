#pragma once
// What a road that writes or changes processed lines of some workers (the
// adjustment of a processed run's concepts, the processed-payroll imports)
// does to their loans: the revision installed in payroll/cuotas_conversion.h
// by registrar_consultas_loans.
//
// Their balances and instalments to come are read before the write; after
// it, loan by loan and then all the loans of each worker together (the
// lines that name no loan count there):
// - a balance the lines take below 0 (lower than it was) refuses the road,
//   nothing written, naming the worker, the loan and the balance before
//   and after: the lines would deduct more than he owes;
// - what the lines put the instalments to come above the balance comes off
//   the plan's last instalments (rebajar_exceso);
// - what they left without instalment (a repayment lowered, a loan line
//   raised, a run that now holds an instalment its lines do not deduct)
//   goes into a new instalment after the last of that loan's plan
//   (ReplaneoCuotas); a loan without plan keeps it "sin cuota", said so
//   («Generar» plans it).
// Each is said, one line per worker and loan. Four statements per 250
// workers before and after, and one more for each plan it changes.
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "payroll/cuotas_conversion.h"

class Conexion;
class CoberturasPrestamo;

// Inside the road's transaction, under the conversion's lock on the
// workers, before the write: reads their loans and answers what the road
// calls after it.
Resultado<TrasLineasPrestamo> revisar_lineas_prestamo(Conexion& c, const std::vector<int>& trabajadores,
                                                      const QString& que);

// What that answer does, for a road that read `antes` itself (the
// workers' loans before its write, under the same lock): their loans read
// again, each kept at its balance or the road refused, as above.
Resultado<QString> ajustar_lineas_prestamo(Conexion& c, const CoberturasPrestamo& antes,
                                           const std::vector<int>& trabajadores, const QString& que);
