#pragma once
// The corrections a processed payroll run allows, as the processed-payroll
// window asks for them: the guards and the deletion of a whole run, the
// payment date, the observation written on its lines, the month and year it
// counts to, and the worker typed by his identity card.
//
// A run is a process, a worker type (0: every type) and a period. Every
// operation answers its outcome and shows nothing; the questions stay with
// the window.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct CorridaProcesada {
    int id_proceso = 0;
    int id_nomina = 0;  // worker type; 0: every type
    QDate desde;
    QDate hasta;
};

// Why the run may not be deleted: while a liquidation settles the run for
// one of its workers (exigir_corrida_sin_liquidar of
// payroll/liquidaciones_corrida.h: "No se puede eliminar la nómina
// <proceso> <tipo> del ... al ...: la liquidación nro 3 de ...", asked
// first, so that a paid run it settles names it), "Ya hay movimientos
// procesados en el banco, No se puede eliminar" while any of its lines
// carries a payment date (then ": la pagó el movimiento 55. Anule primero
// ese pago ...", every movement that paid it named with the road, the
// first carried for the window to offer; or the payment date its lines
// carry without one), "Existen movimientos contabilizados no se puede
// eliminar" while any went to the journal, and while a benefits payment or
// a trust deposit stands on a saved ledger month of its workers that
// counted it (payroll/prestaciones_corrida.h), and while a loan the run
// lent has repayments converted since (payroll/prestamos_corrida.h). The
// guards look at every
// line the deletion would remove, whatever worker is typed. Done: nothing
// stands in the way.
Resultado<void> verificar_eliminacion_nomina(Conexion& c, const CorridaProcesada& corrida, const QString& texto_proceso,
                                             const QString& texto_nomina);

// What the deletion of the run deletes: every line of it, of every worker
// (and of every type for type 0), whatever worker, branch or type a sheet
// shows. Each worker by name with his lines (day counters and employer
// contributions too) and his net (the money lines, the rule of
// lineas_del_neto of payroll/total_pagado.h, added exactly); a worker no
// longer on file is named so, his lines and net counted like the others'.
// The lines read by one statement. Each worker's lines leave a fingerprint
// (their ids, concepts and amounts), which the deletion compares under its
// lock. With them go the integral-salary rows its conversion wrote
// (trab_si of its process, type when above 0, workers and period, whole or
// split over its two months by the distribution) and its workers' saved
// benefit-ledger months that counted it (prestaciones_de_corrida; while a
// payment stands on one, none are listed here: verificar_eliminacion_nomina
// and the deletion refuse). A worker of it liquidated since ("Liquidado" on
// his record) is marked with his egress: his liquidation settles none of
// the days the run paid him up to it, which the pre-payroll of the period
// calculates again.
struct TrabajadorEliminado {
    int id = 0;
    QString nombre;  // "nombre apellido"; "trabajador que ya no existe"
    int lineas = 0;
    Decimal neto;
    QByteArray huella;
    bool liquidado = false;
    QDate egreso;  // his record's, when liquidated (invalid: none)
};
struct ResumenEliminacion {
    std::vector<TrabajadorEliminado> trabajadores;  // by name
    int lineas = 0;
    Decimal neto;
    int sueldo_integral = 0;         // trab_si rows
    QStringList meses_prestaciones;  // one per worker, prestaciones_de_corrida
    bool periodo_procesado = false;  // its calendar period is marked processed
    // The worker types of its process and period whose processed lines it
    // leaves (a run of one type): while one stands, the period stays
    // processed.
    QStringList otras_nominas;
    // What it gives back to its workers' loans, as the loans room says it
    // (payroll/prestamos_corrida.h): "" when it touches none.
    QString prestamos;
    // Its process pays neither vacations nor profit sharing: run again, it
    // takes its liquidated workers to their egress (else it leaves them out).
    bool ordinaria = true;
};
Resultado<ResumenEliminacion> resumen_eliminacion_nomina(Conexion& c, const CorridaProcesada& corrida);

// The window's question before the deletion: what it deletes, "Se
// eliminará la nómina <proceso> <tipo> del DD/MM/YYYY al DD/MM/YYYY entera,
// de todos sus trabajadores ...: <k> trabajadores, <n> líneas, neto
// <total>.", a line per worker ("<nombre> (<id>): <n> líneas, neto <neto>";
// past 30 workers, how many more), every worker of it liquidated since,
// each with his egress and what the run paid him, and that the pre-payroll
// of the period run again calculates him to his egress (his liquidation
// settles none of those days; a run of vacations or profit sharing, which
// his liquidation pays, leaves him out), the integral-salary rows and the
// ledger months that go with it, when any, what it gives back to its
// workers' loans (ResumenEliminacion::prestamos), that its calendar period,
// marked processed, is offered again (or, while another worker type's
// payroll of the period stays, that it stays processed, naming those
// types), then "¿Desea Eliminar la Nomina <proceso> <tipo>?". Its answer
// by default is No.
QString pregunta_eliminacion_nomina(const ResumenEliminacion& resumen, const CorridaProcesada& corrida,
                                    const QString& texto_proceso, const QString& texto_nomina);

// Deletes exactly what `aceptado` named (resumen_eliminacion_nomina, the
// question the clerk answered): every line of the run (of every type for
// type 0), with the audit row "Eliminó la nómina del proceso <proceso>
// nómina <tipo> de Fecha <desde> al <hasta>", in one write transaction
// that first takes the conversion's lock on its workers (as a
// liquidation's payment and save do) and the run's lines, then asks the
// guards again. Lines found otherwise under it (added, deleted, of another
// worker, an amount changed) refuse it as a conflict naming the workers
// whose lines changed, nothing deleted; so do integral-salary rows or
// ledger months other than the question named, and a worker of it
// liquidated since the question. Before it reads anything it takes the
// lock the payments on its ledger months take as they record
// (tomar_prestaciones_corrida: a benefits payment, trust deposit or
// advance recorded meanwhile is seen and refuses it; one recorded after
// waits and finds the months gone). The integral-salary rows and the
// ledger months named go in the same transaction, and its calendar period
// (trab_proceso_calendario of its process starting on its first day) is
// open again (procesado cleared), so that the pre-payroll offers it, once
// no processed line of its process and period is left: a run of one
// worker type deleted while another type's stands leaves it processed.
// Its workers' loans (payroll/prestamos_corrida.h), as the question named
// them (else a conflict), are read before its lines go and kept at their
// balance after: what the lines repaid goes back to the balance, the
// instalments of its period are to come again, and each plan is brought
// back to its balance (a loan the run lent goes with its plan); a loan
// the run lent with a repayment converted since refuses it, naming them.
// Answers what it did to the plans ("" when nothing).
Resultado<QString> eliminar_nomina_procesada(Conexion& c, const Contexto& contexto, const CorridaProcesada& corrida,
                                             const QString& texto_proceso, const QString& texto_nomina,
                                             const ResumenEliminacion& aceptado);

// Lines of the run (of its type when above 0) that already carry a payment
// date.
Resultado<int> lineas_con_fecha_pago(Conexion& c, const CorridaProcesada& corrida);

// Stamps the payment date on the run's lines (of its type when above 0), in
// one transaction: only those without one unless `tambien_pagadas`.
Resultado<void> fijar_fecha_pago(Conexion& c, const CorridaProcesada& corrida, const QDate& fecha,
                                 bool tambien_pagadas);

// Writes the observation into comentario_02 of every line lying inside the
// period, of the process (every process for 0) and type (every type for 0);
// one its column cannot hold as typed is refused naming it, never cut.
Resultado<void> guardar_observacion_nomina(Conexion& c, const CorridaProcesada& corrida, const QString& observacion);

// The month and year the run counts to, "periodo/anio" of its first line;
// empty when it has none.
Resultado<QString> periodo_nomina(Conexion& c, const CorridaProcesada& corrida);

// A month and year typed as "2/2024" or "02/2024" (a month 1 to 12, a year
// of four digits), nullopt for anything else.
struct MesNomina {
    int mes = 0;
    int anio = 0;
};
std::optional<MesNomina> leer_mes_anio(const QString& texto);

// Books every line of the run to that month and year.
Resultado<void> cambiar_periodo_nomina(Conexion& c, const CorridaProcesada& corrida, const MesNomina& periodo);

// A worker as the window's worker box names him: his id and "nombre
// apellido", each trimmed.
struct TrabajadorNomina {
    int id = 0;
    QString nombre;
};
// By identity card; none when none matches.
Resultado<std::optional<TrabajadorNomina>> trabajador_por_cedula(Conexion& c, const QString& cedula);
// By id; none when none matches.
Resultado<std::optional<TrabajadorNomina>> trabajador_por_id(Conexion& c, int id);
