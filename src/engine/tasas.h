#pragma once
// Dated figures that the benefit, profit-sharing and settlement
// calculations apply to a worker: the profit-sharing value of a worker type
// (uti_te, each value from its uti_fecha on), the figures of the monthly
// rate table (trab_tasa_interes) and the interest of a worker's agreement
// (trab_convenio, each from its con_fecha on). A dated value is in force
// from its date until the next one; two of the same date leave the last
// one entered.
//
// Each answers the failure of its statement when it fails; the caller shows
// it. Nothing is rounded or written.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// A figure of the month in the rate table.
enum class ValorTasa {
    Utilidad,  // tasa_utilidad: the profit-sharing value
    Interes,   // tasa_porc: the interest rate
    Vacacion,  // tasa_vacacion: the vacation-bonus value
};

// The figure for the date. For Utilidad with a worker type (above 0), the
// type's value in force at the date when it is not 0; otherwise, and for
// the other figures whatever the type, the figure of the date's month in
// the rate table (0 when the figure is NULL). A month the table does not
// hold, or whose figure is below 0, is refused (RevisionTasas, for the
// integral salary of that month): its figures are never taken as 0.
Resultado<Decimal> tasas_utilidad(Conexion& cx, const QDate& fecha, ValorTasa valor, int id_tipo_empleado);

// The profit-sharing factor a month's integral salary is valued with when
// no worker type stands for it: the rate table's figure of the date's month
// (tasas_utilidad) plus the interest of the worker's agreement in force at
// the date (none for `id_trabajador` 0). Refused as tasas_utilidad refuses,
// and when it is 0 while the company grants profit-sharing days
// (RevisionTasas).
Resultado<Decimal> factor_utilidad_mes(Conexion& cx, const QDate& fecha, int id_trabajador);

// The same figure of the rate table for every month of the years from
// `anio_desde` to `anio_hasta`, read by one statement, by (year, month); a
// missing month is missing: the caller asks meses_sin_tasa() for the months
// it needs.
using TasasPorMes = std::map<std::pair<int, int>, Decimal>;
Resultado<TasasPorMes> tasas_por_mes(Conexion& cx, int anio_desde, int anio_hasta, ValorTasa valor);

// The months from the month of `desde` to the month of `hasta` that `tasas`
// does not hold, in order (first days).
QList<QDate> meses_sin_tasa(const TasasPorMes& tasas, const QDate& desde, const QDate& hasta);

// The company's legal vacation-bonus days (bono_vacacional_ley) for the
// benefit months from `desde` to `hasta` that take them: those whose rate
// row gives no vacation-bonus figure (`vacacion`, as tasas_por_mes reads
// it). Unset or 0 is refused only when such a month exists; otherwise it is
// not needed, and 0 stands for it.
Resultado<Decimal> bono_ley_de_meses(Conexion& cx, const TasasPorMes& vacacion, const QDate& desde, const QDate& hasta);

// What the rate table fails to give a computation, gathered month by month
// before it values anything, and the one refusal that says so:
// - the months it lacks: their profit-sharing factor and interest rate
//   would be taken as 0;
// - figures below 0 (a rate stored before the rate window refused it):
//   they would take interest or aliquots from the worker;
// - months whose profit-sharing factor is 0 while the company grants
//   profit-sharing days ("Utilidad:" of the company) and neither a worker
//   type nor an agreement gives one: the integral salary would lose its
//   profit-sharing aliquot. Without such days a factor of 0 is right;
// - months whose interest rate is 0 where the computation counts interest:
//   the rate year "+" creates holds 0 % until the clerk types the rates, so
//   0 is a rate nobody gave, as a missing month is.
// The refusal names the months and figures and where to give them
// (Configuración → Tasa de Interés).
class RevisionTasas {
public:
    // `dias_utilidad`: the profit-sharing days the company grants
    // (dias_utilidad_empresa), 0 when none.
    explicit RevisionTasas(const Decimal& dias_utilidad = Decimal());
    // The month of `mes` in `tasas`, the figure `valor` as tasas_por_mes
    // read it: missing, or below 0.
    void mes(const TasasPorMes& tasas, ValorTasa valor, const QDate& mes);
    // The profit-sharing factor a month is valued with, whatever gives it.
    void factor_utilidad(const QDate& mes, const Decimal& factor);
    // The month of `fecha` earns interest: its interest rate in `tasas`
    // (ValorTasa::Interes, as tasas_por_mes read it) missing, below 0 or 0.
    void interes(const TasasPorMes& tasas, const QDate& fecha);
    bool vacia() const { return faltan_.empty() && negativas_.empty() && sin_factor_.empty() && sin_interes_.empty(); }
    // The refusal of `que` ("la garantía de prestaciones", ...).
    Fallo fallo(const QString& que) const;

private:
    Decimal dias_utilidad_;
    std::set<QDate> faltan_;
    std::map<std::pair<QDate, ValorTasa>, Decimal> negativas_;
    std::set<QDate> sin_factor_;
    std::set<QDate> sin_interes_;  // rate 0 where interest is counted
};

// What a table notes beside its profit-sharing aliquot when the company
// grants no profit-sharing days (`dias_utilidad` 0): the aliquot at 0,00
// where the rate table gives no factor is right, and why. Empty when it
// grants some.
QString nota_alicuota_utilidad(const Decimal& dias_utilidad);

// The refusal of `que` for the months `meses` the rate table lacks
// (RevisionTasas with those months alone).
Fallo falta_tasa(const QList<QDate>& meses, const QString& que);

// The worker type's profit-sharing value in force at the date; 0 when none.
Resultado<Decimal> monto_utilidad_te(Conexion& cx, int id_tipo_empleado, const QDate& fecha);

// The interest of the worker's agreement in force at the date; 0 when none.
Resultado<Decimal> interes_convenio(Conexion& cx, int id_trabajador, const QDate& fecha);

// Dated values of many keys read by one statement: what monto_utilidad_te
// (every worker type's values) or interes_convenio (the agreements of the
// workers whose ids the subquery `sql_ids` gives, its values bound in
// order) answer, asked in memory.
class ValoresVigentes {
public:
    static Resultado<ValoresVigentes> utilidades_te(Conexion& cx);
    static Resultado<ValoresVigentes> convenios(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);
    // The key's value in force at the date; 0 when none.
    Decimal en_fecha(int clave, const QDate& fecha) const;

private:
    static Resultado<ValoresVigentes> leer(Conexion& cx, const QString& sql, const QVariantList& valores,
                                           int decimales);
    struct Valor {
        QDate fecha;
        Decimal valor;
    };
    std::map<int, std::vector<Valor>> valores_;  // by key, by date and then in the order entered
};
