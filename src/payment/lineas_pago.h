#pragma once
// The unpaid lines of a processed payroll run as the payment window lists
// them before it pays them: one row per line (listar_pagos_trabajador), or
// the amounts summed by ledger account, concept and cost centre, per
// worker as well for interest, loan and advance concepts, and those of no
// account by concept and cost centre (listar_pagos_cuenta): both list the
// same lines, and total the same. Only lines without a payment date are
// listed. Nothing is written.
//
// The rows are a model of the list's seven columns with typed values:
// amounts are Decimal and keep the payroll's sign (deductions negative);
// the window formats them and never reads its texts back. A row also
// keeps, hidden, the lines it pays with their amounts as listed (a summary
// row those it sums), so that a payment marks exactly those, at those
// amounts. A line whose amount is 0 is paid by no row in
// either form: the listing by line leaves it out, a summary sums it and
// keeps no key of it, so no payment marks it.
//
// Each listing reads its rows with a few set statements (lines, worker,
// concept and additional account joined), whatever the number of workers.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/marcas_pago.h"
#include "payroll/total_pagado.h"
#include "treasury/pagos_unicos.h"

class Conexion;
class ControlLista;

// One row of the list.
struct FilaPago {
    QString codigo;      // "Código": the worker's id; a summary row's ledger account, or
                         // "Sin cuenta contable" when it has none
    QString trabajador;  // "Trabajador": the worker's name; a summary row's concept
    QString concepto;    // "Concepto": the concept; the run's text on a summary row
    Decimal monto;       // "Monto"
    QString cuenta;      // "Cta Contable": where the payment posts it; empty when none
    QString id_cc;       // "idCC" (hidden): the cost centre; empty when none
    qint64 id_row = 0;   // "IDROW" (hidden): the payroll line's key; 0 on a summary row
    bool marcada = false;
    // The payroll lines the row pays, each with its worker and amount as
    // listed: its own line, or those it sums.
    std::vector<LineaListada> lineas;
};

// What a listing is asked for.
struct OpcionesListadoPago {
    CorridaPago corrida;
    FiltroCuentasTrabajadores filtro;
    // What "Concepto" shows on a row without a concept: the process's text
    // when every worker type is listed, else the worker type's.
    QString concepto_corrida;
    bool marcar = true;  // rows come ticked ("Todos")
};

// A worker of a run and a sum of his lines: what a movement paid him there,
// or what is left to pay him.
struct CobroCorrida {
    qint64 id_trabajador = 0;
    QString nombre;  // "APELLIDO Nombre"
    Decimal monto;
};

// The rows listed; on a failure the rows read so far stay, with the
// failure in `estado`.
struct ListadoPagos {
    std::vector<FilaPago> filas;
    // The signed sum of the rows it offers to pay (those of the workers in
    // `sin_cobro` aside), each as the payment records it (to the cent).
    Decimal total;
    // The workers whose listed lines sum 0,00 or below (sin_cobro): no
    // payment books them and no bank file credits them. By line their rows
    // come unticked; a summary sums none of their lines. By worker id.
    std::vector<CobroCorrida> sin_cobro;
    Resultado<void> estado;
};

// "4 DIAZ KARLA (-47,92)": the worker and his sum in a message.
QString nombre_cobro(const CobroCorrida& t);

// The worker a line row lists (its "Código"); 0 for a summary row, which
// lists none.
qint64 trabajador_de_fila(const FilaPago& f);
// A worker is paid what his lines sum as a payment records them (each to
// the cent, treasury's monto_egreso); those of 0,00 or below (only his
// deductions left once another movement paid his pay, or deductions above
// it) are never booked: the bank files leave him out as well. Of the line
// rows given (the ticked ones alone with `solo_marcadas`), those workers,
// by id, each with that sum and his name as the row shows it.
std::vector<CobroCorrida> trabajadores_sin_cobro(const std::vector<FilaPago>& filas, bool solo_marcadas);
// What "Ver" says of the workers a listing leaves unpaid so (their rows
// unticked by line, out of the summary), one a line with his sum: "4 DIAZ
// KARLA (-47,92)"; empty for none.
QString aviso_sin_cobro(const std::vector<CobroCorrida>& sin_cobro, bool resumen);

// The workers a payment takes from the window's choices: the account kind
// ("(Todos)" or empty: any; "TR" a current or savings account, "CA" or
// "CC"; any other kind itself) and the bank (0: any), the bank taking the
// place of the kind.
FiltroCuentasTrabajadores filtro_trabajador(const QString& modalidad, qint64 id_banco);

// The window's lists: every company bank or cash account (its code as the
// entry's data), the one bank account of `id_banco` chosen when that bank
// has exactly one, else nothing chosen (0: no bank); and "(Todos)" then
// every bank (its id).
void llenar_cuentas_pago(Conexion& c, ControlLista& control, qint64 id_banco = 0);
void llenar_bancos_pago(Conexion& c, ControlLista& control);

// Appends the row: the name trimmed, the run's text when it has no concept,
// ticked as the options say.
void agregar_linea_pago(std::vector<FilaPago>& filas, FilaPago fila, const OpcionesListadoPago& opciones);

// One row per unpaid line of the run with an amount other than 0, of the
// concepts of movement type "Total" that are no contribution concepts, in
// surname, name, worker id, identity and concept priority order; the rows
// of a worker whose lines sum 0,00 or below unticked (sin_cobro). Its
// account follows the payment's order of rules (the worker's additional
// account first, engine/cuenta_linea_nomina.h); its cost centre is the one
// of the line's department, else the worker type's ("0" when the type has
// none), else empty.
ListadoPagos listar_pagos_trabajador(Conexion& c, const OpcionesListadoPago& opciones);

// The summed rows, in five blocks: positive sums by liability account or
// the worker's additional account; positive sums of interest, loan and
// advance concepts per worker; negative sums by liability or additional
// account; negative sums of loan concepts per worker on his loan account
// (largest first); then every line the listing by line takes that none of
// those sums (concepts without a ledger account, as the program's own
// set-up lays them, an additional-account kind the worker has no account
// of, a social-benefits process, a loan concept whose liability account is
// Null, an advance or interest deduction), whatever their sign, by the
// account the listing by line gives each (the same rule, so that a payment
// by summary posts them where one by line does), concept and cost centre;
// those of no account at all with an empty account ("Código" "Sin cuenta
// contable"). Within a block, accounts descending; texts compare
// regardless of case, alike on both kinds. A line is summed by one row
// alone; a group whose sum is 0 is not listed. The lines of a worker whose
// lines sum 0,00 or below are summed by none (sin_cobro: a summary row is
// no worker, and the payment could not leave his lines out of it). A row's
// amount sums its lines each as the payment records it (to the cent,
// treasury's monto_egreso), so that a run paid by summary pays what it
// pays by line and what the bank files credit (archivo_banco.h); `total`
// is the sum of the rows: the run's net, as by line. The run's lines are
// read once, with the blocks each falls in, and the workers' additional
// accounts in one statement more when a line has a kind of them; the
// blocks are grouped, summed and ordered in memory.
ListadoPagos listar_pagos_cuenta(Conexion& c, const OpcionesListadoPago& opciones);

// A movement that paid lines of a run: its id, its payment date, how many
// of the run's lines it paid and their sum, each worker it paid (by id)
// with his sum, and, from its header (none for a movement no longer
// recorded), its voucher, number and account as the movement window shows
// them.
struct PagoCorrida {
    PagoVigente egreso;  // the movement as the clerk finds it; id_mov 0 when none
    int lineas = 0;
    Decimal monto;
    std::vector<CobroCorrida> trabajadores;
};
// The movements that paid the run's lines a listing takes (the same lines,
// paid), by movement; one statement.
Resultado<std::vector<PagoCorrida>> pagos_de_corrida(Conexion& c, const OpcionesListadoPago& opciones);
// A run with nothing left to pay that was paid: none of the lines a
// listing takes is unpaid and some are paid. The movements that paid it
// (pagos_de_corrida); empty while something is left to pay, or when
// nothing was paid. Two statements.
Resultado<std::vector<PagoCorrida>> corrida_pagada(Conexion& c, const OpcionesListadoPago& opciones);
// The workers of the run the listing's filter leaves out ("Modalidad:" and
// the bank beside it) whose lines are still unpaid, by id, each with their
// sum as a payment records it (each line to the cent); none when the
// filter takes every worker. One statement.
Resultado<std::vector<CobroCorrida>> por_pagar_fuera_del_filtro(Conexion& c, const OpcionesListadoPago& opciones);
// A movement as the window names it, with the workers it paid (twenty at
// most, then "y otros 5"): "el egreso Id Movimiento 1 del 15/12/2026
// (Nro. Movimiento 123) de la cuenta BANCO1 - UNO por 376.206,96 a 1
// ZAPATA Nombre1 (266.206,96), 2 ARIAS Nombre2 (110.000,00)"
// (treasury/pagos_unicos.h, nombre_egreso); lines marked paid without a
// movement: "un pago sin movimiento del 15/12/2026 por ...".
QString nombre_pago_corrida(const PagoCorrida& p);
// What the window says of a run with nothing left to pay that was paid:
// "Esta nómina ya fue pagada:", each movement on a line (twenty at most,
// then "… y 3 movimientos más"), "No le queda nada por pagar." and, when
// movements paid it, how to annul them to pay it again: «Anular» in the
// movement's window, which Procesos → Nómina → Ver Pago → Anular Pago
// opens. Empty when none paid it. With workers outside the filter still
// unpaid (por_pagar_fuera_del_filtro) the run is not said to be paid: it
// is the workers the filter shows that were, and it says how many remain
// outside it, for how much, naming them (twenty at most), and that
// another filter shows them.
QString aviso_corrida_pagada(const std::vector<PagoCorrida>& pagos,
                             const std::vector<CobroCorrida>& por_pagar_fuera = {});
// The movements of those payments, which the window offers for annulment.
std::vector<qint64> movimientos_de_pagos(const std::vector<PagoCorrida>& pagos);

// Whether some ticked row of the worker (by its code) carries no line key.
bool validar_trabajador(const std::vector<FilaPago>& filas, qint64 id_trabajador);
