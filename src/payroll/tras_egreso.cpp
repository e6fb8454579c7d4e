#include "payroll/tras_egreso.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/marcas_pago.h"
#include "payroll/total_pagado.h"

namespace {

// A run of his: its start, process and end.
using ClaveCorrida = std::tuple<QDate, int, QDate>;

// The worker's runs of `tabla` (alias a) past the egress, with their net
// and, for the processed payroll, the movements that paid them.
Resultado<std::vector<CorridaTrasEgreso>> corridas_tras_egreso(Conexion& cx, const QString& tabla, int id_trabajador,
                                                               const QDate& egreso, bool bajo_bloqueo)
{
    // Lines ending after the egress, unless calculated to an egress on or
    // before it and starting by it.
    const QString tras_egreso = QStringLiteral(
        "a.id_trabajador=? and a.fecha_fin>=? and (a.fecha_egr_trab is null or a.fecha_egr_trab>=? or "
        "a.fecha_inicio>=?)");
    const QDate despues = egreso.addDays(1);
    const QVariantList valores{id_trabajador, despues, despues, despues};
    const bool procesada = tabla == QLatin1String("trab_nomina");
    const QString bloqueo = bajo_bloqueo && cx.es_servidor() ? QStringLiteral(" lock in share mode") : QString();
    Consulta q(cx, QStringLiteral("select a.id_proceso,p.descripcion,a.fecha_inicio,a.fecha_fin,") +
                       (procesada ? QStringLiteral("a.id_mov") : QStringLiteral("0")) +
                       QStringLiteral(",a.fecha_egr_trab from ") + tabla +
                       QStringLiteral(" a left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso where ") +
                       tras_egreso + bloqueo);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<ClaveCorrida, CorridaTrasEgreso> corridas;
    // The last day each run pays him: its end, or the egress his lines were
    // calculated to when that comes first.
    std::map<ClaveCorrida, QDate> pagada_hasta;
    while (q.siguiente()) {
        const ClaveCorrida clave{q.fecha(2), static_cast<int>(q.entero(0)), q.fecha(3)};
        CorridaTrasEgreso& k = corridas[clave];
        k.id_proceso = static_cast<int>(q.entero(0));
        k.proceso = q.texto(1).trimmed();
        k.desde = q.fecha(2);
        k.hasta = q.fecha(3);
        if (!q.es_nulo(4) && q.entero(4) > 0)
            k.movimientos.push_back(q.entero(4));
        const QDate calculada = q.es_nulo(5) ? QDate() : q.fecha(5);
        QDate& hasta = pagada_hasta[clave];
        hasta =
            std::max(hasta, calculada.isValid() && calculada >= k.desde && calculada < k.hasta ? calculada : k.hasta);
    }
    for (auto& [clave, k] : corridas)
        k.dias = dias_de_nomina(std::max(despues, k.desde), pagada_hasta[clave]);
    // A run to the 31st of a worker leaving on the 30th pays him no day
    // after it, as the payroll counts a month: nothing to name or take back.
    std::erase_if(corridas, [](const auto& par) { return par.second.dias <= 0; });
    if (corridas.empty())
        return std::vector<CorridaTrasEgreso>();
    LecturaMasiva netos(cx, QStringLiteral("select a.id_proceso,a.fecha_inicio,a.fecha_fin,a.monto") +
                                lineas_del_neto(tabla) + QStringLiteral(" and ") + tras_egreso + bloqueo);
    if (!netos.ejecutar(valores))
        return netos.fallo();
    while (netos.siguiente()) {
        const auto monto = leer_decimal(netos, 3, decimales_monto);
        if (!monto)
            return monto.error();
        const auto k = corridas.find(ClaveCorrida{netos.fecha(1), static_cast<int>(netos.entero(0)), netos.fecha(2)});
        if (k != corridas.end())
            k->second.neto += *monto;
    }
    std::vector<CorridaTrasEgreso> r;
    for (auto& [clave, k] : corridas) {
        std::sort(k.movimientos.begin(), k.movimientos.end());
        k.movimientos.erase(std::unique(k.movimientos.begin(), k.movimientos.end()), k.movimientos.end());
        r.push_back(std::move(k));
    }
    return r;
}

}  // namespace

QString texto_corrida_tras_egreso(const CorridaTrasEgreso& corrida)
{
    return corrida.proceso + QStringLiteral(" del ") + fecha_visible(corrida.desde) + QStringLiteral(" al ") +
           fecha_visible(corrida.hasta) + QStringLiteral(", neto ") + formatear_monto(corrida.neto) +
           texto_pagada_por(corrida.movimientos);
}

Resultado<QStringList> prenomina_tras_egreso(Conexion& cx, int id_trabajador, const QDate& egreso)
{
    const auto corridas = corridas_tras_egreso(cx, QStringLiteral("trab_pre_nomina"), id_trabajador, egreso, false);
    if (!corridas)
        return corridas.error();
    QStringList r;
    for (const CorridaTrasEgreso& k : *corridas)
        r << texto_corrida_tras_egreso(k);
    return r;
}

Resultado<std::vector<CorridaTrasEgreso>> nomina_tras_egreso(Conexion& cx, int id_trabajador, const QDate& egreso,
                                                             bool bajo_bloqueo)
{
    return corridas_tras_egreso(cx, QStringLiteral("trab_nomina"), id_trabajador, egreso, bajo_bloqueo);
}
