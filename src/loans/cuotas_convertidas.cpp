#include "loans/cuotas_convertidas.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "loans/cobertura_prestamo.h"
#include "loans/rebaja_plan.h"

namespace {

// A worker's instalments of one repayment concept due in the run, and what
// his lines of that concept deduct.
struct CuotasConvertidas {
    QString codigo;  // as the instalments (or, with none due, the concept) store it
    std::vector<QDate> fechas;
    // Each instalment due by its key, with its amount.
    std::vector<std::pair<ClaveCuota, Decimal>> cuotas;
    Decimal debido;
    Decimal descontado;
    // Their loans, or with none due the loan the line names; 0: of no
    // loan (all his loans).
    std::set<int> prestamos;
    QVariant etiqueta;  // the loan the engine names on the line: the highest
    QString concepto;   // the line's concept, when it has one
};
// By worker and code in capitals (as the engine matches them).
using CuotasPorTrabajador = std::map<std::pair<int, QString>, CuotasConvertidas>;

// The instalments due: of the run's process, not processed, dated within
// a line's days of the worker, up to the egress the line was calculated
// with; then what every line of the run of a repayment concept (a
// deduction with the loan flag, counted in the loans' balance) deducts,
// those of a concept with no instalment due among them.
Resultado<CuotasPorTrabajador> cuotas_de_la_corrida(Conexion& c, const LineasEnConversion& corrida)
{
    CuotasPorTrabajador r;
    Consulta debidas(c, QStringLiteral("select distinct d.id_trabajador,d.id_concepto,d.fecha_dscto,d.monto,"
                                       "d.id_prestamo,(select max(k.descripcion) from trab_conceptos k where "
                                       "k.id_concepto=d.id_concepto and k.id_tipo_nomina=d.id_proceso) "
                                       "from trab_dscto_prestamo d inner join "
                                       "(select distinct a.id_trabajador,a.id_proceso,a.fecha_inicio,a.fecha_fin,"
                                       "a.fecha_egr_trab from trab_pre_nomina a where ") +
                            corrida.lineas.texto +
                            QStringLiteral(") a on a.id_trabajador=d.id_trabajador and a.id_proceso=d.id_proceso "
                                           "where d.procesado=0 and date(d.fecha_dscto)>=date(a.fecha_inicio) "
                                           "and date(d.fecha_dscto)<=date(a.fecha_fin) and (a.fecha_egr_trab is null "
                                           "or date(d.fecha_dscto)<=date(a.fecha_egr_trab))"));
    if (!debidas.ejecutar(corrida.lineas.valores))
        return debidas.fallo();
    while (debidas.siguiente()) {
        const auto monto = leer_decimal(debidas, 3, decimales_monto);
        if (!monto)
            return monto.error();
        const QString codigo = debidas.texto(1).trimmed();
        CuotasConvertidas& k = r[{debidas.valor(0).toInt(), codigo.toUpper()}];
        k.codigo = codigo;
        k.fechas.push_back(debidas.fecha(2));
        k.cuotas.push_back({{debidas.valor(0).toInt(), codigo, debidas.fecha(2), corrida.id_proceso}, *monto});
        k.debido += *monto;
        // Named by its description, not its code, also when no line of it
        // deducted anything.
        if (k.concepto.isEmpty() && !debidas.es_nulo(5))
            k.concepto = debidas.texto(5).trimmed();
        const int prestamo = debidas.es_nulo(4) ? 0 : debidas.valor(4).toInt();
        k.prestamos.insert(prestamo);
        if (prestamo > 0 && (k.etiqueta.isNull() || prestamo > k.etiqueta.toInt()))
            k.etiqueta = prestamo;
    }
    QVariantList valores{QStringLiteral("Deducción")};
    valores << corrida.lineas.valores;
    Consulta lineas(c, QStringLiteral("select a.id_trabajador,k.id_concepto,a.monto,k.descripcion,a.id_prestamo "
                                      "from trab_pre_nomina a "
                                      "inner join trab_conceptos k on k.id_concepto_nomina=a.id_concepto "
                                      "where k.prestamo<>0 and k.aportes=0 and k.tipo_concepto=? and a.monto<>0 and ") +
                           corrida.lineas.texto);
    if (!lineas.ejecutar(valores))
        return lineas.fallo();
    while (lineas.siguiente()) {
        const auto monto = leer_decimal(lineas, 2, decimales_monto);
        if (!monto)
            return monto.error();
        const QString codigo = lineas.texto(1).trimmed();
        CuotasConvertidas& k = r[{lineas.valor(0).toInt(), codigo.toUpper()}];
        k.descontado -= *monto;
        k.concepto = lineas.texto(3).trimmed();
        // No instalment of it due: the line deducts from the loan it names
        // (from all his loans when it names none).
        if (k.fechas.empty()) {
            k.codigo = codigo;
            const int prestamo = lineas.es_nulo(4) ? 0 : lineas.valor(4).toInt();
            k.prestamos.insert(prestamo);
            if (prestamo > 0 && (k.etiqueta.isNull() || prestamo > k.etiqueta.toInt()))
                k.etiqueta = prestamo;
        }
    }
    for (const auto& [clave, k] : r)
        if (const auto v = decimal_valido(k.descontado); !v)
            return v.error();
    return r;
}

// "«ABONO A PRESTAMO» descontó 50.000,00 (sus cuotas del período:
// 1.000.000,00)" (`hecho`: it did; else "descuenta").
QString texto_linea_convertida(const CuotasConvertidas& k, bool hecho)
{
    return QStringLiteral("«") + (k.concepto.isEmpty() ? k.codigo : k.concepto) + QStringLiteral("» ") +
           (hecho ? QStringLiteral("descontó ") : QStringLiteral("descuenta ")) + formatear_monto(k.descontado) +
           (k.fechas.empty()
                ? QStringLiteral(" (el período no tiene cuotas suyas)")
                : QStringLiteral(" (sus cuotas del período: ") + formatear_monto(k.debido) + QLatin1Char(')'));
}

// Once converted, the instalments due of a line that deducted less than
// them are behind and stand as deducted: they are left at what it
// deducted, the earliest first (what it did not reach comes off them from
// the last: deleted, or the first it reached lowered), so that a plan
// lists what was deducted and, the run deleted, they come back to be
// deducted as they were deducted. Answers what it says ("" when nothing
// changed): "Sus cuotas del período quedan en lo que descontó: la del
// 15/01/2027 pasa de 1.000.000,00 a 50.000,00."
Resultado<QString> dejar_en_lo_descontado(Conexion& c, const CuotasConvertidas& k)
{
    std::vector<std::pair<ClaveCuota, Decimal>> cuotas = k.cuotas;
    std::sort(cuotas.begin(), cuotas.end(), [](const auto& x, const auto& y) { return x.first.fecha < y.first.fecha; });
    Consulta borrar(c, QStringLiteral("delete from trab_dscto_prestamo") + condicion_cuota());
    Consulta cambiar(c, QStringLiteral("update trab_dscto_prestamo set monto=?") + condicion_cuota());
    Decimal resto = std::max(k.descontado, Decimal());
    QStringList hechos;
    for (const auto& [clave, monto] : cuotas) {
        const Decimal queda = std::min(monto, resto);
        resto -= queda;
        if (queda == monto)
            continue;
        if (queda <= Decimal()) {
            if (!borrar.ejecutar(valores_cuota(clave)))
                return borrar.fallo();
            hechos << QStringLiteral("se elimina la del ") + fecha_visible(clave.fecha) + QStringLiteral(" (") +
                          formatear_monto(monto) + QLatin1Char(')');
            continue;
        }
        QVariantList valores{queda};
        valores << valores_cuota(clave);
        if (!cambiar.ejecutar(valores))
            return cambiar.fallo();
        hechos << QStringLiteral("la del ") + fecha_visible(clave.fecha) + QStringLiteral(" pasa de ") +
                      formatear_monto(monto) + QStringLiteral(" a ") + formatear_monto(queda);
    }
    if (hechos.isEmpty())
        return QString();
    return QStringLiteral("Sus cuotas del período quedan en lo que descontó: ") + en_lista(hechos) + QLatin1Char('.');
}

// Lines of one worker that deduct from the same loans, and what they deduct
// together.
struct LineasDeUnSaldo {
    int id_trabajador = 0;
    std::set<int> prestamos;  // 0 among them: all his loans
    std::vector<const CuotasConvertidas*> lineas;
    Decimal descontado;
};

bool se_cruzan(const std::set<int>& a, const std::set<int>& b)
{
    return std::any_of(a.begin(), a.end(), [&b](int p) { return b.count(p) > 0; });
}

// The lines of the run against the balance of their loans as they stand (a
// loan lent by a line), a loan paid off included, whatever their
// instalments and concepts: a worker's lines whose loans meet (two
// repayment concepts of one loan) together, and every line of his
// together against all his loans when one names none (a manual value of
// a concept with no instalment due, which deducts from all of them). Those
// that pass it would deduct more than is owed.
std::vector<LineasDeUnSaldo> sobre_saldo(const CoberturasPrestamo& saldos, const CuotasPorTrabajador& cuotas)
{
    std::map<int, std::vector<const CuotasConvertidas*>> por_trabajador;
    for (const auto& [clave, k] : cuotas)
        if (k.descontado > Decimal())
            por_trabajador[clave.first].push_back(&k);
    std::vector<LineasDeUnSaldo> r;
    const auto pasa = [&saldos, &r](LineasDeUnSaldo g) {
        const CoberturaPrestamo saldo = saldos.de(g.id_trabajador, g.prestamos);
        if (saldo.prestado && g.descontado > saldo.saldo)
            r.push_back(std::move(g));
    };
    for (const auto& [trabajador, lineas] : por_trabajador) {
        std::vector<LineasDeUnSaldo> grupos;
        LineasDeUnSaldo todas{trabajador, {0}, {}, {}};
        bool sin_prestamo = false;
        for (const CuotasConvertidas* k : lineas) {
            todas.lineas.push_back(k);
            todas.descontado += k->descontado;
            if (k->prestamos.count(0)) {
                sin_prestamo = true;
                continue;
            }
            LineasDeUnSaldo g{trabajador, k->prestamos, {k}, k->descontado};
            for (auto i = grupos.begin(); i != grupos.end();) {
                if (!se_cruzan(i->prestamos, g.prestamos)) {
                    ++i;
                    continue;
                }
                g.prestamos.insert(i->prestamos.begin(), i->prestamos.end());
                g.lineas.insert(g.lineas.end(), i->lineas.begin(), i->lineas.end());
                g.descontado += i->descontado;
                i = grupos.erase(i);
            }
            grupos.push_back(std::move(g));
        }
        const size_t antes = r.size();
        for (LineasDeUnSaldo& g : grupos) {
            std::sort(g.lineas.begin(), g.lineas.end(),
                      [](const CuotasConvertidas* a, const CuotasConvertidas* b) { return a->codigo < b->codigo; });
            pasa(std::move(g));
        }
        // All his loans, once his loans one by one hold.
        if (sin_prestamo && r.size() == antes)
            pasa(std::move(todas));
    }
    return r;
}

// The refusal of those lines, each named with its worker, its loans and
// their balance, and the road.
QString rechazo_sobre_saldo(const NombresPrestamos& nombres, const CoberturasPrestamo& saldos,
                            const std::vector<LineasDeUnSaldo>& excedidas)
{
    QStringList lineas;
    for (const LineasDeUnSaldo& g : excedidas) {
        const CoberturaPrestamo saldo = saldos.de(g.id_trabajador, g.prestamos);
        const QString de = texto_de_prestamos(g.prestamos, nombres.prestamos);
        const bool varios = g.prestamos.size() > 1 || g.prestamos.count(0);
        QStringList conceptos;
        for (const CuotasConvertidas* k : g.lineas)
            conceptos << texto_linea_convertida(*k, false);
        lineas << nombres.trabajadores.at(g.id_trabajador) + QStringLiteral(": ") + en_lista(conceptos) +
                      (g.lineas.size() > 1 ? QStringLiteral(", juntas ") + formatear_monto(g.descontado) : QString()) +
                      (saldo.saldo > Decimal()
                           ? QStringLiteral(", y el saldo de ") + de + QStringLiteral(" es ") +
                                 formatear_monto(saldo.saldo)
                           : QStringLiteral(", y ") + de +
                                 (varios ? QStringLiteral(" ya están pagados") : QStringLiteral(" ya está pagado")) +
                                 QStringLiteral(" (saldo ") + formatear_monto(saldo.saldo) + QLatin1Char(')')) +
                      QStringLiteral(": ") + formatear_monto(g.descontado - std::max(saldo.saldo, Decimal())) +
                      QStringLiteral(" de más");
    }
    return QStringLiteral("No se puede convertir la pre-nómina: descontaría más de lo que se debe de un préstamo:\n") +
           lineas.join(QLatin1Char('\n')) +
           QStringLiteral(
               "\nCalcule de nuevo su pre-nómina, que descontará las cuotas que su plan tiene hoy en el período; si "
               "esa deducción es su «Valor Manual» o la cambió con «Modificar Conceptos» (doble clic sobre el "
               "trabajador), rebájela a lo más el saldo.");
}

}  // namespace

Resultado<QString> revisar_cuotas_convertidas(Conexion& c, const LineasEnConversion& corrida,
                                              const CopiaConversion& copiar)
{
    const auto copiar_si = [&copiar]() -> Resultado<void> {
        return copiar ? copiar() : Resultado<void>();
    };
    auto cuotas = cuotas_de_la_corrida(c, corrida);
    if (!cuotas)
        return cuotas.error();
    // Every line against its loans' balance as it stands now, under the
    // lock: what was repaid or lowered since the run was calculated counts.
    const auto trabajadores_de = [&cuotas] {
        std::set<int> r;
        for (const auto& [clave, k] : *cuotas)
            r.insert(clave.first);
        return std::vector<int>(r.begin(), r.end());
    };
    const auto nombres_de = [&c](const CuotasPorTrabajador& de) {
        std::set<int> trabajadores;
        std::set<int> prestamos;
        for (const auto& [clave, k] : de) {
            trabajadores.insert(clave.first);
            for (const int p : k.prestamos)
                if (p > 0)
                    prestamos.insert(p);
        }
        return nombres_prestamos(c, {trabajadores.begin(), trabajadores.end()}, {prestamos.begin(), prestamos.end()});
    };
    if (!cuotas->empty()) {
        // A locking read: what a liquidation or a repayment committed while
        // the conversion waited for its lock counts, whatever it read before.
        const auto saldos = CoberturasPrestamo::leer_saldos(c, trabajadores_de(), {true, 0});
        if (!saldos)
            return saldos.error();
        if (const std::vector<LineasDeUnSaldo> excedidas = sobre_saldo(*saldos, *cuotas); !excedidas.empty()) {
            CuotasPorTrabajador nombradas;
            for (const LineasDeUnSaldo& g : excedidas)
                for (const CuotasConvertidas* k : g.lineas)
                    nombradas.emplace(std::make_pair(g.id_trabajador, k->codigo.toUpper()), *k);
            const auto nombres = nombres_de(nombradas);
            if (!nombres)
                return nombres.error();
            return Fallo::regla(rechazo_sobre_saldo(*nombres, *saldos, excedidas));
        }
    }
    // A worker whose lines deduct what is due is not read further.
    std::erase_if(*cuotas, [](const auto& par) { return par.second.descontado == par.second.debido; });
    if (cuotas->empty() || !copiar) {
        if (auto v = copiar_si(); !v)
            return v.error();
        return QString();
    }
    const std::vector<int> trabajadores = trabajadores_de();
    const auto nombres = nombres_de(*cuotas);
    if (!nombres)
        return nombres.error();
    const auto antes = CoberturasPrestamo::leer(c, trabajadores);
    if (!antes)
        return antes.error();
    if (auto v = copiar(); !v)
        return v.error();
    const auto despues = CoberturasPrestamo::leer(c, trabajadores);
    if (!despues)
        return despues.error();
    // What the conversion uncovered of the loans of a line's instalments,
    // at most what the line fell short, less what went into new
    // instalments of those loans already.
    std::map<std::pair<int, int>, Decimal> replaneado;  // (worker, loan; 0 no loan)
    std::map<std::pair<int, int>, Decimal> rebajado;    // the same, what came off
    // What of those went to the instalments of the worker's loans.
    const auto ya = [](const std::map<std::pair<int, int>, Decimal>& hechos, int trabajador,
                       const std::set<int>& prestamos) {
        Decimal r;
        for (const auto& [hecho, monto] : hechos)
            if (hecho.first == trabajador && (prestamos.count(0) || prestamos.count(hecho.second)))
                r += monto;
        return r;
    };
    std::optional<ReplaneoCuotas> replaneo;
    QStringList dichas;
    for (const auto& [clave, k] : *cuotas) {
        if (k.descontado >= k.debido || k.fechas.empty())
            continue;
        const int trabajador = clave.first;
        const Decimal descubierto = despues->de(trabajador, k.prestamos).sin_cuota() -
                                    antes->de(trabajador, k.prestamos).sin_cuota() -
                                    ya(replaneado, trabajador, k.prestamos);
        const Decimal falta = std::min(k.debido - k.descontado, descubierto).redondeado(decimales_cuota_plan);
        QString dicho = nombres->trabajadores.at(trabajador) + QStringLiteral(": ") + texto_linea_convertida(k, true) +
                        QLatin1Char('.');
        if (falta > Decimal()) {
            if (!replaneo) {
                auto leido = ReplaneoCuotas::leer(c, trabajadores);
                if (!leido)
                    return leido.error();
                replaneo = std::move(*leido);
            }
            const PlanTocado plan{trabajador, k.etiqueta, k.codigo, corrida.id_proceso, k.fechas};
            const auto nueva = replaneo->replanear(c, *despues, plan, falta);
            if (!nueva)
                return nueva.error().con_mensaje(nombres->trabajadores.at(trabajador) + QStringLiteral(": ") +
                                                 texto_linea_convertida(k, false) + QStringLiteral(". ") +
                                                 nueva.error().mensaje());
            replaneado[{trabajador, k.etiqueta.isNull() ? 0 : k.etiqueta.toInt()}] += nueva->monto;
            dicho += QLatin1Char(' ') + texto_replaneo(*nueva);
        }
        const auto dejadas = dejar_en_lo_descontado(c, k);
        if (!dejadas)
            return dejadas.error();
        if (falta <= Decimal() && dejadas->isEmpty())
            continue;
        if (!dejadas->isEmpty())
            dicho += QLatin1Char(' ') + *dejadas;
        dichas << dicho;
    }
    // What a line deducted above its instalments (within the balance: the
    // rest was refused) leaves the loans' instalments to come above the
    // balance: it comes off their last ones.
    QStringList de_mas;
    for (const auto& [clave, k] : *cuotas) {
        if (k.descontado <= k.debido)
            continue;
        const int trabajador = clave.first;
        CambioPrestamo cambio{trabajador, k.prestamos, antes->de(trabajador, k.prestamos),
                              despues->de(trabajador, k.prestamos)};
        cambio.despues.pendiente += ya(replaneado, trabajador, k.prestamos) - ya(rebajado, trabajador, k.prestamos);
        const auto rebaja =
            rebajar_exceso(c, *despues, cambio, {}, k.descontado - k.debido, QStringLiteral("descontados de más"));
        if (!rebaja && !rebaja.error().es_regla())
            return rebaja.error();
        if (!rebaja)
            return rebaja.error().con_mensaje(nombres->trabajadores.at(trabajador) + QStringLiteral(": ") +
                                              texto_linea_convertida(k, false) + QStringLiteral(", que ") +
                                              rebaja.error().mensaje() + QLatin1Char('.'));
        if (!*rebaja)
            continue;
        for (const CuotaRebajada& q : (*rebaja)->cuotas)
            rebajado[{trabajador, q.id_prestamo.isNull() ? 0 : q.id_prestamo.toInt()}] += q.antes - q.despues;
        de_mas << nombres->trabajadores.at(trabajador) + QStringLiteral(": ") + texto_linea_convertida(k, true) +
                      QStringLiteral(". ") + texto_rebaja(**rebaja);
    }
    QStringList r;
    if (!dichas.isEmpty())
        r << QStringLiteral("Cuotas de préstamo descontadas de menos, para que el plan siga cubriendo el saldo:\n") +
                 dichas.join(QLatin1Char('\n'));
    if (!de_mas.isEmpty())
        r << QStringLiteral("Cuotas de préstamo descontadas de más, para que el plan no pase del saldo:\n") +
                 de_mas.join(QLatin1Char('\n'));
    return r.join(QLatin1Char('\n'));
}
