#pragma once
// The pre-payroll run: for every selected worker of a process and period,
// the formulas of the process's computed concepts are written with the
// worker's variables and evaluated by the company's database in priority
// order, and one pre-payroll line (trab_pre_nomina) is written per manual
// value and per concept, amounts signed (deductions negative), all in one
// transaction: a run that fails or is cancelled leaves nothing of itself.
//
// The selection: the workers of the process's type (or custom list,
// branch, worker) active or on vacation, hired by the period's end, with
// no egress before its start (and, on a custom list, not liquidated on
// their record); one whose egress falls in the period is calculated to it.
// A worker liquidated whose egress on record falls in the period or after
// it worked his days up to it, which his liquidation settles none of (a
// run deleted after he was liquidated, calculated again): a run of
// neither profit sharing nor vacations (which his liquidation pays) takes
// him, to his egress. A worker of that scope who left (an egress before
// the start, or liquidated and not so taken) loses his lines of the run,
// named in its summary; a run that only took those out is complete.
//
// Per worker, in this order: his manual values give their lines (a value of
// 0 or more) and their share of his running sums (every one, a negative one
// too); then each concept: a loan concept whose instalments are due takes
// their sum as its formula; the names are replaced (every family of
// familias_variables.h); the database evaluates "round(<formula>,2)"; the
// answer, negated for a deduction, becomes the concept's result for the
// formulas after it, adds to the sums its flags name (published as
// TSUELDOINT, tSueldoTot, TBISLR, TBIVSS and TBFAOV from the first concept
// on) and is written as the concept's line, whose quantity is the result
// before it when the concept before it is a "Cantidad" (its absolute value,
// 1 when 0), else 1.
//
// Speed: the variables are read once per run by set queries and kept in
// memory; each concept is evaluated for a block of workers in one
// statement (each worker's formula written with his own values), and the
// lines go in with bound inserts prepared once (many rows each on the
// server, lineas_prenomina.h). Where a block's statement
// fails, its workers are evaluated again one by one, which tells the
// worker, concept and formula that failed.
//
// One run at a time: a second one is refused while one runs in this
// program; on the server, a named lock on the process and the period
// (GET_LOCK) refuses a run of another clerk over the same process and
// period while one runs; on the desktop file the write transaction
// serialises them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "engine/familias_variables.h"

class Conexion;

// What a vacation run hands in, as period variables.
struct CifrasVacacion {
    Decimal dias_vacaciones;           // sDiasVacaD; above 0 it also opens the loan rule
    Decimal bono_vacacional;           // sBonoVacaD
    Decimal dias_vacaciones_servicio;  // sDiasVacaT
    Decimal bono_vacacional_servicio;  // sBonoVacaT
    Decimal convenio_1;                // sConv1
    Decimal convenio_2;                // sConv2
    Decimal sabados;                   // sSabados
    Decimal domingos;                  // sDomingos
    Decimal feriados;                  // sFeriados when above 0
};

// A worker of a vacation run with his own figures: what the run's
// `vacacion`, `vacacion_desde`, `vacacion_hasta`, `sueldo_integral` and
// `sueldo_diario` give in a run of one worker.
struct VacacionTrabajador {
    CifrasVacacion cifras;
    QDate desde;  // his enjoyment
    QDate hasta;
    Decimal sueldo_integral;
    Decimal sueldo_diario;  // above 0: replaces his daily salary
};

// The run.
struct ParametrosPrenomina {
    QDate desde;  // the period
    QDate hasta;
    int id_proceso = 0;
    // 0: all types, each worker's lines carrying his own type; -1: the
    // custom worker list (trab_personalizado), lines carrying -1; else one
    // worker type, lines carrying it.
    int tipo_trabajador = 0;
    bool utilidades = false;       // profit-sharing run (also opens the loan rule)
    bool vacaciones = false;       // vacation run
    bool sueldo_de_ficha = false;  // salary bases from the worker record
    QDate vacacion_desde;          // the vacation's dates (invalid: none)
    QDate vacacion_hasta;
    QDate utilidad_desde;  // the profit-sharing window
    QDate utilidad_hasta;
    int id_trabajador = 0;  // above 0: that worker alone
    CifrasVacacion vacacion;
    Decimal sueldo_integral;  // handed in by a vacation or profit-sharing run
    Decimal sueldo_diario;    // above 0: replaces the worker's daily salary
    int id_sucursal = 0;      // above 0: only workers of that branch (cla_id)
    Decimal sueldo_promedio;  // sdo_prom of every computed line
    Decimal bono_promedio;    // bon_prom of every computed line
    QDate fecha_antiguedad;   // reference of the seniority variables (invalid: the start)
    QDate fecha_dolar;        // of the exchange rate (invalid: the most recent one)
    // A vacation run over chosen workers, by worker id, each with his own
    // figures: the selection is these workers alone (all of the run's
    // types), and a worker who already has lines of the process on the
    // start date is asked about before the transaction opens (Yes deletes
    // those lines inside it, No leaves him out with his lines kept).
    std::map<int, VacacionTrabajador> trabajadores_vacacion;

    // The vacation figures of a worker: his own when he is in
    // trabajadores_vacacion, else the run's.
    VacacionTrabajador vacacion_de(int id_trabajador) const;
};

struct AvancePrenomina {
    int actual = 0;  // workers done
    int total = 0;
    QString texto;  // "PROCESANDO TRABAJADORES", "PROCESANDO 3 de 10 :APELLIDO NOMBRE"
};

// How formulas are evaluated and lines written: in blocks (the run's way),
// or one formula per statement and one line per insert (the plain way, kept
// to check the other against it).
enum class ModoEvaluacion { Lotes, UnoAUno };

struct OpcionesPrenomina {
    // Told the progress; answering false cancels the run (rolled back).
    std::function<bool(const AvancePrenomina&)> avance;
    // Asked, in a run of one worker whose lines of this process and period
    // already exist, before anything is written: "El trabajador <nombre> ya
    // tiene una pre-nómina procesada, ¿desea re-calcular los valores?".
    // True deletes those lines (his of this process and these dates, of the
    // start date alone in a vacation run) inside the run's transaction;
    // false, or none given, cancels the run with nothing done.
    std::function<bool(const QString& pregunta)> confirmar_recalculo;
    // The variable providers; none given: familias_prenomina().
    std::optional<std::vector<std::shared_ptr<FamiliaVariables>>> familias;
    ModoEvaluacion modo = ModoEvaluacion::Lotes;
    // Workers evaluated together for each concept: on the server their
    // formulas go in one statement; on the desktop file each formula's
    // shape is prepared once and run per worker of the block.
    int trabajadores_por_bloque = 400;
};

struct [[nodiscard]] ResultadoPrenomina {
    // Completed, or why not: refused before it started (another run on in
    // this program, the dates wrong, no worker in the selection; another
    // user on the same process and period, a conflict), failed and rolled back (the failure's
    // description followed by the formula as it was written for the
    // database), or cancelled. Nothing of a run that did not complete
    // stays.
    Resultado<void> estado = Fallo::regla(QStringLiteral("No se calculó la pre-nómina"));
    // Cancelled at the caller's word: the progress answered false (the
    // failure says "Proceso Cancelado" when it came after a worker) or the
    // re-calculation was declined (no text).
    bool cancelada = false;
    // What the caller shows after a completed run: "Proceso Completado"
    // after a run of every selected worker (nothing after a one-worker
    // run). When the re-calculation check left workers out, it says how
    // many on a second line: "Trabajadores con su pre-nómina al día, no
    // recalculados: N"; when workers who left lost their lines, it names
    // them on the last: "Egresados antes del período o liquidados, sus
    // líneas eliminadas: <nombre> <apellido> (Liquidado, egreso
    // DD/MM/YYYY); ...".
    QString mensaje;
    // Where a run failed: the worker, the concept's code, the error alone
    // and the formula with its names replaced (empty when the failure came
    // before any formula).
    int id_trabajador = 0;
    QString concepto;
    QString error;
    QString formula;
    int trabajadores = 0;  // workers calculated
    // Of them, those with some line whose amount is not 0: a run of vacation
    // or profit sharing in which none has one paid nobody.
    int trabajadores_con_monto = 0;
    int omitidos = 0;  // workers left out by the re-calculation check (their lines kept)
    // Workers of the run's scope who left (liquidated, or an egress before
    // the period, as their record says) and whose lines of the run went.
    std::vector<int> egresados;
    int lineas = 0;  // lines written
    // Workers evaluated again one by one after their block's statement
    // failed (a formula that fails, or answers no number, for one of them).
    int reevaluados = 0;
    QDateTime inicio;
    QDateTime fin;

    bool completada() const { return estado.ok(); }
};

// Runs the pre-payroll on the company's connection `cx` (what it reads, its
// lines and its lock). With a worker given whose lines of this process and
// period already exist, asks first through `confirmar_recalculo`.
ResultadoPrenomina calcular_prenomina(Conexion& cx, const ParametrosPrenomina& parametros,
                                      const OpcionesPrenomina& opciones = {});

// The server lock's name for the run (process and period of the database
// `cx` is open on).
QString bloqueo_prenomina(Conexion& cx, const ParametrosPrenomina& parametros);
