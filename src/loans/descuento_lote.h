#pragma once
// Batch discounts: what a group of workers received under one concept over
// a period becomes one instalment each (trab_dscto_prestamo), deducted on a
// date by a repayment concept of a process. The source concept plays the
// part of the loan: its id is the instalments' loan id.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "loans/cuotas_prestamo.h"

class Conexion;
struct Contexto;

// The concepts a batch may start from: those of the process, or with
// `id_proceso` 0 every concept described as its process's description, a
// blank and its own.
Resultado<std::vector<ConceptoNomina>> conceptos_lote(Conexion& c, int id_proceso);

struct FilaLote {
    int id_trabajador = 0;
    QString trabajador;  // nombre, two blanks, apellido
    Decimal monto;
};
// Each worker's total of his processed lines of the concept (of any
// process) whose period lies within the dates, when not zero; signed as
// the lines are. One statement.
Resultado<std::vector<FilaLote>> listar_lote(Conexion& c, int id_concepto, const QDate& desde, const QDate& hasta);

struct Lote {
    int id_concepto_fuente = 0;  // becomes the instalments' loan id
    int id_proceso = 0;          // 0: "(Todos)", none
    QString codigo_abono;        // the repayment concept's code
    QDate fecha;                 // invalid: none given
    std::vector<FilaLote> filas;
    // The workers' earlier instalments of that code are deleted first.
    bool reemplazar = false;
};
// The checks in order: the date, a process, a repayment concept, a worker
// to discount ("No hay trabajadores para procesar en la selección").
std::optional<QString> rechazo_lote(const Lote& l);
// A row's amount as its instalment takes it: not 0,00 (rechazo_cuota_cero),
// in cents and what the column
// holds ("El campo Monto de <trabajador> admite 2 decimales", "... admite
// hasta ..."); the window asks it of an amount typed over a row.
Resultado<void> verificar_filas_lote(Conexion& c, const std::vector<FilaLote>& filas);
// Every row's instalment (and, when replacing, the deletions) with an audit
// row each, all in one transaction under the conversion's lock on the
// rows' workers; a row verificar_filas_lote refuses refuses the whole
// batch first, and so does a date that a converted run of a row's worker
// holds (nothing would deduct it). Replacing deletes the worker's
// instalments to come of that code; those behind a converted run stay.
// What the batch leaves of a loan without instalment (a loan's plan
// replaced by a lower one) goes into a new instalment after that plan's
// last (replanear_sin_cuota); what a row puts its loan's plan above the
// balance comes off the plan's last instalments (rebajar_exceso), and a row
// above what they can give is refused, naming the worker and the balance
// ("La cuota del lote de Ana Pérez (900,00) supera en 100,00 el saldo de
// 800,00 de su préstamo «X», y no quedan otras cuotas ..."). Answers what it
// did to the plans.
Resultado<AjustePlan> generar_lote(Conexion& c, const Contexto& contexto, const Lote& l);
