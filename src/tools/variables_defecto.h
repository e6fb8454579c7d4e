#pragma once
// The system's default payroll set-up for Venezuelan payroll: formula
// constants, payroll processes, concepts with their formulas, flags and
// ledger accounts, and the additional data items of every worker.
//
// cargar_variables_defecto replaces the company's payroll definitions by it.
// On the way every processed-payroll and pre-payroll line goes, and so do
// the additional data items the company defined itself. Manual values,
// accumulators, calendars and the workers are not touched; the one name its
// formulas use in every profit-sharing run and nothing else defines, UTPA
// (PUT_CUT), becomes an accumulator of the advances of profit sharing
// (PPR_ADU) unless the company has an accumulator of that code. All of it is one
// transaction: a failure leaves every table as it was and answers the
// database's error.
#include <span>

#include "bd/conexion.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "workers/adicionales_defecto.h"

// A formula constant (tipo 1, numeric, in valor_1).
struct ConstanteDefecto {
    const char* codigo;
    const char* descripcion;
    Decimal valor;
};

// A payroll process; the flags hold -1 or 0.
struct ProcesoDefecto {
    int id;
    const char* descripcion;
    const char* periodicidad;
    int dias;
    int prestamo, vacacion, utilidad, especial, prestacion, tickets, periodica;
};

// A concept as the set-up writes it.
//  clase: "A-C" .. "D-T": Asignación/Deducción, then Cantidad/Monto/Total.
//  formula, cc_pasivo, cc_gasto: nullptr is NULL.
//  marcas: the flag columns that hold -1, by letter: M valor_manual,
//   S sueldo_integral, R recibo, L prestamo, V vacaciones, E aportes,
//   N anticipo, I islr, T interes, X einces, b base_islr, s base_ivss,
//   f base_faov, H hora_extra, D dct. Every other flag holds 0.
struct ConceptoDefecto {
    int proceso;
    int prioridad;
    const char* codigo;
    const char* descripcion;
    const char* clase;
    const char* formula;
    const char* marcas;
    const char* cc_pasivo;
    const char* cc_gasto;
    int cta_adic;
    int id;
};

std::span<const ConstanteDefecto> constantes_defecto();
std::span<const ProcesoDefecto> procesos_defecto();
std::span<const ConceptoDefecto> conceptos_defecto();

// How many processed-payroll lines the company holds (the window asks
// before they go).
Resultado<qint64> lineas_nomina_procesadas(Conexion& c);

Resultado<void> cargar_variables_defecto(Conexion& c);
