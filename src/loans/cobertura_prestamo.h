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
    // What the instalments to come pass the balance by (a balance below 0
    // counts as 0), when a line lends it: what the payroll would deduct of
    // more.
    Decimal exceso() const;
    CoberturaPrestamo& operator+=(const CoberturaPrestamo& otra);
};

// A run of a process converted for a worker: it deducted his instalments
// of that process dated in it.
struct PeriodoConvertido {
    QDate desde;
    QDate hasta;
    QString proceso;                  // its process's description
    std::vector<qint64> movimientos;  // the payments marked on his lines
    QDate pagada;                     // a payment date marked without one
};
// "la nómina EMPLEADOS del 01/12/2026 al 15/12/2026, pagada por el
// movimiento 3" ("..., ya convertida y sin pagar"; "..., pagada el
// 20/12/2026" for a date marked without a movement).
QString texto_nomina_convertida(const PeriodoConvertido& n);

// An instalment by its key: worker, repayment concept's code, date,
// deducting process.
struct ClaveCuota {
    int id_trabajador = 0;
    QString id_concepto;
    QDate fecha;
    int id_proceso = 0;
};

// How the balances are read: `bajo_bloqueo`, under the conversion's lock on
// the workers that the caller took, as they stand committed now (on the
// server a locking read, which sees a conversion or a repayment committed
// while the caller waited, whatever its transaction read before);
// `sin_liquidacion`, without the lines that saved liquidation wrote (its
// own deduction, read apart while it is drawn or saved again).
struct LecturaSaldos {
    bool bajo_bloqueo = false;
    int sin_liquidacion = 0;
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
    // Their balances alone, two statements per 250: de() answers each
    // loan's balance and whether a line lends it, with nothing to come and
    // no run converted.
    static Resultado<CoberturasPrestamo> leer_saldos(Conexion& c, const std::vector<int>& trabajadores,
                                                     const LecturaSaldos& lectura = {});
    // The worker's loan (0: all his loans).
    CoberturaPrestamo de(int id_trabajador, int id_prestamo) const;
    // What his lines lent him, all his loans together (their lines above
    // 0): de(id, 0).saldo less it is what he repaid (0 or below).
    Decimal prestado_total(int id_trabajador) const;
    // Those loans together; all his loans when 0 is among them.
    CoberturaPrestamo de(int id_trabajador, const std::set<int>& prestamos) const;
    // The worker's loans (ids above 0) that a line or an instalment to come
    // names.
    std::set<int> prestamos(int id_trabajador) const;
    // The converted run of the worker's process whose period holds the date.
    std::optional<PeriodoConvertido> convertida(int id_trabajador, int id_proceso, const QDate& fecha) const;
    // An instalment behind a converted run was deducted by it (or passed
    // over): it is neither changed, deleted nor moved, which would change
    // what that run deducted. Its refusal names the instalment, the run and
    // the payment that paid it, and the road ("La cuota del 01/12/2026
    // (50.000,00) ya la descontó la nómina EMPLEADOS del 01/12/2026 al
    // 15/12/2026, pagada por el movimiento 3: ..."); nullopt when no
    // converted run holds it.
    std::optional<QString> rechazo_descontada(const ClaveCuota& k, const Decimal& monto) const;
    // An instalment to come of `monto` put on `fecha`, in a converted run of
    // its process, would never be deducted: the refusal, after `que` ("La
    // cuota no puede pasar al "), names the run and what would stay
    // uncovered ("10/01/2027: ese día es de la nómina PROCESO 20 del
    // 01/01/2027 al 15/01/2027, ya convertida, y no se descontaría: ...");
    // nullopt when no converted run holds the date.
    std::optional<QString> rechazo_fecha_convertida(int id_trabajador, int id_proceso, const QDate& fecha,
                                                    const Decimal& monto, const QString& que) const;

private:
    // Of the workers (`todos`: of every one); with `solo_saldos`, their
    // balances alone.
    static Resultado<CoberturasPrestamo> leer_de(Conexion& c, const std::vector<int>& trabajadores, bool todos,
                                                 bool solo_saldos = false, const LecturaSaldos& lectura = {});

    using Clave = std::pair<int, int>;
    std::map<Clave, std::vector<PeriodoConvertido>> nominas_;  // by worker and process
    std::set<Clave> con_lineas_;                               // (worker, loan) with a loan line
    std::map<Clave, Decimal> prestado_;                        // (worker, loan): its lines above 0
    std::map<Clave, Decimal> abonado_;                         // (worker, loan): the lines naming it
    std::map<int, Decimal> saldo_total_;                       // by worker: all his loan lines
    std::set<int> prestado_total_;                             // workers lent by a line above 0
    std::map<int, Decimal> prestado_suma_;                     // by worker: his lines above 0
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

// The condition that finds an instalment by its key (" where ...", its
// date matching the whole day, whether the column holds a date or a date
// and time), and its values.
QString condicion_cuota();
QVariantList valores_cuota(const ClaveCuota& k);

// The descriptions of those loans (loan concepts), by id; one statement per
// 250.
Resultado<std::map<int, QString>> descripciones_prestamos(Conexion& c, const std::vector<int>& prestamos);
// "Diana Pérez (7)" of each worker (his id alone when he has no row), and
// "CREDITO VEHICULO" of each loan (descripciones_prestamos); read only for
// what is said.
struct NombresPrestamos {
    std::map<int, QString> trabajadores;
    std::map<int, QString> prestamos;
};
Resultado<NombresPrestamos> nombres_prestamos(Conexion& c, const std::vector<int>& trabajadores,
                                              const std::vector<int>& prestamos);
// "su préstamo «CREDITO VEHICULO»", "sus préstamos «A», «B»", or, with 0
// among them, "todos sus préstamos"; a loan without description by its id.
QString texto_de_prestamos(const std::set<int>& prestamos, const std::map<int, QString>& nombres);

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
    // The plan of the worker's loan (an invalid QVariant: of no loan) whose
    // instalment is the last by date, to take what a change left without
    // one; nullopt when the loan has no instalment.
    std::optional<PlanTocado> plan_de(int id_trabajador, const QVariant& id_prestamo) const;

private:
    // (worker, code in capitals, process): each date with its loan, and
    // the code as stored.
    using Clave = std::tuple<int, QString, int>;
    std::map<Clave, std::vector<std::pair<QDate, QVariant>>> fechas_;
    std::map<Clave, QString> codigos_;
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
