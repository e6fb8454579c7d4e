#pragma once
// The integral salary (salario integral) of a worker from what the payroll
// posted: the base of social benefits, profit sharing, vacations and the
// settlement. It is the sum of his lines of "Total" concepts whose
// sueldo_integral flag is set, deductions counting negative.
//
// Each answers the failure of its statement when it fails; the caller shows
// it. Lines are read at their scale and
// added exactly; nothing is rounded and nothing is written.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The integral salary of the month of `fecha` in the processed payroll
// (trab_nomina): the lines of regular processes booked in that month
// (periodo, anio) plus those of special processes (trab_tipo_nomina.especial)
// booked in the month before, which count one month later. With
// `prestaciones` only the bonus and commission concepts (the flag
// prestaciones), without it only the others: the two add up to the whole.
// `id_proceso` above 0 keeps the concepts of that process (a line counts by
// its concept's process); 0 takes every process.
Resultado<Decimal> sueldo_integral_prestaciones(Conexion& cx, int id_trabajador, const QDate& fecha, int id_proceso,
                                                bool prestaciones);
// The whole integral salary of the month of `fecha` for the workers whose
// ids the subquery `sql_ids` gives (its values bound in order), by worker,
// in one statement: for each, sueldo_integral_mes(fecha, fecha, worker,
// id_proceso, true) (engine/bases_salario.h) plus
// sueldo_integral_prestaciones(worker, fecha, id_proceso, true). A worker
// without such lines is missing.
Resultado<std::map<int, Decimal>> sueldo_integral_del_mes(Conexion& cx, const QDate& fecha, const QString& sql_ids,
                                                          const QVariantList& valores_ids, int id_proceso);

// The integral-salary rows (trab_si, written when a run becomes the
// processed payroll) whose run starts in each month of the year, for the
// workers whose ids the subquery `sql_ids` gives (its values bound in
// order), summed by worker and month (1 to 12), in one statement; a worker
// or month without rows is missing.
Resultado<std::map<int, std::map<int, Decimal>>> total_sueldo_integral_meses(Conexion& cx, int anio,
                                                                             const QString& sql_ids,
                                                                             const QVariantList& valores_ids);

// What suma_conceptos_integral adds.
enum class ConceptosIntegral {
    // The process's assignments that are no loan: the allowances. Only the
    // concepts of `id_proceso` count, so 0 finds nothing.
    Asignaciones,
    // The integral-salary concepts, assignments and deductions; those of
    // `id_proceso` when it is 1 or more, of every process otherwise.
    SueldoIntegral,
};

// The worker's lines of "Total" concepts of that kind in the payroll table
// `tabla` (trab_nomina or trab_pre_nomina): with `por_mes` those booked in
// the month of `desde` (periodo, anio), otherwise those of runs lying wholly
// within `desde` to `hasta` (a run that straddles either date is left out).
// 0 when no line matches; refused when `tabla` is no plain table name.
Resultado<Decimal> suma_conceptos_integral(Conexion& cx, int id_trabajador, ConceptosIntegral modo, int id_proceso,
                                           const QDate& desde, const QDate& hasta, const QString& tabla, bool por_mes);
// The same for the workers whose ids the subquery `sql_ids` gives (its
// values bound in order), by worker, in one statement; a worker without
// such lines is missing.
Resultado<std::map<int, Decimal>> suma_conceptos_integral(Conexion& cx, const QString& sql_ids,
                                                          const QVariantList& valores_ids, ConceptosIntegral modo,
                                                          int id_proceso, const QDate& desde, const QDate& hasta,
                                                          const QString& tabla, bool por_mes);
