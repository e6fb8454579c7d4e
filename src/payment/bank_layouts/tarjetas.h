#pragma once
// The credit of the net pay to cards ("Abono Tarjetas"), on the
// transfer-account rows: no header, a line of 41 characters per worker
// whatever his net pay (the record of Banesco's food tickets). A negative
// net pay stops the build naming the worker.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_tarjetas(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
