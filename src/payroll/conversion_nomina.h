#pragma once
// The conversion of a pre-payroll run into the processed payroll, in one
// transaction: the run's calendar period marked processed, its lines of a
// concept (id above 0) copied into trab_nomina (with the egress they were
// calculated with, fecha_egr_trab), the lines of concepts of the
// integral salary that are not 0 stored in trab_si, the manual values of
// the process of the workers converted deleted (unless the company is a
// government body, which keeps them) and every line of the run deleted.
// A failure anywhere leaves every table as it was.
//
// A run of one worker (the worker window's) converts his lines alone: it
// copies and deletes the same lines (those of a concept), deletes his
// manual values of the process alone, and marks the period processed only
// when no line of a concept of the process and period is left in the
// pre-payroll, whoever's it is.
//
// A whole-process selection (the collective vacation run) converts every
// line of the process, of any worker type and dates and whatever its
// concept, with no integral-salary rows and no negative-net guard: the
// calendar period of the process whose start is a line's start marked, the
// 18 columns of the lines copied, the manual values of the process of the
// workers that had lines deleted, and the lines deleted.
//
// One conversion of a run at a time: the transaction starts as a writer
// (on the desktop file the file is taken for writing at once) and on the
// server it locks the run's pre-payroll lines without waiting (SELECT ...
// FOR UPDATE NOWAIT; one worker's conversion every line of the process and
// period), so that a second clerk converting the same run is refused at
// once, and then finds no line to convert once the first is done. It then
// locks the rows of trabajador of the run's workers, waiting for whoever
// holds one: a liquidation's payment takes that lock on its worker
// (tomar_trabajador_conversion), so that of a conversion and a payment of
// the same worker one always sees what the other committed. The
// guards are asked again inside the transaction (his record read as
// committed now): a run without lines, with
// lines of a worker who left before their days are paid, or with a worker
// whose net pay is negative changes nothing.
//
// A run is converted once: when its processed payroll (the lines of
// trab_nomina of its process, worker type, period, branch and worker)
// already holds lines, the window asks the clerk first (nomina_existente,
// pregunta_nomina_existente) and hands the count he accepted; found again
// under the lock, more lines than that refuse the conversion with nothing
// written (mensaje_nomina_existente), so a run converted meanwhile by
// another clerk is not converted a second time. A whole-process selection
// (a vacation or profit-sharing run) is converted once for each worker: a
// worker whose lines of the process on the same days (a vacation's start,
// a profit sharing's payment date) are in the payroll with an amount
// refuses the conversion, naming him, the process, the days and the
// movement that paid them; deleting that payroll lets it be converted
// again.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/prenomina_corrida.h"

class Conexion;

// What a conversion did, read from the lines it copied as it copied them.
struct ResultadoConversion {
    // What the caller shows (mensaje_conversion).
    QString mensaje;
    int lineas = 0;                  // payroll lines written
    int sueldo_integral = 0;         // integral-salary rows written
    int valores_manuales = 0;        // manual values deleted
    bool periodo_procesado = false;  // the calendar period marked
    int trabajadores = 0;            // workers with a line written
    // Their net: what their receipts and the bank files pay (the money
    // lines, lineas_del_neto of payroll/total_pagado.h), added exactly.
    Decimal neto;
    QString proceso;  // the process's name
    QDate desde;      // the first start and the last end of the lines
    QDate hasta;
    // What the conversion did to the loan instalments its run deducts
    // (payroll/cuotas_conversion.h); empty when nothing.
    QString cuotas;
};
// "Se convirtió la pre-nómina de <proceso> del <desde> al <hasta>: 12
// trabajadores, 240 líneas, neto 1.234.567,89", and on the next line what
// it did to the loan instalments, when anything.
QString mensaje_conversion(const ResultadoConversion& r);

// The processed payroll a run would be added to: its lines and the text
// naming it, one line per worker type ("NÓMINA QUINCENAL (Todos) Desde
// 01/12/2026 Hasta 15/12/2026: 70 trabajadores, neto 1.234.567,89 (280
// líneas), pagados por el movimiento 1"), each followed by a line break;
// no lines, an empty text. The workers are those with a line; the net is
// what their receipts and the bank files pay (the money lines,
// lineas_del_neto of payroll/total_pagado.h); the lines are every line,
// day counters and employer contributions with them.
struct NominaExistente {
    int lineas = 0;
    QString texto;
};
Resultado<NominaExistente> nomina_existente(Conexion& c, const SeleccionPrenomina& corrida);
// "Ya existe una nómina en el período seleccionado:" and, a line for each
// worker type, the process, the type, its dates, its workers, its net and
// its lines ("NÓMINA QUINCENAL Obreros Desde 01/12/2026 Hasta 15/12/2026:
// 3 trabajadores, neto 376.206,96 (12 líneas), pagados por el movimiento
// 4"), then "¿Desea convertirla de nuevo?": the question before converting
// again, whose answer by default is No.
QString prefijo_nomina_existente();
QString pregunta_nomina_existente(const NominaExistente& existente);
// The refusal when the run's payroll holds more lines than were accepted.
QString mensaje_nomina_existente(const NominaExistente& existente);

// The guards of a conversion, which it asks again under its lock: the run
// has lines to convert (one worker's run, a line of a concept; else
// mensaje_sin_lineas()); no worker of it left before his lines' days are
// paid (else mensaje_egresados() and a line for each, by name: "<nombre>
// <apellido> (<código>): <liquidado | egresó antes del período | egresó en
// el período después de calculada su pre-nómina>, egreso DD/MM/YYYY, neto
// <his money lines, lineas_del_neto>", then what to do): his record says
// "Liquidado", or an egress before the lines' start, or one on or before
// their end that is not the egress his lines were calculated with
// (fecha_egr_trab), so that no day after it is converted uncalculated; and,
// but for a whole-process selection, no worker of it has a negative net
// pay (rechazo_negativos(), naming each; a loan line that would also
// deduct more than is owed is said with it, every reason at once), no
// worker of it holds a paid line of its process and days, of any worker
// type or branch (converted, he would have that period twice: refused
// naming him and the movement that paid it, which it carries, and the
// road), and no liquidation settles the
// processed payroll of the run's process and days for a worker of it
// (exigir_corrida_sin_liquidar of payroll/liquidaciones_corrida.h: "No se
// puede convertir la pre-nómina de <proceso> del ... al ...: la
// liquidación nro 3 de ..."): converted over it, his run would be
// calculated again under the liquidation (asked before the egress check,
// which a paid liquidation's "Liquidado" would otherwise answer first
// without naming it); nor does the revision of the
// loan instalments the run deducts refuse it (payroll/cuotas_conversion.h:
// a repayment line above the loan's balance). The windows ask them before
// their questions.
Resultado<void> verificar_conversion(Conexion& c, const SeleccionPrenomina& corrida);

// Converts the run on the connection. `conservar_manuales`: the company is
// a government body. `lineas_aceptadas`: the lines of the run's processed
// payroll the clerk accepted converting beside (0: none). The lines are
// copied through the installed revision of the loan instalments they
// deduct (payroll/cuotas_conversion.h), whose refusal refuses the
// conversion and whose word ends its message.
// Nothing changes when it is refused (the run has no line:
// mensaje_sin_lineas(); a worker of it left: mensaje_egresados(); some
// worker's net pay is negative: rechazo_negativos()), when another clerk is converting the run (a
// conflict: mensaje_conversion_ocupada()) or when it fails (rolled back:
// the failure's description after "Ha sucedido el siguiente Error ").
Resultado<ResultadoConversion> convertir_en_nomina(Conexion& c, const SeleccionPrenomina& corrida,
                                                   bool conservar_manuales, int lineas_aceptadas = 0);

// The conversion's lock on the run, as convertir_en_nomina takes it before
// anything else, for a caller that writes in the same write transaction
// before converting (the vacation confirmation): it takes it first, so
// that a second clerk is refused before anything of his is written.
// Refused as the conversion refuses: a conflict while another clerk
// converts the run (mensaje_conversion_ocupada()), mensaje_sin_lineas()
// when it has nothing to convert (another clerk converted it). Answers the
// lines to convert. Those who left refuse it as verificar_conversion
// does. The conversion run after it in the same transaction
// takes the lock again, which it already holds.
Resultado<int> tomar_corrida_conversion(Conexion& c, const SeleccionPrenomina& corrida);

// The conversion's lock on one worker, for what ends his employment in a
// write transaction (the liquidation's payment): on the server his row of
// trabajador, locked until the transaction ends, waiting while a
// conversion of a run of his holds it; on the desktop file the write
// transaction holds the whole file already. Taken, nomina_tras_egreso
// (payroll/tras_egreso.h) with `bajo_bloqueo` sees every conversion of his
// committed before it, and none converts his lines until it ends.
Resultado<void> tomar_trabajador_conversion(Conexion& c, int id_trabajador);
// The same lock on several workers (in the order of their ids, so that two
// takers never wait on each other), for what else changes what a
// liquidation settles (the deletion of a processed payroll).
Resultado<void> tomar_trabajadores_conversion(Conexion& c, const std::vector<int>& trabajadores);

// The reasons shown.
QString mensaje_sin_lineas();
QString mensaje_egresados();
// The first line of the refusal of negative totals.
QString mensaje_negativos();
// That refusal: mensaje_negativos(), then a line for each worker, "<nombre>
// <apellido> (<código>): total <neto>; <concepto> <monto> (cuota de
// préstamo), <concepto> <monto>", his deductions the largest first, then
// where to lower them: a loan instalment in «Préstamos» of the worker's
// record (then his run calculated again), any other line in the
// pre-payroll's «Modificar Conceptos».
QString rechazo_negativos(const std::vector<TrabajadorNegativo>& negativos);
QString mensaje_conversion_ocupada();
