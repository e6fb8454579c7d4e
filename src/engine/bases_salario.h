#pragma once
// Salary bases read from the posted payroll (trab_nomina): the integral
// salary of a month or of a range of months, the month-by-month rows, the
// housing-fund base (FAOV) and the salary part of a worker's additional
// data. The annual, statutory and settlement calculations ask them.
//
// The integral salary here is the sum of a worker's lines of "Total"
// concepts whose sueldo_integral flag is set, deductions counting negative.
// A range counts a line only when its run lies wholly inside it (from
// fecha_inicio on, up to fecha_fin); a month row is the month of the run's
// start.
//
// Each answers the failure of a statement that fails; the caller shows it.
// Lines are read at their scale and
// added exactly; nothing is rounded and nothing is written. An empty result
// is no failure: every amount is 0 then.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "engine/historial_sueldo.h"

class Conexion;

// One month of a worker's posted integral salary.
struct SueldoMensual {
    int anio = 0;
    int mes = 0;
    Decimal sueldo;
};

// The integral salary posted in a range, month by month (oldest first);
// empty when nothing was posted. Lines of every process count.
Resultado<std::vector<SueldoMensual>> abrir_sueldos_mensuales(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                              int id_trabajador);

// The part of a month's integral salary a caller asks for.
enum class ParteSueldoMes {
    SinBonos,           // lines other than 0 of concepts that are no bonus or commission
    Base,               // concepts neither overtime (hora_extra) nor other assignment (si_adic)
    HorasExtra,         // overtime concepts
    OtrasAsignaciones,  // other-assignment concepts (si_adic)
};

// The integral salary booked in the month of `fecha` (the lines' periodo
// and anio), of that part.
Resultado<Decimal> sueldo_mes_periodo(Conexion& cx, const QDate& fecha, int id_trabajador, ParteSueldoMes parte);

// The three parts Base, HorasExtra and OtrasAsignaciones of
// sueldo_mes_periodo for the workers whose ids the subquery `sql_ids` gives
// (its values bound in order), by worker and by the lines' (anio, periodo),
// for the months from that of `desde` to that of `hasta`, in one
// statement; a worker or month without lines is missing. A concept flagged
// both overtime and other assignment counts in both, as in the single
// look-ups.
struct PartesSueldoMes {
    Decimal base;
    Decimal horas_extra;
    Decimal otras_asignaciones;
};
Resultado<std::map<int, std::map<std::pair<int, int>, PartesSueldoMes>>> sueldo_mes_periodo(
    Conexion& cx, const QDate& desde, const QDate& hasta, const QString& sql_ids, const QVariantList& valores_ids);

// The integral salary posted in a range; with `solo_vacaciones` only that
// of vacation concepts (trab_conceptos.vacaciones).
Resultado<Decimal> sueldo_mes_fechas(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                     bool solo_vacaciones);

// The sum of the worker's additional data that count as salary (valor_1 of
// his trab_datos_adicionales rows whose sueldo flag is set).
Resultado<Decimal> adicional_sueldo(Conexion& cx, int id_trabajador);
// The same for the workers whose ids the subquery `sql_ids` gives (its
// values bound in order), by worker, in one statement; a worker without
// such data is missing.
Resultado<std::map<int, Decimal>> adicional_sueldo(Conexion& cx, const QString& sql_ids,
                                                   const QVariantList& valores_ids);

// The integral salary of the months from `desde` to `hasta`: for the date
// `desde` and each date one calendar month on from the one before
// (sumar_meses: 31 January, then 28 February, then 28 March) that is not
// after `hasta`, the month's integral salary as sueldo_integral_prestaciones
// gives it (regular processes in the month, special ones in the month
// before), its bonus and commission concepts left out with
// `excluir_bonos`. `id_proceso` above 0 keeps that process's concepts.
Resultado<Decimal> sueldo_integral_mes(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                       int id_proceso, bool excluir_bonos);
// The same for the workers whose ids the subquery `sql_ids` gives (its
// values bound in order), by worker, in one statement; a worker without
// such lines is missing.
Resultado<std::map<int, Decimal>> sueldo_integral_mes(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                      const QString& sql_ids, const QVariantList& valores_ids,
                                                      int id_proceso, bool excluir_bonos);

// A worker's integral salary of one month, booked as
// sueldo_integral_prestaciones books it (a regular process's lines of the
// month, a special one's of the month before): the part of the concepts
// that are no bonus or commission, and that of those that are.
struct IntegralMes {
    Decimal sin_bonos;
    Decimal bonos;
};
using MesAnio = std::pair<int, int>;  // (year, month)
// The value of the worker's month of `fecha` in a set read by worker and
// month; nullptr when the worker or the month is missing.
template <class V>
const V* valor_del_mes(const std::map<int, std::map<MesAnio, V>>& por_trabajador, int id_trabajador, const QDate& fecha)
{
    const auto t = por_trabajador.find(id_trabajador);
    if (t == por_trabajador.end())
        return nullptr;
    const auto m = t->second.find({fecha.year(), fecha.month()});
    return m == t->second.end() ? nullptr : &m->second;
}
// The integral salary of the months `meses` for the workers whose ids the
// subquery `sql_ids` gives, by worker and month, in one statement; a worker
// or month without lines is missing. `id_proceso` above 0 keeps that
// process's concepts.
Resultado<std::map<int, std::map<MesAnio, IntegralMes>>> integral_por_mes(Conexion& cx, const std::set<MesAnio>& meses,
                                                                          const QString& sql_ids,
                                                                          const QVariantList& valores_ids,
                                                                          int id_proceso);

// A posted line of an integral-salary concept: its run and amount.
struct LineaIntegral {
    QDate inicio;
    QDate fin;
    Decimal monto;
};
// The lines of integral-salary concepts (vacation concepts alone with
// `solo_vacaciones`) whose run starts from `desde` to `hasta`, of the
// workers whose ids the subquery gives, by worker, in one statement;
// sumar_lineas_en then answers sueldo_mes_fechas for any range inside it.
Resultado<std::map<int, std::vector<LineaIntegral>>> lineas_integrales(Conexion& cx, const QDate& desde,
                                                                       const QDate& hasta, const QString& sql_ids,
                                                                       const QVariantList& valores_ids,
                                                                       bool solo_vacaciones);
// The lines whose run lies wholly within the range.
Decimal sumar_lineas_en(const std::vector<LineaIntegral>& lineas, const QDate& desde, const QDate& hasta);

// The same months, each taking the base salary of the history at the
// month's last day (the change `cambio` picks: UltimoHasta, the salary in
// force) instead of the posted non-bonus lines, plus the month's bonus and
// commission concepts unless `excluir_bonos`. With `prorratear` the month's
// salary counts its days over 30 (28/30 in a common February). The total of
// the months, not an average.
Resultado<Decimal> sueldo_integral_promedio(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                            int id_proceso, bool excluir_bonos, bool prorratear,
                                            CambioEnFecha cambio = CambioEnFecha::UltimoHasta);
// The same for the workers whose ids the subquery `sql_ids` gives (its
// values bound in order), by worker, with two statements (the histories and
// the months' integral lines); a worker with neither is missing.
Resultado<std::map<int, Decimal>> sueldo_integral_promedio(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                           const QString& sql_ids, const QVariantList& valores_ids,
                                                           int id_proceso, bool excluir_bonos, bool prorratear,
                                                           CambioEnFecha cambio = CambioEnFecha::UltimoHasta);

// Where bases_faov looks.
struct ConsultaBases {
    int id_proceso = 0;     // above 0: that process's lines alone
    int id_nomina = 0;      // above 0: lines of that worker type alone
    bool procesada = true;  // the posted payroll; false: the pre-payroll (trab_pre_nomina)
    // Either a month (periodo and anio of the lines, both above 0) or, when
    // none is given, the runs lying wholly within `desde` to `hasta`.
    int periodo = 0;
    int anio = 0;
    QDate desde;
    QDate hasta;
};

// The housing-fund base of the workers whose ids the subquery `sql_ids`
// gives (its values bound in order): the sums of their lines of the
// concepts flagged base_faov, by worker, in one statement. A worker without
// such lines is missing.
Resultado<std::map<int, Decimal>> bases_faov(Conexion& cx, const ConsultaBases& consulta, const QString& sql_ids,
                                             const QVariantList& valores_ids);
