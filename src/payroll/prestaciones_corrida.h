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
// The benefits room above owns the ledger and installs the reading and the
// payments' lock (registrar_consultas_benefits), which the program does at
// start. Without them installed (a program without that room) the
// deletion cannot tell which months counted the run: it is refused rather
// than leave months that count a run that is gone.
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

// What the room above installs.
struct PrestacionesCorrida {
    // For each worker of the run with saved ledger months that counted it,
    // "<nombre> <apellido> (<código>): 12/2026, 01/2027 y 02/2027", by
    // name (a month whose values were entered by hand said so: it keeps
    // them); refused by rule, carrying the movement of a trust deposit,
    // when a benefits payment or a trust deposit stands on one of those
    // months, naming it and what to do first. `Liberar`: inside the
    // deletion's transaction, those months deleted (a month with values
    // entered by hand keeps them, its computed figures at 0), read under
    // the ledger's lock.
    std::function<Resultado<QStringList>(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo)> leer;
    // Inside the deletion's transaction, before it reads anything: the
    // locks the benefits payments, trust deposits and advances take when
    // they are recorded, so that one recorded meanwhile is seen by the
    // deletion, and one recorded after it waits for it and finds the
    // months gone.
    std::function<Resultado<void>(Conexion& c)> tomar;
};

// Installs them (empty functions uninstall them).
void instalar_prestaciones_corrida(PrestacionesCorrida prestaciones);

// By the installed reading; none without workers. Refused by rule without
// one installed.
Resultado<QStringList> prestaciones_de_corrida(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo);

// By the installed lock; refused by rule without one installed.
Resultado<void> tomar_prestaciones_corrida(Conexion& c);
