#pragma once
// Banesco's two layouts of the bank-file window.
//
// "Banesco": a payroll payment order of fixed-position records: the header
// (32 characters), the document record (89), the debit of the company
// account's number with the total credited (156), one credit record per
// worker with an account, whatever its kind and its bank (each record
// carries the account's bank code) and whatever his net pay, numbered from
// 1 (385), and the totals record (47). Every record keeps its width: the
// account's digits blank-filled to 20 (an account of fewer digits is named
// in the build's warning; one of more, or not of digits, stops the build
// naming the worker), the name cut to 70. A negative net pay stops the
// build naming the worker.
//
// "Banesco(Cesta Tickets)": one line of 41 characters per worker with a
// transfer account and a net pay above 0 (the food tickets); no header, no
// totals.
#include "payment/archivo_banco.h"

class Conexion;

// Refuses an empty document number ("Debe colocar el número de
// documento") before it reads anything.
Resultado<ArchivoBanco> ver_proceso_banesco(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
Resultado<ArchivoBanco> ver_proceso_banesco_ct(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s);
