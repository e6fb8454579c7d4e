#pragma once
// What a profit-sharing run pays with, in the clerk's words: the daily
// salary the grid hands each worker (its salary column, the formulas'
// TSDOINTV), the concept that pays and where the days come from. The
// concept that pays is the process's first computed "Total" assignment;
// its formula may take another daily salary than the grid's (the default
// set-up's takes the greater of it and the worker's daily salary with the
// aliquots, (30 + years + 360) / 360). The days are the result of the
// quantity concept right before it (its result is that line's quantity,
// the receipt's "DÍAS"): the company's profit-sharing days when its
// formula reads them (csUtilidad), else what the formula itself gives (the
// default set-up's gives 110, or the worker's ANU_DDU). The formulas are
// the company's data: nothing changes them; the grid's "Diario Pagado"
// and the receipt's "Diario Pagado:" show the daily salary each worker is
// paid on (his line's amount over its days), and say whose formula it is.
#include <QDate>
#include <QString>
#include <map>
#include <optional>

#include "annual/sueldos_utilidades.h"
#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

struct DiasUtilidadProceso {
    QString codigo;
    QString descripcion;
    QString formula;
    bool de_la_empresa = false;  // the formula reads the company's days (csUtilidad)
};

// The process's concept that pays the profit sharing.
struct PagoUtilidadProceso {
    int id = 0;  // id_concepto_nomina, which its lines carry
    QString codigo;
    QString descripcion;
    QString formula;
    bool lee_salario = false;  // the formula reads the grid's daily salary (TSDOINTV, TSDOINTU)
};

struct BaseUtilidades {
    bool con_proceso = false;                 // read for a chosen process (none: the company's days alone)
    std::optional<PagoUtilidadProceso> pago;  // none: the process has no computed total assignment
    std::optional<DiasUtilidadProceso> dias;  // none: the process has no such pair
    // The company's profit-sharing days as its record holds them
    // ("Utilidad:" of Configuración → Empresa); none when empty.
    std::optional<Decimal> dias_registrados;
    // The days the engine takes for them (csUtilidad): the record's when
    // above 0, else 30.
    Decimal dias_empresa = Decimal(30);
};

// The process's days concept and the company's days, in two statements.
Resultado<BaseUtilidades> base_utilidades(Conexion& c, int id_proceso);

// The daily salary a line pays on: its amount over its days; none when it
// has no days.
std::optional<Decimal> diario_de_linea(const Decimal& monto, const Decimal& cantidad);

// Each worker's daily salary paid by the paying concept's pre-payroll line
// of the process on the payment date (the lines the receipts read), by
// worker id; a worker without such a line (or whose line has no days) is
// missing. One statement.
Resultado<std::map<int, Decimal>> diarios_pagados(Conexion& c, const BaseUtilidades& b, int id_proceso,
                                                  const QDate& fecha_pago);

// Whose the receipt's "Diario Pagado:" is: "la fórmula de TOTAL UTILIDADES
// (PUT_BONO1)"; empty without a paying concept.
QString origen_diario_utilidad(const BaseUtilidades& b);

// Where a receipt's days come from, the days the run pays: the quantity
// concept's formula right before the paying one, else the paying formula's
// own. "la Utilidad de la empresa (30 días)" when that formula reads the
// company's days (csUtilidad), a record without days above 0 said as it is
// with the 30 the engine takes ("la Utilidad de la empresa («Utilidad:»
// está en 0: se toman 30 días)"); else "la fórmula de DÍAS DE UTILIDADES
// (la empresa registra 30 días)", or "(la empresa no registra días de
// utilidades: «Utilidad:» está vacía)", the company's record beside days
// that are not its own.
QString origen_dias_utilidad(const BaseUtilidades& b);

// The window's account of the run: which column is the daily salary of
// each layout (`salario_integral` the month grid's option), the formula
// that pays and where its daily salary shows, and the days it pays, from
// the same formula the receipt names (none before a process is chosen).
QString texto_base_utilidades(const BaseUtilidades& b, DisenoUtilidades diseno, bool salario_integral);
