/*
 * Builds one loan instalment for each of many workers from what a payroll concept paid them over a
 * range of dates. listar_lote gives the rows, rechazo_lote and verificar_filas_lote check them,
 * and generar_lote writes them in a single transaction, so one refused row stops the whole batch.
 * It works in two passes between two coverage snapshots: the first replaces and writes instalments
 * and notes the plans touched, and the second, after the replan, cuts what stands above a loan's
 * balance.
 */
#include "loans/descuento_lote.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "definitions/rechazos.h"
#include "engine/soporte_prenomina.h"
#include "payroll/conversion_nomina.h"

// Process 0 asks for the concepts of all processes. The process's description then goes in front
// of the concept's, since the same concept name can appear under several of them.
Resultado<std::vector<ConceptoNomina>> conceptos_lote(Conexion& c, int id_proceso)
{
    if (id_proceso != 0)
        return leer_conceptos_nomina(c,
                                     QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                    "where id_tipo_nomina=? order by id_concepto_nomina"),
                                     {id_proceso});
    // Every concept, after its process's description.
    Consulta q(c, QStringLiteral("select a.id_concepto_nomina,b.descripcion,a.descripcion from trab_conceptos a "
                                 "inner join trab_tipo_nomina b on a.id_tipo_nomina=b.id_tipo_nomina "
                                 "order by a.id_tipo_nomina,a.id_concepto_nomina"));
    if (!q.ejecutar())
        return fallo_sql(q.fallo());
    std::vector<ConceptoNomina> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1) + QLatin1Char(' ') + q.texto(2)});
    return r;
}

Resultado<std::vector<FilaLote>> listar_lote(Conexion& c, int id_concepto, const QDate& desde, const QDate& hasta)
{
    // Both dates of a line have to fall within the range: for 01/03 to 15/03, a line from 10/03 to
    // 20/03 is left out. Lines that cancel out, such as 100,00 and -100,00, drop the worker from
    // the list.
    Consulta q(c, QStringLiteral("select sum(b.monto),a.id_trabajador,a.nombre,a.apellido from trabajador a "
                                 "inner join (trab_nomina b inner join trab_conceptos c "
                                 "on b.id_concepto=c.id_concepto_nomina) on a.id_trabajador=b.id_trabajador "
                                 "where c.id_concepto_nomina=? and b.fecha_inicio>=? and b.fecha_fin<=? "
                                 "group by a.id_trabajador,a.nombre,a.apellido having sum(b.monto)<>0 "
                                 "order by a.id_trabajador"));
    if (!q.ejecutar({id_concepto, desde, hasta}))
        return fallo_sql(q.fallo());
    std::vector<FilaLote> r;
    // The sum is the first column but the last member, hence the order of the indexes. A total
    // that cannot be read becomes 0,00, which verificar_filas_lote refuses later.
    while (q.siguiente())
        r.push_back(
            {q.valor(1).toInt(), q.texto(2) + QStringLiteral("  ") + q.texto(3), q.decimal(0, 2).value_or(Decimal())});
    return r;
}

// Gives only the first reason found. The amounts are left to verificar_filas_lote, which needs the
// database.
std::optional<QString> rechazo_lote(const Lote& l)
{
    if (!l.fecha.isValid())
        return QStringLiteral("Debe especificar la fecha del descuento!!!");
    if (l.id_proceso <= 0)
        return QStringLiteral("Debe especificar un proceso de nómina!!!");
    if (l.codigo_abono.trimmed().isEmpty())
        return QStringLiteral("Debe especificar un concepto para el descuento!!!");
    // A batch with nobody in it does nothing: said so, never a success.
    if (const auto hay = exigir_trabajadores_seleccion(l.filas.size()); !hay)
        return hay.error().mensaje();
    return std::nullopt;
}

Resultado<void> verificar_filas_lote(Conexion& c, const std::vector<FilaLote>& filas)
{
    // Zero gets a loop of its own and goes first, so its message can name the worker and say what
    // to correct. simplified() reduces the two spaces listar_lote puts between the names to one.
    for (const FilaLote& f : filas)
        if (f.monto.es_cero())
            return Fallo::regla(
                rechazo_cuota_cero(QStringLiteral("La cuota del lote de ") + f.trabajador.simplified()) +
                QStringLiteral(" Corrija su monto."));
    // All rows go to the check in one call, each labelled with its worker so that a refusal tells
    // which amount is meant.
    std::vector<MontoColumna> montos;
    for (const FilaLote& f : filas)
        montos.push_back({QStringLiteral("monto"), QStringLiteral("Monto de ") + f.trabajador.simplified(), f.monto,
                          decimales_cuota_plan});
    return verificar_montos(c, QStringLiteral("trab_dscto_prestamo"), montos);
}

// Rows are checked before the transaction and written under the lock. The answer gathers the
// instalments the replan added and the cuts made for each row.
Resultado<AjustePlan> generar_lote(Conexion& c, const Contexto& contexto, const Lote& l)
{
    if (auto r = rechazo_lote(l))
        return Fallo::regla(*r);
    if (auto v = verificar_filas_lote(c, l.filas); !v)
        return v.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Under the conversion's lock on the workers, first: no run of theirs
    // is converted while their plans are read and changed.
    std::vector<int> trabajadores;
    for (const FilaLote& f : l.filas)
        trabajadores.push_back(f.id_trabajador);
    // Sorted so that std::unique can drop repeats; a worker with two rows is then locked and read
    // once.
    std::sort(trabajadores.begin(), trabajadores.end());
    trabajadores.erase(std::unique(trabajadores.begin(), trabajadores.end()), trabajadores.end());
    if (auto b = tomar_trabajadores_conversion(c, trabajadores); !b)
        return fallo_sql(b.error());
    // One snapshot for all the workers, taken before the first write. Both passes measure against
    // it, so it must not be read again between rows.
    const auto antes = CoberturasPrestamo::leer(c, trabajadores);
    if (!antes)
        return fallo_sql(antes.error());
    // Filters by worker and concept only, so a replacement reaches that concept's instalments of
    // every date, process and loan. Both statements are prepared once and run again for each row.
    Consulta reemplazadas(c, QStringLiteral("select fecha_dscto,id_proceso,id_prestamo from trab_dscto_prestamo "
                                            "where id_trabajador=? and id_concepto=?"));
    Consulta borrar(c, QStringLiteral("delete from trab_dscto_prestamo") + condicion_cuota());
    // The trimmed code is used for the search, the deletes, the new instalment and the keys alike,
    // so that they all name the same rows.
    const QString codigo = l.codigo_abono.trimmed();
    std::vector<PlanTocado> planes;
    for (const FilaLote& f : l.filas) {
        // A date a converted run of his holds: nothing would deduct it.
        if (const auto r =
                antes->rechazo_fecha_convertida(f.id_trabajador, l.id_proceso, l.fecha, f.monto,
                                                QStringLiteral("La cuota del lote de ") + f.trabajador.simplified() +
                                                    QStringLiteral(" no puede ir al ")))
            return Fallo::regla(*r);
        if (l.reemplazar) {
            // The plans it replaces, loans' plans among them; an instalment
            // a converted run deducted stays as that run left it.
            if (!reemplazadas.ejecutar({f.id_trabajador, codigo}))
                return fallo_sql(reemplazadas.fallo());
            // The rows are collected first and deleted after the reading ends, so the table is not
            // changed under a query still being read.
            std::vector<PlanTocado> suyos;
            while (reemplazadas.siguiente()) {
                const PlanTocado p{f.id_trabajador,
                                   reemplazadas.es_nulo(2) ? QVariant() : QVariant(reemplazadas.valor(2).toInt()),
                                   codigo,
                                   reemplazadas.valor(1).toInt(),
                                   {reemplazadas.fecha(0)}};
                // The snapshot decides, by process and date. What a converted run holds is neither
                // deleted nor counted among the plans touched.
                if (!antes->convertida(p.id_trabajador, p.id_proceso, p.fechas.front()))
                    suyos.push_back(p);
            }
            for (const PlanTocado& p : suyos) {
                if (!borrar.ejecutar(valores_cuota({p.id_trabajador, codigo, p.fechas.front(), p.id_proceso})))
                    return fallo_sql(borrar.fallo());
                // Noted with the loan of the deleted row, which need not be the batch's own: a
                // loan that loses instalments here has to be replanned as well.
                planes.push_back(p);
            }
        }
        // The row is written as a plan of a single instalment, with id_concepto_fuente as its
        // loan.
        if (auto r =
                escribir_cuotas(c, f.id_trabajador, codigo, l.id_proceso, l.id_concepto_fuente, {{l.fecha, f.monto}});
            !r)
            return fallo_sql(r.error());
        // The new instalment is noted too, so the replan knows about the date just filled and not
        // only those emptied.
        planes.push_back({f.id_trabajador, l.id_concepto_fuente, codigo, l.id_proceso, {l.fecha}});
        // One audit row for each worker, recorded while the batch's transaction is still open.
        registrar_auditoria(c, contexto,
                            QStringLiteral("Procesó el descuento a préstamo por ") + formatear_monto(f.monto) +
                                QStringLiteral(" al Trabajador ") + f.trabajador,
                            QString());
    }
    AjustePlan ajuste;
    // Runs after the last row, when the deletes and the new instalments are all in place; 0 is
    // passed because the plans may belong to several workers.
    const auto replaneo = replanear_sin_cuota(c, 0, *antes, planes);
    if (!replaneo)
        return fallo_sql(replaneo.error());
    ajuste.nuevas = *replaneo;
    // What a row puts its loan's plan above the balance comes off the
    // plan's last instalments; a row above what they can give is refused.
    const auto despues = CoberturasPrestamo::leer(c, trabajadores);
    if (!despues)
        return fallo_sql(despues.error());
    // Needs its own loop, since the second snapshot has to include every row and the replan. With
    // 1.000,00 owed and 900,00 already planned, a row of 200,00 makes 1.100,00, so 100,00 has to
    // come off.
    for (const FilaLote& f : l.filas) {
        const auto rebaja = rebajar_exceso(c, *antes, *despues, f.id_trabajador, l.id_concepto_fuente,
                                           {{f.id_trabajador, codigo, l.fecha, l.id_proceso}}, f.monto,
                                           QStringLiteral("de la cuota del lote del ") + fecha_visible(l.fecha));
        // As in actualizar_cuota, a rule's message is completed with the row it concerns.
        // Returning here gives up the rows already written, as the message says.
        if (!rebaja)
            return rebaja.error().es_regla()
                       ? rebaja.error().con_mensaje(
                             QStringLiteral("La cuota del lote de ") + f.trabajador.simplified() +
                             QStringLiteral(" (") + formatear_monto(f.monto) + QStringLiteral(") ") +
                             rebaja.error().mensaje() + QStringLiteral(". No se generó nada; corrija su monto."))
                       : fallo_sql(rebaja.error());
        if (*rebaja)
            ajuste.rebajas.push_back(**rebaja);
    }
    // The only confirmation of the batch, reached once each row has been written and its excess
    // dealt with.
    if (auto r = confirmar_cambio(t); !r)
        return r.error();
    return ajuste;
}
