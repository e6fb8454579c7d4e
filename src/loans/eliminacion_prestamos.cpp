/*
 * Works out what deleting a processed payroll run does to its workers' loans, first as text for a
 * question and then as the changes themselves. Both entry points start from efectos_de, which
 * reads the run's lines and so must run while they are still in the table.
 * resumir_prestamos_corrida only reads and words the effects; revisar_prestamos_corrida also reads
 * the balances and returns a callback that keeps them for use once the lines are gone. That
 * callback drops the plans of the loans in solo_suyos, then leaves the other loans to
 * ajustar_lineas_prestamo. A refusal travels up as Fallo::regla.
 */
#include "loans/eliminacion_prestamos.h"

#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "loans/cobertura_prestamo.h"
#include "loans/lineas_prestamo.h"

namespace {

// A worker's loan (0: all his loans).
using ClavePrestamo = std::pair<int, int>;

// What the run did to a loan of one of its workers.
struct EfectoPrestamo {
    // A sum of lines above 0 only, so a value above 0 is what makes the loan a candidate for
    // solo_suyos.
    Decimal otorgado;    // what its lines lent it
    // Kept with the sign turned: a line of -50,00 adds 50,00 here, and a line above 0 that names
    // the loan lowers it.
    Decimal descontado;  // what they repaid of it
    // Only instalments with procesado=0 are summed; they may belong to a loan the run's lines
    // never touched.
    Decimal cuotas;      // its instalments of the run's process dated in the run
};

// Each key of solo_suyos is also a key of prestamos with otorgado above 0, so its amounts can be
// looked up there.
struct EfectosCorrida {
    std::map<ClavePrestamo, EfectoPrestamo> prestamos;
    // The loans it lent that no other line lends: they go with it.
    std::set<ClavePrestamo> solo_suyos;
};

// The workers of some loans, each once.
std::vector<int> trabajadores_de(const std::set<ClavePrestamo>& prestamos)
{
    // The set drops repeated workers, so one with three loans takes a single place in the blocks
    // of the queries, and it leaves the ids in ascending order.
    std::set<int> r;
    for (const ClavePrestamo& k : prestamos)
        r.insert(k.first);
    return {r.begin(), r.end()};
}

// What the run's lines lent and repaid, as a loan's balance counts them
// (a loan concept's line above 0 lends its loan, one that names a loan
// repays it, a loan concept's line below 0 naming none repays all his
// loans), its instalments dated in its period, and the loans it lent
// alone.
Resultado<EfectosCorrida> efectos_de(Conexion& c, const CorridaEliminada& corrida)
{
    EfectosCorrida r;
    // The left join keeps lines whose concept is not found: their flag is 0, so they count only by
    // the loan they name. The run's condition is pasted straight after "and", so its text has to
    // open with something that separates it, such as a blank, and it has to be valid with
    // trab_nomina under the alias a, as in the other queries that reuse it.
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.id_concepto,a.id_prestamo,a.monto,"
                                 "case when k.prestamo<>0 and k.aportes=0 then 1 else 0 end from trab_nomina a "
                                 "left join trab_conceptos k on k.id_concepto_nomina=a.id_concepto "
                                 "where a.monto<>0 and ((k.prestamo<>0 and k.aportes=0) or a.id_prestamo is not "
                                 "null) and") +
                      corrida.lineas.texto);
    if (!q.ejecutar(corrida.lineas.valores))
        return q.fallo();
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        const int trabajador = q.valor(0).toInt();
        const bool de_prestamo = q.entero(4) != 0;
        // For a lending line the concept's id is the loan's id. This test and the next are
        // independent: a loan concept's line of 100,00 that also names a loan adds 100,00 to
        // otorgado of its own concept and takes 100,00 from descontado of the loan named.
        if (de_prestamo && *monto > Decimal())
            r.prestamos[{trabajador, q.valor(1).toInt()}].otorgado += *monto;
        // The loan named wins over the concept. Only when none is named does a loan concept's line
        // below 0 go to key 0, the worker's loans as a whole.
        if (!q.es_nulo(2))
            r.prestamos[{trabajador, q.valor(2).toInt()}].descontado -= *monto;
        else if (de_prestamo && *monto < Decimal())
            r.prestamos[{trabajador, 0}].descontado -= *monto;
    }
    // The upper bound is the day after the period with a strict "<", so an instalment on the last
    // day counts even if its date carries a time: a run ending on 31/01 takes dates before 01/02.
    // The three fixed values come first because their marks stand before the workers' in the text.
    if (auto v = por_bloques(
            corrida.trabajadores, {corrida.id_proceso, corrida.desde, corrida.hasta.addDays(1)},
            [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
                Consulta d(c, QStringLiteral("select id_trabajador,id_prestamo,monto from trab_dscto_prestamo "
                                             "where id_proceso=? and fecha_dscto>=? and fecha_dscto<? and "
                                             "procesado=0 and id_trabajador in (") +
                                  marcas + QLatin1Char(')'));
                if (!d.ejecutar(valores))
                    return d.fallo();
                while (d.siguiente()) {
                    const auto monto = leer_decimal(d, 2, decimales_monto);
                    if (!monto)
                        return monto.error();
                    // An instalment without a loan is counted under key 0. The entry is created
                    // here if the lines made none, so a loan with nothing but instalments in the
                    // period is still named in the question.
                    r.prestamos[{d.valor(0).toInt(), d.es_nulo(1) ? 0 : d.valor(1).toInt()}].cuotas += *monto;
                }
                return {};
            });
        !v)
        return v.error();
    // Starts with every loan the run lent; the query below then takes out those that some other
    // line lends too.
    for (const auto& [k, e] : r.prestamos)
        if (e.otorgado > Decimal())
            r.solo_suyos.insert(k);
    // With nothing lent there is nothing to compare, which spares the second reading of
    // trab_nomina.
    if (r.solo_suyos.empty())
        return r;
    // Another line above 0 of the loan outside the run lends it still.
    if (auto v = por_bloques(trabajadores_de(r.solo_suyos), corrida.lineas.valores,
                             [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
                                 // The run's values are bound before the worker ids because its
                                 // condition comes first in the text. Lines of any concept are
                                 // returned, not just loans; erasing a key that is not in the set
                                 // does nothing.
                                 Consulta o(c, QStringLiteral("select distinct a.id_trabajador,a.id_concepto from "
                                                              "trab_nomina a where not (") +
                                                   corrida.lineas.texto +
                                                   QStringLiteral(") and a.monto>0 and a.id_trabajador in (") + marcas +
                                                   QLatin1Char(')'));
                                 if (!o.ejecutar(valores))
                                     return o.fallo();
                                 while (o.siguiente())
                                     r.solo_suyos.erase({o.valor(0).toInt(), o.valor(1).toInt()});
                                 return {};
                             });
        !v)
        return v.error();
    return r;
}

// The plans of the loans the run lent alone: every instalment of each.
struct PlanOtorgado {
    // The defaults stand for a loan without instalments, which texto_plan words as "sin cuotas".
    int cuotas = 0;
    Decimal monto;
};
// Instalments count whatever their date, process or procesado flag, because the whole plan goes
// with the loan. A loan without any has no entry in the result, so callers must look it up with
// find and handle its absence.
Resultado<std::map<ClavePrestamo, PlanOtorgado>> planes_de(Conexion& c, const std::set<ClavePrestamo>& prestamos)
{
    std::map<ClavePrestamo, PlanOtorgado> r;
    auto v = por_bloques(trabajadores_de(prestamos), {},
                         [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
                             Consulta q(c, QStringLiteral("select id_trabajador,id_prestamo,monto from "
                                                          "trab_dscto_prestamo where id_prestamo is not null and "
                                                          "id_trabajador in (") +
                                               marcas + QLatin1Char(')'));
                             if (!q.ejecutar(valores))
                                 return q.fallo();
                             while (q.siguiente()) {
                                 const ClavePrestamo k{q.valor(0).toInt(), q.valor(1).toInt()};
                                 // The query filters by worker alone, so it also brings the
                                 // instalments of his other loans; the pair is matched here.
                                 if (!prestamos.count(k))
                                     continue;
                                 const auto monto = leer_decimal(q, 2, decimales_monto);
                                 if (!monto)
                                     return monto.error();
                                 ++r[k].cuotas;
                                 r[k].monto += *monto;
                             }
                             return {};
                         });
    if (!v)
        return v.error();
    return r;
}

// The names of the workers and loans of some keys.
Resultado<NombresPrestamos> nombres_de(Conexion& c, const std::vector<ClavePrestamo>& claves)
{
    std::set<int> trabajadores;
    std::set<int> prestamos;
    for (const ClavePrestamo& k : claves) {
        trabajadores.insert(k.first);
        // Key 0 means all of a worker's loans and is no concept, so no name is asked for it.
        if (k.second > 0)
            prestamos.insert(k.second);
    }
    return nombres_prestamos(c, {trabajadores.begin(), trabajadores.end()}, {prestamos.begin(), prestamos.end()});
}

// "Diana Pérez (7): su préstamo «CREDITO VEHICULO»"
QString texto_prestamo(const NombresPrestamos& n, const ClavePrestamo& k)
{
    // at() needs the worker to be present, so the names must have been read by nombres_de for a
    // list that includes this key.
    return n.trabajadores.at(k.first) + QStringLiteral(": ") + texto_de_prestamos({k.second}, n.prestamos);
}

// "2 cuotas, 2.000.000,00"
QString texto_plan(const PlanOtorgado& p)
{
    if (p.cuotas == 0)
        return QStringLiteral("sin cuotas");
    return QString::number(p.cuotas) + (p.cuotas == 1 ? QStringLiteral(" cuota, ") : QStringLiteral(" cuotas, ")) +
           formatear_monto(p.monto);
}

// The refusal while lines outside the run name a loan it lent alone (the
// repayments converted since, which would be left of no loan): each with
// its payroll, amount and payment, and the road; nullopt when none does.
Resultado<std::optional<QString>> rechazo_abonos(Conexion& c, const CorridaEliminada& corrida,
                                                 const std::set<ClavePrestamo>& solo_suyos)
{
    // Grouped by worker and loan, so that several repayments of one loan share a line of the
    // refusal, joined by "; ".
    std::map<ClavePrestamo, QStringList> abonos;
    if (auto v = por_bloques(
            trabajadores_de(solo_suyos), corrida.lineas.valores,
            [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
                // The run is left out by its condition and not by relying on its lines being gone,
                // so the same check serves before the deletion, for the question, and after it,
                // inside the callback.
                Consulta q(c, QStringLiteral("select a.id_trabajador,a.id_prestamo,a.monto,a.fecha_inicio,"
                                             "a.fecha_fin,a.id_mov,p.descripcion,k.descripcion from trab_nomina a "
                                             "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso "
                                             "left join trab_conceptos k on k.id_concepto_nomina=a.id_concepto "
                                             "where not (") +
                                  corrida.lineas.texto +
                                  QStringLiteral(") and a.id_prestamo is not null and a.monto<>0 and "
                                                 "a.id_trabajador in (") +
                                  marcas + QStringLiteral(") order by a.id_trabajador,a.fecha_inicio,a.id_principal"));
                if (!q.ejecutar(valores))
                    return q.fallo();
                while (q.siguiente()) {
                    const ClavePrestamo k{q.valor(0).toInt(), q.valor(1).toInt()};
                    // Lines that repay a loan not lent by this run alone do not stand in the way.
                    if (!solo_suyos.count(k))
                        continue;
                    const auto monto = leer_decimal(q, 2, decimales_monto);
                    if (!monto)
                        return monto.error();
                    // A null id_mov becomes 0, and the payment is mentioned only above 0.
                    const qint64 mov = q.es_nulo(5) ? 0 : q.entero(5);
                    // Repayments are stored below 0 and shown with the sign turned: a line of
                    // -150,00 reads 150,00.
                    abonos[k] << QStringLiteral("«") + q.texto(7).trimmed() + QStringLiteral("» de la nómina ") +
                                     q.texto(6).trimmed() + QStringLiteral(" del ") + fecha_visible(q.fecha(3)) +
                                     QStringLiteral(" al ") + fecha_visible(q.fecha(4)) + QStringLiteral(", ") +
                                     formatear_monto(-*monto) +
                                     (mov > 0 ? QStringLiteral(", pagada por el movimiento ") + QString::number(mov)
                                              : QString());
                }
                return {};
            });
        !v)
        return v.error();
    // An empty optional means the deletion may go on; an error is kept for queries or amounts that
    // could not be read.
    if (abonos.empty())
        return std::optional<QString>();
    std::vector<ClavePrestamo> claves;
    for (const auto& [k, l] : abonos)
        claves.push_back(k);
    const auto nombres = nombres_de(c, claves);
    if (!nombres)
        return nombres.error();
    QStringList lineas;
    for (const auto& [k, l] : abonos)
        lineas << texto_prestamo(*nombres, k) + QStringLiteral(": ") + l.join(QStringLiteral("; "));
    return std::optional<QString>(
        QStringLiteral("otorgó préstamos de los que ya se descontó algo, que quedaría descontado de un préstamo que "
                       "no existe:\n") +
        lineas.join(QLatin1Char('\n')) +
        QStringLiteral("\nElimine primero esas nóminas (anulado antes su pago), que devuelven lo descontado, y "
                       "luego esta."));
}

// The loans the question names one by one; the others are counted.
constexpr size_t prestamos_nombrados = 30;

// What is done with the plans, after the loans' lines of the question.
const QString cada_plan = QStringLiteral(
    "Cada plan queda en su saldo: lo que quede sin cuota pasa a una cuota nueva después de la última, y lo que "
    "pase del saldo sale de sus últimas cuotas.");

// After the run's lines went: the loans it lent alone lose their plans,
// unless a repayment of one stands or his other loans would be left owing
// below 0 (refused by rule); answers what it says of each.
Resultado<QStringList> quitar_planes(Conexion& cx, const CoberturasPrestamo& antes, const CorridaEliminada& corrida,
                                     const std::set<ClavePrestamo>& solo_suyos)
{
    QStringList dicho;
    // Checked again although the question already did, since a repayment may have been converted
    // between the question and the deletion.
    const auto rechazo = rechazo_abonos(cx, corrida, solo_suyos);
    if (!rechazo)
        return rechazo.error();
    if (*rechazo)
        return Fallo::regla(**rechazo);
    // Read before the deletes below, because the text said of each loan quotes the number and sum
    // of its instalments.
    const auto planes = planes_de(cx, solo_suyos);
    if (!planes)
        return planes.error();
    const auto nombres = nombres_de(cx, {solo_suyos.begin(), solo_suyos.end()});
    if (!nombres)
        return nombres.error();
    Consulta borrar(cx, QStringLiteral("delete from trab_dscto_prestamo where id_trabajador=? and id_prestamo=?"));
    for (const ClavePrestamo& k : solo_suyos) {
        const auto plan = planes->find(k);
        // A loan that never had instalments leaves nothing to delete, and nothing is said of it.
        if (plan == planes->end())
            continue;
        if (!borrar.ejecutar({k.first, k.second}))
            return borrar.fallo();
        dicho << texto_prestamo(*nombres, k) + QStringLiteral(", que otorgó esta nómina, se eliminó con su plan (") +
                     texto_plan(plan->second) + QStringLiteral(").");
    }
    // What the rest of his lines repaid stays within what the others lent
    // him.
    const std::vector<int> suyos = trabajadores_de(solo_suyos);
    // Read after the run's lines and the plans are gone, so these are the balances the worker
    // would be left with, to be held against those in `antes`.
    const auto saldos = CoberturasPrestamo::leer_saldos(cx, suyos);
    if (!saldos)
        return saldos.error();
    QStringList bajo_cero;
    for (const int t : suyos) {
        const Decimal saldo = saldos->de(t, 0).saldo;
        // Both conditions are needed: a worker already below 0 is not refused unless the deletion
        // takes him lower. With 300,00 owed before and 500,00 lent by this run, he would be left
        // at -200,00 and is refused; going from -50,00 to -50,00 passes.
        if (saldo < Decimal() && saldo < antes.de(t, 0).saldo)
            bajo_cero << nombres->trabajadores.at(t) +
                             QStringLiteral(
                                 ": sin lo que otorgó esta nómina, el saldo de todos sus préstamos "
                                 "quedaría en ") +
                             formatear_monto(saldo) + QStringLiteral(": ya se le descontaron ") +
                             formatear_monto(-saldo) + QStringLiteral(" más de lo que le queda prestado");
    }
    // All the workers are gathered first, so that one refusal names every one of them. It comes
    // after the deletes have run, so the caller must undo them when this fails.
    if (!bajo_cero.isEmpty())
        return Fallo::regla(QStringLiteral("otorgó préstamos de los que ya se descontó algo:\n") +
                            bajo_cero.join(QLatin1Char('\n')) +
                            QStringLiteral("\nElimine primero las nóminas que lo descontaron (anulado antes su "
                                           "pago), y luego esta."));
    return dicho;
}

// After the run's lines went (`antes` read before): the loans it lent
// alone lose their plans, every other loan of its workers is kept at its
// balance; what was done, "" when nothing.
Resultado<QString> tras_eliminar(Conexion& cx, const CoberturasPrestamo& antes, const CorridaEliminada& corrida,
                                 const std::set<ClavePrestamo>& solo_suyos)
{
    QStringList dicho;
    // The plans of the vanished loans go first, so that the adjustment that follows works on the
    // loans that remain.
    if (!solo_suyos.empty()) {
        auto quitados = quitar_planes(cx, antes, corrida, solo_suyos);
        if (!quitados)
            return quitados.error();
        dicho = std::move(*quitados);
    }
    // Covers all the run's workers, not just those in solo_suyos, since a run that only repaid
    // also changes balances.
    const auto ajuste = ajustar_lineas_prestamo(cx, antes, corrida.trabajadores,
                                                QStringLiteral("que la eliminación deja por descontar sobre el saldo"));
    if (!ajuste)
        return ajuste.error();
    if (!ajuste->isEmpty())
        dicho << *ajuste;
    if (dicho.isEmpty())
        return QString();
    return QStringLiteral("Préstamos de sus trabajadores, cada plan en su saldo:\n") + dicho.join(QLatin1Char('\n'));
}

}  // namespace

// Changes nothing and must be called while the run's lines exist. Answers "" when the run touched
// no loan, and fails by rule when a later repayment forbids the deletion, so the refusal is known
// before the user confirms.
Resultado<QString> resumir_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida)
{
    const auto efectos = efectos_de(c, corrida);
    if (!efectos)
        return efectos.error();
    if (efectos->prestamos.empty())
        return QString();
    if (!efectos->solo_suyos.empty()) {
        const auto rechazo = rechazo_abonos(c, corrida, efectos->solo_suyos);
        if (!rechazo)
            return rechazo.error();
        if (*rechazo)
            return Fallo::regla(**rechazo);
    }
    // Only the loans that disappear need their whole plan read; the others are described by the
    // amounts efectos_de gathered.
    const auto planes = planes_de(c, efectos->solo_suyos);
    if (!planes)
        return planes.error();
    std::vector<ClavePrestamo> claves;
    for (const auto& [k, e] : efectos->prestamos)
        claves.push_back(k);
    const auto nombres = nombres_de(c, claves);
    if (!nombres)
        return nombres.error();
    QStringList lineas;
    int callados = 0;
    for (const auto& [k, e] : efectos->prestamos) {
        // The limit counts loans, not workers: with 34 of them, 30 lines are written and the last
        // one reads "… y 4 más".
        if (lineas.size() >= static_cast<int>(prestamos_nombrados)) {
            ++callados;
            continue;
        }
        if (efectos->solo_suyos.count(k)) {
            // Without an entry the loan has no instalments, and an empty PlanOtorgado makes the
            // text say so.
            const auto plan = planes->find(k);
            lineas << texto_prestamo(*nombres, k) + QStringLiteral(" de ") + formatear_monto(e.otorgado) +
                          QStringLiteral(", que otorgó esta nómina, se elimina con su plan (") +
                          texto_plan(plan == planes->end() ? PlanOtorgado() : plan->second) + QStringLiteral(").");
            continue;
        }
        // One loan may have been lent, repaid and have instalments in the same run, so up to three
        // facts are joined for it.
        QStringList hechos;
        if (e.otorgado > Decimal())
            hechos << QStringLiteral("le prestó ") + formatear_monto(e.otorgado) +
                          QStringLiteral(", que salen de su saldo");
        // Compared with zero and not "above 0", because the sum can be negative when lines above 0
        // name the loan.
        if (!e.descontado.es_cero())
            hechos << QStringLiteral("le descontó ") + formatear_monto(e.descontado) +
                          QStringLiteral(", que vuelven a su saldo");
        if (!e.cuotas.es_cero())
            hechos << QStringLiteral("sus cuotas del período (") + formatear_monto(e.cuotas) +
                          QStringLiteral(") vuelven a estar por descontar");
        lineas << texto_prestamo(*nombres, k) + QStringLiteral(": ") + hechos.join(QStringLiteral("; ")) +
                      QLatin1Char('.');
    }
    if (callados > 0)
        lineas << QStringLiteral("… y %1 más").arg(callados);
    return QStringLiteral("Préstamos de sus trabajadores:\n") + lineas.join(QLatin1Char('\n')) + QLatin1Char('\n') +
           cada_plan;
}

// Must be called before the run's lines are deleted, and the callback it returns after, on the
// connection it is handed. Failures met here are reported at once; refusals by rule come from the
// callback.
Resultado<TrasLineasPrestamo> revisar_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida)
{
    const auto efectos = efectos_de(c, corrida);
    if (!efectos)
        return efectos.error();
    // Taken for every worker of the run, as the adjustment afterwards needs the earlier state of
    // loans that are only repaid too.
    auto leido = CoberturasPrestamo::leer(c, corrida.trabajadores);
    if (!leido)
        return leido.error();
    // Shared and const, so copies of the callback use one reading instead of duplicating it. The
    // run and the set are captured by value, because the callback may outlive the caller's
    // references.
    auto antes = std::make_shared<const CoberturasPrestamo>(std::move(*leido));
    return TrasLineasPrestamo([antes, corrida, solo_suyos = efectos->solo_suyos](Conexion& cx) {
        return tras_eliminar(cx, *antes, corrida, solo_suyos);
    });
}
