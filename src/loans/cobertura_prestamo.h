#pragma once
// What of a loan's balance its instalments still to come cover, and the new
// instalment that takes what a change of the instalments leaves uncovered.
//
// The engine deducts an instalment in the run of its process whose period
// holds its date and never marks it. So an instalment is still to come
// (pending) while no run of its process converted for the worker holds its
// date; once one does, it is behind (deducted, or passed over). A loan's
// balance (as totales_prestamo, engine/vacaciones_prestamos.h, reads it)
// less its pending instalments, when above 0, is the part of the balance no
// instalment covers ("sin cuota"): nothing will deduct it.
//
// A loan is a loan id; 0 stands for all the worker's loans: the balance of
// all his loan lines against all his pending instalments, those of no loan
// (a plan for the balance of "(Todos)") among them.
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "loans/prestamo.h"

class Conexion;

struct CoberturaPrestamo {
    Decimal saldo;
    Decimal pendiente;  // the instalments still to come
    // A line lends it (the worker's loan, or any loan of his for all):
    // there is a balance to speak of.
    bool prestado = false;
    // The balance no instalment covers: saldo - pendiente when both it and
    // the balance are above 0.
    Decimal sin_cuota() const;
    CoberturaPrestamo& operator+=(const CoberturaPrestamo& otra);
};

// A run of a process converted for a worker.
struct PeriodoConvertido {
    QDate desde;
    QDate hasta;
};

// The balances, pending instalments and converted runs of one worker, of
// some or of all, read by four statements whatever their number (some: four
// per 250).
class CoberturasPrestamo {
public:
    // Of one worker (id above 0) or of every worker (0).
    static Resultado<CoberturasPrestamo> leer(Conexion& c, int id_trabajador = 0);
    // Of those workers (none: of none).
    static Resultado<CoberturasPrestamo> leer(Conexion& c, const std::vector<int>& trabajadores);
    // The worker's loan (0: all his loans).
    CoberturaPrestamo de(int id_trabajador, int id_prestamo) const;
    // The converted run of the worker's process whose period holds the date.
    std::optional<PeriodoConvertido> convertida(int id_trabajador, int id_proceso, const QDate& fecha) const;

private:
    // Of the workers (`todos`: of every one).
    static Resultado<CoberturasPrestamo> leer_de(Conexion& c, const std::vector<int>& trabajadores, bool todos);

    using Clave = std::pair<int, int>;
    std::map<Clave, std::vector<PeriodoConvertido>> nominas_;  // by worker and process
    std::set<Clave> con_lineas_;                               // (worker, loan) with a loan line
    std::map<Clave, Decimal> prestado_;                        // (worker, loan): its lines above 0
    std::map<Clave, Decimal> abonado_;                         // (worker, loan): the lines naming it
    std::map<int, Decimal> saldo_total_;                       // by worker: all his loan lines
    std::set<int> prestado_total_;                             // workers lent by a line above 0
    std::map<Clave, Decimal> pendiente_;                       // (worker, loan id)
    std::map<int, Decimal> pendiente_total_;                   // by worker, with or without a loan id
};

// The instalments of one plan that a change touched: the worker's, of one
// loan (an invalid QVariant: of none), repayment concept and process, and
// the dates the change took them from or to.
struct PlanTocado {
    int id_trabajador = 0;
    QVariant id_prestamo;
    QString codigo;
    int id_proceso = 0;
    std::vector<QDate> fechas;
};

// A new instalment that took what a change left without one.
struct CuotaReplaneada {
    int id_trabajador = 0;
    QString codigo;
    int id_proceso = 0;
    QDate fecha;
    Decimal monto;
    QDate ultima;  // the plan's last date, which it follows
    PeriodoDescuento periodo = PeriodoDescuento::Mensual;
};
// "Los 950.000,00 que quedaron sin cuota pasan a una cuota nueva del
// 15/03/2027: plan mensual, después de su última cuota (15/02/2027)."
QString texto_replaneo(const CuotaReplaneada& r);
// Each of them, one per line, each after `antes` (its worker, say) when
// given; empty when there are none.
QString texto_replaneos(const std::vector<CuotaReplaneada>& r, const std::map<int, QString>& antes = {});

// Where the new instalment of a plan goes and its writing: the dates of
// the instalments of some workers and the periods of the processes, read
// once (two statements per 250 workers), then one insert per instalment.
class ReplaneoCuotas {
public:
    static Resultado<ReplaneoCuotas> leer(Conexion& c, const std::vector<int>& trabajadores);
    // `monto` into a new instalment of the plan's worker, loan, concept and
    // process one period after the plan's last date (the plan's period, read
    // from its last two dates; with one, the process's periodicity), on the
    // first such date that holds no instalment of the key and lies in no
    // converted run of `despues`. Refused, naming the amount, when no date
    // is found.
    Resultado<CuotaReplaneada> replanear(Conexion& c, const CoberturasPrestamo& despues, const PlanTocado& p,
                                         const Decimal& monto);

private:
    // (worker, code in capitals, process): each date with its loan.
    using Clave = std::tuple<int, QString, int>;
    std::map<Clave, std::vector<std::pair<QDate, QVariant>>> fechas_;
    std::map<int, PeriodoDescuento> periodos_;  // by process
};

// Inside the caller's transaction, after its change of the instalments of
// `planes` (`antes` read before it, over the same workers; `id_trabajador`
// 0 for several): for each loan whose balance the pending instalments
// covered better before, the part they no longer cover goes, to the cent,
// into a new instalment of that loan, concept and process one period after
// the plan's last date (the plan's period, read from its last two dates;
// with one, the process's periodicity), on the first such date that holds
// no instalment of the key and lies in no converted run. A plan of no loan
// answers for the balance of all the worker's loans. Refused, naming the
// amount, when no date is found.
Resultado<std::vector<CuotaReplaneada>> replanear_sin_cuota(Conexion& c, int id_trabajador,
                                                            const CoberturasPrestamo& antes,
                                                            const std::vector<PlanTocado>& planes);

// The plan's period from its dates (in any order, repeated or not): the
// last two 7 days apart weekly, 13 to 17 fortnightly, a month (the same day
// of the next month, or 28 to 31 days) monthly; otherwise, or with fewer
// than two, `otro`.
PeriodoDescuento periodo_de_fechas(std::vector<QDate> fechas, PeriodoDescuento otro);
