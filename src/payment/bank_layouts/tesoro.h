#pragma once
// Banco del Tesoro's layout of the bank-file window, on the
// transfer-account rows: a header "H" of 82 characters (document, company
// account, tax id, the sending date twice "YYMMDD", then, after the
// workers, their count and the run's total as the window shows it), then a
// record "D" of 51 per worker paid above 0. A worker paid 0 or less gets no
// record and is not counted; the total still includes him. The file is
// named "NM" with the document and the sending date.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_tesoro(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
