#pragma once
// The review sheet of one loans pre-payroll run ("Hoja de Revisión"): the
// run's lines as pay-receipt blocks (hoja/recibo.h), one per worker in the
// order of their ids, then the general totals. Not the pre-payroll window's
// sheet (payroll/revision_prenomina.h): no observations, no worker count,
// no type or branch filter, the salary's daily wage over 30 and no hire
// date.
//
// A line of the run is a trab_pre_nomina line of the process whose start
// falls on the run's day (whatever time it holds), of a "Total" concept
// that is not special, with an amount other than 0; assignments first, each
// kind in the order the run stored them. A line whose kind is neither
// "Asignación" nor "Deducción" is shown and counts in no total.
#include <QColor>
#include <QDate>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroHojaRevision {
    int id_proceso = 0;
    QDate desde;  // the run's start day
    QDate hasta;  // for the title only
};

// The sheet from row 1: the company heading titled "Hoja de Revisión Desde
// el DD/MM/YYYY Al DD/MM/YYYY", the blocks from row 6, six columns, every
// cell locked. A failure stops the build; the rows written stay, locked.
Resultado<void> hoja_revision(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroHojaRevision& f,
                              const QColor& fondo);
