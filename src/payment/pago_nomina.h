#pragma once
// Paying a processed payroll run from the payment window: what the window
// holds when "Procesar" is pressed, and the checks that come before any
// payment is written, in the window's order.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "bd/fallos_base.h"
#include "payment/archivo_banco.h"
#include "payment/lineas_pago.h"
#include "payroll/total_pagado.h"
#include "treasury/pagos_unicos.h"  // aviso_pago_completado, what the window says once paid
#include "treasury/registro_egreso.h"

class Conexion;
struct Contexto;

// The menu code of the payment window, whose rights the payment asks.
inline const QString menu_pago_nomina = QStringLiteral("11.002.003");

// The window's values at the moment of paying.
struct PagoNomina {
    QString cuenta;                              // the company's bank or cash account (cuentas_bancarias.codigo)
    QString texto_cuenta;                        // its description, as shown
    QString forma_pago;                          // "EF", "CH", "DP" or "TR"
    QDate fecha;                                 // the payment date; invalid when the box is empty
    QString numero;                              // the movement's number
    int tipo_beneficiario = beneficiario_otros;  // the payee's kind ("Otros" unless chosen)
    QString codigo_beneficiario;                 // his code in the kind's form (beneficiarios.benef_id)
    QString beneficiario;                        // his name
    bool recargo = false;                        // "Recargo Comisión"
    bool resumen = false;                        // the rows are summed by account
    CorridaPago corrida;                         // the run shown in the window
    FiltroCuentasTrabajadores filtro;            // the workers it shows ("Modalidad:" and the bank)
    QString texto_proceso;                       // the process as shown ("(Todos)" for every one)
    QString texto_nomina;                        // the worker type as shown
    std::vector<FilaPago> filas;                 // the rows of the last listing, with their ticks; the
                                                 // total is theirs (total_marcado), never typed apart
};

// The first check that refuses the payment, in order: the user's rights on
// the window's menu (the context's user: read-only access, or no right to
// change), the payment form, the account, a listing, a ticked row, ticked
// rows all of workers left unpaid (lineas_pago.h, trabajadores_sin_cobro:
// nothing to pay, each named), their total of 0 or below (treasury's
// verificar_total_egreso: no expense of 0 or below is recorded), the date, the administrative close, the
// beneficiary (one there is, his code in his kind's form: verificar_pagado,
// so that a name typed where the code goes, or a code that names nobody, is
// refused naming the box), the month's close. Each refusal carries the text
// the window shows.
Resultado<void> rechazo_pago_nomina(Conexion& c, const Contexto& contexto, const PagoNomina& pago);

// What the payment is as the clerk asked for it: paying "la nómina PROCESO
// 10 / (Todos) del 01/01/2024 al 15/01/2024". A failure anywhere inside
// the checks before its question or the payment itself, a read or a lost
// connection included, reads "No se pudo pagar la nómina …: …".
OperacionEscritura operacion_pago_nomina(const PagoNomina& pago);

// What "Procesar" learns before its question, in that order: a run with
// nothing left to pay that was paid (corrida_pagada, for the run and the
// workers shown) is refused before any other check, naming the movements
// that paid it, which the window offers for annulment, and what remains
// unpaid outside the filter; then the checks of
// rechazo_pago_nomina, whose first refusal is the failure; then the lines
// the ticked rows pay, one paid or changed since the list was read refused
// as the payment refuses it (payroll/marcas_pago.h); then summary
// rows ticked so that a worker's lines in them sum 0,00 or below (a
// summary row sums several workers and is paid whole: refused, naming
// them); then the workers of the ticked rows the account does not pay as
// they collect. Read with a few set statements, as the payment
// (operacion_pago_nomina).
struct AntesDelPago {
    std::vector<PagoCorrida> pagada;  // not empty: the run was paid already, nothing is checked further
    // With `pagada`, the workers outside the filter the run still owes
    // (por_pagar_fuera_del_filtro): then the run is not paid, the
    // workers shown are (aviso_corrida_pagada names both).
    std::vector<CobroCorrida> por_pagar_fuera;
    // From a bank account, each worker whose lines are ticked and whom a
    // transfer from its bank does not reach (motivo_sin_abono: cash,
    // cheque, no account number, another bank; or a cédula no bank file can
    // carry, or one longer than the field of a file of that bank,
    // disenos_del_banco and cedula_fuera_de_disenos: FilaNeto::falta_cedula
    // says which files); from a cash box, each who
    // collects in an account or by cheque. Who collects in the payment's
    // own form ("EF", "CH") is not named. By worker id.
    std::vector<FueraDelArchivo> fuera;
    bool caja = false;     // the account is a cash box
    QString banco_cuenta;  // its bank
    // The bank charges the payment will record, and the account's transfer
    // fee it does not (treasury's anuncio_cargos); empty when none.
    QString cargos;
};
Resultado<AntesDelPago> verificar_pago_nomina(Conexion& c, const Contexto& contexto, const PagoNomina& pago);

// The sum of the ticked rows as the payment records them, each to the
// cent (treasury's monto_egreso), those of a worker left unpaid aside
// (trabajadores_sin_cobro): the window's "Total:", what the payment
// writes, what its question names, what is judged above 0 and what the
// bank charges are worked on; by transfer, what the bank file sends.
Decimal total_marcado(const std::vector<FilaPago>& filas);
// The question before paying, whose answer by default is No: "¿Confirma
// pagar 376.206,96 de NÓMINA QUINCENAL / (Todos) del 01/12/2026 al
// 15/12/2026 con <the account as shown> (TR)?", after the workers of
// ticked line rows it leaves unpaid (trabajadores_sin_cobro), when any:
// "A estos trabajadores las filas marcadas les suman 0,00 o menos: ...\n4
// DIAZ KARLA (-47,92)", and after those whose pay it books leaving line
// rows unticked that sum 0,00 or below (their deductions): those stay
// unpaid, no payment can book them alone, and the bank file credits what
// this payment books ("A estos trabajadores se les paga lo marcado, y sus
// filas sin marcar ... quedan sin pagar: ...").
QString pregunta_pago_nomina(const PagoNomina& pago);
// The same question, after the workers the account does not pay as they
// collect (AntesDelPago::fuera) when there are any, with how to leave
// them out, and before the bank charges it records (AntesDelPago::cargos).
QString pregunta_pago_nomina(const PagoNomina& pago, const AntesDelPago& antes);

// What the payment needs besides the window's values.
struct OpcionesPagoNomina {
    QString usuario;                   // who records the bank charges
    QDate hoy = QDate::currentDate();  // a movement typed without a number takes this day ("ddMMyyyy")
    AvisoCargo al_fallar_cargo;        // a bank charge that failed and was left out
};

// The expense movement's concept: "PAGO NÓMINA/", the process as shown in
// capitals, "/", the worker type as shown, " DIA " and the payment date
// ("PAGO NÓMINA/QUINCENAL/(Todos) DIA 15/01/2024").
QString concepto_pago_nomina(const PagoNomina& pago);

// Pays the ticked rows as one expense movement of the account, in one
// write transaction. A worker whose ticked lines sum 0,00 or below is never
// booked, whatever was checked before: by line his rows are left out
// (trabajadores_sin_cobro); a summary row, which sums several workers and
// is paid whole, is refused naming him (rows all of such workers: nothing
// to pay), nothing written. Then the
// header (the payee's kind and code, checked again as it is written; a
// cheque takes the next "compegr" voucher, other forms none), one
// line per ticked row in the list's order (its text, concept, amount with
// its sign as recorded, to the cent: treasury's monto_egreso, account,
// cost centre, and the line key on a summary, the worker on a line row; a
// row of 0,00 pays nothing and writes no line, its payroll lines marked
// with the rest), the payment marks on the payroll lines the ticked
// rows pay (a line row its own line, a summary row the lines it sums), and,
// for a transfer with the surcharge ticked, the account's high-value
// surcharge and commission on the ticked rows' total (total_marcado),
// linked to the movement (treasury's registrar_cargos). Each line is paid
// once, at the amount listed: right after the numbering lock the lines are
// re-read in one statement (payroll/marcas_pago.h), and when one was paid
// meanwhile (another clerk, or a list read before another payment), or its
// amount is not the one listed (changed by an adjustment since «Ver»),
// nothing is written and the conflict names it; a row books what the lines
// it marks sum. A failing charge is told and left out; any other
// failure leaves nothing, and says it is the payment
// (operacion_pago_nomina), the account's read included. Answers the new
// movement's id. The checks (verificar_pago_nomina) come first, from the
// window.
Resultado<qint64> procesar_pago(Conexion& c, const PagoNomina& pago, const OpcionesPagoNomina& opciones = {});

// One cheque of a cheque run: the worker it pays, its number and the
// movement written for it (0 until the run is written).
struct ChequeTrabajador {
    qint64 id_trabajador = 0;
    QString nro_cheque;  // eight digits, zero-filled ("00000200")
    qint64 id_mov = 0;
};

// The cheques of a run: one per worker with a ticked line row, in the
// list's order of his first row. A summary's rows list no worker and give
// none.
std::vector<ChequeTrabajador> cheques_trabajador(const std::vector<FilaPago>& filas);

// The concept of a worker's cheque: "PAGO NÓMINA TRABAJADOR ", his name,
// " DIA " and the payment date ("PAGO NÓMINA TRABAJADOR MARIA GONZALEZ DIA
// 30/09/2024").
QString concepto_pago_trabajador(const QString& nombre, const QDate& fecha);

// What the cheque run asks the user on its way.
struct OpcionesSecuenciaCheques {
    // The first cheque number as typed; nullopt (cancelled) ends the run
    // without writing.
    std::function<std::optional<QString>()> cheque_inicial;
    // The question before writing (the numbers and the account in it);
    // false ends the run without writing.
    std::function<bool(const QString& pregunta)> confirmar;
};

// The run's cheques, numbered; `escrita` once their movements are
// committed.
struct SecuenciaCheques {
    std::vector<ChequeTrabajador> cheques;
    bool escrita = false;
};

// Pays the listed run with a run of cheques, one expense movement per
// worker with a ticked row. First its checks, in order: the account, a
// worker to pay ("No hay información que procesar"), the date, then those
// of "Procesar" (rights, administrative close, the month's close), then
// the lines it pays (one paid or changed since «Ver», named), then a
// worker whose rows total 0 or below as recorded (no cheque of 0 or below
// is written: verificar_totales_egreso names every such worker with his
// total). Then the first cheque number (a whole number, a half to the even neighbour; one
// that is none is refused), the numbering and the question. Then, in one
// write transaction, per cheque: the next "compegr" voucher, the header
// (payee kind "Trabajador" with the worker's id, his "nombre apellido"
// as beneficiary, the cheque number as the movement's), one line per listed
// row of the worker, ticked or not, in the list's order ("Trabajador/
// Concepto/ DesdeDD/MM/YYYY Hasta DD/MM/YYYY", amount to the cent, account,
// cost centre; a row of 0,00 writes none), and the marks on those rows'
// payroll lines. Every line of the run is re-read again right after the
// numbering lock, as procesar_pago does: one paid meanwhile, or at another
// amount than listed, refuses the whole run, naming it. Any failure leaves
// nothing of the run.
Resultado<SecuenciaCheques> pago_secuencia_cheques(Conexion& c, const Contexto& contexto, const PagoNomina& pago,
                                                   const OpcionesSecuenciaCheques& opciones);

// What the window says once a payment is committed: treasury's
// aviso_pago_completado, naming each movement it wrote as recorded
// ("Proceso Completado: el egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 31012024) de la cuenta BANCO1 - UNO
// por 376.206,96."). When they cannot be read back (a lost connection), it says all the same that the payment was made,
// by which movements (their ids), why they are not shown, and where to find them.
QString aviso_nomina_pagada(Conexion& c, const std::vector<qint64>& ids);
