#pragma once
// What a window hands, through abrir_ventana, to a window of a room its own
// room may not include (rooms include only downwards): the loan windows
// opened from the worker record and from the worker's pre-payroll page, the
// report windows opened on a run, the payroll windows opened on a worker.
#include <QDate>
#include <QString>

#include "bd/decimal.h"

// A payroll run: to the payments of a processed run ("FrmRpago") and to the
// review sheet of a loans pre-payroll run ("FrmHojaRevision").
struct EntregaCorrida {
    int id_proceso = 0;
    int id_nomina = 0;  // worker type; 0 every type
    QDate desde;
    QDate hasta;
};

// A worker: to his vacations ("FrmVacaciones"), his payroll history
// ("FrmHistorial"), his AR-I form ("FrmAri") and the distribution of his
// integral salary ("FrmDistSI"). 0: none.
struct EntregaTrabajador {
    int id_trabajador = 0;
};

// To the worker's loans ("FrmVerPrestamo"): the worker (0: none) and his
// repayment context for the plan editor: worker type, department and branch
// ids (0: none), each followed by ";".
struct EntregaPrestamosTrabajador {
    int id_trabajador = 0;
    QString contexto_abono;
};

// To the plan for a balance ("FrmDctoPrestamo"): the worker, the amount and
// the loan id (text: an id, "Null" for none, empty when no loan concept was
// found).
struct EntregaSaldoPrestamo {
    int id_trabajador = 0;
    Decimal monto;
    QString id_prestamo;
};
