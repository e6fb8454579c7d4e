#pragma once
// The names the calculation engine itself gives values to in every run:
// the worker variables (slots 0 to 71 of the worker family) and the period
// variables (slots 0 to 32 of the period family). Formulas name them as
// they name constants and concepts; an accumulator variable may not take
// one of them, since it becomes a worker variable of its own.
#include <QStringList>

const QStringList& variables_fijas_trabajador();
const QStringList& variables_fijas_periodo();

// True when the name is one of them, letter case aside.
bool es_variable_fija(const QString& nombre);
