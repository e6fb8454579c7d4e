/*
 * Works out how much of a worker's loan balance is covered by instalments still to come, and
 * writes new instalments for what a change leaves uncovered. Loan lines, repayments, converted
 * runs and pending instalments are summed in memory by one reading, and later questions are
 * answered from those maps without the database. A replanning compares one reading taken before
 * the change with one taken after it, then inserts an instalment on the next free date of the
 * plan. So the first reading has to come before the change, and the replanning after it in the
 * same transaction. The rest words refusals and results for the user.
 */
#include "loans/cobertura_prestamo.h"

#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/marcas_pago.h"
#include "workers/nombres_trabajador.h"

namespace {

// The most periods a new instalment is moved on to find a free date.
constexpr int periodos_buscados = 400;

// Floors an amount at zero: 30 stays 30, while -5 becomes 0.
Decimal sobre_cero(const Decimal& d)
{
    return d > Decimal() ? d : Decimal();
}

// Each row of a statement of the workers whose id `columna` holds, those
// given (every one with `todos`), handed to `fila` with the amount of column
// `col_monto` (-1: none) read exactly; one statement per 250 workers.
// `antes`: the values of the statement's own marks, bound first; `sufijo`
// ends every statement (a locking read's clause).
template <class Fila>
Resultado<void> recorrer_trabajadores(Conexion& c, const QString& sql, const QString& columna,
                                      const std::vector<int>& trabajadores, bool todos, int col_monto, int decimales,
                                      const Fila& fila, const QVariantList& antes = {},
                                      const QString& sufijo = QString())
{
    // Runs one statement and stops at the first failure. Rows before it have already reached
    // `fila`, so on an error the caller has to drop whatever it was accumulating.
    const auto leer = [&](const QString& condicion, const QVariantList& valores) -> Resultado<void> {
        Consulta q(c, sql + condicion + sufijo);
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente()) {
            Decimal monto;
            if (col_monto >= 0) {
                const auto leido = leer_decimal(q, col_monto, decimales);
                if (!leido)
                    return leido.error();
                monto = *leido;
            }
            fila(q, monto);
        }
        return {};
    };
    if (todos)
        return leer(QString(), antes);
    // The worker condition is appended as " and ... in (...)", so `sql` must already end inside a
    // where clause. Its own marks come earlier in the text than the ids, which is why `antes` has
    // to be bound first.
    return por_bloques(trabajadores, antes, [&](const QString& marcas, const QVariantList& valores) {
        return leer(QStringLiteral(" and ") + columna + QStringLiteral(" in (") + marcas + QLatin1Char(')'), valores);
    });
}

}  // namespace

// A balance of 100 with 30 pending leaves 70; with 120 pending it leaves 0. The test on the
// balance matters when the pending sum is negative: a balance of 0 with -20 pending would
// otherwise give 20.
Decimal CoberturaPrestamo::sin_cuota() const
{
    // Nothing owed, nothing to cover (a batch's instalments of a concept
    // that lends nothing, a negative one among them).
    return saldo > Decimal() ? sobre_cero(saldo - pendiente) : Decimal();
}

Decimal CoberturaPrestamo::exceso() const
{
    // The balance is floored before subtracting, so an overpaid loan does not inflate the result:
    // a balance of -10 with 50 pending gives 50, not 60.
    return prestado ? sobre_cero(pendiente - sobre_cero(saldo)) : Decimal();
}

// Adds the raw sums, not the floored results, so a surplus on one loan offsets a gap on another.
// Balance 100 with nothing pending plus balance 50 with 80 pending gives 150 and 80, thus 70
// uncovered, although the first alone has 100.
CoberturaPrestamo& CoberturaPrestamo::operator+=(const CoberturaPrestamo& otra)
{
    saldo += otra.saldo;
    pendiente += otra.pendiente;
    prestado = prestado || otra.prestado;
    return *this;
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer(Conexion& c, int id_trabajador)
{
    // Zero and negative ids both ask for every worker; the list passed along is then not used.
    if (id_trabajador <= 0)
        return leer_de(c, {}, true);
    return leer_de(c, {id_trabajador}, false);
}

// Answered after a reading of balances alone too, since this sum is filled before that reading
// returns. A worker without lines above 0 gives 0.
Decimal CoberturasPrestamo::prestado_total(int id_trabajador) const
{
    const auto i = prestado_suma_.find(id_trabajador);
    return i == prestado_suma_.end() ? Decimal() : i->second;
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer(Conexion& c, const std::vector<int>& trabajadores)
{
    return leer_de(c, trabajadores, false);
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer_saldos(Conexion& c, const std::vector<int>& trabajadores,
                                                              const LecturaSaldos& lectura)
{
    return leer_de(c, trabajadores, false, true, lectura);
}

// The order of the statements matters: balances first, so that `solo_saldos` can return early,
// then the converted runs, and the pending instalments last, because each of those is tested
// against the runs already in memory.
Resultado<CoberturasPrestamo> CoberturasPrestamo::leer_de(Conexion& c, const std::vector<int>& trabajadores, bool todos,
                                                          bool solo_saldos, const LecturaSaldos& lectura)
{
    CoberturasPrestamo r;
    // On the server a locking read sees what was committed while the
    // caller waited for its lock, whatever its transaction read before.
    const QString sufijo = lectura.bajo_bloqueo && c.es_servidor() ? QStringLiteral(" lock in share mode") : QString();
    // Fixes the arguments shared by the statements below, so each gets the same workers and, when
    // asked for, the same locking clause.
    const auto recorrer = [&](const QString& sql, const QString& columna, int col_monto, int decimales,
                              const auto& fila, const QVariantList& antes = {}) {
        return recorrer_trabajadores(c, sql, columna, trabajadores, todos, col_monto, decimales, fila, antes, sufijo);
    };
    // A liquidation's own lines left out: what it deducts is read apart.
    QString sin_liquidacion;
    // Stays empty unless a liquidation is left out, so the number of bound values matches the
    // marks in the text.
    QVariantList antes;
    if (lectura.sin_liquidacion > 0) {
        // The null test is needed because in SQL a null compared with <> is not true: without it,
        // the lines that belong to no liquidation would be dropped as well.
        sin_liquidacion = QStringLiteral(" and (b.id_liq is null or b.id_liq<>?)");
        antes << lectura.sin_liquidacion;
    }
    // The loan lines: a loan's own lines above 0 lend it; every line of a
    // loan concept counts in the balance of all his loans.
    if (auto v = recorrer(
            QStringLiteral("select b.id_trabajador,b.id_concepto,b.monto from trab_nomina b "
                           "inner join trabajador a on a.id_trabajador=b.id_trabajador "
                           "inner join trab_conceptos k on b.id_concepto=k.id_concepto_nomina "
                           "where k.prestamo<>0 and k.aportes=0 and b.monto<>0") +
                sin_liquidacion,
            QStringLiteral("b.id_trabajador"), 2, decimales_monto,
            [&r](const Consulta& q, const Decimal& monto) {
                // The concept of the line is the loan id here. Any line other than 0 registers the
                // loan, even a negative one, and `de` needs that mark before it gives the loan a
                // balance.
                const Clave k{q.valor(0).toInt(), q.valor(1).toInt()};
                r.con_lineas_.insert(k);
                // Both signs enter the worker's total, but only amounts above 0 count as lent.
                // Lines of 500 and -200 give a total of 300 and 500 lent. A negative line that
                // names no loan therefore lowers the total without lowering any single loan's
                // balance.
                r.saldo_total_[k.first] += monto;
                if (monto > Decimal()) {
                    r.prestado_[k] += monto;
                    r.prestado_suma_[k.first] += monto;
                    r.prestado_total_.insert(k.first);
                }
            },
            antes);
        !v)
        return v.error();
    // The lines that name a loan: its repayments.
    if (auto v = recorrer(
            QStringLiteral("select b.id_trabajador,b.id_prestamo,b.monto from trab_nomina b "
                           "where b.id_prestamo is not null and b.monto<>0") +
                sin_liquidacion,
            QStringLiteral("b.id_trabajador"), 2, decimales_monto,
            [&r](const Consulta& q, const Decimal& monto) {
                // Added with its sign, so a repayment stored as -200 lowers the loan's balance
                // when `de` adds it to what was lent.
                r.abonado_[{q.valor(0).toInt(), q.valor(1).toInt()}] += monto;
            },
            antes);
        !v)
        return v.error();
    // The runs and pending maps stay empty on this path, so `convertida` finds nothing and the
    // pending amounts are 0. The result must not be used to judge whether balances are covered.
    if (solo_saldos) {
        for (const auto* sumas : {&r.saldo_total_, &r.prestado_suma_})
            for (const auto& [id, suma] : *sumas)
                if (const auto v = decimal_valido(suma); !v)
                    return v.error();
        return r;
    }
    // The converted runs of the processes that deduct instalments, of the
    // workers who have some.
    // With the payments marked on his lines of each, which name it when
    // an instalment it deducted is not to be touched.
    if (auto v = recorrer(
            QStringLiteral("select distinct b.id_trabajador,b.id_proceso,b.fecha_inicio,b.fecha_fin,"
                           "b.id_mov,b.fecha_pago,p.descripcion from trab_nomina b "
                           "left join trab_tipo_nomina p on p.id_tipo_nomina=b.id_proceso "
                           "where b.id_trabajador in "
                           "(select a.id_trabajador from trab_dscto_prestamo a) and b.id_proceso in "
                           "(select a.id_proceso from trab_dscto_prestamo a)"),
            QStringLiteral("b.id_trabajador"), -1, 0,
            [&r](const Consulta& q, const Decimal&) {
                // The statement gives one row per distinct payment mark, so one run can arrive in
                // several rows. Rows with the same start and end date are merged into a single
                // entry.
                auto& nominas = r.nominas_[{q.valor(0).toInt(), q.valor(1).toInt()}];
                const QDate desde = q.fecha(2);
                const QDate hasta = q.fecha(3);
                auto n = std::find_if(nominas.begin(), nominas.end(),
                                      [&](const PeriodoConvertido& k) { return k.desde == desde && k.hasta == hasta; });
                // The iterator returned by the insertion replaces the old one, which growing the
                // vector may have invalidated. A process without a description is named by its id.
                if (n == nominas.end())
                    n = nominas.insert(nominas.end(),
                                       {desde, hasta, q.es_nulo(6) ? q.texto(1) : q.texto(6).trimmed(), {}, {}});
                // A null movement is read as 0, so both count as having no movement. Each movement
                // is kept once; a payment date is taken only from rows without a movement, and the
                // first one read stays.
                const qint64 mov = q.es_nulo(4) ? 0 : q.entero(4);
                if (mov > 0 && std::find(n->movimientos.begin(), n->movimientos.end(), mov) == n->movimientos.end())
                    n->movimientos.push_back(mov);
                else if (mov <= 0 && !q.es_nulo(5) && !n->pagada.isValid())
                    n->pagada = q.fecha(5);
            });
        !v)
        return v.error();
    // The statement has no order of its own, so the movements are sorted to make the texts list
    // them the same way each time.
    for (auto& [clave, nominas] : r.nominas_)
        for (PeriodoConvertido& n : nominas)
            std::sort(n.movimientos.begin(), n.movimientos.end());
    // The instalments still to come.
    if (auto v = recorrer(QStringLiteral("select id_trabajador,id_prestamo,id_proceso,fecha_dscto,monto "
                                         "from trab_dscto_prestamo where procesado=0"),
                          QStringLiteral("id_trabajador"), 4, decimales_monto,
                          [&r](const Consulta& q, const Decimal& monto) {
                              // An instalment dated inside a converted run of its process is
                              // skipped, even though the table still has it as not processed. For
                              // a run from 01/12 to 15/12, one dated 15/12 is behind and one dated
                              // 16/12 is pending.
                              const int trabajador = q.valor(0).toInt();
                              if (r.convertida(trabajador, q.valor(2).toInt(), q.fecha(3)))
                                  return;
                              // An instalment without a loan id counts only in the worker's total,
                              // so that total can exceed the sum over his loans.
                              r.pendiente_total_[trabajador] += monto;
                              if (!q.es_nulo(1))
                                  r.pendiente_[{trabajador, q.valor(1).toInt()}] += monto;
                          });
        !v)
        return v.error();
    // A total that fails the check turns the whole reading into an error instead of being handed
    // on.
    for (const auto* sumas : {&r.saldo_total_, &r.pendiente_total_})
        for (const auto& [id, suma] : *sumas)
            if (const auto v = decimal_valido(suma); !v)
                return v.error();
    return r;
}

CoberturaPrestamo CoberturasPrestamo::de(int id_trabajador, int id_prestamo) const
{
    // A missing key means no rows were found and reads as 0, so unknown workers and loans give an
    // empty coverage, not an error.
    const auto valor = [](const auto& mapa, const auto& clave) {
        const auto i = mapa.find(clave);
        return i == mapa.end() ? Decimal() : i->second;
    };
    CoberturaPrestamo r;
    if (id_prestamo == 0) {
        r.saldo = valor(saldo_total_, id_trabajador);
        r.pendiente = valor(pendiente_total_, id_trabajador);
        r.prestado = prestado_total_.count(id_trabajador) > 0;
        return r;
    }
    const Clave k{id_trabajador, id_prestamo};
    // No line of the loan: no balance, whatever names it.
    if (con_lineas_.count(k))
        r.saldo = valor(prestado_, k) + valor(abonado_, k);
    r.pendiente = valor(pendiente_, k);
    r.prestado = prestado_.count(k) > 0;
    return r;
}

CoberturaPrestamo CoberturasPrestamo::de(int id_trabajador, const std::set<int>& prestamos) const
{
    // The total already includes the individual loans, so adding them to it would count them
    // twice. An empty set gives zero amounts and nothing lent.
    if (prestamos.count(0))
        return de(id_trabajador, 0);
    CoberturaPrestamo r;
    for (const int p : prestamos)
        r += de(id_trabajador, p);
    return r;
}

// Keys are ordered by worker first, so his entries are contiguous: each walk starts at loan 0 and
// ends at the next worker. The set removes loans found in more than one map.
std::set<int> CoberturasPrestamo::prestamos(int id_trabajador) const
{
    std::set<int> r;
    for (const auto* mapa : {&prestado_, &abonado_, &pendiente_})
        for (auto i = mapa->lower_bound({id_trabajador, 0}); i != mapa->end() && i->first.first == id_trabajador; ++i)
            if (i->first.second > 0)
                r.insert(i->first.second);
    // Adds loans whose lines are all negative, which the map of lent amounts does not hold.
    for (auto i = con_lineas_.lower_bound({id_trabajador, 0}); i != con_lineas_.end() && i->first == id_trabajador; ++i)
        if (i->second > 0)
            r.insert(i->second);
    return r;
}

// Both ends of the period are included, and the first run read that holds the date is returned as
// a copy. A process or worker without runs gives nullopt.
std::optional<PeriodoConvertido> CoberturasPrestamo::convertida(int id_trabajador, int id_proceso,
                                                                const QDate& fecha) const
{
    const auto i = nominas_.find({id_trabajador, id_proceso});
    if (i == nominas_.end())
        return std::nullopt;
    for (const PeriodoConvertido& n : i->second)
        if (n.desde <= fecha && fecha <= n.hasta)
            return n;
    return std::nullopt;
}

std::optional<QString> CoberturasPrestamo::rechazo_descontada(const ClaveCuota& k, const Decimal& monto) const
{
    const auto nomina = convertida(k.id_trabajador, k.id_proceso, k.fecha);
    if (!nomina)
        return std::nullopt;
    // Either kind of payment mark makes the run paid, and the advice then asks for the payment to
    // be annulled before the run is deleted.
    const bool pagada = !nomina->movimientos.empty() || nomina->pagada.isValid();
    return QStringLiteral("La cuota del ") + fecha_visible(k.fecha) + QStringLiteral(" (") + formatear_monto(monto) +
           QStringLiteral(") ya la descontó ") + texto_nomina_convertida(*nomina) +
           QStringLiteral(
               ": no se cambia, ni se elimina ni se mueve, porque eso cambiaría lo que esa nómina "
               "descontó. Para cambiarla, ") +
           (pagada ? QStringLiteral("anule ese pago y elimine esa nómina") : QStringLiteral("elimine esa nómina")) +
           QStringLiteral("; no se cambió nada.");
}

std::optional<QString> CoberturasPrestamo::rechazo_fecha_convertida(int id_trabajador, int id_proceso,
                                                                    const QDate& fecha, const Decimal& monto,
                                                                    const QString& que) const
{
    // Relies on the converted runs, so the object must come from a full reading; one of balances
    // alone would never refuse.
    const auto nomina = convertida(id_trabajador, id_proceso, fecha);
    if (!nomina)
        return std::nullopt;
    return que + fecha_visible(fecha) + QStringLiteral(": ese día es de la nómina ") + nomina->proceso +
           QStringLiteral(" del ") + fecha_visible(nomina->desde) + QStringLiteral(" al ") +
           fecha_visible(nomina->hasta) + QStringLiteral(", ya convertida, y no se descontaría: ") +
           formatear_monto(monto) + QStringLiteral(" quedarían sin cuota. Elija un día después del ") +
           fecha_visible(nomina->hasta) + QStringLiteral("; no se cambió nada.");
}

QString texto_nomina_convertida(const PeriodoConvertido& n)
{
    QString r = QStringLiteral("la nómina ") + n.proceso + QStringLiteral(" del ") + fecha_visible(n.desde) +
                QStringLiteral(" al ") + fecha_visible(n.hasta);
    // Movements take precedence: when the run has some, a payment date marked without one is not
    // mentioned.
    if (!n.movimientos.empty())
        return r + texto_pagada_por(n.movimientos);
    if (n.pagada.isValid())
        return r + QStringLiteral(", pagada el ") + fecha_visible(n.pagada);
    return r + QStringLiteral(", ya convertida y sin pagar");
}

PeriodoDescuento periodo_de_fechas(std::vector<QDate> fechas, PeriodoDescuento otro)
{
    // Works on its own copy. Repeated dates are removed because a last date present twice would
    // give a gap of 0 days and hide the plan's real period.
    std::sort(fechas.begin(), fechas.end());
    fechas.erase(std::unique(fechas.begin(), fechas.end()), fechas.end());
    if (fechas.size() < 2)
        return otro;
    // Only the last gap decides, so a plan that changed from monthly to weekly is read as weekly.
    const QDate& antes = fechas[fechas.size() - 2];
    const QDate& ultima = fechas.back();
    const qint64 dias = antes.daysTo(ultima);
    if (dias == 7)
        return PeriodoDescuento::Semanal;
    // The range absorbs the uneven halves of a month: 15/01 to 31/01 is 16 days, and 15/02 to
    // 28/02 is 13. A gap of 10 days matches nothing and gives `otro`.
    if (dias >= 13 && dias <= 17)
        return PeriodoDescuento::Quincenal;
    if ((dias >= 28 && dias <= 31) || siguiente_fecha_cuota(antes, PeriodoDescuento::Mensual) == ultima)
        return PeriodoDescuento::Mensual;
    return otro;
}

QString texto_replaneo(const CuotaReplaneada& r)
{
    return QStringLiteral("Los ") + formatear_monto(r.monto) +
           QStringLiteral(" que quedaron sin cuota pasan a una cuota nueva del ") + fecha_visible(r.fecha) +
           QStringLiteral(": plan ") + texto_periodo(r.periodo).toLower() +
           QStringLiteral(", después de su última cuota (") + fecha_visible(r.ultima) + QStringLiteral(").");
}

QString texto_replaneos(const std::vector<CuotaReplaneada>& r, const std::map<int, QString>& antes)
{
    QStringList lineas;
    for (const CuotaReplaneada& k : r) {
        // A worker without an entry gets his line with no prefix.
        const auto quien = antes.find(k.id_trabajador);
        lineas << (quien == antes.end() ? QString() : quien->second + QStringLiteral(": ")) + texto_replaneo(k);
    }
    return lineas.join(QLatin1Char('\n'));
}

// Reads the instalments whatever their processed state, since a date already used by an old one is
// taken too. The "where 1=1" is there so that the worker condition can be appended.
Resultado<ReplaneoCuotas> ReplaneoCuotas::leer(Conexion& c, const std::vector<int>& trabajadores)
{
    ReplaneoCuotas r;
    if (auto v = recorrer_trabajadores(
            c,
            QStringLiteral("select id_trabajador,id_concepto,id_proceso,fecha_dscto,id_prestamo "
                           "from trab_dscto_prestamo where 1=1"),
            QStringLiteral("id_trabajador"), trabajadores, false, -1, 0,
            [&r](const Consulta& q, const Decimal&) {
                // The code is trimmed and put in capitals so that "ab1 " and "AB1" share one key.
                // The first spelling read is kept apart, for writing new instalments with the code
                // as stored.
                const Clave k{q.valor(0).toInt(), q.texto(1).trimmed().toUpper(), q.valor(2).toInt()};
                r.fechas_[k].emplace_back(q.fecha(3), q.es_nulo(4) ? QVariant() : QVariant(q.valor(4).toInt()));
                r.codigos_.emplace(k, q.texto(1).trimmed());
            });
        !v)
        return v.error();
    // Periodicities are read for all processes, as they do not depend on the workers.
    Consulta q(c, QStringLiteral("select id_tipo_nomina,periodicidad from trab_tipo_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        r.periodos_[q.valor(0).toInt()] = periodo_de_texto(q.texto(1));
    return r;
}

Resultado<CuotaReplaneada> ReplaneoCuotas::replanear(Conexion& c, const CoberturasPrestamo& despues,
                                                     const PlanTocado& p, const Decimal& monto)
{
    CuotaReplaneada r{p.id_trabajador, p.codigo.trimmed(), p.id_proceso, {}, monto, {}, PeriodoDescuento::Mensual};
    // The key's dates: those of the plan say its period and last date,
    // every one is taken.
    auto& tomadas = fechas_[{p.id_trabajador, r.codigo.toUpper(), p.id_proceso}];
    std::vector<QDate> del_plan = p.fechas;
    for (const auto& [fecha, prestamo] : tomadas) {
        // Nulls are compared apart because a null converts to 0, which would make a plan without a
        // loan equal to loan id 0. Two nulls match, as do two equal ids.
        const bool mismo = prestamo.isNull() ? p.id_prestamo.isNull()
                                             : !p.id_prestamo.isNull() && prestamo.toInt() == p.id_prestamo.toInt();
        if (mismo)
            del_plan.push_back(fecha);
    }
    if (del_plan.empty())
        return Fallo::regla(QStringLiteral("No se encontró el plan de la cuota: no se cambió nada."));
    const auto proceso = periodos_.find(p.id_proceso);
    // The process's periodicity is only the fallback for dates that show no known gap.
    r.periodo = periodo_de_fechas(del_plan, proceso == periodos_.end() ? periodo_de_texto(QString()) : proceso->second);
    r.ultima = *std::max_element(del_plan.begin(), del_plan.end());
    // Looks at every date of the key, not just those of this loan: another loan's instalment on
    // the same worker, concept, process and day also blocks it.
    const auto tomada = [&tomadas](const QDate& f) {
        return std::any_of(tomadas.begin(), tomadas.end(), [&f](const auto& t) { return t.first == f; });
    };
    // Each step starts from the previous candidate, so the rhythm is kept when dates are skipped.
    // For a monthly plan ending 15/02, with 15/03 taken and 15/04 inside a converted run, the
    // result is 15/05. The search gives up after `periodos_buscados` steps.
    QDate f = r.ultima;
    for (int i = 0; i < periodos_buscados && !r.fecha.isValid(); ++i) {
        f = siguiente_fecha_cuota(f, r.periodo);
        if (!tomada(f) && !despues.convertida(p.id_trabajador, p.id_proceso, f))
            r.fecha = f;
    }
    if (!r.fecha.isValid())
        return Fallo::regla(QStringLiteral("No hay fecha libre después del ") + fecha_visible(r.ultima) +
                            QStringLiteral(" para una cuota nueva de ") + formatear_monto(monto) +
                            QStringLiteral(": ese monto quedaría sin cuota; no se cambió nada."));
    if (auto w = escribir_cuotas(c, p.id_trabajador, r.codigo, p.id_proceso, p.id_prestamo, {{r.fecha, r.monto}}); !w)
        return w.error();
    // Registered only once the write succeeded. A later call on this object then sees the date as
    // taken and continues the plan from it.
    tomadas.emplace_back(r.fecha, p.id_prestamo);
    // Does nothing when the key already has a code. For a new key it keeps both maps in step,
    // which `plan_de` needs for its lookup with `at`.
    codigos_.emplace(std::make_tuple(p.id_trabajador, r.codigo.toUpper(), p.id_proceso), r.codigo);
    return r;
}

std::optional<PlanTocado> ReplaneoCuotas::plan_de(int id_trabajador, const QVariant& id_prestamo) const
{
    std::optional<PlanTocado> r;
    // The empty code sorts before any other, so the walk begins at the worker's first key and
    // covers all his concepts and processes.
    for (auto i = fechas_.lower_bound({id_trabajador, QString(), 0});
         i != fechas_.end() && std::get<0>(i->first) == id_trabajador; ++i)
        for (const auto& [fecha, prestamo] : i->second) {
            const bool suyo = prestamo.isNull() ? id_prestamo.isNull()
                                                : !id_prestamo.isNull() && prestamo.toInt() == id_prestamo.toInt();
            // `fechas` holds just the latest date found so far. On equal dates the first key in
            // order stays.
            if (suyo && (!r || fecha > r->fechas.front()))
                r = PlanTocado{id_trabajador, id_prestamo, codigos_.at(i->first), std::get<2>(i->first), {fecha}};
        }
    return r;
}

Resultado<std::vector<CuotaReplaneada>> replanear_sin_cuota(Conexion& c, int id_trabajador,
                                                            const CoberturasPrestamo& antes,
                                                            const std::vector<PlanTocado>& planes)
{
    std::vector<CuotaReplaneada> r;
    if (planes.empty())
        return r;
    // Read after the caller's change but before any insertion made below, so it does not include
    // the new instalments; those are tracked in `replaneado`.
    const auto despues = CoberturasPrestamo::leer(c, id_trabajador);
    if (!despues)
        return despues.error();
    // One loan by worker and loan id (0: all his loans), answered by the
    // plan of it the change touched last; the loans first, then all of a
    // worker, which what went to his loans covers too.
    std::map<std::pair<int, int>, const PlanTocado*> prestamos;
    std::set<int> trabajadores;
    const auto ultima = [](const PlanTocado& p) {
        return p.fechas.empty() ? QDate() : *std::max_element(p.fechas.begin(), p.fechas.end());
    };
    for (const PlanTocado& p : planes) {
        const std::pair<int, int> k{p.id_trabajador, p.id_prestamo.isNull() ? 0 : p.id_prestamo.toInt()};
        // A reference to the map's slot, null on first sight of the loan, so assigning it records
        // the choice. The pointers refer into `planes`, which must not change while they are in
        // use.
        const PlanTocado*& elegido = prestamos[k];
        // A plan without dates has an invalid one, which sorts before any valid date. On a tie the
        // earlier plan stays.
        if (!elegido || ultima(p) > ultima(*elegido))
            elegido = &p;
        trabajadores.insert(p.id_trabajador);
    }
    std::optional<ReplaneoCuotas> replaneo;
    std::map<int, Decimal> replaneado;  // by worker
    // Two passes: the loans by id, then the totals for plans of no loan.
    for (const bool todos : {false, true}) {
        for (const auto& [k, p] : prestamos) {
            if ((k.second == 0) != todos)
                continue;
            CoberturaPrestamo ahora = despues->de(k.first, k.second);
            // Without this the same gap would be filled twice. If 100 taken from a loan were just
            // replanned, the total read earlier still lacks them, and the second pass would create
            // another instalment of 100.
            if (todos)
                ahora.pendiente += replaneado[k.first];
            // Only the worsening is replanned, not a gap that existed before. With a balance of
            // 1000 and pending going from 800 to 500, the uncovered part goes from 200 to 500, so
            // 300 are moved and the old 200 stay as they were.
            const Decimal falta =
                (ahora.sin_cuota() - antes.de(k.first, k.second).sin_cuota()).redondeado(decimales_cuota_plan);
            if (falta <= Decimal())
                continue;
            // Read only when something has to be moved, and then shared by the remaining loans so
            // that each sees the dates taken by the previous ones.
            if (!replaneo) {
                auto leido = ReplaneoCuotas::leer(c, {trabajadores.begin(), trabajadores.end()});
                if (!leido)
                    return leido.error();
                replaneo = std::move(*leido);
            }
            const auto nueva = replaneo->replanear(c, *despues, *p, falta);
            // Instalments inserted for earlier loans are not undone here; the caller's transaction
            // has to be rolled back.
            if (!nueva)
                return nueva.error();
            replaneado[k.first] += nueva->monto;
            r.push_back(*nueva);
        }
    }
    return r;
}

// The order of the marks is the order of `valores_cuota`; change both together.
QString condicion_cuota()
{
    return QStringLiteral(
        " where id_trabajador=? and id_concepto=? and id_proceso=? and fecha_dscto>=? and fecha_dscto<?");
}

// The last two values bound one day, including its start and excluding the next: 15/03 gives 15/03
// and 16/03, so a value stored as 15/03 14:30 also matches.
QVariantList valores_cuota(const ClaveCuota& k)
{
    return {k.id_trabajador, k.id_concepto.trimmed(), k.id_proceso, k.fecha, k.fecha.addDays(1)};
}

// An id without a row is simply absent from the result, and those who word the texts fall back to
// the id.
Resultado<std::map<int, QString>> descripciones_prestamos(Conexion& c, const std::vector<int>& prestamos)
{
    std::map<int, QString> r;
    auto leidos = por_bloques(prestamos, {}, [&](const QString& marcas, const QVariantList& valores) {
        Consulta q(c, QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                     "where id_concepto_nomina in (") +
                          marcas + QLatin1Char(')'));
        // Both returns name the type because a lambda without a declared return type needs them to
        // agree.
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        while (q.siguiente())
            r[q.valor(0).toInt()] = q.texto(1).trimmed();
        return Resultado<void>();
    });
    if (!leidos)
        return leidos.error();
    return r;
}

Resultado<NombresPrestamos> nombres_prestamos(Conexion& c, const std::vector<int>& trabajadores,
                                              const std::vector<int>& prestamos)
{
    NombresPrestamos r;
    const auto fichas = fichas_nombradas(c, trabajadores);
    if (!fichas)
        return fichas.error();
    // Each requested worker gets an entry, so a lookup by one of those ids finds a text even when
    // he has no record.
    for (const int t : trabajadores) {
        const auto ficha = fichas->find(t);
        r.trabajadores[t] = ficha == fichas->end()
                                ? QString::number(t)
                                : ficha->second.nombre + QStringLiteral(" (") + QString::number(t) + QLatin1Char(')');
    }
    auto leidos = descripciones_prestamos(c, prestamos);
    if (!leidos)
        return leidos.error();
    r.prestamos = std::move(*leidos);
    return r;
}

QString texto_de_prestamos(const std::set<int>& prestamos, const std::map<int, QString>& nombres)
{
    // A 0 makes the other ids redundant, so they are not listed.
    if (prestamos.count(0))
        return QStringLiteral("todos sus préstamos");
    QStringList de;
    for (const int p : prestamos) {
        const auto n = nombres.find(p);
        de << QStringLiteral("«") + (n == nombres.end() ? QString::number(p) : n->second) + QStringLiteral("»");
    }
    return (de.size() == 1 ? QStringLiteral("su préstamo ") : QStringLiteral("sus préstamos ")) +
           de.join(QStringLiteral(", "));
}
