#pragma once
// Banplus' layout of the bank-file window, on the transfer-account rows,
// fields separated by ";": a header begun with the company's tax id as
// stored and the company account, and completed after the workers with
// their count, the run's total as the window shows it in plain cents, the
// sending date "YYYYMMDD" and a batch number of six digits drawn by the
// window's generator; then a line per worker whatever his net pay:
// nationality code ("01" for "V", "08" otherwise), identity without "V" and
// "-", the name in upper case in 40 with "Ñ" as "N", the account without
// "-", the net pay in plain cents, an empty field, the e-mail and "SI".
// Plain cents: the cents without fill, at least two digits (0.05 is "05",
// 12 is "1200"). A negative net pay, or a ";" in a field, stops the build
// naming the worker.
#include "payment/archivo_banco.h"

class Conexion;

// Refuses to start without the window's generator.
Resultado<ArchivoBanco> ver_proceso_banplus(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
