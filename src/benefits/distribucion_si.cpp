/*
 * Splits payroll amounts of trab_si whose period runs over two months into one amount for each
 * month. The periods that cross a month are listed, the chosen one travels as text and is parsed
 * back, its lines are loaded for a worker, and the save replaces them with two rows each. Amounts
 * are compared and stored at two decimals, so the rounded parts have to add up to the original
 * line.
 */
#include "benefits/distribucion_si.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {
// trab_si amounts are float(10,2).
constexpr int decimales_si = 2;
}  // namespace

QString PeriodoSi::texto() const
{
    return fecha_visible(desde) + QStringLiteral("  Al  ") + fecha_visible(hasta);
}

// Keeps only periods that start and end in different months: 26/03/2024 to 08/04/2024 is listed,
// 01/03/2024 to 15/03/2024 is not. The rows a save writes each lie within one month, so they do
// not come back here as periods to split.
Resultado<std::vector<PeriodoSi>> periodos_distribucion(Conexion& c)
{
    Consulta q(c, QStringLiteral("select distinct si_desde,si_hasta from trab_si order by si_desde desc"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<PeriodoSi> r;
    while (q.siguiente()) {
        PeriodoSi p{q.fecha(0), q.fecha(1)};
        if (p.desde.isValid() && p.hasta.isValid() && p.desde.month() != p.hasta.month())
            r.push_back(p);
    }
    return r;
}

// Reverses texto(): the first ten characters are the start and the last ten the end, whatever
// separates them. A text under 20 characters cannot hold both dates and gives an invalid period,
// which guardar_distribucion refuses.
PeriodoSi leer_periodo_si(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() < 20)
        return {};
    return {leer_fecha_visible(t.left(10)), leer_fecha_visible(t.right(10))};
}

Resultado<std::vector<LineaSi>> lineas_distribucion(Conexion& c, int id_trabajador, const PeriodoSi& periodo)
{
    // The inner join supplies the description, so a row whose concept is not in trab_conceptos
    // does not appear among the lines.
    Consulta q(c, QStringLiteral("select a.si_concepto,b.descripcion,a.si_monto,a.si_proceso,a.si_nomina "
                                 "from trab_si as a inner join trab_conceptos as b "
                                 "on a.si_concepto=b.id_concepto_nomina "
                                 "where a.si_trab=? and a.si_desde=? and a.si_hasta=?"));
    if (!q.ejecutar({id_trabajador, periodo.desde, periodo.hasta}))
        return q.fallo();
    std::vector<LineaSi> r;
    while (q.siguiente()) {
        LineaSi l;
        l.id_concepto = static_cast<int>(q.entero(0));
        l.descripcion = q.texto(1);
        const auto monto = leer_decimal(q, 2, decimales_si);
        if (!monto)
            return monto.error();
        l.monto = *monto;
        l.id_proceso = static_cast<int>(q.entero(3));
        l.id_nomina = static_cast<int>(q.entero(4));
        r.push_back(l);
    }
    return r;
}

// Replaces the worker's rows for exactly this period. `repartos` must carry each line of it,
// because the delete does not look at concepts: a line left out is removed and not written again.
Resultado<void> guardar_distribucion(Conexion& c, int id_trabajador, const PeriodoSi& periodo,
                                     const std::vector<RepartoSi>& repartos)
{
    if (!periodo.desde.isValid() || !periodo.hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione un calendario"));
    for (std::size_t i = 0; i < repartos.size(); ++i) {
        const RepartoSi& r = repartos[i];
        // Each part is rounded before adding, as the insert will store it. A line of 100.01 split
        // as 50.005 and 50.005 rounds half to even to 50.00 and 50.00, adds up to 100.00 and is
        // refused, though the unrounded parts match.
        const Decimal suma = r.primer_mes.redondeado(decimales_si, Redondeo::MitadPar) +
                             r.segundo_mes.redondeado(decimales_si, Redondeo::MitadPar);
        if (!(suma == r.linea.monto.redondeado(decimales_si, Redondeo::MitadPar)))
            return Fallo::regla(QStringLiteral("En la fila %1 (%2) la suma de los dos meses no es igual al total")
                                    .arg(i + 1)
                                    .arg(r.linea.descripcion.trimmed()));
        // Each month as stored, by its column's heading and the row.
        const QString de = QStringLiteral(" de ") + r.linea.descripcion.trimmed();
        if (auto v =
                verificar_montos(c, QStringLiteral("trab_si"),
                                 {{QStringLiteral("si_monto"), periodo.desde.toString(QStringLiteral("MM/yyyy")) + de,
                                   r.primer_mes.redondeado(decimales_si, Redondeo::MitadPar)},
                                  {QStringLiteral("si_monto"), periodo.hasta.toString(QStringLiteral("MM/yyyy")) + de,
                                   r.segundo_mes.redondeado(decimales_si, Redondeo::MitadPar)}});
            !v)
            return v;
    }
    // Reached only when all lines have passed, so a bad split in the last row leaves the earlier
    // ones unwritten too.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The original rows go first, since leaving them beside the two parts would count the amount
    // twice.
    Consulta borrar(c, QStringLiteral("delete from trab_si where si_trab=? and si_desde=? and si_hasta=?"));
    if (!borrar.ejecutar({id_trabajador, periodo.desde, periodo.hasta}))
        return borrar.fallo();
    // The period is cut at the month's end: 26/03/2024 to 08/04/2024 becomes 26/03 to 31/03 and
    // 01/04 to 08/04.
    const QDate fin_primero = ultimo_dia_mes(periodo.desde);
    const QDate inicio_segundo = primer_dia_mes(periodo.hasta);
    Consulta insertar(c, QStringLiteral("insert into trab_si (si_trab,si_proceso,si_nomina,si_concepto,si_desde,"
                                        "si_hasta,si_monto) values (?,?,?,?,?,?,?)"));
    // Both rows keep the line's process, payroll and concept and differ only in dates and amount.
    // A part of 0 is stored as a row as well.
    for (const RepartoSi& r : repartos) {
        const QVariantList linea{id_trabajador, r.linea.id_proceso, r.linea.id_nomina, r.linea.id_concepto};
        if (!insertar.ejecutar(linea + QVariantList{periodo.desde, fin_primero,
                                                    r.primer_mes.redondeado(decimales_si, Redondeo::MitadPar)}))
            return insertar.fallo();
        if (!insertar.ejecutar(linea + QVariantList{inicio_segundo, periodo.hasta,
                                                    r.segundo_mes.redondeado(decimales_si, Redondeo::MitadPar)}))
            return insertar.fallo();
    }
    return t.confirmar();
}
