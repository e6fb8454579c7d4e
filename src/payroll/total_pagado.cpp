/*
 * Builds the SQL that picks the payroll lines making up net pay and adds their amounts exactly.
 * The fragments share fixed aliases: `a` the lines, `b` the worker, `d` the concept, `c` the
 * concept's process. The condition builders return text and append its values to one list; the
 * placeholders are positional, so each fragment must join the statement in the order its builder
 * ran. total_pagado_periodo shows that order: period, run, filter.
 */
#include "payroll/total_pagado.h"

#include "bd/conexion.h"
#include "bd/datos.h"
#include "engine/lectura.h"

namespace {

// A money line: of a concept of movement type "Total" that is no employer
// contribution.
const QString condicion_linea_neto = QStringLiteral("d.tipo_movimiento='Total' and d.aportes=0");

// A saved liquidation's loan repayments (id_liq) stand among the processed
// lines, but they are the liquidation's: no payroll pays or nets them.
const QString sin_lineas_de_liquidacion = QStringLiteral(" and a.id_liq is null");

}  // namespace

QString lineas_del_neto(const QString& tabla)
{
    // Lower case also lets "TRAB_NOMINA" match the comparison below; otherwise the liquidation's
    // lines would be counted.
    const QString t = tabla.toLower();
    return QStringLiteral(
               " from %1 a join trabajador b on b.id_trabajador=a.id_trabajador "
               "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
               "join trab_tipo_nomina c on c.id_tipo_nomina=d.id_tipo_nomina where ")
               .arg(t) +
           condicion_linea_neto + (t == QLatin1String("trab_nomina") ? sin_lineas_de_liquidacion : QString());
}

QString conceptos_del_neto(const QString& tabla)
{
    return QStringLiteral(
               " from %1 a left join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
               "left join trab_tipo_nomina c on c.id_tipo_nomina=d.id_tipo_nomina")
        .arg(tabla.toLower());
}

QString es_linea_del_neto()
{
    // With the left joins of conceptos_del_neto, a line without concept or process has `c` null
    // and gets 0, just as the inner joins of lineas_del_neto drop it.
    return QStringLiteral("case when c.id_tipo_nomina is not null and ") + condicion_linea_neto +
           QStringLiteral(" then 1 else 0 end");
}

QString condicion_trabajadores(const FiltroCuentasTrabajadores& filtro, QVariantList& valores)
{
    // The bank takes the place of the account kinds.
    if (filtro.id_banco != 0) {
        // Returning here means neither the kinds nor `excluir` have a say once a bank is given.
        valores << filtro.id_banco;
        return QStringLiteral(" and b.id_banco=?");
    }
    if (filtro.tipos_cuenta.isEmpty())
        return QString();
    QStringList marcas;
    // One mark per kind, so two kinds give "b.tipo_cb in (?,?)" with two values in the same order.
    for (const QString& tipo : filtro.tipos_cuenta) {
        marcas << QStringLiteral("?");
        valores << tipo;
    }
    return QStringLiteral(" and %1b.tipo_cb in (%2)")
        .arg(filtro.excluir ? QStringLiteral("not ") : QString(), marcas.join(QLatin1Char(',')));
}

QString condicion_corrida(const CorridaPago& corrida, QVariantList& valores)
{
    // Both forms hold one placeholder, so the two values are bound even when 0: process 0 becomes
    // a.id_proceso<>0, which also drops lines where it is null.
    QString r =
        corrida.id_proceso != 0 ? QStringLiteral(" and a.id_proceso=?") : QStringLiteral(" and a.id_proceso<>?");
    r += corrida.id_nomina != 0 ? QStringLiteral(" and a.id_nomina=?") : QStringLiteral(" and a.id_nomina<>?");
    valores << corrida.id_proceso << corrida.id_nomina;
    return r;
}

QString condicion_total_pagado(const FiltroTotalPagado& filtro, QVariantList& valores)
{
    QString r;
    // The two flags are independent conditions; with both set no line can match.
    if (filtro.sin_pagar)
        r += QStringLiteral(" and a.fecha_pago is null");
    if (filtro.pagadas)
        r += QStringLiteral(" and a.fecha_pago is not null");
    if (filtro.id_trabajador != 0) {
        r += QStringLiteral(" and a.id_trabajador=?");
        valores << filtro.id_trabajador;
    }
    if (!filtro.forma_pago.isEmpty()) {
        r += QStringLiteral(" and b.tipo_cb=?");
        valores << filtro.forma_pago;
    }
    r += condicion_trabajadores(filtro.trabajadores, valores);
    if (filtro.id_sucursal != 0) {
        r += QStringLiteral(" and b.cla_id=?");
        valores << filtro.id_sucursal;
    }
    // Here an absent value means any bank, so a 0 is searched for as such, unlike id_banco in
    // `trabajadores`. When both are given, both must hold.
    if (filtro.id_banco) {
        r += QStringLiteral(" and b.id_banco=?");
        valores << *filtro.id_banco;
    }
    if (filtro.fecha_pago.isValid()) {
        // The day whatever time the column holds.
        r += QStringLiteral(" and a.fecha_pago>=? and a.fecha_pago<?");
        // For 15/03 the bounds are 15/03 and 16/03, the second excluded, so a payment at 17:30 on
        // the 15th counts.
        valores << filtro.fecha_pago << filtro.fecha_pago.addDays(1);
    }
    return r;
}

Resultado<Decimal> total_pagado_periodo(Conexion& c, const QString& tabla, const CorridaPago& corrida,
                                        const FiltroTotalPagado& filtro)
{
    // A table name cannot be bound and goes into the text itself, so it is checked before any SQL
    // is built.
    if (!es_identificador(tabla))
        return Fallo::regla(QStringLiteral("Tabla de nómina no válida: ") + tabla);
    // The days whatever time the columns hold.
    QVariantList valores;
    QString fechas;
    // For a run from 01/03 to 15/03, a line from 02/03 to 15/03 counts within the period but not
    // as exactly that period.
    if (filtro.dentro_del_periodo) {
        fechas = QStringLiteral("a.fecha_inicio>=? and a.fecha_fin<?");
        valores << corrida.desde << corrida.hasta.addDays(1);
    } else {
        fechas = QStringLiteral("a.fecha_inicio>=? and a.fecha_inicio<? and a.fecha_fin>=? and a.fecha_fin<?");
        valores << corrida.desde << corrida.desde.addDays(1) << corrida.hasta << corrida.hasta.addDays(1);
    }
    // The dates come right after the joins' conditions because their values are already first in
    // the list.
    QString sql = QStringLiteral("select a.monto") + lineas_del_neto(tabla) + QStringLiteral(" and ") + fechas;
    sql += condicion_corrida(corrida, valores);
    sql += condicion_total_pagado(filtro, valores);
    return sumar_decimales(c, sql, valores, decimales_monto);
}
