#pragma once
// What the worker variables of a run take from the posted payroll and the
// social-benefit ledger, read once per run for the whole selection by set
// queries and kept by worker:
// - the quantities of the period's posted "Cantidad" concepts on the
//   receipt that are no manual value: of the overtime concepts
//   (hora_extra) and, as absolute values, of the food-ticket discount
//   concepts (dct);
// - the integral salary posted (Total concepts in the integral salary,
//   outside vacation and profit-sharing processes): in the run's period,
//   booked to the month and year of its start, and from the first of its
//   end's month to its end;
// - each accumulator variable (trab_acum): its concept's amount from the
//   first of the run end's month to the run end, in every process;
// - the confirmed vacation records;
// - the benefit interest accrued in the ledger and the interest paid, by
//   month, for the interest still owed.
// Posted lines count with a process, a worker type and a concept; a
// period's lines are those starting on or after its start and ending on or
// before its end. Flags are tested as not 0.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

class SumasTrabajadores {
public:
    struct Sumas {
        Decimal horas_extra;                // horas_extras_manual
        Decimal dias_descuento;             // dd_ct
        Decimal integral_periodo;           // tsipa
        Decimal integral_mes;               // tsimc
        Decimal integral_del_mes;           // tmipa
        int vacaciones = 0;                 // dias_adic
        std::vector<Decimal> acumuladores;  // by acumuladores() order
    };

    // The sums of the workers whose ids the subquery `sql_ids` gives (its
    // values bound in order) for the run from `desde` to `hasta`; the
    // failure of a statement that fails.
    Resultado<void> cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids, const QDate& desde,
                           const QDate& hasta);

    // The accumulator codes, in the order of their rows.
    const QStringList& acumuladores() const { return codigos_; }
    // The worker's sums (all 0 when he has none).
    const Sumas& de(int id_trabajador) const;
    // The benefit interest still owed before `fecha` (the first of a
    // month): the ledger's monthly interest of the months before it less
    // the interest paid in runs starting before it (its absolute value),
    // never below 0.
    Decimal interes_pendiente(int id_trabajador, const QDate& fecha) const;

private:
    Sumas& de_trabajador(int id_trabajador);

    QStringList codigos_;
    std::map<int, Sumas> sumas_;
    Sumas vacias_;
    // Of each worker: the monthly interest by month (year*12+month) and the
    // interest paid by the run's start date.
    std::map<int, std::vector<std::pair<int, Decimal>>> interes_;
    std::map<int, std::vector<std::pair<QDate, Decimal>>> pagado_;
};
