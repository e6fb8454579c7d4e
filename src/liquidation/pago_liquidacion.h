#pragma once
// The payment of a liquidation through treasury: the lines of the sheet on
// screen handed to the movement window as a new expense. A liquidation is
// paid once: the movement that pays it is kept as the payment of the
// worker's employment (treasury/pagos_unicos.h), and while it stands
// another payment of that employment is refused, naming it; annulling it
// puts the worker back and lets the liquidation be paid again.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "liquidation/nomina_saldada.h"
#include "payroll/tras_egreso.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/pagos_unicos.h"

class Conexion;

// The warning for an earlier expense made out to the worker whose total,
// taken to whole units (halves to even), is the amount's (expenses of one
// bank, date and concept count as one total; the newest is named): "Ya
// existe un pago asociado", then "Banco ", "Fecha " (DD/MM/YYYY) and
// "Concepto " lines; empty when there is none.
Resultado<QString> monto_pagado(Conexion& c, int id_trabajador, const Decimal& monto);

// What the liquidation says of the worker's processed payroll that pays
// him days after the egress (nomina_tras_egreso, payroll/tras_egreso.h)
// and that it does not settle (nominas_sin_saldar): "Tiene nómina procesada
// después de su egreso del 10/03/2024 que la liquidación no descuenta:
// NÓMINA QUINCENAL del 01/03/2024 al 15/03/2024, neto 1.500,00, pagada por
// el movimiento 12. Pulse Ver para calcular de nuevo la liquidación, ..."; empty when
// `corridas` is. "Guardar" and "Liquidar" are refused with it
// (texto_nomina_sin_saldar).
QString texto_nomina_tras_egreso(const std::vector<CorridaTrasEgreso>& corridas, const QDate& egreso);

// What refuses the save and the payment of a sheet that settles `saldadas`
// while the worker's processed payroll past the egress is `corridas`
// (nomina_tras_egreso, read under the conversion's lock on him): a run it
// settles no longer standing as it settled it (texto_saldadas_sin_nomina),
// else a run paying him days after the egress that it does not settle
// (texto_nomina_tras_egreso); empty when the sheet settles what stands.
QString texto_nomina_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                const std::vector<NominaSaldada>& saldadas, const QDate& egreso);

// What "Liquidar" hands to the movement window: an expense with no account
// preset, the worker as its payee (pagar_a_trabajador: "Trabajador", his
// id, his name), the payment lines as the payment records them (to the
// cent, treasury's monto_egreso; one of 0,00 left out), and as its action on
// recording, inside the recording's transaction and under its lock, the
// treasury's pago_sin_repetir for the worker (an expense of the same total
// made out to him and recorded since this was prepared is refused as a
// conflict); then, under the conversion's lock on him
// (tomar_trabajador_conversion), no processed payroll of his past the
// egress that `saldadas` does not settle (a conflict with
// texto_nomina_tras_egreso: a run converted since this was prepared, or
// being converted as it records, is seen) and each run of `saldadas` still
// paying those days (a conflict with texto_saldadas_sin_nomina), the
// liquidation of his employment not paid meanwhile (a
// conflict naming the movement that paid it), its payment kept with his
// condition and leaving date before it, then the worker left as the
// liquidation leaves him (marcar_liquidado); their total (every line as
// recorded) and
// monto_pagado's warning for it (an expense of that total made out to him:
// a question, since it may have paid something else).
struct PagoLiquidacion {
    SolicitudMovimiento solicitud;
    Decimal total;
    QString aviso;
};
// `codigo` is the worker code as typed: one that is no whole number is
// refused with "Debe seleccionar una trabajador". A liquidation paid
// already is refused naming the movement, also when the sheet's lines went
// to that payment; no payment lines otherwise (no sheet drawn) are refused,
// and so are lines whose total as recorded, the net, is 0,00 or below,
// naming what the
// worker owes (adeudo_liquidacion): a payment of 0,00 or below is never
// offered, and nothing is recorded; and so are a worker with processed
// payroll past the egress that the sheet does not settle
// (texto_nomina_tras_egreso), a sheet settling a run that no longer pays
// him those days (texto_saldadas_sin_nomina) and one whose loans
// (`prestamos`, prestamos_de_hoja of registro_liquidacion.h) are not what
// his saved liquidation of that egress recorded in his loans
// (exigir_prestamos_guardados: the save is what deducts them), each again
// as it records. `egreso` is the egress date of the sheet the lines come
// from, `saldadas` the runs it settles (its settlement lines,
// nomina_saldada.h).
Resultado<PagoLiquidacion> preparar_pago_liquidacion(Conexion& c, const QString& codigo,
                                                     const std::vector<LineaPago>& lineas, const QDate& egreso,
                                                     const std::vector<NominaSaldada>& saldadas = {},
                                                     const Decimal& prestamos = Decimal());

// What the liquidation deducts of loans (`descontado`) against his loan
// balance as the loans read it now (loans/prestamos_liquidados.h:
// lent less repaid, other liquidations' deductions included), under the
// conversion's lock on him that its save takes, read as it stands
// committed (on the server a locking read): a repayment, a run of his
// converted or another liquidation saved since the sheet was built that
// left less than that would have him pay it twice, and is refused as a
// conflict naming both and the road ("La liquidación le descuenta
// 1.000.000,00 de préstamos, pero su saldo de préstamos es ahora 0,00:
// ...").
Resultado<void> exigir_prestamos_en_saldo(Conexion& c, int id_trabajador, const Decimal& descontado);

// What the saved liquidations of the worker whose egress is `egreso`
// recorded of his loans (0: nothing); `bajo_bloqueo`: on the server a
// locking read, under the conversion's lock on him.
Resultado<Decimal> prestamos_liquidados(Conexion& c, int id_trabajador, const QDate& egreso, bool bajo_bloqueo = false);
// The payment deducts of his loans what his saved liquidation of that
// egress recorded in them: `prestamos` other than that is refused (a rule;
// `bajo_bloqueo`, read as it records, a conflict): "La liquidación descuenta
// 600,00 de préstamos, que se abonan a sus préstamos al guardarla: guárdela
// antes de liquidarla ...", or, saved with another figure, naming both.
Resultado<void> exigir_prestamos_guardados(Conexion& c, int id_trabajador, const QDate& egreso,
                                           const Decimal& prestamos, bool bajo_bloqueo);
// The refusal while the payment of the worker's employment ending on
// `egreso` stands (treasury's rechazo_pago_vigente, naming the movement);
// nothing for a worker no longer on file.
Resultado<void> rechazo_liquidacion_pagada(Conexion& c, int id_trabajador, const QDate& egreso);

// The word after the movement window recorded the payment `id_mov`: "Se
// pagó la liquidación de Rodríguez José con el movimiento 12 del
// 30/11/2026 (CAJA PRINCIPAL); el trabajador queda Liquidado con fecha de
// egreso 30/11/2026." (the movement named alone when it paid no
// liquidation), then the bank charges recorded with it (treasury's
// aviso_cargos_registrados).
Resultado<QString> aviso_liquidacion_pagada(Conexion& c, qint64 id_mov);

// The worker paid his liquidation: condition "Liquidado" and leaving date
// `egreso` (the payroll runs take him no more after it, the search lists
// leave him out). Refused when no worker has that id.
Resultado<void> marcar_liquidado(Conexion& c, int id_trabajador, const QDate& egreso);

// The release of an annulled or deleted liquidation payment (installed by
// registrar_consultas_liquidation): each worker it left "Liquidado" on its
// egress date goes back to the condition and leaving date he had before it;
// one changed by hand since stays as he is. Answers, for each worker put
// back (Consultar: who would be), "devuelve a Rodríguez José su condición
// anterior («Activo») y su fecha de egreso anterior (ninguna)".
Resultado<QStringList> devolver_liquidados(Conexion& c, qint64 id_mov, ModoLiberacion modo);
