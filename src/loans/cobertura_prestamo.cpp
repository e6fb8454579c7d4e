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

// " and <alias>id_trabajador=?" and its value for one worker; nothing for all.
QString de_un_trabajador(int id_trabajador, const QString& columna, QVariantList& valores)
{
    if (id_trabajador <= 0)
        return QString();
    valores << id_trabajador;
    return QStringLiteral(" and ") + columna + QStringLiteral("=?");
}

Decimal sobre_cero(const Decimal& d)
{
    return d > Decimal() ? d : Decimal();
}

}  // namespace

Decimal CoberturaPrestamo::sin_cuota() const
{
    // Nothing owed, nothing to cover (a batch's instalments of a concept
    // that lends nothing, a negative one among them).
    return saldo > Decimal() ? sobre_cero(saldo - pendiente) : Decimal();
}

Resultado<CoberturasPrestamo> CoberturasPrestamo::leer(Conexion& c, int id_trabajador)
{
    CoberturasPrestamo r;
    // Each statement of one worker, when given, its rows handed to `fila`
    // with the amount of column `col_monto` (-1: none) read exactly.
    const auto recorrer = [&](const QString& sql, const QString& columna, int col_monto, int decimales,
                              const auto& fila) -> Resultado<void> {
        QVariantList valores;
        Consulta q(c, sql + de_un_trabajador(id_trabajador, columna, valores));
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
                              if (monto > Decimal())
                                  r.prestado_[k] += monto;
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
        return r;
    }
    const Clave k{id_trabajador, id_prestamo};
    // No line of the loan: no balance, whatever names it.
    if (con_lineas_.count(k))
        r.saldo = valor(prestado_, k) + valor(abonado_, k);
    r.pendiente = valor(pendiente_, k);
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

namespace {

// Where the part a change left uncovered goes: the plan's period and last
// date, then the first free date after it.
Resultado<CuotaReplaneada> nueva_cuota(Conexion& c, const CoberturasPrestamo& despues, const PlanTocado& p,
                                       const Decimal& monto)
{
    CuotaReplaneada r{p.id_trabajador, p.codigo.trimmed(), p.id_proceso, {}, monto, {}, PeriodoDescuento::Mensual};
    // The key's dates: those of the plan say its period and last date,
    // every one is taken.
    Consulta q(c, QStringLiteral("select fecha_dscto,id_prestamo from trab_dscto_prestamo "
                                 "where id_trabajador=? and id_concepto=? and id_proceso=?"));
    if (!q.ejecutar({p.id_trabajador, r.codigo, p.id_proceso}))
        return q.fallo();
    std::vector<QDate> del_plan = p.fechas;
    std::set<QDate> tomadas;
    while (q.siguiente()) {
        const QDate f = q.fecha(0);
        tomadas.insert(f);
        const bool mismo = q.es_nulo(1) ? p.id_prestamo.isNull()
                                        : !p.id_prestamo.isNull() && q.valor(1).toInt() == p.id_prestamo.toInt();
        if (mismo)
            del_plan.push_back(f);
    }
    Consulta proceso(c, QStringLiteral("select periodicidad from trab_tipo_nomina where id_tipo_nomina=?"));
    if (!proceso.ejecutar({p.id_proceso}))
        return proceso.fallo();
    const PeriodoDescuento del_proceso = periodo_de_texto(proceso.siguiente() ? proceso.texto(0) : QString());
    if (del_plan.empty())
        return Fallo::regla(QStringLiteral("No se encontró el plan de la cuota: no se cambió nada."));
    r.periodo = periodo_de_fechas(del_plan, del_proceso);
    r.ultima = *std::max_element(del_plan.begin(), del_plan.end());
    QDate f = r.ultima;
    for (int i = 0; i < periodos_buscados; ++i) {
        f = siguiente_fecha_cuota(f, r.periodo);
        if (!tomadas.count(f) && !despues.convertida(p.id_trabajador, p.id_proceso, f)) {
            r.fecha = f;
            return r;
        }
    }
    return Fallo::regla(QStringLiteral("No hay fecha libre después del ") + fecha_visible(r.ultima) +
                        QStringLiteral(" para una cuota nueva de ") + formatear_monto(monto) +
                        QStringLiteral(": ese monto quedaría sin cuota; no se cambió nada."));
}

}  // namespace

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
    const auto ultima = [](const PlanTocado& p) {
        return p.fechas.empty() ? QDate() : *std::max_element(p.fechas.begin(), p.fechas.end());
    };
    for (const PlanTocado& p : planes) {
        const std::pair<int, int> k{p.id_trabajador, p.id_prestamo.isNull() ? 0 : p.id_prestamo.toInt()};
        const PlanTocado*& elegido = prestamos[k];
        if (!elegido || ultima(p) > ultima(*elegido))
            elegido = &p;
    }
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
            const auto nueva = nueva_cuota(c, *despues, *p, falta);
            if (!nueva)
                return nueva.error();
            if (auto w = escribir_cuotas(c, p->id_trabajador, nueva->codigo, p->id_proceso, p->id_prestamo,
                                         {{nueva->fecha, nueva->monto}});
                !w)
                return w.error();
            replaneado[k.first] += nueva->monto;
            r.push_back(*nueva);
        }
    }
    return r;
}
