#pragma once
// Lowering a loan's plan: when a change puts a loan's instalments to come
// above its balance (an extra repayment, an instalment raised, a batch
// row, a conversion's line above its instalments, a processed line
// adjusted or imported), what passes the balance comes off the plan's last
// instalments: those it covers are deleted and the first it does not is
// lowered by what remains, to the cent. What was lowered, from where, and
// the sentence that says so to the clerk; and what a change did to the
// plans it touched (AjustePlan: the new instalments of what it left
// without one, loans/cobertura_prestamo.h, and what it lowered).
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "loans/cobertura_prestamo.h"

class Conexion;

// An instalment to come that a change lowered (`despues` 0: deleted).
struct CuotaRebajada {
    ClaveCuota clave;
    QVariant id_prestamo;  // invalid: of no loan
    Decimal antes;
    Decimal despues;
};
// What a change that put a loan's instalments to come above its balance
// took off them, from the last.
struct RebajaPlan {
    int id_trabajador = 0;
    QString causa;  // what lowers them: "Los 500,00 abonados"
    Decimal monto;
    std::vector<CuotaRebajada> cuotas;  // the last first
    Decimal pendiente;                  // what is left to come of the loan
    Decimal saldo;                      // and its balance
    // What came off them: `monto`, but for an instalment of more decimals
    // than cents, left in cents.
    Decimal rebajado() const;
};
// "Los 500,00 abonados rebajan las cuotas del 15/04/2027 y del 15/03/2027,
// desde la última: se elimina la del 15/04/2027 (300,00) y la del
// 15/03/2027 pasa de 300,00 a 100,00. Quedan 700,00 por descontar, de un
// saldo de 700,00."
QString texto_rebaja(const RebajaPlan& r);

// What a change put a loan's instalments to come above its balance, more
// than they were before it: what must come off them.
Decimal exceso_anadido(const CoberturaPrestamo& antes, const CoberturaPrestamo& despues);

// What lowers a plan: "Los 500,00 abonados" (`que` "abonados"), or, when
// only part of them passed the balance, "De los 500,00 abonados, los
// 300,00 que pasaban del saldo".
QString causa_rebaja(const Decimal& total, const QString& que, const Decimal& rebajado);

// The instalments a change may lower so that a loan's plan does not pass
// its balance: the worker's instalments to come (by `coberturas`, read
// after the change) of some loans (loan ids; 0 for all his instalments, as
// the balance of all his loans counts them), but those of `fuera` (the
// instalment the change wrote), the last by date first. One statement.
class PlanPorRebajar {
public:
    static Resultado<PlanPorRebajar> leer(Conexion& c, const CoberturasPrestamo& coberturas, int id_trabajador,
                                          const std::set<int>& prestamos, const std::vector<ClaveCuota>& fuera = {});
    // What they add up to: the most that can come off them.
    Decimal suma() const;
    // Inside the caller's transaction: takes `monto` (at most suma()) off
    // them from the last, each it covers deleted and the first it does not
    // lowered by what remains, to the cent (an older instalment of more
    // decimals is left in cents), by their keys. The answer's pendiente
    // and saldo are the caller's to fill.
    Resultado<RebajaPlan> rebajar(Conexion& c, const Decimal& monto, const QString& causa) const;

private:
    int id_trabajador_ = 0;
    std::vector<CuotaRebajada> cuotas_;  // the last first, `antes` their amount
};

// A change of a worker's loans (loan ids, as PlanPorRebajar takes them),
// with their balance and instalments to come before and after it.
struct CambioPrestamo {
    int id_trabajador = 0;
    std::set<int> prestamos;
    CoberturaPrestamo antes;
    CoberturaPrestamo despues;
};
// Inside the caller's transaction, after the change (`vigentes` read after
// it: which runs are converted) by `total` (`que` says what it is, as
// causa_rebaja takes it): what it put the loans' instalments to come above
// their balance (exceso_anadido, at most `total`) comes off them from the
// last, `fuera` left alone. Answers it (nullopt: nothing passed the
// balance) with what is left to come and the balance; when they do not add
// up to that much, refused, nothing lowered: "supera en 992,67 el saldo de
// 294,98 de su préstamo «X», y no quedan otras cuotas por descontar que
// rebajar", for the caller to say what does. What comes off is in cents
// (the excess rounded to the cent, as the instalments are), whatever the
// decimals of the lines and instalments it was read from.
Resultado<std::optional<RebajaPlan>> rebajar_exceso(Conexion& c, const CoberturasPrestamo& vigentes,
                                                    const CambioPrestamo& cambio, const std::vector<ClaveCuota>& fuera,
                                                    const Decimal& total, const QString& que);
// The same for the change of one loan (0: all the worker's, as
// CoberturasPrestamo::de) between `antes` and `despues`.
Resultado<std::optional<RebajaPlan>> rebajar_exceso(Conexion& c, const CoberturasPrestamo& antes,
                                                    const CoberturasPrestamo& despues, int id_trabajador,
                                                    int id_prestamo, const std::vector<ClaveCuota>& fuera,
                                                    const Decimal& total, const QString& que);

// What a change did to the rest of the plans it touched so that each still
// sums its loan's balance: what it left without instalment went into new
// ones, what it put above the balance came off the last ones.
struct AjustePlan {
    std::vector<CuotaReplaneada> nuevas;
    std::vector<RebajaPlan> rebajas;
};
// texto_replaneos, then each texto_rebaja, one per line, each after
// `antes` of its worker when given; empty when nothing was done.
QString texto_ajuste(const AjustePlan& a, const std::map<int, QString>& antes = {});
