#pragma once
// One month of a worker's quarterly guarantee ("Garantía de Literales A y
// B"): the salary posted in the month, the daily salary, the profit-sharing
// and vacation-bonus aliquots, the integral daily salary and its average,
// the days credited (the manual days of the ledger in their place), the
// guarantee, the interest on the balance and the running balance.
//
// calcular_mes_garantia() is a calculation without database access: the
// rates, agreements and ledger values it asks for come from a
// FuenteMesGarantia that the table build fills from rows read once per
// build; tests use a stub. The worker's running values travel from one
// month to the next in an EstadoGarantia; the rows above the new one are
// read back from the worker's row list (an empty list stands for the
// heading rows above the first month, which hold no number).
//
// Every daily salary of the row (5, 10, 11 and 13) and the aliquots (6, 7
// and 9) are taken to the cent, halves to the even cent, before anything
// multiplies them, and the month goes on with that value: what the cells
// show and the ledger keeps (ti_si), so that a stored month gives the same
// figures built again and 15 days of column 11 are what a clerk multiplies
// by hand. The guarantee, the extra days' amount and the interest are
// taken to the cent the same way.
//
// The daily salary is the month's salary over the days he served in it
// (30 in a whole month), so that a month of part service gives his daily
// salary.
//
// A month whose payroll is not converted to its end (or the egress) has no
// known salary: the row names the spans missing (sin_convertir), its
// salary columns (3 to 10) hold no number, nor do 11, 13 and 16 where they
// would come from it; they count 0, and no later month averages them.
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <span>

#include "bd/decimal.h"
#include "benefits/mes_parcial.h"
#include "engine/tasas.h"

constexpr int columnas_garantia = 21;
constexpr int col_periodo_garantia = 1;
constexpr int col_integral_garantia = 10;  // "Salario Integral": the integral daily salary
constexpr int col_id_garantia = 21;        // hidden: the worker id of a month row

// The month row: its 21 columns by name.
struct FilaGarantia {
    QDate mes;                         // 1 "Periodo", shown "mm-yyyy"
    Decimal dias_mes;                  // 2 "Días/Mes"
    Decimal devengado;                 // 3 salary plus overtime and additional
    Decimal bono;                      // 4
    Decimal salario_diario;            // 5 w
    Decimal dias_utilidad;             // 6 to the cent
    Decimal alicuota_utilidad;         // 7 to the cent
    Decimal dias_bono;                 // 8
    Decimal alicuota_bono;             // 9 to the cent
    Decimal salario_integral;          // 10 N
    Decimal salario_promedio;          // 11 S
    Decimal dias;                      // 12 s, after the manual days
    Decimal salario_adicional;         // 13 P when there are extra days, else 0
    Decimal dias_adicionales;          // 14 a
    Decimal total_dias;                // 15 a + s
    Decimal garantia;                  // 16
    std::optional<Decimal> tasa;       // 17, only where interest is counted
    std::optional<Decimal> intereses;  // 18, likewise
    Decimal anticipos;                 // 19
    Decimal saldo;                     // 20 the balance after the month
    int id_trabajador = 0;             // 21
    // The spans of the month's payroll not converted ("16/12/2026 -
    // 31/12/2026 sin convertir"); empty when it is converted to its end.
    QString sin_convertir;
    // The runs that paid him past his egress that the month counts to it
    // only, one a line (a note on "Devengado"); empty when none.
    QString tras_egreso;
    unsigned desconocidas = 0;  // bit c: column c holds no number (its value not known)

    // The number of column 2 to 21; nullopt for 17 and 18 where interest is
    // not counted, for a column whose value is not known, and for any other
    // column.
    std::optional<Decimal> numero(int columna) const;
    // Column 1: "mm-yyyy".
    QString periodo() const;
};

// "mm-yyyy" of the month of `fecha`.
QString texto_mes_garantia(const QDate& fecha);
// The first day of the month "mm-yyyy" (or "MM/YYYY"); invalid otherwise.
QDate mes_de_periodo_garantia(const QString& texto);

// What a month asks of the company's data.
class FuenteMesGarantia {
public:
    virtual ~FuenteMesGarantia() = default;
    // A figure of the month's row of the rate table; 0 without one.
    virtual Decimal tasa_mes(const QDate& fecha, ValorTasa valor) const = 0;
    // The worker's agreement interest in force at the date; 0 without one.
    virtual Decimal interes_convenio(int id_trabajador, const QDate& fecha) const = 0;
    // The ledger row of the worker's month, as far as the month row reads
    // it: the manual days and guarantee (nullopt: no row, or NULL) and the
    // stored average integral salary (0 without a row).
    virtual std::optional<Decimal> dias_manuales(int id_trabajador, const QDate& mes) const = 0;
    virtual std::optional<Decimal> prestacion_manual(int id_trabajador, const QDate& mes) const = 0;
    virtual Decimal sueldo_integral_guardado(int id_trabajador, const QDate& mes) const = 0;
    // The integral salary of the months from `desde` to `hasta` by the
    // salary history (the earliest change on or before each month's last
    // day, prorated by the month's days over 30) plus the month's bonus
    // and commission concepts, as engine/bases_salario.h's
    // sueldo_integral_promedio(desde, hasta, id, 0, false, true,
    // CambioEnFecha::PrimeroHasta) gives it.
    virtual Decimal sueldo_integral_promedio(const QDate& desde, const QDate& hasta, int id_trabajador) const = 0;
};

// A worker's running values from one month to the next.
struct EstadoGarantia {
    std::array<int, 4> meses_trimestre{};  // the months that credit 15 days
    Decimal saldo;                         // column 20
    Decimal saldo_anterior;                // the interest base
    Decimal base_liquidacion;              // 15 days of integral salary near the liquidation
    Decimal interes_liquidacion;           // valid inside the row that sets it
};

// The quarter months from `mes`: it and the months three, six and nine on.
std::array<int, 4> trimestres_desde(int mes);

// The window's dates the month reads; null when empty.
struct OpcionesGarantia {
    QDate fecha_liquidacion;
    QDate fecha_interes;  // "Tasa de interés a partir de"
};

// One month of one worker, as the table build worked it out.
struct EntradaMesGarantia {
    int id_trabajador = 0;
    QDate ingreso;
    QDate mes;  // a day inside the month
    Decimal sueldo;
    Decimal bono;
    Decimal dias;  // regular days: the month's days less the anniversary extra days
    Decimal anticipos;
    Decimal extras;  // overtime plus additional
    Decimal dias_adicionales;
    // The spans of the month's payroll not converted; empty when it is
    // converted to its end (then `sueldo` and `extras` are the month's).
    QString sin_convertir;
    // The days of the month he served, 30 to a whole month
    // (dias_servidos_mes): what the month's salary is divided by.
    int dias_servidos = 30;
    // What its payroll paid him for those days, exact (benefits/mes_parcial.h),
    // when `sueldo` and `extras` are that pay each to the cent: the daily
    // salary is drawn from it (with `bono`), rounded once. None: `sueldo` +
    // `extras`.
    std::optional<PagoServido> pagado;
};

// The manual days of the month, `defecto` when none (no row, or below 0);
// manual days above 0 move the quarter months to that month.
Decimal verificar_dias(int id_trabajador, const QDate& mes, const Decimal& defecto, EstadoGarantia& estado,
                       const FuenteMesGarantia& fuente);
// The manual guarantee of the month when it is 0 or more, else `defecto`.
Decimal verificar_prestacion(int id_trabajador, const QDate& mes, const Decimal& defecto,
                             const FuenteMesGarantia& fuente);

// The month row of `e`, `filas` the worker's month rows above it in order.
// Updates `estado`.
FilaGarantia calcular_mes_fijo(const EntradaMesGarantia& e, std::span<const FilaGarantia> filas,
                               const OpcionesGarantia& o, EstadoGarantia& estado, const FuenteMesGarantia& fuente);
