#pragma once
// Banesco's two layouts of the bank-file window.
//
// "Banesco": a payroll payment order of fixed-position records: the header
// (32 characters), the document record (89), the debit of the company
// account with the run's total (156), one credit record per worker (385,
// every worker whatever his account kind or his net pay, numbered from 1)
// and the totals record (47). A negative net pay stops the build naming the
// worker; a worker whose trimmed account is not 20 characters long is
// written as his account stands and named in the build's warning.
//
// "Banesco(Cesta Tickets)": one line of 41 characters per worker with a
// transfer account and a net pay above 0 (the food tickets); no header, no
// totals.
#include "payment/archivo_banco.h"

class Conexion;

// Refuses an empty document number ("Debe colocar el número de
// documento") before it reads anything.
Resultado<ArchivoBanco> ver_proceso_banesco(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
Resultado<ArchivoBanco> ver_proceso_banesco_ct(Conexion& c, const DatosArchivoBanco& d,
                                               const SeleccionArchivoBanco& s);
