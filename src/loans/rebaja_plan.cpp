/*
 * Lowers a worker's instalments to come when a change leaves them above what he still owes, and
 * words the result for the clerk. rebajar_exceso measures the excess the change added, has
 * PlanPorRebajar read the instalments that may be touched, and refuses when they cannot absorb it.
 * Otherwise the plan is lowered from its latest date backwards, and the RebajaPlan that comes out
 * carries the figures that texto_rebaja and texto_ajuste turn into sentences. Reading must come
 * before lowering, since it fills and sorts the list that the lowering walks.
 */
#include "loans/rebaja_plan.h"

#include <QStringList>
#include <algorithm>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/lectura.h"

// An excess that was there before is not charged to this change: from 50 to 80 answers 30, and
// from 80 to 50 answers 0.
Decimal exceso_anadido(const CoberturaPrestamo& antes, const CoberturaPrestamo& despues)
{
    return std::max(despues.exceso() - antes.exceso(), Decimal());
}

// When the whole total had to come off, the text names one figure. With a total of 500 and 200
// lowered it names both, saying that only the 200 went above the balance.
QString causa_rebaja(const Decimal& total, const QString& que, const Decimal& rebajado)
{
    if (rebajado >= total)
        return QStringLiteral("Los ") + formatear_monto(total) + QLatin1Char(' ') + que;
    return QStringLiteral("De los ") + formatear_monto(total) + QLatin1Char(' ') + que + QStringLiteral(", los ") +
           formatear_monto(rebajado) + QStringLiteral(" que pasaban del saldo");
}

// Answers nullopt when there is nothing to lower. A refusal comes before the first write, so the
// plan is then as it was.
Resultado<std::optional<RebajaPlan>> rebajar_exceso(Conexion& c, const CoberturasPrestamo& vigentes,
                                                    const CambioPrestamo& cambio, const std::vector<ClaveCuota>& fuera,
                                                    const Decimal& total, const QString& que)
{
    // In cents, as the instalments it lowers.
    const Decimal exceso =
        std::min(total, exceso_anadido(cambio.antes, cambio.despues)).redondeado(decimales_cuota_plan);
    if (exceso <= Decimal())
        return std::optional<RebajaPlan>();
    const auto plan = PlanPorRebajar::leer(c, vigentes, cambio.id_trabajador, cambio.prestamos, fuera);
    if (!plan)
        return plan.error();
    // The lowering is not done in part. With an excess of 300 and instalments of 250 that may be
    // touched, the refusal names the 50 left over.
    if (plan->suma() < exceso) {
        std::vector<int> ids;
        for (const int p : cambio.prestamos)
            if (p > 0)
                ids.push_back(p);
        const auto nombres = descripciones_prestamos(c, ids);
        if (!nombres)
            return nombres.error();
        return Fallo::regla(QStringLiteral("supera en ") + formatear_monto(exceso - plan->suma()) +
                            QStringLiteral(" el saldo de ") +
                            formatear_monto(std::max(cambio.despues.saldo, Decimal())) + QStringLiteral(" de ") +
                            texto_de_prestamos(cambio.prestamos, *nombres) +
                            QStringLiteral(", y no quedan otras cuotas por descontar que rebajar"));
    }
    auto r = plan->rebajar(c, exceso, causa_rebaja(total.redondeado(decimales_cuota_plan), que, exceso));
    if (!r)
        return r.error();
    // despues was read before the lowering, so what came off is subtracted here: 1.000 pending
    // less 300 lowered leaves 700. The balance itself does not move, since instalments to come are
    // not repayments.
    r->pendiente = cambio.despues.pendiente - r->rebajado();
    r->saldo = cambio.despues.saldo;
    return std::optional<RebajaPlan>(std::move(*r));
}

// Builds the change for one loan id from two readings, before and after it; id 0 takes in the
// worker's instalments whatever their loan. The later reading also decides which instalments count
// as converted.
Resultado<std::optional<RebajaPlan>> rebajar_exceso(Conexion& c, const CoberturasPrestamo& antes,
                                                    const CoberturasPrestamo& despues, int id_trabajador,
                                                    int id_prestamo, const std::vector<ClaveCuota>& fuera,
                                                    const Decimal& total, const QString& que)
{
    return rebajar_exceso(
        c, despues,
        {id_trabajador, {id_prestamo}, antes.de(id_trabajador, id_prestamo), despues.de(id_trabajador, id_prestamo)},
        fuera, total, que);
}

QString texto_rebaja(const RebajaPlan& r)
{
    QStringList fechas;
    QStringList hechos;
    for (const CuotaRebajada& k : r.cuotas) {
        fechas << QStringLiteral("del ") + fecha_visible(k.clave.fecha);
        // With a single instalment its date is already in the opening words, so it is not
        // repeated: "rebajan la cuota del 15/03/2025: pasa de 100,00 a 40,00". With several, each
        // part names its own date.
        const QString cual =
            r.cuotas.size() == 1 ? QString() : QStringLiteral(" la del ") + fecha_visible(k.clave.fecha);
        hechos << (k.despues <= Decimal() ? QStringLiteral("se elimina") + cual + QStringLiteral(" (") +
                                                formatear_monto(k.antes) + QLatin1Char(')')
                                          : cual.trimmed() + (cual.isEmpty() ? QString() : QStringLiteral(" ")) +
                                                QStringLiteral("pasa de ") + formatear_monto(k.antes) +
                                                QStringLiteral(" a ") + formatear_monto(k.despues));
    }
    return r.causa +
           (r.cuotas.size() == 1 ? QStringLiteral(" rebajan la cuota ") : QStringLiteral(" rebajan las cuotas ")) +
           en_lista(fechas) + (r.cuotas.size() == 1 ? QStringLiteral(": ") : QStringLiteral(", desde la última: ")) +
           en_lista(hechos) + QStringLiteral(". Quedan ") + formatear_monto(r.pendiente) +
           QStringLiteral(" por descontar, de un saldo de ") + formatear_monto(r.saldo) + QLatin1Char('.');
}

// Collects the instalments that may be lowered. Left out are those of other loans, those whose
// process and date are converted, those in `fuera` and those not above zero.
Resultado<PlanPorRebajar> PlanPorRebajar::leer(Conexion& c, const CoberturasPrestamo& coberturas, int id_trabajador,
                                               const std::set<int>& prestamos, const std::vector<ClaveCuota>& fuera)
{
    PlanPorRebajar r;
    r.id_trabajador_ = id_trabajador;
    Consulta q(c, QStringLiteral("select id_concepto,fecha_dscto,id_proceso,monto,id_prestamo from "
                                 "trab_dscto_prestamo where id_trabajador=? and procesado=0"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    // Codes are compared without outer blanks or letter case, so a difference in how a code was
    // typed does not let an excluded instalment through.
    const auto misma = [](const ClaveCuota& a, const ClaveCuota& b) {
        return a.id_trabajador == b.id_trabajador && a.id_proceso == b.id_proceso && a.fecha == b.fecha &&
               a.id_concepto.trimmed().compare(b.id_concepto.trimmed(), Qt::CaseInsensitive) == 0;
    };
    while (q.siguiente()) {
        CuotaRebajada k;
        k.clave = {id_trabajador, q.texto(0).trimmed(), q.fecha(1), q.valor(2).toInt()};
        if (!q.es_nulo(4))
            k.id_prestamo = q.valor(4).toInt();
        // A set holding 0 accepts instalments without a loan id too; with specific loans, such an
        // instalment belongs to none of them and is skipped.
        const bool del_prestamo =
            prestamos.count(0) || (!k.id_prestamo.isNull() && prestamos.count(k.id_prestamo.toInt()));
        if (!del_prestamo || coberturas.convertida(id_trabajador, k.clave.id_proceso, k.clave.fecha) ||
            std::any_of(fuera.begin(), fuera.end(), [&](const ClaveCuota& f) { return misma(f, k.clave); }))
            continue;
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        // A negative instalment (a batch's of a deduction) lowers nothing.
        if (*monto <= Decimal())
            continue;
        k.antes = *monto;
        r.cuotas_.push_back(k);
    }
    // The operands are swapped to sort in descending order, so the latest date is lowered first.
    // Process and code settle ties on one date, which keeps the result repeatable.
    std::sort(r.cuotas_.begin(), r.cuotas_.end(), [](const CuotaRebajada& a, const CuotaRebajada& b) {
        return std::tie(b.clave.fecha, b.clave.id_proceso, b.clave.id_concepto) <
               std::tie(a.clave.fecha, a.clave.id_proceso, a.clave.id_concepto);
    });
    return r;
}

Decimal RebajaPlan::rebajado() const
{
    // A deleted instalment keeps `despues` at zero, so its full amount counts as lowered.
    Decimal r;
    for (const CuotaRebajada& k : cuotas)
        r += k.antes - k.despues;
    return r;
}

Decimal PlanPorRebajar::suma() const
{
    Decimal r;
    for (const CuotaRebajada& k : cuotas_)
        r += k.antes;
    return r;
}

// Walks the list from the latest instalment. With three of 100 and 150 to lower, the last is
// deleted, the one before it goes to 50 and the first is not touched or listed in the result.
Resultado<RebajaPlan> PlanPorRebajar::rebajar(Conexion& c, const Decimal& monto, const QString& causa) const
{
    RebajaPlan r;
    r.id_trabajador = id_trabajador_;
    r.causa = causa;
    r.monto = monto;
    // Checked before the first write, so that a plan too small is refused whole instead of being
    // emptied.
    if (monto > suma())
        return Fallo::regla(QStringLiteral("Las cuotas por descontar suman ") + formatear_monto(suma()) +
                            QStringLiteral(" y habría que rebajarlas en ") + formatear_monto(monto) +
                            QStringLiteral(": no se cambió nada."));
    Consulta borrar(c, QStringLiteral("delete from trab_dscto_prestamo") + condicion_cuota());
    Consulta cambiar(c, QStringLiteral("update trab_dscto_prestamo set monto=?") + condicion_cuota());
    Decimal resto = monto;
    // Each instalment is copied, so the list that was read keeps its amounts and the result gets
    // the lowered copy.
    for (CuotaRebajada k : cuotas_) {
        if (resto <= Decimal())
            break;
        // What is left of it, in cents; none (not even a cent): deleted,
        // never kept at 0,00.
        const Decimal queda = (k.antes - resto).redondeado(decimales_cuota_plan);
        if (queda <= Decimal()) {
            if (!borrar.ejecutar(valores_cuota(k.clave)))
                return borrar.fallo();
            // An older instalment may carry more decimals: 50,004 with 50 to lower leaves less
            // than a cent and is deleted. Taking the smaller of the two brings the remainder to
            // exactly 0, not below it.
            resto -= std::min(k.antes, resto);
        } else {
            k.despues = queda;
            QVariantList valores{k.despues};
            valores << valores_cuota(k.clave);
            if (!cambiar.ejecutar(valores))
                return cambiar.fallo();
            resto = Decimal();
        }
        r.cuotas.push_back(k);
    }
    return r;
}

// Gives the new plans' text first, then one line for each lowering. A worker not found in `antes`
// gets his line without a name in front, and with nothing to tell the answer is empty.
QString texto_ajuste(const AjustePlan& a, const std::map<int, QString>& antes)
{
    QStringList lineas;
    if (const QString nuevas = texto_replaneos(a.nuevas, antes); !nuevas.isEmpty())
        lineas << nuevas;
    for (const RebajaPlan& r : a.rebajas) {
        const auto quien = antes.find(r.id_trabajador);
        lineas << (quien == antes.end() ? QString() : quien->second + QStringLiteral(": ")) + texto_rebaja(r);
    }
    return lineas.join(QLatin1Char('\n'));
}
