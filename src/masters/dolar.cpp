/*
 * Keeps the dollar rates in the "$" rows of iva; every statement carries that kind, so rows of
 * other kinds stay untouched. A save passes the right, the amount and the column check before it
 * opens its transaction, then tries an update and falls back to closing the open rate and
 * inserting a new one. Audit rows are written only once the change has succeeded. Dates are stored
 * as the start of their day, while tasa_cambio searches up to the end of the day asked for.
 */
#include "masters/dolar.h"

#include <QDateTime>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"

namespace {
}

Resultado<std::vector<TasaDolar>> listar_tasas_dolar(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id, fechad, valor from iva where tipoiva='$' "
                                 "order by fechad desc, id desc"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<TasaDolar> r;
    while (q.siguiente()) {
        // Read with 5 decimals, one more than tasa_cambio keeps, so the list can hold a finer
        // figure than the one used for conversion.
        const auto valor = q.decimal(2, 5);
        if (!valor)
            return q.fallo();
        r.push_back({q.entero(0), q.fecha(1), *valor});
    }
    return r;
}

Resultado<qint64> guardar_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu, const TasaDolar& tasa,
                                     const QString& escrito)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu); !d)
        return d.error();
    if (!(tasa.valor > Decimal(0)))
        return Fallo::regla(QStringLiteral("El monto debe ser mayor a cero"));
    if (auto v =
            verificar_monto(c, QStringLiteral("iva"), QStringLiteral("valor"), QStringLiteral("Monto"), tasa.valor);
        !v)
        return v.error();
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // fechad is a date-time: the day at its start.
    const QDateTime desde(tasa.fecha, QTime(0, 0));
    // The update doubles as the test of whether the rate exists: a new rate (id 0) or an id no
    // longer in the table matches no row and goes on to the insert.
    Consulta q(c, QStringLiteral("update iva set valor=?, fechad=? where id=? and tipoiva='$'"));
    if (!q.ejecutar({tasa.valor, desde, tasa.id}))
        return fallo_sql(q.fallo());
    qint64 id = tasa.id;
    QString accion = QStringLiteral("Modificó");
    if (q.filas_afectadas() == 0) {
        accion = QStringLiteral("Registró");
        // Must run before the insert: the new row is added without fechah, so closing afterwards
        // would close it too.
        if (auto r =
                ejecutar_sql(c, QStringLiteral("update iva set fechah=now() where tipoiva='$' and fechah is null"));
            !r)
            return fallo_sql(r.error());
        Consulta ins(c, QStringLiteral("insert into iva (tipoiva, fechad, valor) values ('$',?,?)"));
        if (!ins.ejecutar({desde, tasa.valor}))
            return fallo_sql(ins.fallo());
        id = ins.ultimo_id().toLongLong();
    }
    if (auto r = t.confirmar(); !r)
        return fallo_sql(r.error());
    // After the commit, so a save that fails leaves no audit row.
    registrar_auditoria(c, contexto, accion + QStringLiteral(" el dólar con valor ") + escrito, QString());
    return id;
}

Resultado<void> verificar_eliminacion_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu)
{
    return exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu);
}

Resultado<void> eliminar_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu, const TasaDolar& tasa,
                                    const QString& mostrado)
{
    // The right is checked again here, so the delete does not depend on the caller having asked
    // first.
    if (auto v = verificar_eliminacion_tasa_dolar(c, contexto, menu); !v)
        return v;
    // Nothing picked: nothing to do.
    if (tasa.id <= 0)
        return {};
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from iva where id=? and tipoiva='$'"), {tasa.id}); !r)
        return fallo_sql(r.error());
    registrar_auditoria(
        c, contexto,
        QStringLiteral("Eliminó el dólar con valor %1 de fecha %2").arg(mostrado, fecha_visible(tasa.fecha)),
        QString());
    return {};
}

QString formatear_tasa_dolar(const Decimal& valor)
{
    return formatear_numero(valor, QStringLiteral("###,###.0000"));
}

Resultado<Decimal> tasa_cambio(Conexion& c, const QDate& fecha)
{
    QString sql = QStringLiteral("valor from iva where tipoiva='$'");
    QVariantList valores;
    // Condition and value are added together, so the placeholders match the bound values when
    // 01/01/1900 drops the limit.
    if (fecha != QDate(1900, 1, 1)) {
        sql += QStringLiteral(" and fechad<=?");
        // fechad is a date-time: the whole day of the date counts.
        valores << QDateTime(fecha, QTime(23, 59, 59));
    }
    sql += QStringLiteral(" order by fechad desc, id desc");
    Consulta q(c, c.dialecto().primera_fila(sql));
    if (!q.ejecutar(valores))
        return q.fallo();
    // No rate is a successful 0, not a failure, so a caller that divides by the result must test
    // for it first.
    if (!q.siguiente() || q.es_nulo(0))
        return Decimal();
    // Rounded to 4 decimals (the server's format(valor,4)*1 would read
    // "1,234.5678" as 1).
    const auto tasa = q.decimal(0, 4);
    if (!tasa)
        return q.fallo();
    return *tasa;
}
