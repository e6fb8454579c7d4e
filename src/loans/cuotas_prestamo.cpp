/*
 * Reads and changes the instalments in trab_dscto_prestamo and writes extra repayments into
 * trab_nomina. The functions that write open a write Transaccion, take the conversion's lock on
 * the workers, make their change and end in confirmar_cambio, so a return before that call leaves
 * the change unconfirmed. A change to existing instalments and a repayment also compare
 * CoberturasPrestamo snapshots: the one taken before the change decides refusals, and
 * replanear_sin_cuota and rebajar_exceso then bring the rest of the plan back in line with the
 * balance. Planning a balance takes two steps: seleccion_sin_cuota reads the uncovered part
 * without a lock, and procesar_plan_saldo checks it again under the lock before writing.
 */
#include "loans/cuotas_prestamo.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "definitions/rechazos.h"
#include "engine/lectura.h"
#include "loans/cobertura_prestamo.h"
#include "masters/dolar.h"
#include "payroll/conversion_nomina.h"

namespace {
// The loan (invalid: none) and the amount of the instalment of that key as
// stored, or nullopt when it is no longer stored.
struct CuotaGuardada {
    // A null loan is kept as an invalid QVariant, so isNull() tells it from a loan id; callers
    // that need a number turn it into 0.
    QVariant id_prestamo;
    Decimal monto;
};
// Has three outcomes: an error when the query or the amount cannot be read, an empty optional when
// no row has the key, and the row itself. Callers therefore test the Resultado first and the
// optional inside it second.
Resultado<std::optional<CuotaGuardada>> cuota_guardada(Conexion& c, const ClaveCuota& k)
{
    // condicion_cuota() supplies the placeholders and valores_cuota() their values, so the two
    // have to keep the same order.
    Consulta q(c, QStringLiteral("select id_prestamo,monto from trab_dscto_prestamo") + condicion_cuota());
    if (!q.ejecutar(valores_cuota(k)))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<CuotaGuardada>();
    const auto monto = leer_decimal(q, 1, decimales_monto);
    if (!monto)
        return monto.error();
    return std::optional<CuotaGuardada>(
        CuotaGuardada{q.es_nulo(0) ? QVariant() : QVariant(q.valor(0).toInt()), *monto});
}

// The workers of the keys, each once.
std::vector<int> trabajadores_de(const std::vector<ClaveCuota>& claves)
{
    std::vector<int> r;
    for (const ClaveCuota& k : claves)
        r.push_back(k.id_trabajador);
    // std::unique drops only neighbouring repeats, so the sort has to come first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}
}  // namespace

// Columns are read by position, whatever the statement calls them. Rows keep the statement's
// order, and no match gives an empty list, not an error.
Resultado<std::vector<ConceptoNomina>> leer_conceptos_nomina(Conexion& c, const QString& sql,
                                                             const QVariantList& valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoNomina> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1)});
    return r;
}

Resultado<std::vector<ConceptoNomina>> prestamos_trabajador(Conexion& c, int id_trabajador)
{
    // A worker can have many positive lines under one concept, hence the distinct. The condition
    // on b.monto keeps negative lines, such as those abonar_prestamo writes, from listing a loan
    // by themselves. The id in the order settles equal descriptions.
    return leer_conceptos_nomina(
        c,
        QStringLiteral("select distinct a.id_concepto_nomina,a.descripcion from trab_conceptos a "
                       "inner join trab_nomina b on a.id_concepto_nomina=b.id_concepto "
                       "where a.prestamo<>0 and b.monto>0 and b.id_trabajador=? "
                       "order by a.descripcion,a.id_concepto_nomina"),
        {id_trabajador});
}

Resultado<std::vector<CuotaRegistrada>> cuotas_trabajador(Conexion& c, int id_trabajador, int id_prestamo)
{
    // Read once before the list, so that each row below can be matched with the run that deducted
    // it without a query of its own.
    const auto coberturas = CoberturasPrestamo::leer(c, id_trabajador);
    if (!coberturas)
        return coberturas.error();
    // A null never equals a bound value in SQL, so loan 0 needs "is null". That form has one
    // placeholder fewer, and the choice of bindings below has to follow the same test.
    const QString sql = QStringLiteral(
                            "select id_concepto,fecha_dscto,id_proceso,monto,procesado "
                            "from trab_dscto_prestamo where id_trabajador=? and ") +
                        (id_prestamo == 0 ? QStringLiteral("id_prestamo is null") : QStringLiteral("id_prestamo=?")) +
                        QStringLiteral(" order by fecha_dscto,id_proceso,id_concepto");
    Consulta q(c, sql);
    const bool hecha = (id_prestamo == 0 ? q.ejecutar({id_trabajador}) : q.ejecutar({id_trabajador, id_prestamo})).ok();
    if (!hecha)
        return q.fallo();
    std::vector<CuotaRegistrada> r;
    while (q.siguiente()) {
        CuotaRegistrada k;
        // The code is trimmed, so a padded column value gives the same key text as an unpadded
        // one.
        k.clave = {id_trabajador, q.texto(0).trimmed(), q.fecha(1), q.valor(2).toInt()};
        const auto monto = leer_decimal(q, 3, decimales_monto);
        // One unreadable amount fails the whole list, so a partial plan is never shown as if it
        // were complete.
        if (!monto)
            return monto.error();
        k.monto = *monto;
        k.procesado = q.entero(4) != 0;
        // Comes from the converted runs, by worker, process and date, and not from the row's own
        // procesado column; the two are handed on separately.
        k.descontada = coberturas->convertida(id_trabajador, k.clave.id_proceso, k.clave.fecha);
        r.push_back(k);
    }
    return r;
}

// The key names the row as it is stored, with its old date, while fecha and monto are what it is
// to hold afterwards; concept and process stay as they are. Refusals come before the update, and
// the adjustments after it, because they work on the plan as the update leaves it.
Resultado<AjustePlan> actualizar_cuota(Conexion& c, const Contexto& contexto, const ClaveCuota& clave,
                                       const QDate& fecha, const Decimal& monto)
{
    // A missing date and an unreadable amount get the same message.
    if (!fecha.isValid() || !monto.valido())
        return Fallo::regla(QStringLiteral("Debe especificar un monto"));
    if (const QString motivo = motivo_negativo(QStringLiteral("Monto"), monto); !motivo.isEmpty())
        return Fallo::regla(motivo);
    // An instalment of 0,00 deducts nothing and would stand as deducted
    // once its run is converted: it is deleted, not kept at 0,00.
    if (monto.es_cero())
        return Fallo::regla(rechazo_cuota_cero(QStringLiteral("La cuota del ") + fecha_visible(clave.fecha)) +
                            QStringLiteral(" Para quitarla, márquela en la lista y pulse «Eliminar»."));
    // Checked before the transaction opens, so a mistyped amount takes no lock. The limit is the
    // cent: 10,05 passes and 10,055 is refused.
    if (auto v = verificar_montos(c, QStringLiteral("trab_dscto_prestamo"),
                                  {{QStringLiteral("monto"), QStringLiteral("Monto"), monto, decimales_cuota_plan}});
        !v)
        return v.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Under the conversion's lock on the worker, first: no run of his is
    // converted while the plan is read and changed.
    if (auto l = tomar_trabajador_conversion(c, clave.id_trabajador); !l)
        return fallo_sql(l.error());
    const QString ya_no_esta = QStringLiteral("La cuota del ") + fecha_visible(clave.fecha) +
                               QStringLiteral(
                                   " ya no está guardada (otro usuario la cambió o la eliminó): no se "
                                   "cambió nada. Vea de nuevo las cuotas del préstamo.");
    // Has to be read before the update. It decides the refusals below and is the starting point
    // from which the replan and the cut measure what this change did.
    const auto antes = CoberturasPrestamo::leer(c, clave.id_trabajador);
    if (!antes)
        return fallo_sql(antes.error());
    // Read again under the lock, because the editor's copy may be old. The stored amount, not the
    // one on screen, decides below whether the instalment was raised.
    const auto guardada = cuota_guardada(c, clave);
    if (!guardada)
        return fallo_sql(guardada.error());
    if (!*guardada)
        return Fallo::cambio(ya_no_esta);
    // Tested before the new date is looked at, so an instalment already deducted is refused even
    // when only its amount changes.
    if (const auto descontada = antes->rechazo_descontada(clave, (*guardada)->monto))
        return Fallo::regla(*descontada);
    // Only a move needs this check: with the date unchanged, the deducted test above has already
    // dealt with the run that holds it.
    if (fecha != clave.fecha && monto > Decimal())
        if (const auto r = antes->rechazo_fecha_convertida(clave.id_trabajador, clave.id_proceso, fecha, monto,
                                                           QStringLiteral("La cuota no puede pasar al ")))
            return Fallo::regla(*r);
    // One instalment of a concept and process a day: a date taken by
    // another is named, never left to the table's key.
    if (fecha != clave.fecha) {
        // Looks up the key the row would have after the move. With an unchanged date it would find
        // the instalment itself and refuse every change of amount, which is why the date is
        // compared first.
        const auto ocupada = cuota_guardada(c, {clave.id_trabajador, clave.id_concepto, fecha, clave.id_proceso});
        if (!ocupada)
            return fallo_sql(ocupada.error());
        if (*ocupada)
            return Fallo::regla(QStringLiteral("La cuota no puede pasar al ") + fecha_visible(fecha) +
                                QStringLiteral(": ese día ya tiene otra cuota del mismo concepto de descuento (") +
                                formatear_monto((*ocupada)->monto) +
                                QStringLiteral("), y un día no lleva dos. Elija otro día, o cambie o elimine esa "
                                               "cuota primero; no se cambió nada."));
    }
    Consulta q(c, QStringLiteral("update trab_dscto_prestamo set fecha_dscto=?,monto=?") + condicion_cuota());
    // The new date and amount fill the set clause, so they go before the key's values. The key
    // still carries the old date here, since that is what the row holds until the update runs.
    QVariantList valores{fecha, monto};
    valores << valores_cuota(clave);
    if (!q.ejecutar(valores))
        return fallo_sql(q.fallo());
    // No row changed means the instalment is gone, so the answer is the same conflict as when the
    // first reading does not find it.
    if (q.filas_afectadas() < 1)
        return Fallo::cambio(ya_no_esta);
    // Refers into guardada, which has to outlive the uses below. The loan is taken from the stored
    // row because the key does not carry it.
    const QVariant& id_prestamo = (*guardada)->id_prestamo;
    AjustePlan ajuste;
    // Both dates are passed, the one left and the one now held; they are equal when only the
    // amount changes. This runs for every update, since a move as well as a lower amount touches
    // the plan.
    const auto replaneo = replanear_sin_cuota(
        c, clave.id_trabajador, *antes,
        {{clave.id_trabajador, id_prestamo, clave.id_concepto, clave.id_proceso, {clave.fecha, fecha}}});
    if (!replaneo)
        return fallo_sql(replaneo.error());
    ajuste.nuevas = *replaneo;
    // Raised: what it puts the loan's plan above its balance comes off its
    // last instalments.
    const Decimal subida = monto - (*guardada)->monto;
    // Raising 300,00 to 450,00 gives 150,00 and goes on; lowering it to 200,00 gives -100,00, and
    // the replan above is then the only adjustment. The second snapshot is taken after the update
    // and the replan, so it counts both.
    if (subida > Decimal()) {
        const auto despues = CoberturasPrestamo::leer(c, clave.id_trabajador);
        if (!despues)
            return fallo_sql(despues.error());
        // The raised instalment is named by its new date, since the update has already stored it
        // there. An instalment of no loan is passed as loan 0.
        const auto rebaja =
            rebajar_exceso(c, *antes, *despues, clave.id_trabajador, id_prestamo.isNull() ? 0 : id_prestamo.toInt(),
                           {{clave.id_trabajador, clave.id_concepto, fecha, clave.id_proceso}}, subida,
                           QStringLiteral("que sube la cuota del ") + fecha_visible(fecha));
        // A rule's message is only the end of a sentence, so the instalment and its amount are put
        // before it. Other errors are not the clerk's to correct and go through fallo_sql.
        if (!rebaja)
            return rebaja.error().es_regla()
                       ? rebaja.error().con_mensaje(QStringLiteral("La cuota del ") + fecha_visible(fecha) +
                                                    QStringLiteral(" de ") + formatear_monto(monto) + QLatin1Char(' ') +
                                                    rebaja.error().mensaje() + QStringLiteral("; no se cambió nada."))
                       : fallo_sql(rebaja.error());
        // The result holds an optional, hence the double dereference; an empty one means there is
        // no cut to report.
        if (*rebaja)
            ajuste.rebajas.push_back(**rebaja);
    }
    // The audit text gives the new date and amount; the old ones are not in it.
    if (auto r = confirmar_cambio(t, c, contexto,
                                  QStringLiteral("Actualizó el descuento de préstamos del trabajador ") +
                                      QString::number(clave.id_trabajador) + QStringLiteral(" de fecha ") +
                                      fecha_visible(fecha) + QStringLiteral(" monto ") + monto.texto());
        !r)
        return r.error();
    return ajuste;
}

// A key that is no longer stored is passed over, not refused as in actualizar_cuota: its delete
// matches no row and it adds nothing to the replan. The same holds for a key given twice. A single
// refusal returns before the confirmation, whatever the loop had deleted by then.
Resultado<std::vector<CuotaReplaneada>> eliminar_cuotas(Conexion& c, const std::vector<ClaveCuota>& claves)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    const std::vector<int> trabajadores = trabajadores_de(claves);
    if (auto l = tomar_trabajadores_conversion(c, trabajadores); !l)
        return fallo_sql(l.error());
    // With the keys of one worker, the snapshot and the replan are asked for him alone; with
    // several workers, or no keys at all, 0 is passed instead.
    const int trabajador = trabajadores.size() == 1 ? trabajadores.front() : 0;
    const auto antes = CoberturasPrestamo::leer(c, trabajador);
    if (!antes)
        return fallo_sql(antes.error());
    Consulta q(c, QStringLiteral("delete from trab_dscto_prestamo") + condicion_cuota());
    // Gathers the touched plans so that the replan runs once, after the last delete. Replanning
    // inside the loop would work on plans that still hold instalments about to go.
    std::vector<PlanTocado> planes;
    for (const ClaveCuota& k : claves) {
        // Read before the delete, because the loan and the amount are lost with the row and both
        // are needed afterwards.
        const auto guardada = cuota_guardada(c, k);
        if (!guardada)
            return fallo_sql(guardada.error());
        if (*guardada)
            if (const auto descontada = antes->rechazo_descontada(k, (*guardada)->monto))
                return Fallo::regla(*descontada);
        if (!q.ejecutar(valores_cuota(k)))
            return fallo_sql(q.fallo());
        if (*guardada)
            planes.push_back({k.id_trabajador, (*guardada)->id_prestamo, k.id_concepto, k.id_proceso, {k.fecha}});
    }
    const auto replaneo = replanear_sin_cuota(c, trabajador, *antes, planes);
    if (!replaneo)
        return fallo_sql(replaneo.error());
    if (auto r = confirmar_cambio(t); !r)
        return r.error();
    return *replaneo;
}

// Takes neither transaction nor lock, so the amount may be out of date by the time the plan is
// saved. The coverage travels with the selection, and its presence is what makes
// procesar_plan_saldo compare the amount again.
Resultado<SeleccionSaldo> seleccion_sin_cuota(Conexion& c, int id_trabajador, int id_prestamo, const QString& concepto)
{
    const auto coberturas = CoberturasPrestamo::leer(c, id_trabajador);
    if (!coberturas)
        return coberturas.error();
    SeleccionSaldo s;
    s.id_trabajador = id_trabajador;
    // Loan 0 becomes the text that procesar_plan_saldo turns back into a null loan id.
    s.id_prestamo = id_prestamo == 0 ? sin_prestamo : QString::number(id_prestamo);
    s.concepto = concepto;
    s.cobertura = coberturas->de(id_trabajador, id_prestamo);
    // With a balance of 2.000,00 and 500,00 still to be deducted, the plan is for 1.500,00.
    s.monto = s.cobertura->sin_cuota();
    const QString saldo = formatear_monto(s.cobertura->saldo);
    // Said before the plan's window opens: a plan of 0,00 repays nothing.
    if (s.cobertura->saldo <= Decimal())
        return Fallo::regla(QStringLiteral("No hay saldo que repartir en cuotas: «Saldo Actual:» es ") + saldo +
                            QStringLiteral(". «Generar» reparte el saldo de un préstamo otorgado. ") +
                            donde_se_otorga_prestamo());
    // Reached only with a balance above 0, so the reason left is that the instalments cover it:
    // 800,00 owed with 800,00 to come leaves 0,00 to plan.
    if (s.monto <= Decimal())
        return Fallo::regla(
            QStringLiteral("No hay nada que repartir en cuotas: las cuotas por descontar (") +
            formatear_monto(s.cobertura->pendiente) + QStringLiteral(") ya cubren el «Saldo Actual:» de ") + saldo +
            QStringLiteral(". «Generar» reparte solo la parte del saldo que no tiene cuota («Sin Cuota:»), para que "
                           "la nómina no descuente más de lo que se debe; para repartirlo de otro modo, cambie la "
                           "fecha y el monto de las cuotas con «Guardar»."));
    return s;
}

// Has two wordings because with nothing to come the plan shares out the whole balance, and naming
// 0,00 in other instalments would only confuse.
QString texto_sin_cuota(const CoberturaPrestamo& cobertura)
{
    const QString sin_cuota = formatear_monto(cobertura.sin_cuota());
    if (cobertura.pendiente <= Decimal())
        return QStringLiteral("«Saldo Actual:» ") + formatear_monto(cobertura.saldo) +
               QStringLiteral(", sin cuotas por descontar: este plan lo reparte entero.");
    return QStringLiteral("«Saldo Actual:» ") + formatear_monto(cobertura.saldo) + QStringLiteral(", con ") +
           formatear_monto(cobertura.pendiente) + QStringLiteral(" en cuotas por descontar: este plan reparte los ") +
           sin_cuota +
           QStringLiteral(
               " que no tienen cuota, y las cuotas que ya tiene se quedan como están; juntos suman el "
               "saldo.");
}

Resultado<void> procesar_plan_saldo(Conexion& c, const Contexto& contexto, const PlanSaldo& plan)
{
    // This check and the next two need no lock, so they run before the transaction opens.
    if (auto r = rechazo_proceso_concepto(plan.id_proceso, plan.codigo_abono))
        return Fallo::regla(*r);
    if (auto v = verificar_cuotas(c, plan.cuotas); !v)
        return v;
    const SeleccionSaldo& s = plan.seleccion;
    // The instalments have to add up to the amount handed over: for 1.000,00, four of 250,00 pass
    // and four of 240,00, which make 960,00, do not.
    if (auto r = rechazo_plan_incompleto(plan.cuotas, s.monto, QStringLiteral("Ver")))
        return Fallo::regla(*r);
    QVariant id_prestamo;
    // Trimmed and compared without case, so " null " also means no loan, and the id then stays
    // null. Any other text has to read as a loan id, or the plan is refused with the concept's
    // name at hand.
    if (s.id_prestamo.trimmed().compare(sin_prestamo, Qt::CaseInsensitive) != 0) {
        const auto leido = leer_id_prestamo(s.id_prestamo, s.concepto);
        if (!leido)
            return leido.error();
        id_prestamo = *leido;
    }
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // What "Generar" handed over is read again under the transaction and
    // the conversion's lock on the worker: the plan goes to what has no
    // instalment now.
    if (auto l = tomar_trabajador_conversion(c, s.id_trabajador); !l)
        return fallo_sql(l.error());
    // A selection without coverage carries an amount that was not worked out from the balance, so
    // there is nothing to compare and the plan is written as given.
    if (s.cobertura) {
        const auto ahora = CoberturasPrestamo::leer(c, s.id_trabajador);
        if (!ahora)
            return fallo_sql(ahora.error());
        const Decimal sin_cuota =
            ahora->de(s.id_trabajador, id_prestamo.isNull() ? 0 : id_prestamo.toInt()).sin_cuota();
        // Any difference is refused, upwards too. If 1.000,00 was handed over and another clerk
        // has since added an instalment of 200,00, 800,00 is left and the plan would cover the
        // balance twice over by 200,00.
        if (sin_cuota != s.monto)
            return Fallo::cambio(
                QStringLiteral("Las cuotas o el saldo del préstamo cambiaron mientras preparaba el plan: la parte "
                               "del saldo sin cuota es ahora ") +
                formatear_monto(sin_cuota) + QStringLiteral(" (era ") + formatear_monto(s.monto) +
                QStringLiteral("). No se escribió nada; cierre esta ventana y pulse «Generar» de nuevo."));
    }
    if (auto r = escribir_cuotas(c, s.id_trabajador, plan.codigo_abono, plan.id_proceso, id_prestamo, plan.cuotas); !r)
        return fallo_sql(r.error());
    // The audit row names the first instalment, not the total: a plan of four times 250,00 is
    // recorded as 250,00.
    const Decimal cuota = plan.cuotas.empty() ? Decimal() : plan.cuotas.front().monto;
    return confirmar_cambio(t, c, contexto,
                            QStringLiteral("Procesó el descuento a préstamo por ") + cuota.texto(decimales_cuota_plan) +
                                QStringLiteral(" al Trabajador ") + plan.trabajador);
}

// "2;14;1;37" gives type 2, department 14, branch 1 and loan 37. Spaces around a number are
// accepted, and fields after the fourth are ignored.
Resultado<ContextoAbono> leer_contexto_abono(const QString& texto)
{
    const QStringList campos = texto.split(QLatin1Char(';'));
    int leidos[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool numero = false;
        // A missing field leaves numero false, so "2;14;1" is refused at the fourth turn just as a
        // field with letters would be.
        leidos[i] = i < campos.size() ? campos.at(i).trimmed().toInt(&numero) : 0;
        if (!numero)
            return Fallo::regla(QStringLiteral("Faltan los datos del trabajador para el abono"));
    }
    // Filled by position, so the order of the members in ContextoAbono has to stay that of the
    // text.
    return ContextoAbono{leidos[0], leidos[1], leidos[2], leidos[3]};
}

// The type and movement are compared as text, so they have to match the stored spelling, accent
// included.
Resultado<std::vector<ConceptoNomina>> conceptos_abono_total(Conexion& c, int id_proceso)
{
    return leer_conceptos_nomina(c,
                                 QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                "where tipo_concepto='Deducción' and tipo_movimiento='Total' "
                                                "and id_tipo_nomina=? and prestamo<>0 order by id_concepto_nomina"),
                                 {id_proceso});
}

Resultado<std::vector<Decimal>> recibos_bancarios(Conexion& c, int id_trabajador)
{
    // Movements of one date are added before the test against 0: 500,00 and -120,00 give 380,00,
    // while 300,00 and -300,00 give no row. Only the totals are selected, so the caller gets their
    // order but not their dates.
    Consulta q(c, QStringLiteral("select sum(b.monto) from cuentas_bancarias c "
                                 "inner join (enc_cxc a inner join ren_cxc b on a.id_mov=b.id_mov) "
                                 "on a.banco=c.codigo where c.caja=0 and a.id_trabajador=? "
                                 "group by a.fecha having sum(b.monto)>0 order by a.fecha desc"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<Decimal> r;
    while (q.siguiente())
        r.push_back(q.decimal(0, 2).value_or(Decimal()));
    return r;
}

// Answers with the first check that fails and needs no database. Passing says nothing yet about
// the column's limit or the loan's balance, which verificar_abono adds.
std::optional<QString> rechazo_abono(const Abono& a)
{
    if (a.id_proceso <= 0)
        return QStringLiteral("Debe especificar un proceso de nómina");
    if (a.id_concepto <= 0)
        return QStringLiteral("Debe especificar un concepto de nómina");
    if (!a.fecha.isValid())
        return QStringLiteral("Debe especificar la fecha del abono");
    // A negative amount would raise the loan's balance.
    if (!a.monto.valido() || a.monto <= Decimal())
        return QStringLiteral("Debe especificar un monto a abonar");
    return std::nullopt;
}

// Works on the caller's snapshot, so the same test serves before the window's question and again
// under the lock.
Resultado<void> verificar_saldo_abono(Conexion& c, const CoberturasPrestamo& coberturas, const Abono& a)
{
    const int prestamo = a.contexto.id_prestamo;
    const Decimal saldo = coberturas.de(a.id_trabajador, prestamo).saldo;
    // An amount equal to the balance is allowed: 800,00 against 800,00 pays the loan off.
    if (a.monto <= saldo)
        return {};
    // The loan's name is looked up only once a refusal is certain.
    const auto nombres = descripciones_prestamos(c, {prestamo});
    if (!nombres)
        return nombres.error();
    // A balance at or below 0 is shown as 0,00, and the advice changes too, since there is no
    // largest amount to suggest.
    const bool hay = saldo > Decimal();
    return Fallo::regla(QStringLiteral("El abono de ") + formatear_monto(a.monto) +
                        QStringLiteral(" supera el saldo de ") + formatear_monto(hay ? saldo : Decimal()) +
                        QStringLiteral(" de ") + texto_de_prestamos({prestamo}, *nombres) +
                        (hay ? QStringLiteral(": abone a lo más ") + formatear_monto(saldo)
                             : QStringLiteral(": no queda nada por abonar")) +
                        QStringLiteral("; no se escribió nada."));
}

Resultado<void> verificar_abono(Conexion& c, const Abono& a)
{
    if (auto r = rechazo_abono(a))
        return Fallo::regla(*r);
    // Stored negative in the line's amount: the bound below 0 is the one
    // the clerk's positive amount meets.
    // In cents, as the instalments it pays.
    auto v =
        verificar_montos(c, QStringLiteral("trab_nomina"),
                         {{QStringLiteral("monto"), QStringLiteral("Monto a Abonar"), -a.monto, decimales_cuota_plan}});
    // The line's amount is negative, so its limit is worded "admite desde -999.999.999,99";
    // dropping the minus gives the clerk "admite hasta 999.999.999,99". This depends on the exact
    // wording of verificar_montos: if that changes, the text is shown unaltered.
    if (!v && v.error().es_regla())
        return Fallo::regla(
            QString(v.error().mensaje()).replace(QStringLiteral(" admite desde -"), QStringLiteral(" admite hasta ")));
    if (!v)
        return v;
    const auto coberturas = CoberturasPrestamo::leer(c, a.id_trabajador);
    if (!coberturas)
        return coberturas.error();
    return verificar_saldo_abono(c, *coberturas, a);
}

// The repayment is a payroll line, not a change to an instalment. It lowers the balance, so the
// plan may need cutting but has no new gap to fill, and the answer's list of new instalments stays
// empty.
Resultado<AjustePlan> abonar_prestamo(Conexion& c, const Abono& a)
{
    if (auto r = verificar_abono(c, a); !r)
        return r.error();
    const ContextoAbono& contexto = a.contexto;
    // Read before the transaction, so a missing rate stops the repayment with nothing written.
    const auto dolar = tasa_cambio(c, QDate(1900, 1, 1));
    if (!dolar)
        return dolar.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // The balance and the plan read again under the conversion's lock on
    // the worker: no run of his deducts meanwhile, and of two repayments
    // the second sees the first.
    if (auto l = tomar_trabajador_conversion(c, a.id_trabajador); !l)
        return fallo_sql(l.error());
    const auto antes = CoberturasPrestamo::leer(c, a.id_trabajador);
    if (!antes)
        return fallo_sql(antes.error());
    // Repeats the balance test because the first one ran without the lock. With 800,00 owed and
    // two repayments of 500,00, the second finds 300,00 here and is refused.
    if (auto v = verificar_saldo_abono(c, *antes, a); !v)
        return v.error().es_regla() ? v.error() : fallo_sql(v.error());
    Consulta q(c, QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,"
                                 "fecha_fin,cantidad,monto,periodo,anio,dpto,id_par,porc_islr,suc_id,observacion,"
                                 "id_prestamo,dolar) values (?,?,?,?,?,?,1,?,?,?,?,0,0,?,?,?,?)"));
    // The values follow the column list, skipping the constants 1, 0 and 0. A repayment of 500,00
    // dated 15/03/2027 is stored as -500,00 with that day as both start and end, period 3 and year
    // 2027.
    if (!q.ejecutar({a.id_proceso, contexto.tipo, a.id_trabajador, a.id_concepto, a.fecha, a.fecha, -a.monto,
                     a.fecha.month(), a.fecha.year(), contexto.dpto, contexto.sucursal, a.observacion,
                     contexto.id_prestamo, *dolar}))
        return fallo_sql(q.fallo());
    // What it leaves the plan above the balance comes off its last
    // instalments.
    const auto despues = CoberturasPrestamo::leer(c, a.id_trabajador);
    if (!despues)
        return fallo_sql(despues.error());
    // With 1.000,00 owed and 1.000,00 in instalments, repaying 500,00 leaves 500,00 to come off
    // them; with only 400,00 in instalments nothing does. The list of keys is empty because no
    // instalment was written here.
    const auto rebaja = rebajar_exceso(c, *antes, *despues, a.id_trabajador, contexto.id_prestamo, {}, a.monto,
                                       QStringLiteral("abonados"));
    if (!rebaja)
        return rebaja.error().es_regla() ? rebaja.error() : fallo_sql(rebaja.error());
    AjustePlan ajuste;
    if (*rebaja)
        ajuste.rebajas.push_back(**rebaja);
    if (auto r = confirmar_cambio(t); !r)
        return r.error();
    return ajuste;
}
