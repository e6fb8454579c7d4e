#pragma once
// Bancaribe's layout of the bank-file window, on the transfer-account rows:
// no header, a line per worker whatever his net pay, four fields separated
// by "/": "3" for an account kind "CA" (exactly), "4" otherwise; the last
// ten characters of the account as stored; the net pay with a point and
// only the decimals it has (".75", "1500", "1550.4"); the name. A negative
// net pay, or a "/" in the account or the name, stops the build naming the
// worker.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_bancaribe(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
