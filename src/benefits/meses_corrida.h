#pragma once
// The saved ledger months (trab_intereses) of a run's workers that counted
// the run, which go when the run of processed payroll is deleted (the
// reading and the lock of payroll/prestaciones_corrida.h that
// registrar_consultas_benefits installs).
//
// A worker's months that counted the run: his stored months from the first
// month that reads it on (each carries its balance to the next), but for
// an opening balance (ti_esi), which holds what he accrued up to its month
// and counts no run: a balance on or after the last month that reads the
// run leaves none of his months counting it, and one in between leaves
// those after it.
//
// A payment standing on one of those months refuses: a benefits payment
// (non-zero lines of a benefits process, trab_tipo_nomina.prestacion,
// booked to one of those months, other than the run's own), named with its
// process, date, worker and month, and deleted first in «Nómina Procesada»;
// a trust deposit or advance of one of those months paid by a standing
// expense (treasury/pagos_unicos.h), named with the expense, annulled
// first with «Anular».
#include <QStringList>

#include "bd/resultado.h"
#include "payroll/prestaciones_corrida.h"

class Conexion;

// LecturaPrestacionesCorrida: for each worker with such months, "<nombre>
// <apellido> (<código>): 12/2026 (guarda valores escritos a mano en «Días
// Adicionales», que se conservan), 01/2027 y 02/2027", by name; refused by
// rule as above, naming every payment and the road, the first trust
// deposit's movement carried (Fallo::id_movimiento), in a clause that the
// deletion's refusal follows ("los meses guardados del libro de
// prestaciones que la contaron, que se eliminarían con ella, tienen pagos
// en pie: ..."). `Liberar`: read with the ledger rows
// locked on the server, refused the same, then the months deleted: a month
// whose days or guarantee were entered by hand keeps them (and its average
// integral salary), its computed days, guarantee, advances, interest and
// balance set to 0, as a month saved by hand before its table. A few
// statements whatever the number of workers.
Resultado<QStringList> meses_libro_corrida(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo);

// PrestacionesCorrida::tomar: the locks the payments standing on ledger
// months take as they record, until the deletion's transaction ends: the
// treasury's numbering lock (treasury/correlativos.h), under which a trust
// deposit's or advance's expense records, then every benefits process's
// (bloquear_pago_prestaciones of benefits/pago_prestaciones.h). A payment
// recorded before is seen by the deletion; one recording after waits for
// it and finds its months gone (benefits/libro_visto.h).
Resultado<void> tomar_pagos_libro(Conexion& c);
