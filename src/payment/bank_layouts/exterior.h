#pragma once
// Banco Exterior's layout of the bank-file window, on the transfer-account
// rows with the name as the trimmed first name and the last name: a header
// of the company's tax id without "-" and its account in 20, begun before
// the rows and completed after them with the count (at least 4 digits),
// the run's total, the sending date and "02"; then a record of 215 per row
// whatever its net pay (name in 60, net pay in 12, nationality and identity
// without "V", "-" and "." in 60, "PAGO NOMINA", "115" and the account in
// 20).
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_exterior(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
