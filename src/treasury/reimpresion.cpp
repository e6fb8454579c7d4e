/*
 * Answers what a reprint needs to know about a movement and keeps its printed mark, without
 * opening a transaction. The kind of voucher picks the header table, enc_cxc for an income and
 * enc_cxp otherwise, and a statement that fails is handed back as the query's own failure.
 */
#include "treasury/reimpresion.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "treasury/busquedas_tesoreria.h"

namespace {

QString tabla_comprobante(TipoComprobante tipo)
{
    return tipo == TipoComprobante::Ingreso ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

}  // namespace

Resultado<bool> comprobante_impreso(Conexion& c, TipoComprobante tipo, qint64 id_mov)
{
    // A table name cannot be bound as a value, so it is spliced in; it can only be one of the two
    // literals of tabla_comprobante.
    Consulta q(c, QStringLiteral("select impreso from %1 where id_mov=?").arg(tabla_comprobante(tipo)));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    // A missing row and a Null mark both read as not printed.
    return q.siguiente() && !q.es_nulo(0) && q.entero(0) != 0;
}

Resultado<void> marcar_comprobante_impreso(Conexion& c, TipoComprobante tipo, qint64 id_mov)
{
    Consulta q(c, QStringLiteral("update %1 set impreso=? where id_mov=?").arg(tabla_comprobante(tipo)));
    // The true value comes from the connection's dialect, as databases write it differently.
    if (!q.ejecutar({c.dialecto().valor_verdadero, id_mov}))
        return q.fallo();
    return {};
}

Resultado<QString> nombre_pagado_reimpresion(Conexion& c, const ModeloMovimiento& m)
{
    switch (m.tipo_beneficiario) {
        case 1:
            return nombre_proveedor(c, m.codigo_beneficiario);
        case 3: {
            bool numero = false;
            const qint64 id = m.codigo_beneficiario.trimmed().toLongLong(&numero);
            // A code that is not a number is looked up as id 0.
            return nombre_beneficiario(c, numero ? id : 0);
        }
        default:
            return m.nombre_beneficiario;
    }
}

Resultado<QString> detalle_igtf(Conexion& c, qint64 id_mov)
{
    if (id_mov <= 0)
        return QString();
    // Only the first line the database gives.
    Consulta q(c, QStringLiteral("select a.monto, a.descripcion, b.fecha, b.usuario from enc_cxp as b inner join "
                                 "ren_cxp as a on a.id_mov=b.id_mov where b.id_igtf=? and b.tipo_mov='TF'"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    const auto monto = q.decimal(0, 5);
    if (!monto)
        return q.fallo();
    const QString raya = QString(30, QLatin1Char('-'));
    const QStringList lineas{raya, QStringLiteral(" Fecha ") + fecha_visible(q.fecha(2)),
                             raya, q.texto(1),
                             raya, QStringLiteral(" Total Impuesto ") + formatear_monto(*monto),
                             raya, QStringLiteral(" Realizado por ") + q.texto(3),
                             raya};
    // join puts CR LF only between the lines, so the ninth gets its own here.
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
