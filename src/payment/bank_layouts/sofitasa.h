#pragma once
// Sofitasa's layout of the bank-file window, on the transfer-account rows:
// a header of 55 characters (the company's tax id letter and number, the
// sending date "DDMMYYYY", the document number, then, after the workers,
// their count and the run's total), then a record per worker whatever his
// net pay: nationality letter as stored, identity in 15, account as stored
// (trimmed, no fill), net pay in 15 and the first 32 characters of the name
// (no fill). The identity drops every upper-case "V", "-" and "."; anything
// else but digits (a lower-case "v", an "E") stops the build naming the
// worker, as do a negative net pay and a blank company tax id.
#include "payment/archivo_banco.h"

class Conexion;

// Refuses a document number that is not a number of up to 10 digits before
// it reads anything (a blank one is 0).
Resultado<ArchivoBanco> ver_proceso_sofitasa(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
