/*
 * Builds SQL over the posted payroll lines and their concepts, and adds the amounts that make up
 * the integral salary. Conditions go into the statement text while their values are gathered in a
 * parallel list, so each question mark must meet its value in the same order; over a selection,
 * the ids come last. Shared helpers run the payroll statements, and only
 * total_sueldo_integral_meses walks its rows here. An error is handed back without a partial sum.
 */
#include "engine/sueldo_integral.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/fechas.h"
#include "engine/bases_salario.h"
#include "engine/lectura.h"

namespace {
constexpr int decimales_si = 2;
}  // namespace

Resultado<Decimal> sueldo_integral_prestaciones(Conexion& cx, int id_trabajador, const QDate& fecha, int id_proceso,
                                                bool prestaciones)
{
    // The month before: the same day, or that month's last day.
    const QDate anterior = sumar_meses(fecha, -1);
    // Regular and special processes are matched to different months in one statement. For a
    // `fecha` of 15/01/2024 the regular lines must carry periodo 1 and anio 2024, the special ones
    // periodo 12 and anio 2023, which is why the year is taken from `anterior` too.
    QString sql = QStringLiteral(
                      "select a.monto from trab_tipo_nomina as d inner join "
                      "(trab_conceptos as b inner join trab_nomina as a "
                      "on b.id_concepto_nomina=a.id_concepto) on d.id_tipo_nomina=b.id_tipo_nomina "
                      "where a.id_trabajador=? and b.sueldo_integral<>0 and b.tipo_movimiento='Total' "
                      "and b.prestaciones") +
                  (prestaciones ? QStringLiteral("<>0") : QStringLiteral("=0")) +
                  QStringLiteral(
                      " and ((d.especial=0 and a.periodo=? and a.anio=?) "
                      "or (d.especial<>0 and a.periodo=? and a.anio=?))");
    QVariantList valores{id_trabajador, fecha.month(), fecha.year(), anterior.month(), anterior.year()};
    if (id_proceso > 0) {
        sql += QStringLiteral(" and d.id_tipo_nomina=?");
        valores << id_proceso;
    }
    return sumar_decimales(cx, sql, valores, decimales_monto);
}

Resultado<std::map<int, Decimal>> sueldo_integral_del_mes(Conexion& cx, const QDate& fecha, const QString& sql_ids,
                                                          const QVariantList& valores_ids, int id_proceso)
{
    const auto por_mes = integral_por_mes(cx, {{fecha.year(), fecha.month()}}, sql_ids, valores_ids, id_proceso);
    if (!por_mes)
        return por_mes.error();
    std::map<int, Decimal> r;
    // The amounts come split into bonuses and the rest, and are joined here; r[id] starts at 0 the
    // first time a worker appears.
    for (const auto& [id, meses] : *por_mes)
        for (const auto& [mes, integral] : meses)
            r[id] += integral.sin_bonos + integral.bonos;
    return r;
}

Resultado<std::map<int, std::map<int, Decimal>>> total_sueldo_integral_meses(Conexion& cx, int anio,
                                                                             const QString& sql_ids,
                                                                             const QVariantList& valores_ids)
{
    // The range is half-open: for 2024, from 01/01/2024 up to but not including 01/01/2025. Only
    // rows of one year can come back, so the month number alone is enough as the inner key.
    Consulta q(cx, QStringLiteral("select si_trab,si_desde,si_monto from trab_si where si_desde>=? and "
                                  "si_desde<? and si_trab in (") +
                       sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(QVariantList{QDate(anio, 1, 1), QDate(anio + 1, 1, 1)} + valores_ids))
        return q.fallo();
    std::map<int, std::map<int, Decimal>> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 2, decimales_si);
        if (!monto)
            return monto.error();
        r[static_cast<int>(q.entero(0))][q.fecha(1).month()] += *monto;
    }
    // Checked once all rows are in, since the test is on a worker's finished totals; one bad total
    // fails the whole call.
    for (const auto& [id, meses] : r) {
        if (const auto validos = totales_validos(meses); !validos)
            return validos.error();
    }
    return r;
}

Resultado<Decimal> suma_conceptos_integral(Conexion& cx, int id_trabajador, ConceptosIntegral modo, int id_proceso,
                                           const QDate& desde, const QDate& hasta, const QString& tabla, bool por_mes)
{
    // A lone question mark stands where the subquery would, giving `in (?)`, so one worker and a
    // selection share the same conditions.
    const auto sumas = suma_conceptos_integral(cx, QStringLiteral("?"), {id_trabajador}, modo, id_proceso, desde, hasta,
                                               tabla, por_mes);
    if (!sumas)
        return sumas.error();
    const auto i = sumas->find(id_trabajador);
    return i == sumas->end() ? Decimal() : i->second;
}

Resultado<std::map<int, Decimal>> suma_conceptos_integral(Conexion& cx, const QString& sql_ids,
                                                          const QVariantList& valores_ids, ConceptosIntegral modo,
                                                          int id_proceso, const QDate& desde, const QDate& hasta,
                                                          const QString& tabla, bool por_mes)
{
    // A table name cannot be bound as a value and goes into the text itself, so this check has to
    // come before the statement is built.
    if (!es_identificador(tabla))
        return Fallo::regla(QStringLiteral("Nombre de tabla no válido: ") + tabla);
    const QString t = tabla.toLower();
    QString sql = QStringLiteral(
                      "select %1.id_trabajador,%1.monto from trab_conceptos as b inner join %1 "
                      "on b.id_concepto_nomina=%1.id_concepto where b.tipo_movimiento='Total'")
                      .arg(t);
    QVariantList valores;
    if (modo == ConceptosIntegral::SueldoIntegral) {
        sql += QStringLiteral(" and b.sueldo_integral<>0");
        if (id_proceso >= 1) {
            sql += QStringLiteral(" and b.id_tipo_nomina=?");
            valores << id_proceso;
        }
    } else {
        sql += QStringLiteral(" and b.tipo_concepto=? and b.prestamo=0 and b.id_tipo_nomina=?");
        valores << QStringLiteral("Asignación") << id_proceso;
    }
    // By month only `desde` matters, through its month and year; `hasta` is not looked at.
    if (por_mes) {
        sql += QStringLiteral(" and %1.periodo=? and %1.anio=?").arg(t);
        valores << desde.month() << desde.year();
    } else {
        sql += QStringLiteral(" and %1.fecha_inicio>=? and %1.fecha_fin<=?").arg(t);
        valores << desde << hasta;
    }
    // arg(t) acts on the literal alone, before `sql_ids` is joined, so a percent sign in the
    // subquery is left as it is.
    sql += QStringLiteral(" and %1.id_trabajador in (").arg(t) + sql_ids + QLatin1Char(')');
    return sumar_por_trabajador(cx, sql, valores + valores_ids, decimales_monto);
}
