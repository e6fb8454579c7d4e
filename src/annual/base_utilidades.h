#pragma once
// What a profit-sharing run pays with, in the clerk's words: the daily
// salary the grid hands each worker (its last column, the formulas'
// TSDOINTV) and where the days come from. The days are the result of the
// quantity concept right before the process's first computed "Total"
// assignment (its result is that line's quantity, the receipt's "DÍAS"):
// the company's profit-sharing days when its formula reads them
// (csUtilidad), else what the formula itself gives (the default set-up's
// gives 110, or the worker's ANU_DDU). The formulas are the company's
// data: the window and the receipt say which one pays, nothing changes it.
#include <QString>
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

struct BaseUtilidades {
    std::optional<DiasUtilidadProceso> dias;  // none: the process has no such pair
    // The company's profit-sharing days ("Utilidad:" of the company record),
    // 30 when empty or 0, as the engine takes them.
    Decimal dias_empresa = Decimal(30);
};

// The process's days concept and the company's days, in two statements.
Resultado<BaseUtilidades> base_utilidades(Conexion& c, int id_proceso);

// Where a receipt's days come from: "la Utilidad de la empresa (30 días)",
// or "la fórmula de DÍAS DE UTILIDADES (la empresa registra 30 días)".
QString origen_dias_utilidad(const BaseUtilidades& b);

// The window's account of the run: which column is the daily salary of
// each layout (`salario_integral` the month grid's option), and the days.
QString texto_base_utilidades(const BaseUtilidades& b, DisenoUtilidades diseno, bool salario_integral);
