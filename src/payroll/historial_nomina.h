#pragma once
// A worker's payroll history and its individual payment: the processed
// payrolls he has lines in (one per process and period, newest first), the
// lines of one of them, and the payment of the unpaid lines of the payrolls
// ticked as a treasury expense whose recording marks those lines with its
// id and the day, in the same transaction.
//
// A payroll's lines are the worker's lines of its process whose start and
// end fall on its two days (the detail) or lie between them (payment and
// marks). A saved liquidation's loan repayments (id_liq) are listed and
// shown, never paid nor marked: the liquidation's, no payroll's. Every
// value is bound; a failure comes back as the failed statement's.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// One processed payroll of the worker.
struct NominaHistorial {
    int id_proceso = 0;
    QString descripcion;  // the process's
    QDate desde;
    QDate hasta;
};

// The worker's payrolls: each process and period he has a line of, whatever
// its concept, newest start first.
Resultado<std::vector<NominaHistorial>> cargar_historial_nomina(Conexion& c, int id_trabajador);

// One line of a payroll as the history shows it.
struct LineaHistorial {
    QString concepto;
    Decimal cantidad;
    // The amount by unit (payroll/hoja_nomina_procesada.h's monto_unitario:
    // the amount itself when the quantity is 0) to two decimals, a half to
    // the even digit.
    Decimal unitario;
    Decimal monto;
};

// The payroll's lines of concepts of movement type "Total", no contribution
// concepts, amounts other than 0; by kind of concept, then in their order.
Resultado<std::vector<LineaHistorial>> detalle_historial_nomina(Conexion& c, int id_trabajador,
                                                                const NominaHistorial& nomina);

// Marks the worker's lines of those payrolls that have no payment date, of
// any concept, with the movement and the day; inside the caller's
// transaction.
Resultado<void> marcar_pago_historial(Conexion& c, int id_trabajador, const std::vector<NominaHistorial>& nominas,
                                      qint64 id_mov, const QDate& dia);

inline const QString concepto_pago_individual = QStringLiteral("Pago de nóminas Individual");

// The payment dialog's request: an expense to the worker (payee kind
// "Trabajador", his id and name), the concept "Pago de nóminas Individual",
// the preset lines of those payrolls, and the marks as the action the
// recording runs with the new id under its numbering lock, dated the day it
// runs. The preset lines are the unpaid lines of the payrolls given, in the
// order given: the account by the history's order of rules
// (engine/cuenta_linea_nomina.h), the concept's description, the amount as
// the payment records it (to the cent, treasury's monto_egreso; a line of
// 0,00 left out; deductions negative). The action first re-reads the
// payroll lines the preset lines come from: when one was paid after the request was made (another clerk), the
// expense is refused as a conflict naming it and nothing is recorded.
// Payrolls with nothing left to pay, one of them paid, are refused at once,
// before the window's question: "La nómina <proceso> del DD/MM/YYYY al
// DD/MM/YYYY ya fue pagada por el movimiento N. Para pagarla de nuevo anule
// ese egreso con «Anular» en la ventana del movimiento." (annulling it
// frees the lines), carrying N (Fallo::id_movimiento); a payment date
// stamped without a movement: "... ya fue pagada el DD/MM/YYYY". Payrolls
// ticked whose lines total 0,00 or below as recorded (his deductions over
// his pay, amounts under half a cent, or no line but of 0) are refused too,
// before the question (treasury's verificar_total_egreso: "No se pudo
// pagar la nómina de <name>: el egreso suma ..."), in the words its
// recording's failures take.
Resultado<SolicitudMovimiento> solicitud_pago_historial(Conexion& c, int id_trabajador,
                                                        const std::vector<NominaHistorial>& nominas);
