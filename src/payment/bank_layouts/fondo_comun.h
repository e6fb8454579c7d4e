#pragma once
// Banco Fondo Común's layout of the bank-file window, on the rows of every
// account kind: a header, one detail per row whatever its net pay (its
// sequence number, the account's last ten digits in 20, zeros when there
// is none, nationality, identity in 10, the net pay in 30) and a trailer
// (the company's name in 34, the count and the run's total twice), all of
// 170 characters.
#include "payment/archivo_banco.h"

class Conexion;

Resultado<ArchivoBanco> ver_proceso_fondo_comun(Conexion& c, const DatosArchivoBanco& d,
                                                const SeleccionArchivoBanco& s);
