#pragma once
// Social benefits (prestaciones sociales) as the engine, the benefit
// ledger builders and reports, the trust deposits and the settlement read
// them: the monthly ledger trab_intereses (one row per worker, month
// ti_periodo and year ti_anio), the days a month credits, and the interest
// and advances against benefits paid as processed payroll lines.
//
// The look-ups answer the failure of their statement when it fails; the
// caller shows it. Amounts are read at
// their columns' scale and added exactly; nothing is rounded or written.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// A column of the ledger.
enum class ColumnaPrestaciones {
    Dias = 1,                // ti_dias: days credited
    Prestamo = 2,            // ti_prestamo: advances against benefits
    InteresMensual = 3,      // ti_int_mensual: the month's interest
    Acumulado = 4,           // ti_acum_prestaciones: the running balance (saldo_inicial_libro)
    Prestaciones = 5,        // ti_prestaciones: the month's benefit (guarantee)
    PrestacionesManual = 6,  // ti_prestacionesm: set by hand, -1 when none
    SueldoIntegral = 7,      // ti_si: the month's integral salary
};

// The worker's ledger totalled over every month not after the month of
// `fecha` (the month of `fecha` counts whatever its day; an invalid date
// counts none): the days, guarantee, interest and advances of those months
// added (NULL counting 0), and the years-of-service comparison pair
// (Literal C, stored alike on every month) of the counting row that comes
// last when the rows are taken by month number and then year, both
// descending: the lowest month number, and among those the earliest year.
// All 0 when no month counts. A counting month whose Literal C days or
// amount is NULL fails the whole total: no partial sums. `ultimo_mes` is the
// first day of the latest counting month (null when none counts): how far
// the ledger was stored. `meses_sin_monto`: the first days of the counting
// months, in order, that credit days for a guarantee of 0 with no amount
// entered by hand (ti_prestacionesm below 0): days valued on a salary that
// was not known.
struct AcumuladoPrestaciones {
    Decimal acum_prest_dias;
    Decimal acum_prest_monto;
    Decimal acum_prest_interes;
    Decimal acum_prest_prestamo;
    int prest_dias_lc = 0;
    Decimal prest_monto_lc;
    QDate ultimo_mes;
    QList<QDate> meses_sin_monto;
};
Resultado<AcumuladoPrestaciones> acumular_prestaciones(Conexion& cx, int id_trabajador, const QDate& fecha);

// The running balance an opening-balance row of the ledger (ti_esi) carries
// as its Acumulado: its total less its advances plus its interest. Every
// reader takes it so, whatever the row stored (a load once wrote the total
// plus the interest, the advances left in).
Decimal saldo_inicial_libro(const Decimal& prestaciones, const Decimal& prestamo, const Decimal& interes);

// The column of the worker's row of the month of `fecha`; 0 when there is
// no row. A PrestacionesManual of -1 (none set) counts 0; the Acumulado of
// an opening-balance row is saldo_inicial_libro's.
Resultado<Decimal> intereses_periodo(Conexion& cx, int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna);

// The days of benefits the month of `mes` credits: from the month of
// `inicio` (the start of crediting) on, 15 days (`quince_dias`) or 5 in the
// months whose number stands in `calendario` (other entries, 0 among them,
// match nothing) and 0 in the rest. A month before the start of crediting
// but before 1 May 2012, under the earlier law, credits 5 days from the
// fourth month boundary after the hire month (`ingreso`) on, whatever the
// calendar; any other month credits 0. An invalid month, start or hire
// date credits nothing by the rule that needs it.
Decimal dias_prestacion_mes(const QList<int>& calendario, bool quince_dias, const QDate& mes, const QDate& inicio,
                            const QDate& ingreso);

// Interest on benefits paid to the worker in the processed payroll (lines
// of concepts flagged interes, no special concept, amount not 0): with
// `antes` the lines of runs starting before `fecha`, otherwise those of runs
// starting in the month of `fecha`. A line counts when both its process and
// its concept match the concept's.
Resultado<Decimal> intereses_pagados_mes(Conexion& cx, int id_trabajador, const QDate& fecha, bool antes);

// The interest paid in runs starting in the month of `fecha`, or in every
// month when `fecha` is null.
Resultado<Decimal> intereses_mes(Conexion& cx, int id_trabajador, const QDate& fecha);

// Advances against benefits (concepts flagged anticipo, special concepts
// included, amount not 0) booked in the month of `fecha` (periodo, anio),
// whenever their run started.
Resultado<Decimal> anticipos_periodo(Conexion& cx, int id_trabajador, const QDate& fecha);

// A stored month of a worker's ledger as a table opens on it: its first
// day, its running balance (an opening balance's by saldo_inicial_libro)
// and whether it is an opening balance (ti_esi).
struct MesGuardadoLibro {
    QDate mes;
    Decimal acumulado;
    bool saldo_inicial = false;
    bool operator==(const MesGuardadoLibro&) const = default;
};

// The ledgers of many workers (those whose ids the subquery `sql_ids` gives,
// its values bound in order), read by one statement and asked in memory for
// any of those workers and any date.
class LibrosPrestaciones {
public:
    static Resultado<LibrosPrestaciones> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);
    // The column over the worker's months before the month of `fecha` (that
    // month and later ones left out): the sum of Dias, Prestamo,
    // InteresMensual or Prestaciones; for Acumulado the value of the latest
    // such month (an opening balance's by saldo_inicial_libro). 0 for
    // PrestacionesManual and SueldoIntegral, and when no month qualifies.
    Decimal antes_del_mes(int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna) const;
    // As intereses_periodo(id_trabajador, fecha, columna).
    Decimal del_mes(int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna) const;
    // The worker's latest month before the month of `fecha`, whose balance
    // antes_del_mes(Acumulado) answers; none when he has none.
    std::optional<MesGuardadoLibro> ultimo_antes_del_mes(int id_trabajador, const QDate& fecha) const;
    // Whether the worker's row of the month of `fecha` is an opening balance.
    bool es_saldo_inicial(int id_trabajador, const QDate& fecha) const;
    // The worker's stored months in order, each with its first day, whether
    // it is an opening balance and its columns as read (by
    // ColumnaPrestaciones, 1 to 7 at 0 to 6; the Acumulado of an opening
    // balance by saldo_inicial_libro, a PrestacionesManual of -1 as -1).
    struct MesLeido {
        QDate mes;
        bool saldo_inicial = false;
        std::array<Decimal, 7> valores;
    };
    std::vector<MesLeido> meses(int id_trabajador) const;

private:
    struct Mes {
        int anio = 0;
        int periodo = 0;
        Decimal valores[7];  // by ColumnaPrestaciones, 1 to 7
        bool saldo_inicial = false;
    };
    std::map<int, std::vector<Mes>> meses_;  // by worker, by ti_anio and ti_periodo
};

// The interest paid and the advances booked in the processed payroll of many
// workers (the subquery as above), read by two statements: what
// intereses_pagados_mes, intereses_mes and anticipos_periodo answer, asked
// in memory.
class PagosPrestaciones {
public:
    static Resultado<PagosPrestaciones> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);
    Decimal intereses_pagados_mes(int id_trabajador, const QDate& fecha, bool antes) const;
    Decimal intereses_mes(int id_trabajador, const QDate& fecha) const;
    Decimal anticipos_periodo(int id_trabajador, const QDate& fecha) const;

private:
    struct Linea {
        QDateTime inicio;  // the run's fecha_inicio
        Decimal monto;
    };
    Decimal intereses_entre(int id_trabajador, const QDateTime& desde, const QDateTime& hasta) const;
    std::map<int, std::vector<Linea>> intereses_;                      // by worker
    std::map<int, std::map<std::pair<int, int>, Decimal>> anticipos_;  // by worker, (anio, periodo)
};
