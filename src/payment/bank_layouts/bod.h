#pragma once
// Banco Occidental de Descuento's layout of the bank-file window, on the
// transfer-account rows with the name first name first and the worker's
// first telephone: a header "01Nómina" (the company's tax id without "-",
// the document as typed, the sending date, the count and the run's total),
// begun empty before the rows and completed after them, then a record "02"
// of 250 per row whatever its net pay (identity in 9, a worker whose
// cédula is longer left out and named, name in 60,
// the period's end, the account's digits in 20, the company account's bank, the
// net pay, the telephone in 11: zeros when there is none).
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_bod(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
