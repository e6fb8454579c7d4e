#pragma once
// Banco Provincial's layouts of the bank-file window, one builder for the
// list's three entries, on the transfer-account rows: no header or
// trailer, a line per row whatever its net pay. `relleno` picks the form:
// exactly "espacio" gives the blank-separated form ("Provincial 3":
// account, letter and identity in 10, net pay in 15, name, one blank
// between them); any other text is the joined form, the identity's mask
// the layout's cédula field (campo_cedula: 10 digits for "Provincial", 9
// for "Provincial 2"; letter, identity, account as stored, net pay in 15,
// name as read). The mask fills
// and never cuts: in the joined form a worker whose cédula is longer is
// left out and named. An account not of 20 characters once trimmed gets the
// marker " **Cuenta Bancaria Incompleta** " in its line (after the name,
// or after the account in the blank-separated form), and the build's
// warning names those workers.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_provincial(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s,
                                               const QString& relleno);
