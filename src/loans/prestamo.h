#pragma once
// A loan to a worker and its instalment plan.
//
// There is no loan table: a loan is a positive processed payroll line
// (trab_nomina) of a loan concept (an assignment of a loan process with the
// loan flag), and its id is that concept's id_concepto_nomina; every loan of
// a worker under one loan concept shares that id and one balance. It is paid
// back by instalments (trab_dscto_prestamo) named by the code of a
// repayment concept (a deduction with the loan flag) of the process that
// deducts them; the engine deducts those whose date falls in a run's period.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

// The instalment column keeps the payroll's five decimals (read at
// decimales_monto, engine/lectura.h): older plans may hold them; a plan
// made now holds cents, the decimals of an instalment a plan makes or a
// clerk types.
inline constexpr int decimales_cuota_plan = 2;

class Conexion;
struct Contexto;

enum class PeriodoDescuento { Semanal, Quincenal, Mensual };

// "Semanal", "Quincenal", "Mensual" (as the window lists them).
QString texto_periodo(PeriodoDescuento p);
// A process's periodicity as a plan's period: "Semanal" and "Quincenal"
// (letter case aside) are theirs, anything else is monthly.
PeriodoDescuento periodo_de_texto(const QString& periodicidad);
// The days of pay a period holds: 7, 15, 30.
int dias_periodo(PeriodoDescuento p);

// Where a loan is granted, by the program's menus, for the windows that
// work on loans already granted to say when the clerk looks for it there.
QString donde_se_otorga_prestamo();

struct CuotaPrestamo {
    QDate fecha;
    Decimal monto;  // positive, in cents
};

// The plan of `cuotas` instalments of `monto` from `inicio`: weekly every 7
// days; fortnightly every 15 days, a date on day 30 or 31 moved to the 1st
// of the next month (the first one too); monthly on the previous date's day
// of the following month, a day past the month's end rolling on into the
// next. Each amount is monto / cuotas cut to the cent, the last one taking
// what remains, so that the plan adds up to the amount (1.000.000,00 in 12:
// eleven of 83.333,33 and one of 83.333,37) and the engine deducts each
// as it is stored. No instalments (0 or fewer): an empty plan.
std::vector<CuotaPrestamo> generar_cuotas(const Decimal& monto, int cuotas, const QDate& inicio,
                                          PeriodoDescuento periodo);
// The date of the instalment after one dated `fecha`, as the plan dates it.
QDate siguiente_fecha_cuota(const QDate& fecha, PeriodoDescuento periodo);

// A plan covers its amount: its instalments add up to it. Refused naming
// the difference ("El plan de cuotas suma 1.900.000,00 y el préstamo es de
// 2.000.000,00: 100.000,00 quedarían sin cuota. Pulse «Visualizar» ..."),
// an empty plan too; `boton` is the caption of the window's plan button.
std::optional<QString> rechazo_plan_incompleto(const std::vector<CuotaPrestamo>& cuotas, const Decimal& monto,
                                               const QString& boton);

// The worker's pay for a plan's period: his monthly salary
// (trabajador.sueldo) times the period's days over 30, to the cent; 0 when
// his salary is unknown (0, or no record).
Resultado<Decimal> sueldo_del_periodo(Conexion& c, int id_trabajador, PeriodoDescuento periodo);
// What a plan with an instalment above that pay says before it is written,
// naming the first ("La cuota de 83.333,33 del 15/03/2025 pasa lo que el
// trabajador gana en una quincena: 80.002,50 (sueldo mensual 160.005,00 x
// 15 / 30). ..."), for the window's question, No by default; nullopt when
// none is above it or the salary is unknown.
Resultado<std::optional<QString>> aviso_cuota_sobre_sueldo(Conexion& c, int id_trabajador,
                                                           const std::vector<CuotaPrestamo>& cuotas,
                                                           PeriodoDescuento periodo);

// The number of instalments as typed: a whole number (blanks around it
// allowed) up to 32767; anything else (empty, a fraction, text, more) is
// refused with "Debe especificar las cuotas a descontar".
Resultado<int> leer_cuotas(const QString& texto);

// What "Visualizar" needs, as the window holds it.
struct EntradaPlan {
    QString cuotas;                           // the text of the box
    std::optional<PeriodoDescuento> periodo;  // none chosen: nullopt
    int id_proceso = 0;                       // 0: none chosen
    QString codigo_abono;                     // empty: none chosen
    std::optional<Decimal> monto;             // "Total Préstamo:", when known
};
// Which control a refusal points at.
enum class CampoPlan { Cuotas, Periodo, Proceso, Concepto };
struct RechazoPlan {
    QString mensaje;
    CampoPlan campo;
};
// The four checks of the plan, in order, then the amount: one of more than
// two decimals cannot be cut into instalments of cents ("El Total Préstamo
// 1.000,005 admite 2 decimales"), and one below a cent per instalment
// leaves instalments of 0,00 ("El Total Préstamo 1,00 no alcanza para 200
// cuotas de al menos 0,01: escriba 100 cuotas o menos"); nullopt when it
// can be built.
std::optional<RechazoPlan> rechazo_plan(const EntradaPlan& e);
// An instalment amount as a plan or the clerk gives it, before it is
// written: above 0 is not asked here, in cents and what its column holds
// ("El campo <campo> admite 2 decimales").
Resultado<void> verificar_cuotas(Conexion& c, const std::vector<CuotaPrestamo>& cuotas);
// An instalment of 0,00, which the editor and the batch refuse: "<que> no
// puede ser de 0,00: no descontaría nada." (`que`: "La cuota del
// 15/01/2027").
QString rechazo_cuota_cero(const QString& que);

// The hand-over from the loans sheet to the grant: the worker, the amount
// asked (not zero), the loan concept's description, its id (empty when the
// process has no loan concept so described), the loan process and the
// loan's date.
struct SeleccionPrestamo {
    int id_trabajador = 0;
    Decimal monto;
    QString concepto;
    QString id_prestamo;
    int id_proceso = 0;
    QDate fecha;
};

// A repayment concept offered for a process: deductions with the loan flag,
// manual ones too (a manual value left at 0 deducts the instalments due,
// engine/prenomina.h); with `otras_deducciones`, the process's deductions
// without the loan flag and no manual value instead.
struct ConceptoAbono {
    QString codigo;
    QString descripcion;
};
Resultado<std::vector<ConceptoAbono>> listar_conceptos_abono(Conexion& c, int id_proceso,
                                                             bool otras_deducciones = false);

// Code of a new repayment concept: "P", the first letter of each word of
// the process's description, "_", then the first three letters of the loan
// concept's description (or, for the second try, the number of words of
// the process's description in three digits); upper case.
QString codigo_concepto_abono(const QString& descripcion_proceso, const QString& concepto_prestamo, bool segundo);

// Creates the process's repayment concept for the loan concept: a "Total"
// deduction with the loan flag, described "ABONO A " + the loan concept,
// priority one above the process's highest deduction, no formula. When the
// first code is taken the second is tried once. Answers the code stored.
Resultado<QString> crear_concepto_abono(Conexion& c, int id_proceso, const QString& concepto_prestamo);

// What "Procesar" stores: the loan line of the selection, the plan under
// the repayment concept `codigo_abono` of `id_proceso_descuento`, and the
// worker off the loans list; all or nothing. The plan must add up to the
// loan (verificar_concesion's checks, asked again). Then the audit row, which
// names the worker as `trabajador` (the window's label).
struct ConcesionPrestamo {
    SeleccionPrestamo seleccion;
    int id_proceso_descuento = 0;
    QString codigo_abono;
    std::vector<CuotaPrestamo> cuotas;
    QString trabajador;
};
// The loan id handed over as text (what buscar_concepto_prestamo found);
// one that is no number (no loan concept so described) is refused before
// anything is written: "El concepto <concepto> no es un concepto de
// préstamo del proceso".
Resultado<int> leer_id_prestamo(const QString& id_prestamo, const QString& concepto);

// Where the program gives an advance of social benefits, when `concepto`
// (a description of the process's concepts) is one (its anticipo flag set),
// or, with `cualquiera`, naming the company's first such concept
// otherwise; empty when there is none. An advance is a processed payroll
// line of that concept, which the benefit ledger subtracts as the month's
// advance: the worker's own pre-payroll of the concept's process, converted
// into payroll from the worker window.
Resultado<QString> ruta_anticipo_prestaciones(Conexion& c, int id_proceso, const QString& concepto,
                                              bool cualquiera = false);
// leer_id_prestamo's refusal, followed for an advance of benefits by its
// road (ruta_anticipo_prestaciones).
Resultado<QString> rechazo_no_prestamo(Conexion& c, int id_proceso, const QString& concepto);

// The checks before a plan is written, the grant's and the balance plan's:
// "Debe seleccionar un proceso para continuar", "Debe seleccionar un
// concepto para continuar".
std::optional<QString> rechazo_proceso_concepto(int id_proceso, const QString& codigo_abono);
std::optional<QString> rechazo_concesion(const ConcesionPrestamo& c);
// The grant's checks as its window asks them, before its questions: those
// of rechazo_concesion, a loan concept that is none (rechazo_no_prestamo),
// the plan against the loan (rechazo_plan_incompleto). No concept chosen
// in a social-benefits process, or for an advance of benefits, says too
// that no instalment is deducted there and where an advance is given.
Resultado<std::optional<QString>> verificar_concesion(Conexion& c, const ConcesionPrestamo& concesion);
Resultado<void> procesar_prestamo(Conexion& c, const Contexto& contexto, const ConcesionPrestamo& concesion);

// Writes a plan's instalments inside the caller's transaction: the worker,
// the repayment concept's code, each date and amount, not processed, the
// deducting process and the loan id (an invalid QVariant: NULL).
Resultado<void> escribir_cuotas(Conexion& c, int id_trabajador, const QString& codigo_abono, int id_proceso,
                                const QVariant& id_prestamo, const std::vector<CuotaPrestamo>& cuotas);
