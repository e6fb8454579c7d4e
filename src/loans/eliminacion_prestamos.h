#pragma once
// What the deletion of a processed run gives back to its workers' loans:
// the readings installed in payroll/prestamos_corrida.h by
// registrar_consultas_loans.
//
// The question names, one line per worker and loan, what the run's lines
// lent, what they repaid (back to the balance) and the instalments of its
// process dated in its period (to be deducted again). A loan the run lent
// and no other line lends goes with its plan, every instalment of it;
// while a line outside the run names it (a repayment converted since) the
// deletion is refused, naming each with its payroll and payment and the
// road: delete those first.
//
// The deletion reads its workers' loans before its lines go; after, the
// loans it lent alone lose their plans (or it is refused as above, or
// when the worker's loans would be left owing below 0), and every other
// loan is kept at its balance as a road that changes processed lines
// keeps it (ajustar_lineas_prestamo, loans/lineas_prestamo.h): what was
// left without instalment goes into a new one after the plan's last, what
// passes the balance comes off its last ones. Each is said. A run without
// loan lines nor instalments in its period costs two statements (and one
// per 250 workers).
#include <QString>

#include "bd/resultado.h"
#include "payroll/prestamos_corrida.h"

class Conexion;

// For the question (PrestamosCorrida::resumir).
Resultado<QString> resumir_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida);

// Inside the deletion (PrestamosCorrida::revisar).
Resultado<TrasLineasPrestamo> revisar_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida);
