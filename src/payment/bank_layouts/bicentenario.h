#pragma once
// Bicentenario's three layouts of the bank-file window, on the
// transfer-account rows. A worker whose net pay is not above 0 gets no
// record and is not counted; the run's total in a header still includes him.
//
// "Bicentenario": a header (company account, sending date, the run's total,
// then, after the workers, their count in 4 digits) and one record per
// worker beginning with the document number as typed ("0198" when blank).
//
// "Bicentenario(Nuevo Formato)": a header of type "10" (the affiliation
// number, company account, sending date, then, after the workers, their
// count in 6 digits and the run's total) and one record of type "20" per
// worker.
//
// "Bicentenario(Cesta Tickets)": the food tickets, one record per worker,
// no header.
//
// Accounts and identities are zero-filled; one that holds something else
// than digits, or is too long for its field, stops the build naming the
// worker. A typed number longer than its field is written whole.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_bicentenario(Conexion& c, const DatosArchivoBanco& d,
                                                 const SeleccionArchivoBanco& s);
Resultado<ArchivoBanco> ver_proceso_bicentenario_nvo(Conexion& c, const DatosArchivoBanco& d,
                                                     const SeleccionArchivoBanco& s);
Resultado<ArchivoBanco> ver_proceso_bicentenario_ct(Conexion& c, const DatosArchivoBanco& d,
                                                    const SeleccionArchivoBanco& s);
