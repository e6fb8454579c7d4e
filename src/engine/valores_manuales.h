#pragma once
// Manual values: the number a user types for one worker and one concept of
// a payroll process (trab_valor_manual), kept until a run consumes it. The
// manual-value windows store and look them up here; the engine reads the
// rows when it evaluates the concepts.
//
// Both run on the shared connection inside whatever transaction the caller
// holds and open none of their own. A failure answers false or nullopt with
// its description in ultimo_error(); the caller shows it.
#include <QString>
#include <optional>

#include "bd/decimal.h"

// Stores `valor` as the worker's manual value of the concept code
// `id_concepto` in the process `id_tipo_nomina`. The row of a worker, code
// and process is the unit: a second save updates it, and the value it held
// moves to v_ant. The row carries the numeric id of the process's concept
// of that code (id_concepto_nomina), 0 while the process has none; the
// description is stored with a new row only.
bool guardar_valor_manual(int id_trabajador, const QString& id_concepto, const Decimal& valor,
                          const QString& descripcion, int id_tipo_nomina);

// The value of the worker's manual value whose stored description, blanks
// cut on both sides, is `descripcion` with its leading blanks cut (letter
// case aside): a description given with trailing blanks finds nothing. Only
// values of concept codes that the process has count; the process's own row
// comes before one stored under another process with the same code. 0 when
// there is none.
std::optional<Decimal> buscar_valor_manual(int id_trabajador, const QString& descripcion, int id_tipo_nomina);
