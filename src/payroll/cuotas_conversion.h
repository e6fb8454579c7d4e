#pragma once
// The two slots through which the loans room keeps each loan's plan at its
// balance when processed lines are written: the conversion's revision of
// the instalments its run deducts (instalar_cuotas_conversion), and the
// revision of every other road that writes or changes processed lines,
// the adjustment of a processed run's concepts and the processed-payroll
// imports (instalar_lineas_prestamo). (What a processed run's deletion
// gives back to the loans has its own slot, payroll/prestamos_corrida.h.)
//
// The engine deducts a worker's instalments dated in the run through his
// line of the repayment concept; once the run is converted those
// instalments are behind, whatever the line took. A line lowered in the
// pre-payroll (a manual value typed, «Modificar Conceptos») would leave the
// rest of the loan with no instalment, one raised would leave more
// instalments to come than is owed, and one raised past the balance would
// deduct more than is owed: the revision re-plans the first two and
// refuses the third. A processed line adjusted or imported changes the
// balance as a conversion does.
//
// The loans room above owns the instalments and installs both revisions
// (registrar_consultas_loans), which the program does at start; without
// them installed (a program without that room) the lines are written
// alone.
#include <QString>
#include <functional>
#include <vector>

#include "bd/resultado.h"
#include "common/consulta_reporte.h"

class Conexion;

// The run being converted: its process and the condition of its
// pre-payroll lines (alias "a"), which stand until the conversion ends.
struct LineasEnConversion {
    int id_proceso = 0;
    CondicionSql lineas;
};

// The revision the room above installs. Called inside the conversion's
// transaction, under its lock, before the lines are copied; it calls
// `copiar` (which copies them into the processed payroll) once, and answers
// what it did for the clerk ("" when nothing), or a refusal, which leaves
// the conversion undone. A failure of `copiar` is answered as it came.
// With an empty `copiar` it answers its refusal alone, writing nothing
// (verificar_conversion asks it before the window's question).
using CopiaConversion = std::function<Resultado<void>()>;
using RevisionCuotasConversion =
    std::function<Resultado<QString>(Conexion& c, const LineasEnConversion& corrida, const CopiaConversion& copiar)>;

// Installs the revision (an empty function uninstalls it).
void instalar_cuotas_conversion(RevisionCuotasConversion revision);

// By the installed revision; without one, `copiar` alone (when given) and
// "".
Resultado<QString> convertir_cuotas(Conexion& c, const LineasEnConversion& corrida, const CopiaConversion& copiar);

// Every other road that writes or changes processed lines of some workers
// (the adjustment of a processed run's concepts, the processed-payroll
// imports) changes their loans' balance as a conversion does: the room
// above reads their loans before the write (inside the road's transaction,
// under the conversion's lock on those workers) and answers what the road
// calls after it. That keeps each loan's instalments to come at its
// balance (what the lines put above it comes off the plan's last
// instalments, what they left without one goes into a new instalment
// after it) and answers what it did for the clerk ("" when nothing), or
// refuses lines that take a loan's balance below 0, naming the worker, the
// loan and the balance; a refusal leaves the road undone. `que` says what
// lowers a plan, as the lowering says it ("que el ajuste baja del saldo").
using TrasLineasPrestamo = std::function<Resultado<QString>(Conexion& c)>;
using RevisionLineasPrestamo =
    std::function<Resultado<TrasLineasPrestamo>(Conexion& c, const std::vector<int>& trabajadores, const QString& que)>;

// Installs it (an empty function uninstalls it).
void instalar_lineas_prestamo(RevisionLineasPrestamo revision);

// By the installed revision; without one, an "after" that does nothing.
Resultado<TrasLineasPrestamo> antes_de_lineas_prestamo(Conexion& c, const std::vector<int>& trabajadores,
                                                       const QString& que);
