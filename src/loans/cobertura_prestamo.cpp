#include "loans/cobertura_prestamo.h"

#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

// The most periods a new instalment is moved on to find a free date.
constexpr int periodos_buscados = 400;

Decimal sobre_cero(const Decimal& d)
{
    return d > Decimal() ? d : Decimal();
}

// Each row of a statement of the workers whose id `columna` holds, those
// given (every one with `todos`), handed to `fila` with the amount of column
// `col_monto` (-1: none) read exactly; one statement per 250 workers.
template <class Fila>
Resultado<void> recorrer_trabajadores(Conexion& c, const QString& sql, const QString& columna,
                                      const std::vector<int>& trabajadores, bool todos, int col_monto, int decimales,
                                      const Fila& fila)
{
    const auto leer = [&](const QString& condicion, const QVariantList& valores) -> Resultado<void> {
        Consulta q(c, sql + condicion);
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
        return leer(QString(), {});
    return por_bloques(trabajadores, {}, [&](const QString& marcas, const QVariantList& valores) {
        return leer(QStringLiteral(" and ") + columna + QStringLiteral(" in (") + marcas + QLatin1Char(')'), valores);
    });
}

}  // namespace

Decimal CoberturaPrestamo::sin_cuota() const
{
    // Nothing owed, nothing to cover (a batch's instalments of a concept
    // that lends nothing, a negative one among them).
    return saldo > Decimal() ? sobre_cero(saldo - pendiente) : Decimal();
}

CoberturaPrestamo& CoberturaPrestamo::operator+=(const CoberturaPrestamo& otra)
{
    saldo += otra.saldo;
    pendiente += otra.pendiente;
    prestado = prestado || otra.prestado;
    return *this;
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer(Conexion& c, int id_trabajador)
{
    if (id_trabajador <= 0)
        return leer_de(c, {}, true);
    return leer_de(c, {id_trabajador}, false);
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer(Conexion& c, const std::vector<int>& trabajadores)
{
    return leer_de(c, trabajadores, false);
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer_de(Conexion& c, const std::vector<int>& trabajadores, bool todos)
{
    CoberturasPrestamo r;
    const auto recorrer = [&](const QString& sql, const QString& columna, int col_monto, int decimales,
                              const auto& fila) {
        return recorrer_trabajadores(c, sql, columna, trabajadores, todos, col_monto, decimales, fila);
    };
    // The loan lines: a loan's own lines above 0 lend it; every line of a
    // loan concept counts in the balance of all his loans.
    if (auto v = recorrer(QStringLiteral("select b.id_trabajador,b.id_concepto,b.monto from trab_nomina b "
                                         "inner join trabajador a on a.id_trabajador=b.id_trabajador "
                                         "inner join trab_conceptos k on b.id_concepto=k.id_concepto_nomina "
                                         "where k.prestamo<>0 and k.aportes=0 and b.monto<>0"),
                          QStringLiteral("b.id_trabajador"), 2, decimales_monto,
                          [&r](const Consulta& q, const Decimal& monto) {
                              const Clave k{q.valor(0).toInt(), q.valor(1).toInt()};
                              r.con_lineas_.insert(k);
                              r.saldo_total_[k.first] += monto;
                              if (monto > Decimal()) {
                                  r.prestado_[k] += monto;
                                  r.prestado_total_.insert(k.first);
                              }
                          });
        !v)
        return v.error();
    // The lines that name a loan: its repayments.
    if (auto v = recorrer(QStringLiteral("select id_trabajador,id_prestamo,monto from trab_nomina "
                                         "where id_prestamo is not null and monto<>0"),
                          QStringLiteral("id_trabajador"), 2, decimales_monto,
                          [&r](const Consulta& q, const Decimal& monto) {
                              r.abonado_[{q.valor(0).toInt(), q.valor(1).toInt()}] += monto;
                          });
        !v)
        return v.error();
    // The converted runs of the processes that deduct instalments, of the
    // workers who have some.
    if (auto v = recorrer(QStringLiteral("select distinct b.id_trabajador,b.id_proceso,b.fecha_inicio,b.fecha_fin "
                                         "from trab_nomina b where b.id_trabajador in "
                                         "(select a.id_trabajador from trab_dscto_prestamo a) and b.id_proceso in "
                                         "(select a.id_proceso from trab_dscto_prestamo a)"),
                          QStringLiteral("b.id_trabajador"), -1, 0,
                          [&r](const Consulta& q, const Decimal&) {
                              r.nominas_[{q.valor(0).toInt(), q.valor(1).toInt()}].push_back({q.fecha(2), q.fecha(3)});
                          });
        !v)
        return v.error();
    // The instalments still to come.
    if (auto v = recorrer(QStringLiteral("select id_trabajador,id_prestamo,id_proceso,fecha_dscto,monto "
                                         "from trab_dscto_prestamo where procesado=0"),
                          QStringLiteral("id_trabajador"), 4, decimales_cuota,
                          [&r](const Consulta& q, const Decimal& monto) {
                              const int trabajador = q.valor(0).toInt();
                              if (r.convertida(trabajador, q.valor(2).toInt(), q.fecha(3)))
                                  return;
                              r.pendiente_total_[trabajador] += monto;
                              if (!q.es_nulo(1))
                                  r.pendiente_[{trabajador, q.valor(1).toInt()}] += monto;
                          });
        !v)
        return v.error();
    for (const auto* sumas : {&r.saldo_total_, &r.pendiente_total_})
        for (const auto& [id, suma] : *sumas)
            if (const auto v = decimal_valido(suma); !v)
                return v.error();
    return r;
}

CoberturaPrestamo CoberturasPrestamo::de(int id_trabajador, int id_prestamo) const
{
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

PeriodoDescuento periodo_de_fechas(std::vector<QDate> fechas, PeriodoDescuento otro)
{
    std::sort(fechas.begin(), fechas.end());
    fechas.erase(std::unique(fechas.begin(), fechas.end()), fechas.end());
    if (fechas.size() < 2)
        return otro;
    const QDate& antes = fechas[fechas.size() - 2];
    const QDate& ultima = fechas.back();
    const qint64 dias = antes.daysTo(ultima);
    if (dias == 7)
        return PeriodoDescuento::Semanal;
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
        const auto quien = antes.find(k.id_trabajador);
        lineas << (quien == antes.end() ? QString() : quien->second + QStringLiteral(": ")) + texto_replaneo(k);
    }
    return lineas.join(QLatin1Char('\n'));
}

Resultado<ReplaneoCuotas> ReplaneoCuotas::leer(Conexion& c, const std::vector<int>& trabajadores)
{
    ReplaneoCuotas r;
    if (auto v = recorrer_trabajadores(
            c,
            QStringLiteral("select id_trabajador,id_concepto,id_proceso,fecha_dscto,id_prestamo "
                           "from trab_dscto_prestamo where 1=1"),
            QStringLiteral("id_trabajador"), trabajadores, false, -1, 0,
            [&r](const Consulta& q, const Decimal&) {
                r.fechas_[{q.valor(0).toInt(), q.texto(1).trimmed().toUpper(), q.valor(2).toInt()}].emplace_back(
                    q.fecha(3), q.es_nulo(4) ? QVariant() : QVariant(q.valor(4).toInt()));
            });
        !v)
        return v.error();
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
        const bool mismo = prestamo.isNull() ? p.id_prestamo.isNull()
                                             : !p.id_prestamo.isNull() && prestamo.toInt() == p.id_prestamo.toInt();
        if (mismo)
            del_plan.push_back(fecha);
    }
    if (del_plan.empty())
        return Fallo::regla(QStringLiteral("No se encontró el plan de la cuota: no se cambió nada."));
    const auto proceso = periodos_.find(p.id_proceso);
    r.periodo = periodo_de_fechas(del_plan, proceso == periodos_.end() ? periodo_de_texto(QString()) : proceso->second);
    r.ultima = *std::max_element(del_plan.begin(), del_plan.end());
    const auto tomada = [&tomadas](const QDate& f) {
        return std::any_of(tomadas.begin(), tomadas.end(), [&f](const auto& t) { return t.first == f; });
    };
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
    tomadas.emplace_back(r.fecha, p.id_prestamo);
    return r;
}

Resultado<std::vector<CuotaReplaneada>> replanear_sin_cuota(Conexion& c, int id_trabajador,
                                                            const CoberturasPrestamo& antes,
                                                            const std::vector<PlanTocado>& planes)
{
    std::vector<CuotaReplaneada> r;
    if (planes.empty())
        return r;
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
        const PlanTocado*& elegido = prestamos[k];
        if (!elegido || ultima(p) > ultima(*elegido))
            elegido = &p;
        trabajadores.insert(p.id_trabajador);
    }
    std::optional<ReplaneoCuotas> replaneo;
    std::map<int, Decimal> replaneado;  // by worker
    for (const bool todos : {false, true}) {
        for (const auto& [k, p] : prestamos) {
            if ((k.second == 0) != todos)
                continue;
            CoberturaPrestamo ahora = despues->de(k.first, k.second);
            if (todos)
                ahora.pendiente += replaneado[k.first];
            const Decimal falta =
                (ahora.sin_cuota() - antes.de(k.first, k.second).sin_cuota()).redondeado(decimales_cuota_plan);
            if (falta <= Decimal())
                continue;
            if (!replaneo) {
                auto leido = ReplaneoCuotas::leer(c, {trabajadores.begin(), trabajadores.end()});
                if (!leido)
                    return leido.error();
                replaneo = std::move(*leido);
            }
            const auto nueva = replaneo->replanear(c, *despues, *p, falta);
            if (!nueva)
                return nueva.error();
            replaneado[k.first] += nueva->monto;
            r.push_back(*nueva);
        }
    }
    return r;
}
