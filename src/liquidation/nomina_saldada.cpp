/*
 * Links a processed payroll run that pays a worker past his egress with the deduction his
 * liquidation makes for it. saldar_nomina builds the settlement, clave_nomina_saldada packs it
 * into one text for the sheet, and leer_clave_nomina_saldada unpacks it again. The settlements are
 * then compared with the runs as they stand now in both directions: nominas_sin_saldar finds runs
 * with no matching settlement, and texto_saldadas_sin_nomina explains settlements whose run is
 * gone or changed. Starting from a run instead, liquidaciones_que_saldan looks for the
 * liquidations that settle it, first among the saved ones and then among the standing payments.
 */
#include "liquidation/nomina_saldada.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "treasury/pagos_unicos.h"
#include "workers/nombres_trabajador.h"

namespace {

// Identity leaves out the days and the net, so a run calculated again is still found and can be
// reported as changed instead of gone.
bool misma_corrida(const NominaSaldada& n, const CorridaTrasEgreso& k)
{
    return n.id_proceso == k.id_proceso && n.desde == k.desde && n.hasta == k.hasta;
}

// The net is compared only when the settlement knows it. A settlement of 5 days and 1.500,00 no
// longer matches the run once it pays 3.000,00 for the same 5 days, while one without a net still
// matches on the days.
bool corrida_saldada_por(const NominaSaldada& n, const CorridaTrasEgreso& k)
{
    return misma_corrida(n, k) && n.dias == k.dias && (!n.neto || *n.neto == k.neto);
}

// Must stay free of spaces: the key is split on them when it is read back.
const QString formato_clave_nomina = QStringLiteral("yyyy-MM-dd");
// Written by saldar_nomina and looked for by corrida_de. If the two differed, the messages would
// lose the process name and give just the dates.
const QString prefijo_saldada = QStringLiteral("Días pagados después del egreso: ");

// The run as its line names it ("EMPLEADOS del 01/07/2025 al 15/07/2025").
QString corrida_de(const NominaSaldada& n)
{
    const QString d = n.descripcion.trimmed();
    if (d.startsWith(prefijo_saldada)) {
        const QString corrida = d.mid(prefijo_saldada.size());
        // Cuts the days off at the last ", ", since the process name may hold a comma of its own:
        // "EMPLEADOS del 01/07/2025 al 15/07/2025, 5 días" leaves "EMPLEADOS del 01/07/2025 al
        // 15/07/2025".
        if (const qsizetype coma = corrida.lastIndexOf(QStringLiteral(", ")); coma > 0)
            return corrida.left(coma);
    }
    // A description without the prefix or the comma, such as an empty one, still names the run by
    // its two days.
    return QStringLiteral("del ") + fecha_visible(n.desde) + QStringLiteral(" al ") + fecha_visible(n.hasta);
}

QString dias_de(int dias)
{
    return QString::number(dias) + (dias == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

}  // namespace

NominaSaldada saldar_nomina(const CorridaTrasEgreso& corrida)
{
    // The values follow the order of the struct's fields; the description stays empty until the
    // next statement builds it.
    NominaSaldada n{corrida.id_proceso, corrida.desde, corrida.hasta, corrida.dias, QString(), corrida.neto};
    n.descripcion = prefijo_saldada + corrida.proceso + QStringLiteral(" del ") + fecha_visible(corrida.desde) +
                    QStringLiteral(" al ") + fecha_visible(corrida.hasta) + QStringLiteral(", ") +
                    dias_de(corrida.dias);
    return n;
}

// Four pieces parted by spaces, with the net as a fifth when it is known: process 3, 5 days and no
// net give "3 2025-07-01 2025-07-15 5". leer_clave_nomina_saldada depends on this order and count.
QString clave_nomina_saldada(const NominaSaldada& n)
{
    const QString clave = QStringLiteral("%1 %2 %3 %4")
                              .arg(n.id_proceso)
                              .arg(n.desde.toString(formato_clave_nomina), n.hasta.toString(formato_clave_nomina))
                              .arg(n.dias);
    return n.neto ? clave + QLatin1Char(' ') + n.neto->texto_sql() : clave;
}

std::optional<NominaSaldada> leer_clave_nomina_saldada(const QString& clave, const QString& descripcion)
{
    const QStringList partes = clave.split(QLatin1Char(' '));
    // An empty text splits into one piece, so a line that settles nothing ends here.
    if (partes.size() != 4 && partes.size() != 5)
        return std::nullopt;
    bool proceso = false;
    bool dias = false;
    NominaSaldada n{partes[0].toInt(&proceso),
                    QDate::fromString(partes[1], formato_clave_nomina),
                    QDate::fromString(partes[2], formato_clave_nomina),
                    partes[3].toInt(&dias),
                    descripcion,
                    std::nullopt};
    // The two flags and the dates are checked together after the struct is filled; one bad piece
    // rejects the whole key.
    if (!proceso || !dias || !n.desde.isValid() || !n.hasta.isValid())
        return std::nullopt;
    if (partes.size() == 5) {
        n.neto = Decimal::de_sql(partes[4]);
        // An unreadable net rejects the key instead of being dropped, because a settlement without
        // a net is compared less strictly.
        if (!n.neto)
            return std::nullopt;
    }
    return n;
}

// Keeps the order of `corridas`. A run whose days or net changed since it was settled comes back
// too, as does every run when `saldadas` is empty.
std::vector<CorridaTrasEgreso> nominas_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                                  const std::vector<NominaSaldada>& saldadas)
{
    std::vector<CorridaTrasEgreso> r;
    for (const CorridaTrasEgreso& k : corridas)
        if (std::none_of(saldadas.begin(), saldadas.end(),
                         [&k](const NominaSaldada& n) { return corrida_saldada_por(n, k); }))
            r.push_back(k);
    return r;
}

QString texto_saldadas_sin_nomina(const std::vector<NominaSaldada>& saldadas,
                                  const std::vector<CorridaTrasEgreso>& corridas)
{
    QStringList cambiadas;
    for (const NominaSaldada& n : saldadas) {
        // Searches by identity alone, then compares in full, which tells a run that is gone from
        // one that pays something else.
        const auto k = std::find_if(corridas.begin(), corridas.end(),
                                    [&n](const CorridaTrasEgreso& c) { return misma_corrida(n, c); });
        if (k != corridas.end() && corrida_saldada_por(n, *k))
            continue;
        const QString nomina = QStringLiteral("La nómina ") + corrida_de(n);
        // The order of the cases matters: gone, then other days, then the net. The last case is
        // reached with equal days, so the mismatch can come only from a known net, and *n.neto
        // holds a value there.
        if (k == corridas.end())
            cambiadas << nomina +
                             QStringLiteral(
                                 " ya no le paga días después del egreso (se eliminó o se calculó de nuevo "
                                 "hasta su egreso después de hacer la hoja) y la liquidación le descuenta ") +
                             dias_de(n.dias);
        else if (k->dias != n.dias)
            cambiadas << nomina + QStringLiteral(" le paga ahora ") + dias_de(k->dias) +
                             QStringLiteral(
                                 " después del egreso (se calculó de nuevo después de hacer la hoja) y la "
                                 "liquidación le descuenta ") +
                             QString::number(n.dias);
        else
            cambiadas << nomina + QStringLiteral(" se calculó de nuevo después de hacer la hoja: su neto era ") +
                             formatear_monto(*n.neto) + QStringLiteral(" y ahora es ") + formatear_monto(k->neto);
    }
    // Empty means that nothing changed; texto_nomina_sin_saldar relies on it to go on to the
    // unsettled runs.
    if (cambiadas.isEmpty())
        return QString();
    return cambiadas.join(QStringLiteral("; ")) +
           QStringLiteral(": pulse Ver para calcular de nuevo la liquidación y guárdela.");
}

namespace {

// The liquidation of the worker's employment that ends on `egreso`, as its
// payment names it.
CosaPagada empleo_liquidado(int id_trabajador, const QDate& desde, const QDate& hasta)
{
    CosaPagada k;
    k.clase = pago_liquidacion;
    k.id_trabajador = id_trabajador;
    k.desde = desde;
    k.hasta = hasta;
    return k;
}

}  // namespace

Resultado<std::vector<LiquidacionCorrida>> liquidaciones_que_saldan(Conexion& c, const TrabajadoresDeCorrida& corrida,
                                                                    bool bajo_bloqueo)
{
    std::vector<LiquidacionCorrida> r;
    if (corrida.trabajadores.empty())
        return r;
    // The query below is not limited to these workers, so its rows are filtered against this set;
    // it also drops repeated ids before the payments are looked up.
    const std::set<int> suyos(corrida.trabajadores.begin(), corrida.trabajadores.end());
    // Saved: their settlement lines of the run (a stored date may carry a
    // time: each day's range).
    Consulta guardadas(c, QStringLiteral("select l.liq_id, l.liq_trab, l.liq_egr, r.ren_des from ren_liquidacion r "
                                         "inner join enc_liquidacion l on l.liq_id=r.ren_liq where r.ren_npr=? and "
                                         "r.ren_nde>=? and r.ren_nde<? and r.ren_nha>=? and r.ren_nha<? "
                                         "order by l.liq_id, r.ren_id") +
                              (bajo_bloqueo && c.es_servidor() ? QStringLiteral(" lock in share mode") : QString()));
    if (!guardadas.ejecutar(
            {corrida.id_proceso, corrida.desde, corrida.desde.addDays(1), corrida.hasta, corrida.hasta.addDays(1)}))
        return guardadas.fallo();
    while (guardadas.siguiente()) {
        const int id_trabajador = static_cast<int>(guardadas.entero(1));
        const int id_liquidacion = static_cast<int>(guardadas.entero(0));
        // A liquidation with two lines of the run is listed once, with the description of the line
        // that has the lowest ren_id.
        if (suyos.count(id_trabajador) == 0 ||
            std::any_of(r.begin(), r.end(),
                        [id_liquidacion](const LiquidacionCorrida& l) { return l.id_liquidacion == id_liquidacion; }))
            continue;
        LiquidacionCorrida l;
        l.id_trabajador = id_trabajador;
        l.id_liquidacion = id_liquidacion;
        l.egreso = guardadas.fecha(2);
        l.descuento = guardadas.texto(3);
        r.push_back(std::move(l));
    }
    const auto fichas = fichas_nombradas(c, corrida.trabajadores);
    if (!fichas)
        return fichas.error();
    // Each saved one with the expense that paid it, when one stands.
    for (LiquidacionCorrida& l : r) {
        const auto pagos = pagos_vigentes(c, {empleo_liquidado(l.id_trabajador, l.egreso, l.egreso)});
        if (!pagos)
            return pagos.error();
        // The first standing payment is the one named; without one, the payment fields keep their
        // defaults.
        if (!pagos->empty()) {
            l.id_mov = pagos->front().id_mov;
            l.pago = nombre_egreso(pagos->front());
        }
    }
    // The standing payments of their liquidations of their current
    // employment with an egress before the run's end: each paid him
    // settling every run of his then standing past that egress.
    std::vector<CosaPagada> empleos;
    for (const int id : suyos) {
        const auto ficha = fichas->find(id);
        // Without a valid hire date the employment is taken to start in 1900, so his earlier
        // payments are not left out.
        const QDate ingreso = ficha != fichas->end() && ficha->second.fecha_ingreso.isValid()
                                  ? ficha->second.fecha_ingreso
                                  : QDate(1900, 1, 1);
        // The latest egress that still leaves a day of the run after it is the day before its end:
        // for a run ending 15/07, 14/07. Someone hired on or after the end has no such egress in
        // this employment.
        if (ingreso < corrida.hasta)
            empleos.push_back(empleo_liquidado(id, ingreso, corrida.hasta.addDays(-1)));
    }
    const auto pagos = pagos_vigentes(c, empleos);
    if (!pagos)
        return pagos.error();
    for (const PagoVigente& p : *pagos) {
        const auto pagadas = cosas_pagadas(c, p.id_mov, pago_liquidacion);
        if (!pagadas)
            return pagadas.error();
        for (const CosaPagada& k : *pagadas) {
            // What the movement paid is checked again one by one, as its worker or egress may not
            // be the ones sought.
            if (k.id_trabajador != p.id_trabajador || k.hasta >= corrida.hasta)
                continue;
            const auto tras = nomina_tras_egreso(c, k.id_trabajador, k.hasta, bajo_bloqueo);
            if (!tras)
                return tras.error();
            if (std::none_of(tras->begin(), tras->end(), [&corrida](const CorridaTrasEgreso& t) {
                    return t.id_proceso == corrida.id_proceso && t.desde == corrida.desde && t.hasta == corrida.hasta;
                }))
                continue;
            // The same worker and egress may already be listed from a saved liquidation.
            const auto guardada = std::find_if(r.begin(), r.end(), [&k](const LiquidacionCorrida& l) {
                return l.id_trabajador == k.id_trabajador && l.egreso == k.hasta;
            });
            if (guardada != r.end())
                continue;  // named with its payment already
            LiquidacionCorrida l;
            l.id_trabajador = k.id_trabajador;
            l.egreso = k.hasta;
            l.id_mov = p.id_mov;
            l.pago = nombre_egreso(p);
            r.push_back(std::move(l));
        }
    }
    // Names are filled in for both sources before sorting, which orders by them; the id then
    // separates workers of the same name.
    for (LiquidacionCorrida& l : r)
        if (const auto ficha = fichas->find(l.id_trabajador); ficha != fichas->end())
            l.trabajador = ficha->second.nombre;
    std::sort(r.begin(), r.end(), [](const LiquidacionCorrida& x, const LiquidacionCorrida& y) {
        return std::tie(x.trabajador, x.id_trabajador, x.egreso, x.id_liquidacion) <
               std::tie(y.trabajador, y.id_trabajador, y.egreso, y.id_liquidacion);
    });
    return r;
}
