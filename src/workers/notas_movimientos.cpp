/*
 * Reads a worker's notes, the span of their dates, and his movements from the two ledgers enc_cxc
 * and enc_cxp. Both note queries use the same inner join with notas, so the span covers the same
 * notes as the list without dates.
 */
#include "workers/notas_movimientos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "masters/estado_movimiento.h"

Resultado<std::vector<NotaTrabajador>> notas_trabajador(Conexion& c, int id_trabajador, const QDate& desde,
                                                        const QDate& hasta)
{
    // One date alone does not filter: both must be valid, or all the worker's notes come back.
    const bool rango = desde.isValid() && hasta.isValid();
    Consulta q(c, QStringLiteral("select n.not_des, a.fecha, a.observacion, a.id_mov from ren_notas as a "
                                 "inner join notas as n on a.id_nota=n.not_id where a.id_trab=?%1 "
                                 "order by a.fecha desc, a.id_mov desc")
                      .arg(rango ? QStringLiteral(" and a.fecha>=? and a.fecha<?") : QString()));
    // The upper bound is the day after `hasta`, exclusive: for 16/09/2024 it is before 17/09/2024,
    // so a note written at 23:59 on the last day is included.
    const bool ok = (rango ? q.ejecutar({id_trabajador, desde, hasta.addDays(1)}) : q.ejecutar({id_trabajador})).ok();
    if (!ok)
        return q.fallo();
    std::vector<NotaTrabajador> notas;
    while (q.siguiente())
        notas.push_back({q.valor(3).toInt(), q.valor(0).toString(), leer_fecha(q.valor(1)), q.valor(2).toString()});
    return notas;
}

Resultado<std::optional<std::pair<QDate, QDate>>> rango_notas_trabajador(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select min(a.fecha), max(a.fecha) from ren_notas as a inner join notas "
                                 "as n on a.id_nota=n.not_id where a.id_trab=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    // min() without grouping gives a row even when there are no notes, with NULL in it, so the
    // NULL test is what detects a worker without notes.
    if (!q.siguiente() || q.valor(0).isNull())
        return std::nullopt;
    return std::make_pair(leer_fecha(q.valor(0)), leer_fecha(q.valor(1)));
}

Resultado<std::vector<MovimientoTrabajador>> movimientos_trabajador(Conexion& c, int id_trabajador)
{
    // One text serves both sides of the union, so their columns stay aligned; %1 is the constant
    // later read back as `ingreso`.
    const QString lado = QStringLiteral(
        "select e.fecha, e.concepto, e.id_mov, %1, e.%2, e.nro_mov, e.banco, b.descripcion, e.status from %3 e "
        "left join cuentas_bancarias b on b.codigo=e.banco where e.id_trabajador=?");
    Consulta q(c, lado.arg(QStringLiteral("1"), QStringLiteral("comp_ing"), QStringLiteral("enc_cxc")) +
                      QStringLiteral(" union all ") +
                      lado.arg(QStringLiteral("0"), QStringLiteral("comp_egr"), QStringLiteral("enc_cxp")) +
                      QStringLiteral(" order by 1 desc, 3 desc"));
    // The id goes in twice, once for each half of the union.
    if (!q.ejecutar({id_trabajador, id_trabajador}))
        return q.fallo();
    std::vector<MovimientoTrabajador> movimientos;
    while (q.siguiente()) {
        MovimientoTrabajador m;
        m.fecha = q.fecha(0);
        m.concepto = q.texto(1);
        m.id_mov = static_cast<int>(q.entero(2));
        m.ingreso = q.entero(3) == 1;
        m.comprobante = q.texto(4).trimmed();
        m.numero = q.texto(5).trimmed();
        const QString descripcion = q.texto(7).trimmed();
        // Falls back to the code in banco when the account has no description or no row in
        // cuentas_bancarias.
        m.cuenta = descripcion.isEmpty() ? q.texto(6).trimmed() : descripcion;
        m.anulado = movimiento_anulado(q.texto(8));
        movimientos.push_back(m);
    }
    return movimientos;
}
