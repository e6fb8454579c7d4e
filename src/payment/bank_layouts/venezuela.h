#pragma once
// Banco de Venezuela's layout of the bank-file window, on the
// transfer-account rows: a header of 90 characters (the company's name in
// 40, its account, the document's first two digits, "01" when blank, the
// sending date "DD/MM/YY" and the run's total), then a record of 94 per
// worker paid above 0 (account kind, account, net pay, name in 40,
// identity). A worker paid 0 or less gets no record; the total still
// includes him.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_venezuela(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
