#pragma once
// What a saved liquidation deducts of the worker's loans, recorded in the
// loans themselves: every road that reads a loan (the loans window, the
// balance reports, the conversion's and the repayment's checks, the
// pre-payroll's instalments, the plan) reads it as it reads a repayment.
//
// Its save writes, for each loan it takes, a repayment line as the extra
// repayment's: a negative processed line of the loan's own concept and
// process (a loan process: no regular run, payment or last payroll reads
// it), one day long on the egress (its month and year), carrying the loan
// id and the liquidation (id_liq), id_par 0, no treasury movement; the
// loans with a balance taken in the order of their ids, each up to its
// balance. What that puts a plan's instalments to come above its balance
// comes off its last ones (revisar_lineas_prestamo), and what it took of
// each instalment is kept (trab_liq_cuota). Deleting the liquidation, or
// saving it again, gives both back: its lines deleted, each instalment put
// back as it was (raised again, or written again), and what a run converted
// since left without instalment placed in a new one.
//
// The liquidation's room above calls these inside its transaction, under
// the conversion's lock on the worker (tomar_trabajador_conversion).
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "loans/cobertura_prestamo.h"

class Conexion;

// The worker's loans as a liquidation deducts them, all of them together
// (the loan concepts' lines, no employer contribution: the balance the
// loans window and the reports show): what his lines lent him and what
// they repaid (0 or below), read as `lectura` says.
struct SaldoPrestamosTrabajador {
    Decimal prestado;
    Decimal abonado;
    Decimal saldo() const { return prestado + abonado; }
};
Resultado<SaldoPrestamosTrabajador> saldo_prestamos_trabajador(Conexion& c, int id_trabajador,
                                                               const LecturaSaldos& lectura = {});

// Records `monto` (above 0, in cents) that liquidation `id_liquidacion` of
// the worker, at `egreso`, deducts of his loans; answers what it did to
// their plans ("" when nothing). Refused by rule, nothing written, above
// his balance as it stands (naming it), or when his loans one by one do
// not reach it.
Resultado<QString> registrar_prestamos_liquidacion(Conexion& c, int id_liquidacion, int id_trabajador,
                                                   const QDate& egreso, const Decimal& monto);

// Gives back what liquidation `id_liquidacion` recorded (nothing when it
// recorded nothing); answers what it did to the plans beyond putting
// their instalments back ("" when nothing).
Resultado<QString> devolver_prestamos_liquidacion(Conexion& c, int id_liquidacion);

// What liquidation `id_liquidacion` recorded of his loans (0: nothing).
Resultado<Decimal> prestamos_de_liquidacion(Conexion& c, int id_liquidacion);
