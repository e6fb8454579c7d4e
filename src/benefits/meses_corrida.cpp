/*
 * Works out which stored ledger months of a run's workers counted that run, refuses while a
 * payment stands on them, and on release clears them. The reading gives a map of months by worker,
 * already rid of opening balances and the months they cover, and that one map then drives the
 * search for payments, the text shown to the clerk and the deletion. Nothing is written until the
 * refusals have passed. No transaction is opened here: the locks and the deletion belong to the
 * one the caller holds, and the payment locks are taken by a separate call.
 */
#include "benefits/meses_corrida.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/fechas.h"
#include "benefits/pago_prestaciones.h"
#include "common/formato.h"
#include "treasury/correlativos.h"
#include "treasury/pagos_unicos.h"
#include "workers/nombres_trabajador.h"

namespace {

// A month a worker's ledger stores: whether it is an opening balance and
// whether its days or guarantee were entered by hand.
struct MesGuardado {
    // Built with day 1, so two stored months compare by month alone.
    QDate mes;
    bool saldo_inicial = false;
    // Set when either of the two hand columns differs from -1, the mark for nothing entered; a 0
    // typed by hand therefore counts as entered.
    bool a_mano = false;
};

// The months of each worker that counted the run, in month order.
using MesesPorTrabajador = std::map<int, std::vector<MesGuardado>>;

QString texto_mes(const QDate& mes)
{
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// His stored months from the first that reads the run, opening balances
// among them; locked on the server for the deletion.
Resultado<MesesPorTrabajador> meses_guardados(Conexion& c, const MesesDeCorrida& m, bool bloquear)
{
    MesesPorTrabajador r;
    // The month bound is handed over ahead of the worker ids because its placeholder stands before
    // the `in` list in the query.
    const auto leidos =
        por_bloques(m.corrida.trabajadores, {indice_mes(m.primer_mes)},
                    [&c, &r, bloquear](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
                        // Year times 12 plus month puts every month on one scale, so a range may
                        // cross a year end with a single comparison: 12/2026 is 24324 and 01/2027
                        // is 24325. indice_mes() has to count the same way.
                        Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_esi,ti_diasm,"
                                                     "ti_prestacionesm from trab_intereses "
                                                     "where ti_anio*12+ti_periodo>=? and ti_id_trabajador in (") +
                                          marcas + QStringLiteral(") order by ti_id_trabajador,ti_anio,ti_periodo") +
                                          (bloquear && c.es_servidor() ? QStringLiteral(" for update") : QString()));
                        if (!q.ejecutar(valores))
                            return q.fallo();
                        while (q.siguiente()) {
                            const auto dias = q.decimal(4);
                            const auto garantia = q.decimal(5);
                            if (!dias || !garantia)
                                return q.fallo();
                            // Rows come by worker, year and month, so adding at the end keeps each
                            // list in month order. Later steps take front() as the worker's first
                            // month and back() as his last.
                            r[static_cast<int>(q.entero(0))].push_back(
                                {QDate(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1),
                                 q.entero(3) != 0, *dias != Decimal(-1) || *garantia != Decimal(-1)});
                        }
                        return {};
                    });
    if (!leidos)
        return leidos.error();
    // An opening balance counts no run: a worker's months after his latest
    // one alone count it, none when it comes on or after the last month
    // that reads the run.
    for (auto i = r.begin(); i != r.end();) {
        std::vector<MesGuardado>& meses = i->second;
        // A null QDate sorts before any valid one, so the first opening balance found replaces it
        // and the latest one wins. Still null after the loop means the worker has no opening
        // balance.
        QDate saldo;
        for (const MesGuardado& g : meses)
            if (g.saldo_inicial)
                saldo = std::max(saldo, g.mes);
        // With months 10/2026 to 02/2027 and a balance in 12/2026, an ultimo_mes of 01/01/2027
        // drops October to December and keeps the two months of 2027. With an ultimo_mes of
        // 01/12/2026 the balance already covers every month that reads the run, and the worker
        // keeps none.
        std::erase_if(meses, [&saldo, &m](const MesGuardado& g) {
            return g.saldo_inicial || (saldo.isValid() && (g.mes <= saldo || saldo >= m.ultimo_mes));
        });
        // Workers left without months go out of the map, which is what lets the code below call
        // front() and back() without asking whether the list is empty.
        i = meses.empty() ? r.erase(i) : std::next(i);
    }
    return r;
}

// The benefits payments booked to one of those months (other than the run
// itself), each named.
Resultado<QStringList> pagos_de_prestaciones(Conexion& c, const MesesDeCorrida& m, const MesesPorTrabajador& meses,
                                             const std::map<int, FichaNombrada>& fichas)
{
    std::vector<int> ids;
    for (const auto& [id, suyos] : meses)
        ids.push_back(id);
    const TrabajadoresDeCorrida& k = m.corrida;
    // By payroll (process and days) and worker, the first line's.
    std::map<std::tuple<int, QDate, QDate, int>, QString> nombradas;
    // The map sorts by its key; this list keeps the order in which the payrolls were first met, by
    // id_principal within a block, for the message.
    std::vector<std::tuple<int, QDate, QDate, int>> orden;
    // The run's own lines are left out by process and by day. Each date is matched from its day up
    // to, but not including, the next, so a stored time of day does not matter.
    const auto leidas = por_bloques(
        ids, {indice_mes(m.primer_mes), k.id_proceso, k.desde, k.desde.addDays(1), k.hasta, k.hasta.addDays(1)},
        [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
            Consulta q(c, QStringLiteral("select n.id_trabajador,n.anio,n.periodo,n.id_proceso,n.fecha_inicio,"
                                         "n.fecha_fin,p.descripcion,n.id_mov from trab_nomina n "
                                         "inner join trab_tipo_nomina p on p.id_tipo_nomina=n.id_proceso "
                                         "where p.prestacion<>0 and n.monto<>0 and n.anio*12+n.periodo>=? and "
                                         "not (n.id_proceso=? and n.fecha_inicio>=? and n.fecha_inicio<? and "
                                         "n.fecha_fin>=? and n.fecha_fin<?) and n.id_trabajador in (") +
                              marcas + QStringLiteral(") order by n.id_principal"));
            if (!q.ejecutar(valores))
                return q.fallo();
            while (q.siguiente()) {
                const int id = static_cast<int>(q.entero(0));
                const QDate mes(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1);
                const auto suyos = meses.find(id);
                // The query's bound is the run's first month for everybody, but an opening balance
                // can make a worker's own months start later. If his start in 01/2027, a payment
                // booked to 12/2026 does not count against him. There is no upper bound: a payment
                // booked after his last stored month does count.
                if (suyos == meses.end() || mes < suyos->second.front().mes)
                    continue;
                const auto clave = std::make_tuple(static_cast<int>(q.entero(3)), q.fecha(4), q.fecha(5), id);
                if (nombradas.count(clave) > 0)
                    continue;
                const auto ficha = fichas.find(id);
                // A worker without a card is named by his number alone, and the movement is
                // mentioned only when the line holds one above 0. Both the period and the movement
                // are those of the first line met for this payroll and worker.
                nombradas[clave] =
                    QStringLiteral("la nómina de prestaciones ") + q.texto(6).trimmed() + QStringLiteral(" del ") +
                    fecha_visible(q.fecha(4)) + QStringLiteral(" que abona a ") +
                    (ficha == fichas.end() ? QString() : ficha->second.nombre + QLatin1Char(' ')) +
                    QStringLiteral("(") + QString::number(id) + QStringLiteral(") el período ") + texto_mes(mes) +
                    (q.es_nulo(7) || q.entero(7) <= 0
                         ? QString()
                         : QStringLiteral(", pagada por el movimiento ") + QString::number(q.entero(7)));
                orden.push_back(clave);
            }
            return {};
        });
    if (!leidas)
        return leidas.error();
    QStringList r;
    for (const auto& clave : orden)
        r << nombradas[clave];
    return r;
}

// The refusal while payments stand on those months; none when none does.
Resultado<std::optional<Fallo>> pagos_en_pie(Conexion& c, const MesesDeCorrida& m, const MesesPorTrabajador& meses,
                                             const std::map<int, FichaNombrada>& fichas)
{
    const auto nominas = pagos_de_prestaciones(c, m, meses, fichas);
    if (!nominas)
        return nominas.error();
    // The trust deposits and advances of those months paid by a standing
    // expense.
    std::vector<CosaPagada> cosas;
    // Two entries for each worker, one for each class of payment, spanning the first day of his
    // first month to the last day of his last.
    for (const auto& [id, suyos] : meses)
        for (const QString& clase : {pago_fideicomiso, pago_anticipo_fideicomiso}) {
            CosaPagada k;
            k.clase = clase;
            k.id_trabajador = id;
            k.desde = suyos.front().mes;
            k.hasta = ultimo_dia_mes(suyos.back().mes);
            cosas.push_back(k);
        }
    const auto fideicomiso = pagos_vigentes(c, cosas);
    if (!fideicomiso)
        return fideicomiso.error();
    // An empty optional is the good outcome, no payment standing; a failed query travels as the
    // error of the Resultado instead. The caller has to test both.
    if (nominas->isEmpty() && fideicomiso->empty())
        return std::optional<Fallo>();
    QStringList pagos;
    for (const PagoVigente& p : *fideicomiso)
        pagos << p.descripcion.trimmed() + QStringLiteral(", pagados por ") + nombre_egreso(p);
    pagos << *nominas;
    // The instructions name only the kinds of payment found, so the clerk is not sent to annul an
    // expense when just a payroll stands in the way.
    QStringList camino;
    if (!fideicomiso->empty())
        camino << (fideicomiso->size() == 1 ? QStringLiteral("anule ese egreso")
                                            : QStringLiteral("anule esos egresos")) +
                      QStringLiteral(" con «Anular» en la ventana del movimiento");
    if (!nominas->isEmpty())
        camino << (nominas->size() == 1 ? QStringLiteral("elimine esa nómina de prestaciones")
                                        : QStringLiteral("elimine esas nóminas de prestaciones")) +
                      QStringLiteral(" en «Nómina Procesada» (si está pagada, anule antes su pago)");
    // The movement carried is 0 when only payrolls stand, since no trust expense was found to
    // point at.
    return std::optional<Fallo>(
        Fallo::regla(QStringLiteral("los meses guardados del libro de prestaciones que la contaron, que se eliminarían "
                                    "con ella, tienen pagos en pie: ") +
                     pagos.join(QStringLiteral("; ")) + QStringLiteral(". Primero ") +
                     camino.join(QStringLiteral(" y ")) +
                     QStringLiteral("; después elimine la nómina, y cuando se convierta otra vez vea y guarde de "
                                    "nuevo esos meses."))
            .con_movimiento(fideicomiso->empty() ? 0 : fideicomiso->front().id_mov));
}

// Deletes the months, those with values entered by hand kept with them and
// their computed figures at 0: one statement of each kind per first month.
Resultado<void> borrar_meses(Conexion& c, const MesesPorTrabajador& meses)
{
    // Workers are grouped by their own first month because one common bound would reach months
    // that an opening balance covers. If one worker starts in 12/2026 and another in 02/2027, each
    // group gets its own pair of statements.
    std::map<QDate, std::vector<int>> por_mes;
    for (const auto& [id, suyos] : meses)
        por_mes[suyos.front().mes].push_back(id);
    // There is only a lower bound: each month carries its balance to the next, so all that follow
    // the first go too. Opening balances are left out by ti_esi=0.
    const QString donde = QStringLiteral(" where ti_anio*12+ti_periodo>=? and ti_esi=0 and ");
    // The same test that sets a_mano when the months are read. The two must stay alike, because
    // the text given to the clerk says which months keep their values.
    const QString a_mano = QStringLiteral("(ti_diasm<>-1 or ti_prestacionesm<>-1)");
    for (const auto& [mes, ids] : por_mes) {
        const auto hecho = por_bloques(ids, {indice_mes(mes)}, [&](const QString& marcas, const QVariantList& valores) {
            const QString trabajadores = QStringLiteral(" and ti_id_trabajador in (") + marcas + QLatin1Char(')');
            // This statement and the update below share the months between them by that one test:
            // rows without hand values are deleted, the others stay. The update does not set
            // ti_diasm or ti_prestacionesm, so what was typed remains.
            Consulta borrar(c, QStringLiteral("delete from trab_intereses") + donde + QStringLiteral("not ") + a_mano +
                                   trabajadores);
            if (!borrar.ejecutar(valores))
                return Resultado<void>(borrar.fallo());
            Consulta vaciar(c, QStringLiteral("update trab_intereses set ti_dias=0,ti_prestaciones=0,ti_prestamo=0,"
                                              "ti_int_mensual=0,ti_acum_prestaciones=0") +
                                   donde + a_mano + trabajadores);
            if (!vaciar.ejecutar(valores))
                return Resultado<void>(vaciar.fallo());
            return Resultado<void>();
        });
        if (!hecho)
            return hecho;
    }
    return {};
}

}  // namespace

Resultado<QStringList> meses_libro_corrida(Conexion& c, const MesesDeCorrida& m, ModoLiberacion modo)
{
    // Releasing changes two things: the months are locked as they are read, so those checked
    // against payments are those cleared, and the clearing runs at the end. All between is common
    // to both modes, so both refuse alike.
    const bool liberar = modo == ModoLiberacion::Liberar;
    const auto meses = meses_guardados(c, m, liberar);
    if (!meses)
        return meses.error();
    // No month counted the run, which is a success with nothing to name.
    if (meses->empty())
        return QStringList();
    std::vector<int> ids;
    for (const auto& [id, suyos] : *meses)
        ids.push_back(id);
    const auto fichas = fichas_nombradas(c, ids);
    if (!fichas)
        return fichas.error();
    const auto en_pie = pagos_en_pie(c, m, *meses, *fichas);
    if (!en_pie)
        return en_pie.error();
    if (*en_pie)
        return **en_pie;
    // Each worker by name: his months, those entered by hand said so.
    std::vector<std::pair<QString, QString>> nombrados;
    // The texts are made from the months as read, before any deletion, so a release returns what
    // it removed.
    for (const auto& [id, suyos] : *meses) {
        QStringList textos;
        for (const MesGuardado& g : suyos)
            textos << texto_mes(g.mes) +
                          (g.a_mano ? QStringLiteral(" (guarda valores escritos a mano en «Días Adicionales», que se "
                                                     "conservan)")
                                    : QString());
        const auto ficha = fichas->find(id);
        const QString nombre =
            ficha == fichas->end() ? QStringLiteral("trabajador que ya no existe") : ficha->second.nombre;
        nombrados.emplace_back(nombre, nombre + QStringLiteral(" (") + QString::number(id) + QStringLiteral("): ") +
                                           enumerar(textos, static_cast<int>(textos.size())));
    }
    // Pairs sort by name first and by the full text when names are equal, as happens with workers
    // who no longer have a card.
    std::sort(nombrados.begin(), nombrados.end());
    if (liberar) {
        if (auto r = borrar_meses(c, *meses); !r)
            return r.error();
    }
    QStringList r;
    for (const auto& n : nombrados)
        r << n.second;
    return r;
}

Resultado<void> tomar_pagos_libro(Conexion& c)
{
    // The numbering lock comes first and the process rows second. Code that takes both should keep
    // this order, since two transactions taking them in opposite orders could each wait for the
    // other.
    if (auto r = bloquear_numeracion(c); !r)
        return r;
    // With no process given, the rows of all benefits processes are locked in shared mode. A
    // payment asks for its own process's row exclusively, so it waits until this transaction ends.
    return bloquear_pago_prestaciones(c, std::nullopt);
}
