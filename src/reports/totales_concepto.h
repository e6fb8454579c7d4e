#pragma once
// "Reporte Total por Conceptos": how much each payroll concept adds up to in
// the processed payroll or the pre-payroll of a date range, then how the net
// pay splits by payment form. Only payable lines count (concepts with
// aportes 0 and movement type "Total").
//
// Sheet of 4 columns: 1 block titles and labels, 2 the concept, 3 the
// assignment ("Asignación"), 4 the deduction ("Deducción") and every total.
//  - Plain layout: the company heading, "Conceptos" with its headings
//    (rows 6 and 7, frozen), one row per concept whose total is not 0 in the
//    concepts' priority order, "Totales:" and "Total General: ".
//  - Grouped layout: per worker type found in the lines a title, then per
//    department of the type's workers (their current department) a title
//    with headings, its concepts and "TOTAL <department>", then "TOTAL
//    <type>"; last "Total General: ". The branch is the lines' (suc_id); the
//    payment form and the bank do not narrow the blocks.
//  - Both: an empty row, then "Total Transferencia" (or one row per bank with
//    "Desglosar transferencias por bancos"), "Total Efectivo", "Total
//    Cheques", "Total Otros" from total_pagado_periodo over the lines within
//    the dates, the lines the body adds up: the four split its net.
//
// Four statements whatever the number of workers and departments (concept
// sums grouped by worker type, department and concept in one). A failure
// stops the report where it is and is returned; the sheet keeps its rows and
// is locked.
#include <QColor>
#include <QDate>

#include "bd/resultado.h"
#include "reports/filtro_nomina.h"

class Conexion;
struct Contexto;
class Hoja;

struct OpcionesTotalesConcepto {
    bool agrupado = false;    // "Agrupado por Tipo de Empleado"
    bool por_bancos = false;  // "Desglosar transferencias por bancos"
};

// "Total a Pagar en Nóminas Desde " + start + " Al " + end.
QString titulo_totales(const QDate& desde, const QDate& hasta);
// The empty report of a window that just opened: 7 rows, 4 columns and the
// heading for today.
void preparar_totales_concepto(Conexion& c, const Contexto& contexto, Hoja& h, const QDate& hoy, const QColor& fondo);
Resultado<void> totales_por_concepto(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                     const OpcionesTotalesConcepto& o, const QColor& fondo);
