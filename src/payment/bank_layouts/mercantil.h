#pragma once
// Mercantil's two layouts of the bank-file window, on the transfer-account
// rows; every row is written whatever its net pay (a negative one stops the
// build naming the worker, no field carries a sign).
//
// "Mercantil": a header line (the last ten characters of the company
// account, the run's total, the sending date) and one line per worker, 80
// characters each.
//
// "Mercantil 2": a batch named by the day, month and year of today and
// seven digits drawn at random; a header record, begun before the workers
// and completed after them with their count, the run's total as the window
// shows it, the sending date, the company account and six more drawn
// digits; one record per worker. 400 characters each; the file takes the
// batch's name. A worker name longer than its 60 characters stops the build
// naming him (a cut name would credit a different name), and so does a
// blank company tax id (its letter has a field of its own).
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_mercantil(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
Resultado<ArchivoBanco> ver_proceso_mercantil2(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
