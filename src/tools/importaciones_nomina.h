#pragma once
// The two imports of the payroll maintenance window, on the shared import
// frame (common/importacion.h):
//  - salaries ("Código;Sueldos", an optional title line; the opening box
//    shows a line of the file, "1;2.500,00", and asks "¿Desea cargar los
//    sueldos de los trabajadores?"): each line sets the worker's monthly
//    salary; a line whose code is not a number is left out; one whose
//    salary is no number, is 0 or below, is more than its column holds or
//    goes beyond the cent refuses the file, naming the line and the field
//    ("El campo Sueldos «0» debe ser mayor que 0", "El campo Sueldos admite
//    hasta 9.999.999.999,99", "... admite 2 decimales"); a statement in
//    error is passed over; a line whose worker
//    does not exist stops the import, naming the worker ("El trabajador
//    999999 no existe"), and nothing is stored; workers are never deleted;
//  - processed payroll (11 fields, no title line): each line is one
//    processed-payroll line with the worker's department, its amount to
//    the cent; a line whose worker does not exist stops the import, naming
//    the line, and so does a line into a run that a liquidation settles
//    for its worker (CorridasImportadas, payroll/liquidaciones_corrida.h).
// Numbers are read by numero_escrito ("100.00" and "100,00" both 100),
// dates as DD/MM/YYYY; a field that does not read refuses its line before
// anything is written.
#include "common/importacion.h"

Importacion importacion_sueldos();
Importacion importacion_nomina();
