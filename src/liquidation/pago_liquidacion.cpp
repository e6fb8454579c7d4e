/*
 * Checks, prepares and records the payment of a worker's liquidation, and undoes its effect on his
 * record when the payment is released. preparar_pago_liquidacion refuses what cannot be paid and
 * returns a request whose al_registrar callback repeats the payroll and loan checks under lock,
 * notes what was paid and marks the worker as liquidated. The early checks give the clerk a prompt
 * answer; those in the callback catch what changed in between. The worker's condition and egress
 * date from before the payment are kept with it, and devolver_liquidados puts them back from
 * there. The loan checks compare what the sheet deducts with his balance or with what its save
 * recorded.
 */
#include "liquidation/pago_liquidacion.h"

#include <QStringList>
#include <optional>

#include "bd/consulta.h"
#include "common/formato.h"
#include "bd/datos.h"
#include "engine/lectura.h"
#include "loans/prestamos_liquidados.h"
#include "liquidation/hoja_liquidacion.h"
#include "payroll/conversion_nomina.h"
#include "treasury/cargos.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"
#include "workers/nombres_trabajador.h"

namespace {

// marcar_liquidado writes this text and devolver_liquidados compares against it to recognise a
// record the payment changed, so both must use the same one.
const QString liquidado = QStringLiteral("Liquidado");

// What the payment needs of the worker: his name, his employment's start,
// and the condition and leaving date it changes.
struct TrabajadorPagado {
    QString nombre;
    QDate ingreso;
    QString condicion;
    QDate egreso;
};

// A worker who is gone comes back as a rule failure and a failed query as its own error. Callers
// use es_regla() to tell them apart, so the kind must not change.
Resultado<TrabajadorPagado> leer_trabajador_pagado(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select apellido, nombre, fecha_ing, cond_laboral, fecha_egr from trabajador "
                                 "where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return Fallo::regla(QStringLiteral("El trabajador %1 ya no existe").arg(id_trabajador));
    TrabajadorPagado t;
    // The outer trim removes the space left over when the surname or the name is blank.
    t.nombre = (q.texto(0).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed()).trimmed();
    t.ingreso = q.fecha(2);
    // A NULL condition stays a null string, distinct from an empty one, so that it can be put back
    // as NULL.
    if (!q.es_nulo(3))
        t.condicion = q.texto(3);
    t.egreso = q.fecha(4);
    return t;
}

// The liquidation of the worker's employment that ends on `egreso`: from
// his hire date (or, without one, from the egress) to the egress.
CosaPagada liquidacion_pagada(int id_trabajador, const TrabajadorPagado& t, const QDate& egreso)
{
    CosaPagada k;
    k.clase = pago_liquidacion;
    k.id_trabajador = id_trabajador;
    // A hire date missing or later than the egress would give a span with no start or one running
    // backwards, so it shrinks to the egress day. With egress 30/06/2025, a hire on 01/03/2020
    // starts the span there, and one on 01/08/2025 starts it on 30/06/2025.
    k.desde = t.ingreso.isValid() && t.ingreso <= egreso ? t.ingreso : egreso;
    k.hasta = egreso;
    k.descripcion = QStringLiteral("la liquidación de ") + t.nombre;
    // The worker's state as `t` was read, kept for devolver_liquidados; `t` must therefore be read
    // before marcar_liquidado runs.
    k.condicion_anterior = t.condicion;
    k.egreso_anterior = t.egreso;
    return k;
}

// The refusal of his payment while processed payroll of his past the
// egress (`corridas`) stands that the liquidation does not settle, or a
// run it settles pays him those days no more; none: nothing in the way.
std::optional<Fallo> rechazo_nomina_tras_egreso(const std::vector<CorridaTrasEgreso>& corridas,
                                                const std::vector<NominaSaldada>& saldadas, const QDate& egreso,
                                                bool conflicto)
{
    QString texto = texto_nomina_sin_saldar(corridas, saldadas, egreso);
    if (texto.isEmpty())
        return std::nullopt;
    texto += QStringLiteral(" No se registró nada.");
    // `conflicto` is true while the payment is being recorded, where the refusal means that
    // something changed since it was prepared; during the preparation it is a plain rule.
    return conflicto ? Fallo::cambio(texto) : Fallo::regla(texto);
}

}  // namespace

QString texto_nomina_tras_egreso(const std::vector<CorridaTrasEgreso>& corridas, const QDate& egreso)
{
    // The empty text means no objection, and rechazo_nomina_tras_egreso turns it into no refusal.
    if (corridas.empty())
        return QString();
    QStringList nominas;
    for (const CorridaTrasEgreso& k : corridas)
        nominas << texto_corrida_tras_egreso(k);
    const bool una = corridas.size() == 1;
    return QStringLiteral("Tiene nómina procesada después de su egreso del ") + fecha_visible(egreso) +
           QStringLiteral(" que la liquidación no descuenta: ") + nominas.join(QStringLiteral("; ")) +
           (una ? QStringLiteral(". Pulse Ver para calcular de nuevo la liquidación, que descuenta los días que esa "
                                 "nómina le paga después de su egreso, y guárdela antes de liquidarla.")
                : QStringLiteral(". Pulse Ver para calcular de nuevo la liquidación, que descuenta los días que esas "
                                 "nóminas le pagan después de su egreso, y guárdela antes de liquidarla."));
}

QString texto_nomina_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                const std::vector<NominaSaldada>& saldadas, const QDate& egreso)
{
    // Changed settlements are reported first. Such a run would also count as unsettled, and the
    // general message would hide what changed about it.
    const QString cambiadas = texto_saldadas_sin_nomina(saldadas, corridas);
    return cambiadas.isEmpty() ? texto_nomina_tras_egreso(nominas_sin_saldar(corridas, saldadas), egreso) : cambiadas;
}

Resultado<void> exigir_prestamos_en_saldo(Conexion& c, int id_trabajador, const Decimal& descontado)
{
    // With nothing deducted there is no balance to exceed, so the loans are not read.
    if (descontado <= Decimal())
        return {};
    const auto prestamos = saldo_prestamos_trabajador(c, id_trabajador, {true, 0});
    if (!prestamos)
        return prestamos.error();
    const Decimal saldo = centimos(prestamos->saldo());
    // The balance is rounded to the cent before comparing, and an equal amount passes: with a
    // balance of 300,00, a deduction of 300,00 is accepted and one of 500,00 is refused.
    if (descontado <= saldo)
        return {};
    return Fallo::cambio(
        QStringLiteral("La liquidación le descuenta ") + formatear_monto(descontado) +
        QStringLiteral(" de préstamos, pero su saldo de préstamos es ahora ") + formatear_monto(saldo) +
        QStringLiteral(
            ": un abono, una nómina suya convertida u otra liquidación después de hacer la hoja se lo rebajó, y "
            "pagaría dos veces esa diferencia. Pulse «Recalcular», que trae el saldo de sus préstamos, y Ver para "
            "calcular de nuevo la liquidación."));
}

// Adds up the loan entries tied to the worker's liquidations of that egress day and turns the
// sign, so entries of -200,00 and -100,00 come back as 300,00 deducted. Several liquidations with
// the same egress are summed together, and none gives zero.
Resultado<Decimal> prestamos_liquidados(Conexion& c, int id_trabajador, const QDate& egreso, bool bajo_bloqueo)
{
    // A stored date may carry a time: the day's range.
    const auto suma = sumar_decimales(
        c,
        QStringLiteral("select b.monto from trab_nomina b inner join enc_liquidacion a on a.liq_id=b.id_liq "
                       "where b.id_trabajador=? and a.liq_trab=? and a.liq_egr>=? and a.liq_egr<?") +
            (bajo_bloqueo && c.es_servidor() ? QStringLiteral(" lock in share mode") : QString()),
        {id_trabajador, id_trabajador, egreso, egreso.addDays(1)}, decimales_monto);
    if (!suma)
        return suma.error();
    return -*suma;
}

// The amounts must be equal: a sheet that deducts less than was saved is refused just like one
// that deducts more. Zero on both sides passes, so a liquidation without loans does not need to be
// saved first for this check.
Resultado<void> exigir_prestamos_guardados(Conexion& c, int id_trabajador, const QDate& egreso,
                                           const Decimal& prestamos, bool bajo_bloqueo)
{
    const auto guardados = prestamos_liquidados(c, id_trabajador, egreso, bajo_bloqueo);
    if (!guardados)
        return guardados.error();
    if (*guardados == prestamos)
        return {};
    // Nothing recorded points to a sheet not saved yet, and the message asks for the save; any
    // other difference shows both amounts.
    const QString texto =
        guardados->es_cero()
            ? QStringLiteral("La liquidación descuenta ") + formatear_monto(prestamos) +
                  QStringLiteral(
                      " de préstamos, que se abonan a sus préstamos al guardarla: guárdela antes de liquidarla, "
                      "para que ninguna nómina ni abono se los descuente de nuevo.")
            : QStringLiteral("La liquidación guardada de su egreso del ") + fecha_visible(egreso) +
                  QStringLiteral(" descuenta ") + formatear_monto(*guardados) +
                  QStringLiteral(" de préstamos, y la hoja que va a pagar ") + formatear_monto(prestamos) +
                  QStringLiteral(
                      ": lo que se paga es lo que quedó guardado en sus préstamos. Ábrala con doble clic en la "
                      "lista, o guarde esta hoja, antes de liquidarla.");
    // Under the lock the difference counts as a change since the preparation, otherwise as a rule
    // the clerk can meet by saving.
    return bajo_bloqueo ? Fallo::cambio(texto) : Fallo::regla(texto);
}

Resultado<void> rechazo_liquidacion_pagada(Conexion& c, int id_trabajador, const QDate& egreso)
{
    const auto trabajador = leer_trabajador_pagado(c, id_trabajador);
    // A worker who no longer exists has no payment to collide with, so that is no refusal here; a
    // failed read is still passed on.
    if (!trabajador)
        return trabajador.error().es_regla() ? Resultado<void>() : Resultado<void>(trabajador.error());
    return rechazo_pago_vigente(c, {liquidacion_pagada(id_trabajador, *trabajador, egreso)});
}

Resultado<QString> monto_pagado(Conexion& c, int id_trabajador, const Decimal& monto)
{
    return pago_duplicado(c, monto, id_trabajador);
}

// Overwrites the condition and the egress date, so the earlier values must have been recorded
// before this is called.
Resultado<void> marcar_liquidado(Conexion& c, int id_trabajador, const QDate& egreso)
{
    Consulta q(c, QStringLiteral("update trabajador set cond_laboral=?, fecha_egr=? where id_trabajador=?"));
    if (!q.ejecutar({liquidado, egreso, id_trabajador}))
        return q.fallo();
    if (q.filas_afectadas() < 1)
        return Fallo::regla(QStringLiteral("El trabajador %1 ya no existe").arg(id_trabajador));
    return {};
}

// Writes nothing itself. The checks run from the clerk's input to the stored data, and the writing
// is left to the callback in the returned request.
Resultado<PagoLiquidacion> preparar_pago_liquidacion(Conexion& c, const QString& codigo,
                                                     const std::vector<LineaPago>& lineas, const QDate& egreso,
                                                     const std::vector<NominaSaldada>& saldadas,
                                                     const Decimal& prestamos)
{
    bool numero = false;
    // A blank or non-numeric code counts as no worker selected.
    const int id_trabajador = codigo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(QStringLiteral("Debe seleccionar una trabajador"));
    const QString sin_lineas = QStringLiteral(
        "No hay una liquidación que pagar: pulse Ver para calcularla, o abra una liquidación guardada, antes de "
        "Liquidar");
    // Without an egress date an earlier payment cannot be looked up. With no lines either, the
    // clerk is told to build or open a liquidation, as asking for a date alone would not help him.
    if (!egreso.isValid())
        return Fallo::regla(lineas.empty() ? sin_lineas : QStringLiteral("Debe especificar la fecha de egreso"));
    // Paid already (the sheet on screen handed its lines to that payment):
    // said first, naming the movement.
    const auto trabajador = leer_trabajador_pagado(c, id_trabajador);
    // A missing worker together with an empty sheet means that nothing was loaded, so the hint
    // about the empty sheet is given in place of the missing worker.
    if (!trabajador)
        return lineas.empty() && trabajador.error().es_regla() ? Fallo::regla(sin_lineas) : trabajador.error();
    if (auto r = rechazo_pago_vigente(c, {liquidacion_pagada(id_trabajador, *trabajador, egreso)}); !r)
        return r.error();
    if (lineas.empty())
        return Fallo::regla(sin_lineas);
    // The lines as the payment records them (to the cent; one of 0,00 pays
    // nothing); a net of 0 or below is what he owes, never an expense.
    std::vector<LineaPago> registradas;
    for (const LineaPago& l : lineas)
        static_cast<void>(anotar_linea_pago(registradas, l));
    // Added up from the recorded lines and not from those received, so that the total matches what
    // the movement will hold.
    const Decimal total = total_lineas_pago(registradas);
    if (const QString adeudo = adeudo_liquidacion(total, registradas); !adeudo.isEmpty())
        return Fallo::regla(
            adeudo + QStringLiteral(". Una liquidación sin neto que pagar no se paga por tesorería: no se registró "
                                    "nada."));
    // Processed payroll of his past the egress pays him days after it: the
    // liquidation settles each such run, as it still stands.
    const auto convertida = nomina_tras_egreso(c, id_trabajador, egreso);
    if (!convertida)
        return convertida.error();
    if (const auto rechazo = rechazo_nomina_tras_egreso(*convertida, saldadas, egreso, false))
        return *rechazo;
    if (auto r = exigir_prestamos_guardados(c, id_trabajador, egreso, prestamos, false); !r)
        return r.error().con_mensaje(r.error().mensaje() + QStringLiteral(" No se registró nada."));
    // Read during the preparation and handed to the check that opens the callback; reading it at
    // recording time would defeat the comparison with what the clerk had before him.
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    PagoLiquidacion p;
    p.solicitud.lado = LadoMovimiento::Egreso;
    p.solicitud.operacion = {AccionSentencia::Pagar, QStringLiteral("enc_liquidacion")};
    // `registradas` is emptied here; the total and the debt text were taken from it before.
    p.solicitud.lineas = std::move(registradas);
    // He is paid what is his: the movement names him as its payee.
    const auto pagado = nombre_completo_trabajador(c, id_trabajador);
    if (!pagado)
        return pagado.error();
    pagar_a_trabajador(p.solicitud, id_trabajador, pagado->nombre);
    // Runs after this function has returned, so what it needs is captured by copy. Only the
    // connection and the movement's number come from the recording.
    p.solicitud.al_registrar = [sin_repetir = pago_sin_repetir(*vistos, id_trabajador), id_trabajador, egreso, saldadas,
                                prestamos](Conexion& cx, qint64 id_mov) -> Resultado<void> {
        if (auto r = sin_repetir(cx, id_mov); !r)
            return r;
        // Under the conversion's lock on him: no payroll of his converted
        // past the egress since it was prepared that the liquidation does
        // not settle, each run it settles still paying those days, and none
        // converted until this commits.
        if (auto r = tomar_trabajador_conversion(cx, id_trabajador); !r)
            return r;
        // `true` asks for the reading under lock. It must follow tomar_trabajador_conversion, or a
        // conversion could still slip in between the two.
        const auto convertida = nomina_tras_egreso(cx, id_trabajador, egreso, true);
        if (!convertida)
            return convertida.error();
        if (const auto rechazo = rechazo_nomina_tras_egreso(*convertida, saldadas, egreso, true))
            return *rechazo;
        // What it deducts of his loans is what its save recorded in them,
        // as it stands now (a locking read: the recording's transaction
        // read before this lock).
        if (auto r = exigir_prestamos_guardados(cx, id_trabajador, egreso, prestamos, true); !r)
            return r.error().con_mensaje(r.error().mensaje() + QStringLiteral(" No se registró nada."));
        // Under the recording's lock: the worker as he is now, and his
        // liquidation not paid meanwhile by another clerk.
        const auto ahora = leer_trabajador_pagado(cx, id_trabajador);
        if (!ahora)
            return ahora.error();
        // Records the worker's present condition and egress date with the payment. It has to come
        // before marcar_liquidado; in the other order, "Liquidado" itself would be stored as his
        // earlier condition.
        if (auto r = registrar_pagos_unicos(cx, id_mov, {liquidacion_pagada(id_trabajador, *ahora, egreso)}); !r)
            return r;
        return marcar_liquidado(cx, id_trabajador, egreso);
    };
    p.total = total;
    // A possible duplicate amount does not stop the payment: its text travels in `aviso` with the
    // request.
    const auto aviso = monto_pagado(c, id_trabajador, p.total);
    if (!aviso)
        return aviso.error();
    p.aviso = *aviso;
    return p;
}

namespace {

// What the payment paid, before its bank charges.
Resultado<QString> aviso_liquidacion_sin_cargos(Conexion& c, qint64 id_mov)
{
    const QString movimiento = QStringLiteral("el movimiento ") + QString::number(id_mov);
    const auto pagadas = cosas_pagadas(c, id_mov, pago_liquidacion);
    if (!pagadas)
        return pagadas.error();
    // A movement that paid no liquidation is still announced, by its number alone.
    if (pagadas->empty())
        return QStringLiteral("Se registró ") + movimiento + QLatin1Char('.');
    const CosaPagada& k = pagadas->front();
    const auto vigentes = pagos_vigentes(c, {k});
    if (!vigentes)
        return vigentes.error();
    QString del_movimiento = movimiento;
    // The date and the account come from the standing payments. If this movement is not among
    // them, the sentence names it by its number.
    for (const PagoVigente& p : *vigentes)
        if (p.id_mov == id_mov)
            del_movimiento +=
                QStringLiteral(" del ") + fecha_visible(p.fecha) + QStringLiteral(" (") + p.cuenta + QLatin1Char(')');
    return QStringLiteral("Se pagó ") + k.descripcion + QStringLiteral(" con ") + del_movimiento +
           QStringLiteral("; el trabajador queda ") + liquidado + QStringLiteral(" con fecha de egreso ") +
           fecha_visible(k.hasta) + QLatin1Char('.');
}

}  // namespace

// Adds the bank charges to the sentence; a failure to build it is returned before they are looked
// up.
Resultado<QString> aviso_liquidacion_pagada(Conexion& c, qint64 id_mov)
{
    const auto aviso = aviso_liquidacion_sin_cargos(c, id_mov);
    if (!aviso)
        return aviso;
    return con_cargos_registrados(c, *aviso, {id_mov});
}

// Describes, for each liquidation the movement paid, what goes back to the worker, and writes it
// only in the Liberar mode; other modes get the same sentences without touching his record.
// Workers who are gone or whose record was edited since are left out of both.
Resultado<QStringList> devolver_liquidados(Conexion& c, qint64 id_mov, ModoLiberacion modo)
{
    const auto pagadas = cosas_pagadas(c, id_mov, pago_liquidacion);
    if (!pagadas)
        return pagadas.error();
    QStringList devueltos;
    Consulta q(c, QStringLiteral("update trabajador set cond_laboral=?, fecha_egr=? where id_trabajador=?"));
    for (const CosaPagada& k : *pagadas) {
        const auto t = leer_trabajador_pagado(c, k.id_trabajador);
        if (!t) {
            if (t.error().es_regla())
                continue;  // the worker is gone: nothing to put back
            return t.error();
        }
        // Changed by hand since the payment: his record stays as it is now.
        if (t->condicion != liquidado || t->egreso != k.hasta)
            continue;
        if (modo == ModoLiberacion::Liberar) {
            // A null earlier condition is written back as NULL and an empty one as an empty text,
            // so the record returns to exactly what it held.
            const QVariant condicion = k.condicion_anterior.isNull() ? QVariant() : QVariant(k.condicion_anterior);
            // An invalid date means that he had no egress before the payment, and NULL clears the
            // one it set.
            const QVariant egreso = k.egreso_anterior.isValid() ? QVariant(k.egreso_anterior) : QVariant();
            if (!q.ejecutar({condicion, egreso, k.id_trabajador}))
                return q.fallo();
        }
        // The text makes no difference between a null and an empty condition; both are shown as
        // "ninguna".
        const QString ninguna = QStringLiteral("ninguna");
        // The three values go in with a single call, so a "%2" inside a name or a condition is not
        // taken for a placeholder.
        devueltos << QStringLiteral("devuelve a %1 su condición anterior (%2) y su fecha de egreso anterior (%3)")
                         .arg(t->nombre,
                              k.condicion_anterior.isEmpty() ? ninguna
                                                             : QStringLiteral("«%1»").arg(k.condicion_anterior),
                              k.egreso_anterior.isValid() ? fecha_visible(k.egreso_anterior) : ninguna);
    }
    return devueltos;
}
