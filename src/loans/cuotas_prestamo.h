#pragma once
// A worker's loans after the grant: his loans and instalments as the plan
// editor lists them, a change or deletion of instalments by their key, a
// new plan for a balance (without a loan line) and an extra repayment
// written as a negative processed payroll line of the loan.
//
// An instalment is named by its key (worker, repayment concept's code,
// date, deducting process): two instalments of one date under two loans or
// processes are told apart.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/contexto.h"
#include "loans/cobertura_prestamo.h"
#include "loans/prestamo.h"
#include "loans/rebaja_plan.h"

// ---- The plan editor ----

// A payroll concept as the lists show it.
struct ConceptoNomina {
    int id = 0;  // id_concepto_nomina
    QString descripcion;
};
// The concepts a statement gives (its id first, its description second).
Resultado<std::vector<ConceptoNomina>> leer_conceptos_nomina(Conexion& c, const QString& sql,
                                                             const QVariantList& valores);

// The worker's loans: the loan concepts under which he has a positive
// processed line (the id is the loan id).
Resultado<std::vector<ConceptoNomina>> prestamos_trabajador(Conexion& c, int id_trabajador);

struct CuotaRegistrada {
    ClaveCuota clave;
    Decimal monto;
    bool procesado = false;
    // The converted run that deducted it, when one holds its date.
    std::optional<PeriodoConvertido> descontada;
};
// The worker's instalments of the loan, by date; with `id_prestamo` 0 those
// that belong to no loan (id_prestamo NULL). Five statements.
Resultado<std::vector<CuotaRegistrada>> cuotas_trabajador(Conexion& c, int id_trabajador, int id_prestamo);

// Gives the instalment a new date and amount, with its audit row, in one
// transaction, under the conversion's lock on the worker. An amount below
// 0 is refused, one of 0,00 too (rechazo_cuota_cero; deleting it is the
// road), and one beyond the cent ("El
// campo Monto admite 2 decimales"); an instalment no longer stored
// (deleted or changed meanwhile) is refused as a conflict, naming its date,
// with nothing written. One behind a converted run is not touched
// (CoberturasPrestamo::rechazo_descontada, naming the run and its payment),
// and one to come is not moved into a run already converted, which would
// never deduct it: refused, naming the run and the amount. What a lower
// amount leaves of the loan without instalment goes into a new one after
// the plan's last (replanear_sin_cuota); what a higher one puts the plan
// above the loan's balance comes off its last instalments (rebajar_exceso)
// or, when the others do not add up to it, is refused ("La cuota del
// 15/01/2027 de 1.287,65 supera en 992,67 el saldo de 294,98 de su préstamo
// «X», y no quedan otras cuotas por descontar que rebajar; ..."). Answers
// what it did to the rest of the plan.
Resultado<AjustePlan> actualizar_cuota(Conexion& c, const Contexto& contexto, const ClaveCuota& clave,
                                       const QDate& fecha, const Decimal& monto);
// Deletes the instalments, all or none, under the conversion's lock on
// their workers; one behind a converted run refuses them all
// (rechazo_descontada). What that leaves of a loan without instalment goes
// into a new one after its plan's last, answered.
Resultado<std::vector<CuotaReplaneada>> eliminar_cuotas(Conexion& c, const std::vector<ClaveCuota>& claves);

// ---- The plan for a balance ----

// What the editor or the worker's pre-payroll page hands over: the worker,
// the amount, and the loan id as text ("Null": the instalments belong to no
// loan; empty or another text: no loan concept was found, named `concepto`).
// The editor's "Generar" hands the loan's balance and instalments to come
// (`cobertura`) and, as the amount, the part of the balance they leave
// without instalment: the new plan and those instalments then add up to
// the balance.
struct SeleccionSaldo {
    int id_trabajador = 0;
    Decimal monto;
    QString id_prestamo;
    QString concepto;
    std::optional<CoberturaPrestamo> cobertura;
};
// The plan editor's "Generar" for the worker's loan (0: all his loans,
// the plan of no loan): the hand-over above, or, when the balance is not
// above 0 or its instalments to come cover it already, why nothing is to
// be planned (a rule, naming the balance and the instalments).
Resultado<SeleccionSaldo> seleccion_sin_cuota(Conexion& c, int id_trabajador, int id_prestamo, const QString& concepto);
// "«Saldo Actual:» 2.000.000,00, con 1.000.000,00 en cuotas por descontar:
// este plan reparte los 1.000.000,00 que no tienen cuota ...": what the
// balance plan's window says of a hand-over of "Generar".
QString texto_sin_cuota(const CoberturaPrestamo& cobertura);
inline const QString sin_prestamo = QStringLiteral("Null");

struct PlanSaldo {
    SeleccionSaldo seleccion;
    int id_proceso = 0;
    QString codigo_abono;
    std::vector<CuotaPrestamo> cuotas;
    QString trabajador;  // the window's label, for the audit row
};
// Writes the plan's instalments and the audit row in one transaction; no
// loan line, the worker's other instalments stay. A plan that does not add
// up to the amount handed over is refused (rechazo_plan_incompleto); one of
// "Generar" whose loan no longer leaves that amount without instalment
// (another clerk changed it meanwhile), as a conflict naming both amounts,
// with nothing written.
Resultado<void> procesar_plan_saldo(Conexion& c, const Contexto& contexto, const PlanSaldo& plan);

// ---- The extra repayment ----

// The worker window's context plus the loan, which the repayment window is
// handed as "tipo;dpto;sucursal;prestamo": the line's worker type,
// department and branch, and the loan it repays.
struct ContextoAbono {
    int tipo = 0;
    int dpto = 0;
    int sucursal = 0;
    int id_prestamo = 0;
};
// Reads the four fields of that text (the window does, once, at its edge);
// a missing one or one that is no whole number is refused with "Faltan los
// datos del trabajador para el abono".
Resultado<ContextoAbono> leer_contexto_abono(const QString& texto);

// The process's repayment concepts a repayment may use: "Total" deductions
// with the loan flag.
Resultado<std::vector<ConceptoNomina>> conceptos_abono_total(Conexion& c, int id_proceso);
// The worker's bank receipts (income movements in bank accounts, not cash
// boxes), one total per movement date when above 0, newest first.
Resultado<std::vector<Decimal>> recibos_bancarios(Conexion& c, int id_trabajador);

struct Abono {
    int id_trabajador = 0;
    ContextoAbono contexto;
    int id_proceso = 0;
    int id_concepto = 0;
    QDate fecha;    // invalid: none given
    Decimal monto;  // what the clerk typed or chose (0: nothing)
    QString observacion;
};
// The checks in order: process, concept, date, an amount above 0.
std::optional<QString> rechazo_abono(const Abono& a);
// Those checks, then the amount against the line's column, in cents as
// the instalments it pays ("El campo Monto a Abonar admite hasta
// 999.999.999,99", "... admite 2 decimales"), then against the loan's
// balance: a repayment above it is refused naming it ("El abono de
// 1.250,00 supera el saldo de 800,00 de su préstamo «CREDITO VEHICULO»:
// abone a lo más 800,00; ..."); before the window's question and again by
// abonar_prestamo, the balance under its lock.
Resultado<void> verificar_abono(Conexion& c, const Abono& a);
// Writes the repayment line (minus the amount, the loan id, the context's
// type, department and branch, id_par 0, the latest dollar rate) in one
// transaction, under the conversion's lock on the worker; what it leaves
// the loan's instalments to come above its balance comes off the last
// ones (rebajar_exceso), answered ("Los 500,00 abonados rebajan las
// cuotas del 15/04/2027 y del 15/03/2027, ...").
Resultado<AjustePlan> abonar_prestamo(Conexion& c, const Abono& a);
