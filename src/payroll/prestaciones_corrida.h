#pragma once
// The benefit-ledger months that counted a run of processed payroll: the
// months its workers' ledgers store (trab_intereses) from the first month
// that reads the run on, each built on what the run paid him (its salary,
// its advances, the interest it paid) and carrying its balance to the
// next. Nothing stored keeps a figure of a run that is gone: the deletion
// of the run deletes those months with it (its question names them), to be
// built and saved again once the run is converted again; a benefits
// payment or a trust deposit standing on one of them refuses the deletion,
// naming it and the road.
//
// The benefits room above owns the ledger and installs the reading
// (registrar_consultas_benefits), which the program does at start; without
// one installed (a program without that room) no month is named or
// deleted.
#include <QDate>
#include <QStringList>
#include <functional>

#include "bd/resultado.h"
#include "payroll/liquidaciones_corrida.h"
#include "treasury/pagos_unicos.h"

class Conexion;

// A run and the months that read it: from the earlier of its start's
// month and the first month its lines are booked to (periodo, anio), to
// the month after the later of its end's and the last its lines are
// booked to (a process whose salary a ledger month takes from the month
// before it).
struct MesesDeCorrida {
    TrabajadoresDeCorrida corrida;
    QDate primer_mes;  // the first day of each
    QDate ultimo_mes;
};

// The reading the room above installs: for each worker of the run with
// saved ledger months that counted it, "<nombre> <apellido> (<código>):
// 12/2026, 01/2027 y 02/2027", by name (a month whose values were entered
// by hand said so: it keeps them); refused by rule, carrying the movement
// of a trust deposit, when a benefits payment or a trust deposit stands on
// one of those months, naming it and what to do first. `Liberar`: inside
// the deletion's transaction, those months deleted (a month with values
// entered by hand keeps them, its computed figures at 0), read under the
// ledger's lock.
using LecturaPrestacionesCorrida =
    std::function<Resultado<QStringList>(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo)>;

// Installs the reading (an empty function uninstalls it).
void instalar_prestaciones_corrida(LecturaPrestacionesCorrida lectura);

// By the installed reading; none without one, or without workers.
Resultado<QStringList> prestaciones_de_corrida(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo);
