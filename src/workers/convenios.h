#pragma once
// A worker's benefit-interest agreements (trab_convenio): rates agreed from
// a date on, which the social-benefit calculation reads.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

struct Convenio {
    int id = 0;  // con_id; 0 for a row not yet stored
    QDate fecha;
    Decimal interes;
};

// The worker's agreements by date.
Resultado<std::vector<Convenio>> leer_convenios(Conexion& c, int id_trabajador);

// A row of the agreements grid as typed: the date "DD/MM/YYYY", the rate as
// the office writes it (empty is 0).
struct FilaConvenio {
    int id = 0;
    QString fecha;
    QString interes;
};

// Stores the rows for the worker: a row whose date is no date is skipped
// (a stored agreement then stays as it was); a stored one is updated, a new
// one inserted. A rate that is no number is refused ("Interés del <date>:
// <why>"). Runs inside the caller's transaction when there is one.
Resultado<void> guardar_convenios(Conexion& c, int id_trabajador, const std::vector<FilaConvenio>& filas);

// Deletes one stored agreement (an id of 0 or less deletes nothing).
Resultado<void> eliminar_convenio(Conexion& c, int id);
