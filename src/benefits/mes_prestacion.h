#pragma once
// One month of a worker's social-benefit table ("Cuadro de Prestaciones"):
// the month's daily salary, the vacation-bonus and profit-sharing aliquots,
// the integral daily salary, the guarantee of the days credited, the
// advances, the month's interest and the running balances.
//
// calcular_mes_prestacion() is a calculation without database access: the
// rates, agreements, statutory bonus days and six-month salaries it needs
// come from a ServiciosMesPrestacion that the ledger run fills from the
// rows it reads once. The worker's running values travel from one month to
// the next in an AcumuladosPrestacion; the rows above the new one (the
// opening row "Acumulados", then the month rows) are read back from the
// worker's row list, never from what a sheet shows.
//
// The daily salary, the aliquots and the quarter average are taken to the
// cent, halves to the even cent, as the cells show them, and the integral
// daily salary is their sum: 15 days of it are what a clerk multiplies by
// hand. The guarantee and the interest are the exact product or quotient
// rounded once to cents the same way (redondear(v, 2, Redondeo::MitadPar)).
//
// A month whose payroll is not converted to its end (or the egress) has no
// known salary: the row names the spans missing (sin_convertir), columns 2
// to 8 hold no number, nor does 10 when the month credits days; they count
// 0, and no later month averages them.
#include <QDate>
#include <QString>
#include <optional>
#include <span>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "benefits/mes_parcial.h"
#include "engine/tasas.h"

// The interest method of the ledger window (its list index; no entry
// selected is -1).
enum class MetodoInteres {
    SinSeleccion = -1,
    Ninguno = 0,              // "(Ninguno)": a twelfth of the rate on the balance above
    Lineal = 1,               // "(Lineal)": a twelfth of the rate on the accumulated guarantee
    MesAnterior = 2,          // "(Mes Anterior)": the rate above on the balance above, by days
    PrestacionAcumulada = 3,  // "(Prestación Acumulada)": as "(Lineal)" but from the second month
};

// What the method credits, in the clerk's words, for the window to show
// beside its list: with no method selected, that no interest is computed.
QString texto_metodo_interes(MetodoInteres metodo);

// A row of a worker's benefit table: the opening row "Acumulados" or a
// month row, its 18 columns by name.
struct FilaPrestacion {
    enum class Tipo {
        Acumulados,  // the worker's ledger before the first month: columns 9-12, 14, 15 and 18
        Mes,         // a month row: every column
    };
    Tipo tipo = Tipo::Mes;
    QDate mes;                        // 1 "Periodo" (shown "MM/YYYY"); none in the opening row
    Decimal total_devengado;          // 2 salary of the month
    Decimal bonos;                    // 3
    Decimal promedio_diario;          // 4 daily salary D
    Decimal alicuota_bono;            // 5 vacation-bonus aliquot
    Decimal alicuota_utilidades;      // 6 profit-sharing aliquot
    Decimal salario_base;             // 7 integral daily salary: 4 + 5 + 6
    Decimal salario_promedio;         // 8 quarter average of column 7 (0 when not averaged)
    Decimal dias;                     // 9 days credited
    Decimal prestaciones;             // 10 guarantee G of the month
    Decimal anticipo;                 // 11 advances
    Decimal prestaciones_acumuladas;  // 12 accumulated guarantee less advances
    Decimal tasa;                     // 13 the month's interest rate, per cent a year
    Decimal intereses;                // 14 interest of the month
    Decimal intereses_neto;           // 15 running balance: 15 above + interest + guarantee - paid - advances
    int id_trabajador = 0;            // 16 (hidden)
    Decimal intereses_acumulados;     // 17 interest credited less interest paid, so far
    Decimal intereses_pagados;        // 18 interest paid in the month
    // The spans of the month's payroll not converted ("16/12/2026 -
    // 31/12/2026 sin convertir"); empty when it is converted to its end.
    QString sin_convertir;
    unsigned desconocidas = 0;  // bit c: column c holds no number (its value not known)

    // The number of column 2 to 18; nullopt for a cell that holds none (the
    // columns the opening row leaves empty, a value not known, or a column
    // out of range).
    std::optional<Decimal> numero(int columna) const;
};

// The options of the ledger window and the company settings the month
// reads; the same for every month of a run.
struct OpcionesMesPrestacion {
    QDate fecha_liquidacion;           // "Fecha:" of "Liquidar"; null when unchecked
    QDate mes_final;                   // the end month of the range (its month and year)
    int id_proceso = 0;                // the payroll process; 0 for all
    bool bono_primer_anio = true;      // "Considerar el primer año bono vacacional"
    bool promediar_trimestre = false;  // "Promediar Trimestre"
    MetodoInteres metodo_interes = MetodoInteres::SinSeleccion;
    int mes_abono_empresa = 0;  // empresa.mesp: month of the quarterly credit, 0 when not used
    int gobierno = 0;           // empresa.gobierno as stored: 0 private, -1 government
};

// One month of one worker, as the run worked it out.
struct EntradaMesPrestacion {
    QDate mes;            // the row's month and year (its day is that of the range start)
    Decimal sueldo;       // salary of the month
    Decimal bonos;        // bonuses of the month
    QDate fecha_ingreso;  // fecha_ing
    Decimal anticipos;    // advances on benefits paid in the month
    int id_trabajador = 0;
    Decimal dias;               // days credited, before the liquidation month's rule
    int lefp = 0;               // trabajador.lefp as stored: -1 under the public-servant statute
    Decimal intereses_pagados;  // benefit interest paid through payroll in the month
    int variable = 0;           // the variable-salary flag: not 0 averages six months
    int id_tipo_empleado = 0;   // tipotrabajador
    OpcionesMesPrestacion opciones;
    // The spans of the payroll the month's salary comes from that are not
    // converted; empty when it is converted (then `sueldo` and `bonos`, or
    // the six months of a variable salary, are the month's).
    QString sin_convertir;
    // The days of the month he served (dias_servidos_mes), 30 to a whole
    // month, when `sueldo` is what its payroll paid him for them: the daily
    // salary divides by them. 30 for a monthly salary.
    int dias_servidos = 30;
    // What its payroll paid him for those days, exact (benefits/mes_parcial.h),
    // when `sueldo` and `bonos` are that pay each to the cent: the daily
    // salary is drawn from it, rounded once. None: `sueldo` + `bonos`.
    std::optional<PagoServido> pagado;
};

// A worker's running values, carried from one month row to the next. The
// run loads the first five from the worker's ledger before the first month
// (acum_neto is the accumulated guarantee less the advances) and sets the
// start of benefits; the rest start at 0.
struct AcumuladosPrestacion {
    Decimal acum_dias;                   // days credited
    Decimal acum_anticipos;              // advances
    Decimal acum_int_mensual;            // interest credited less interest paid
    Decimal acum_int_pagados;            // interest paid
    Decimal acum_neto;                   // guarantee less advances
    Decimal total_prestaciones_periodo;  // guarantees of the months of this run
    Decimal meses_sin_dias;              // months since the last that credited days
    QDate fecha_inicio_prestaciones;     // from when the worker's benefits run
};

// What a month asks of the company's data. The ledger run answers from
// rows it read once for the whole run; the answers cannot fail.
class ServiciosMesPrestacion {
public:
    virtual ~ServiciosMesPrestacion() = default;

    // A figure of the month of `fecha` in the monthly rate table
    // (trab_tasa_interes); 0 when the month has no row.
    virtual Decimal tasa_mes(const QDate& fecha, ValorTasa valor) const = 0;
    // The worker type's profit-sharing value (uti_te) in force at `fecha`;
    // 0 when none.
    virtual Decimal monto_utilidad_te(int id_tipo_empleado, const QDate& fecha) const = 0;
    // The interest of the worker's agreement (trab_convenio) in force at
    // `fecha`; 0 when none.
    virtual Decimal interes_convenio(int id_trabajador, const QDate& fecha) const = 0;
    // The company's statutory vacation-bonus days (emp_bono_vac_ley).
    virtual Decimal bono_vacacional_ley() const = 0;
    // The worker's posted integral salary of the months from `desde` to
    // `hasta`, bonuses included (as engine/bases_salario.h's
    // sueldo_integral_mes with excluir_bonos false).
    virtual Decimal sueldo_integral_mes(const QDate& desde, const QDate& hasta, int id_trabajador,
                                        int id_proceso) const = 0;

    // The figure as engine/tasas.h's tasas_utilidad gives it: for Utilidad
    // with a worker type (above 0), the type's value when it is not 0;
    // otherwise the month's figure in the rate table.
    Decimal tasas_utilidad(const QDate& fecha, ValorTasa valor, int id_tipo_empleado) const;
};

// The month row of `entrada`, with `filas` the worker's rows above it (his
// opening row first, then his month rows in order; rows before the first
// and cells without a number read 0). Updates `acumulados` with the month;
// in the liquidation month the row's days, and under a quarterly company
// credit its salary and bonuses, replace those given. Refused, with
// `acumulados` untouched, when the month or the hire date is missing or an
// amount leaves Decimal's range.
Resultado<FilaPrestacion> calcular_mes_prestacion(const EntradaMesPrestacion& entrada,
                                                  std::span<const FilaPrestacion> filas,
                                                  AcumuladosPrestacion& acumulados,
                                                  const ServiciosMesPrestacion& servicios);
