#pragma once
// The liquidation window's inputs and screen values: the worker as the
// window loads him, the figures read for him, and the values computed from
// the window's dates and options (service time, fractional vacation,
// vacation-bonus and profit-sharing days, overdue vacation periods,
// food-ticket days, the salary-months window), which the user may then
// correct by hand. The calculations are pure functions of the window's
// values; the readers answer the failure of their statement.
#include <QDate>
#include <QString>
#include <optional>

#include "annual/derecho_vacaciones.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "engine/prestaciones.h"

class Conexion;

// The window's values that the screen values come from.
struct EntradaDatosLiquidacion {
    QDate ingreso;                   // DTPIngreso
    QDate egreso;                    // DtpEgreso
    Decimal dias_vac_ley;            // the company's legal vacation days a year
    Decimal dias_bono_ley;           // and vacation-bonus days
    bool segundo_adicional = false;  // chk2doAdic: additional days from the second year
    int vacaciones_confirmadas = 0;  // the worker's confirmed vacation periods (0 without a worker)
    int mes_fiscal = 0;              // ChkEnero: first month of the fiscal year, 0 none
    Decimal utilidad;                // the company's profit-sharing days a year
    Decimal dias_utilidad_tipo;      // those of the worker's type at the egress date, 0 none
    int metodo_interes = 2;          // the benefit windows' interest method
};

struct DatosLiquidacion {
    // Years, months (0 to 11) and days of service from the hire date to
    // the egress (annual/derecho_vacaciones.h), and the day part plus one.
    TiempoServicio servicio;
    int dias_servicio = 0;
    Decimal dias_adicionales;     // additional vacation days, also the additional bonus days
    Decimal dias_vacaciones;      // txtDV
    Decimal dias_bono;            // txtDBV
    int vacaciones_vencidas = 0;  // txtvVenc
    Decimal dias_utilidad;        // txtUtil: days, or a per-day rate of at most 1; 5 decimals
    int dias_cesta = 0;           // txtCT
    QDate utilidad_desde;         // DTPUtilI: twelve months before the egress
    QDate utilidad_hasta;         // DtpUtilF: the egress
};

// The screen values. Vacation and bonus days are the legal days plus the
// additional ones (the years of service; with `segundo_adicional` none in
// the first year) over 12 times the month part, or, under a month of
// service, over 360 times the day part plus one: whole years with no further month
// give 0. Profit sharing: see dias_utilidad(). An egress before the hire,
// or either date missing, is refused as fechas_imposibles() says it.
Resultado<DatosLiquidacion> calcular_datos_liquidacion(const EntradaDatosLiquidacion& e);

// Profit-sharing days, the same whether the screen values are recomputed
// or the fiscal month is picked (`s` the service time): with a fiscal month
// and hire and egress in different years, utilidad / 12 times MesesLiq from
// the start of the fiscal year that holds the egress (the first day of that
// month, in the egress's year or the year before; the hire date when
// later) to the egress; otherwise utilidad / 12 times the month part, and
// under a month of service without a fiscal month utilidad / 12 (with the
// interest method 2 the per-day rate utilidad / 360, which the sheet values
// on the salary earned). The days of the worker's type replace them when
// above 0; rounded to 5 decimals, halves to even.
Decimal dias_utilidad(const EntradaDatosLiquidacion& e, const TiempoServicio& s);

// The first day of the fiscal year that holds `egreso`: the month
// `mes_fiscal` (January when 0) of the egress's year, or of the year
// before when it comes after the egress.
QDate inicio_anio_fiscal(int mes_fiscal, const QDate& egreso);

// What profit-sharing payrolls (processes with the profit-sharing flag)
// paid the worker with a payment date (line end) from `desde` to `hasta`:
// the money lines paid to him (movement "Total", no employer
// contributions), added up, and the payrolls by name and date ("UTILIDADES
// del 15/12/2026", joined by ", "); 0 and empty when none.
struct UtilidadesPagadas {
    Decimal monto;
    QString nominas;
};
Resultado<UtilidadesPagadas> utilidades_pagadas(Conexion& c, int id_trabajador, const QDate& desde, const QDate& hasta);

// The days from `desde` to `hasta` over 30, to a whole number with halves
// to even; 0 when negative.
int MesesLiq(const QDate& desde, const QDate& hasta);

// The hire and egress dates a liquidation is computed with: both given and
// the egress not before the hire. Otherwise the refusal, naming the worker
// (`nombre`), the dates and the boxes to correct. Every core call that
// computes at an egress date asks it first, whoever calls it.
std::optional<Fallo> fechas_imposibles(const QDate& ingreso, const QDate& egreso, const QString& nombre);

// The worker as the window loads him.
struct TrabajadorLiquidacion {
    int id_trabajador = 0;
    // Name, surname, nationality and identity number, as txtNombre shows them.
    QString nombre;
    QDate fecha_ingreso;
    int tipo_trabajador = 0;
    bool variable = false;  // his type's variable-salary flag
    // trabajador.sueldo; when the record holds 0, the salary his history
    // gives at the egress.
    Decimal sueldo_ficha;
    Decimal sueldo_integral_egreso;  // the integral salary of the egress month
    // txtSueldo: the record's salary (plus his additional data counted as
    // salary, unless `solo_sueldo_ficha`) when the egress month's integral
    // salary is below it, else that integral salary.
    Decimal sueldo_base;
    Decimal dias_utilidad_tipo;
    QString cuenta_prestaciones;  // cc_pso
    QString cuenta_anticipos;     // cc_ant
    QString cuenta_prestamos;     // cc_pre
    QString cargo;                // his position's description
};
// nullopt when no worker has that id.
Resultado<std::optional<TrabajadorLiquidacion>> leer_trabajador_liquidacion(Conexion& c, int id_trabajador,
                                                                            const QDate& egreso,
                                                                            bool solo_sueldo_ficha);

// Every advance against benefits the worker received, as the liquidation
// deducts it: those of his opening balance (the advances of his benefit
// ledger's opening-balance rows up to the month of the egress: what he
// received before the company used the program, which the ledger takes off
// its running balance, never off Literals A and B) and the advance lines of
// his processed payroll (monto_prestamos) less what it took back of them
// (an advance concept's lines below 0, but a loan concept's: those are his
// loans'), after that balance's month when he has one (it holds those of
// its month and before).
struct AnticiposLiquidacion {
    Decimal nomina;
    Decimal saldo_inicial;
    QDate mes_saldo_inicial;  // the balance's month (first day); null: none
    Decimal total() const { return nomina + saldo_inicial; }
};
Resultado<AnticiposLiquidacion> anticipos_liquidacion(Conexion& c, int id_trabajador, const QDate& egreso);
// Where they come from, as the advances line and «Anticipos:» name them
// when the opening balance holds advances: "60.842,00 del saldo inicial de
// 10/2024", then " y 5.000,00 de nómina" when the payroll gave some; empty
// otherwise (the payroll's alone, as always).
QString origen_anticipos(const AnticiposLiquidacion& a);

// What the screen values read of the worker.
struct FigurasLiquidacion {
    int vacaciones_confirmadas = 0;
    QDate fecha_ultima_nomina;
    AnticiposLiquidacion origen_anticipos;
    Decimal anticipos;  // txtMant: every advance
    // His loans as the loans room reads them (saldo_prestamos_trabajador):
    // what they lent him and what he repaid, the loan concepts' lines
    // without employer contributions; without what the saved liquidation
    // open in the window recorded (it deducts them again).
    Decimal prestamos;                                                         // txtMPres
    Decimal abonos;                                                            // txtAbonos (negative)
    Decimal total_prestamo() const { return anticipos + prestamos + abonos; }  // txtTant
};
// `egreso`: the opening balance counts up to its month.
Resultado<FigurasLiquidacion> leer_figuras_liquidacion(Conexion& c, int id_trabajador, const QDate& hoy,
                                                       const QDate& egreso, int id_liquidacion = 0);

// The integral salary posted from `desde` to `hasta`, all months added
// (txtTotAsig).
Resultado<Decimal> total_sueldos_mensuales(Conexion& c, const QDate& desde, const QDate& hasta, int id_trabajador);

// "Procesar": the month boundaries from `desde` to `hasta`, the integral
// salary posted in between, and the salary base it gives: the total over
// the months, the total itself when they are not above 0.
struct SueldoVariable {
    int meses = 0;
    Decimal total;
    Decimal sueldo;
};
Resultado<SueldoVariable> procesar_sueldo_variable(Conexion& c, const QDate& desde, const QDate& hasta,
                                                   int id_trabajador);

// The worker's benefit ledger totalled up to `fecha` (days, guarantee,
// interest, advances and the Literal C pair): the room reads the ledger
// through this one call.
Resultado<AcumuladoPrestaciones> prestaciones_acumuladas(Conexion& c, int id_trabajador, const QDate& fecha);

// Where the worker's record does not hold the egress the liquidation is
// drawn for: "El egreso del 10/12/2026 no está registrado en la ficha de
// <nombre> <apellido>: regístrelo en «Fecha de Egreso:» de su ficha
// (Maestros → Trabajadores) para que <para>." (without it, what is worked
// out to his egress, his pre-payroll and his ledger's month of the egress,
// runs on as if he still served); empty when it holds it.
Resultado<QString> egreso_sin_registrar(Conexion& c, int id_trabajador, const QDate& egreso, const QString& para);

// The ledger as a settlement pays it: totalled up to the egress, and
// refused when it was not stored up to the month of the egress (a
// guarantee left out would be paid as 0), or when months credit days at a
// guarantee of 0: the message names the worker (`nombre`), the months, the
// windows that store them and, for months before the company used the
// program, the opening balance. A ledger that starts at an opening-balance
// row holds everything accrued before it. With no month of the egress
// stored, it also says where to record the egress when his record does
// not hold it (egreso_sin_registrar): the month of the egress counts to it
// only then. Months that hold days, a
// guarantee, interest or advances below 0 (no balance holds them) refuse
// it too, naming them: A and B, or Literal D's days, are never negative. An
// egress before the hire `ingreso`, or either date missing, is refused first
// as fechas_imposibles() says it: no ledger is asked for then.
Resultado<AcumuladoPrestaciones> prestaciones_para_liquidar(Conexion& c, int id_trabajador, const QString& nombre,
                                                            const QDate& ingreso, const QDate& egreso);

// Literal C (the years of service) at the egress, as the settlement
// compares it with the guarantee, always computed there (a pair stored with
// the ledger was computed at another date, or on a salary of 0): 30 days
// for each year of service, a remaining six months or more counting one
// year more (the guarantee table's rule), at the daily integral salary of
// the ledger's comparison (benefits/literal_c.h: the integral salary posted
// for the month before the egress's, else the salary his history gives
// then, else his record's; with `sueldo_trabajador` the record's first;
// over 30 to the cent, with the profit-sharing and vacation-bonus aliquots;
// `bono_primer_anio` counts the first year in the bonus days). A month
// whose salary nobody knows, or whose rates the table lacks, is refused, and
// so are an egress before the hire and a missing date (fechas_imposibles).
// `tipo_salario` names the salary as the sheet's lines say it.
struct LiteralCLiquidacion {
    int dias = 0;
    Decimal salario;  // per day
    Decimal monto;
    QString tipo_salario;
};
Resultado<LiteralCLiquidacion> literal_c_liquidacion(Conexion& c, int id_trabajador, const QDate& ingreso,
                                                     const QDate& egreso, bool bono_primer_anio,
                                                     bool sueldo_trabajador);

// The benefit interest still owed at the egress: the ledger's interest up
// to `fecha_liquidacion`, less what the payroll paid as interest in runs
// starting before `hoy`; never below 0. `desde` and `hasta` are the first
// and last months (first days) of the ledger whose interest is not 0 (null
// when none); `ultimo_mes` the ledger's last month up to the egress. An
// egress before the hire `ingreso`, or either date missing, is refused as
// fechas_imposibles() says it, naming «Fecha Egreso:» / «Fecha Ingreso:».
struct InteresPorPagar {
    Decimal monto;
    Decimal acumulado;  // the ledger's
    Decimal pagado;     // paid in payroll (as a positive sum)
    QDate desde;
    QDate hasta;
    QDate ultimo_mes;
};
Resultado<InteresPorPagar> interes_por_pagar(Conexion& c, int id_trabajador, const QDate& ingreso,
                                             const QDate& fecha_liquidacion, const QDate& hoy);
// What the interest line says under "Tipo de Salario": the months of the
// interest ("Intereses de 10/2026 a 12/2026", less what payroll paid), or
// why it is 0. `escrito`: the clerk typed the figure in «Int. Prestaciones:»;
// the line then says so and names what the ledger gives, with its months,
// in the width its stored column keeps ("Escrito a mano; libro 29.331,82
// (10/2026-12/2026)").
QString motivo_interes(const InteresPorPagar& i, bool escrito);
// Whether a stored interest line says its figure was typed by the clerk
// (motivo_interes with `escrito`). Lines stored before the window told a
// typed figure from a computed one say only "Escrito a mano", which it
// inferred from a difference: they are read as computed.
bool interes_escrito_a_mano(const QString& motivo);
