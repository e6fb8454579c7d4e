#pragma once
// "Reporte Total Por Trabajador": how much each worker is to be paid by the
// processed payroll or the pre-payroll of a date range. Only payable lines
// count (concepts with aportes 0 and movement type "Total"); every total is
// the net of the signed amounts.
//
// Sheet of 4 columns, three layouts:
//  - per concept ("Resumido" clear): "Trabajadores / Conceptos" (frozen with
//    the heading), then per worker "code first-name surname" and one line
//    per concept ("id description", the amount in column 4) with "Total
//    Empleado"; last "TOTAL GENERAL: " with "Total Trabajadores: " and the
//    count. The lines whose period starts within the dates.
//  - summary: "Trabajadores" and its headings (rows 6 and 7, frozen), one
//    line per worker whose total is not 0, "TOTAL GENERAL: " with the count.
//  - grouped summary (also "Agrupado por Tipo de Empleado"): per worker type
//    of the lines a title, per department of the type's workers (their
//    current department) a title, headings, the workers of the type whose
//    lines are of that department (zero totals too) and "TOTAL <department>",
//    then "TOTAL <type>"; last "TOTAL GENERAL: " without count.
//  The summaries take the runs whose whole period lies within the dates; the
//  worker's columns are cédula, name and total (column 1 empty), or with
//  "Incluir Cuentas Bancarias" cédula, name, account and total. Both end with
//  an empty row, "Total Transferencia", "Total Efectivo" and "Total Cheques"
//  from total_pagado_periodo over the runs within the dates, as the
//  summaries (the branch and the bank,
//  not the worker or the department; the payment form only for the
//  transfers: "EF" and "CH" leave them at 0, another form takes its own).
//
// A few statements whatever the number of workers: one for the lines, or
// one each for the grouped summary's types, departments and worker sums. A
// failure stops the report where it is and is returned; the sheet keeps its
// rows and is locked.
#include <QColor>
#include <QStringList>

#include "bd/resultado.h"
#include "reports/filtro_nomina.h"

class Conexion;
struct Contexto;
class Hoja;

struct OpcionesTotalTrabajadores {
    bool resumido = true;   // "Resumido"
    bool agrupado = false;  // "Agrupado por Tipo de Empleado" (with "Resumido")
    bool cuentas = false;   // "Incluir Cuentas Bancarias"
    int orden = 0;          // the index in ordenes_total_trabajadores()
};

// "Apellido", "Nombre", "Código", "Cédula" (highest first), "Fecha Ingreso".
QStringList ordenes_total_trabajadores();

Resultado<void> totales_por_trabajador(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                       const OpcionesTotalTrabajadores& o, const QColor& fondo);
