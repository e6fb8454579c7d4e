/*
 * Answers single-value lookups on clients, payees, suppliers, cost centres and bank accounts,
 * builds an SQL expression for a movement's payee, and fills paired lists of banks or accounts.
 * The text lookups share one helper that separates three outcomes: no row, a Null value and a
 * value. Only the list filler changes anything, namely the two controls it is given.
 */
#include "treasury/busquedas_tesoreria.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"

namespace {

// The first column of the first row: `sin_fila` with no row, `si_nulo` when
// Null.
Resultado<QString> texto_de(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores,
                            const QString& sin_fila, const QString& si_nulo = QString())
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return sin_fila;
    return q.es_nulo(0) ? si_nulo : q.texto(0);
}

// Given as the answer for Null only, so a client or supplier without a name can be told from one
// that does not exist, which reads as empty.
const QString sin_nombre = QStringLiteral("NO TIENE NOMBRE");

}  // namespace

Resultado<QString> nombre_cliente(Conexion& c, const QString& tipo, const QString& codigo)
{
    return texto_de(c, QStringLiteral("Select razonsocial from clientes where tipo=? and codigo=?"), {tipo, codigo},
                    QString(), sin_nombre);
}

Resultado<QString> nombre_beneficiario(Conexion& c, qint64 id)
{
    return texto_de(c, QStringLiteral("Select benef_descrip from beneficiarios where benef_id=?"), {id}, QString());
}

Resultado<QString> descripcion_centro_costo(Conexion& c, const QVariant& id)
{
    // A missing id is bound as the text "0", so the query still runs and gives centre 0's
    // description if there is one.
    const QVariant clave = id.isNull() || id.toString().isEmpty() ? QVariant(QStringLiteral("0")) : id;
    return texto_de(c, QStringLiteral("select descripcion from centro_costo where cc_id=?"), {clave}, QString());
}

Resultado<qint64> id_centro_costo(Conexion& c, const QString& descripcion)
{
    Consulta q(c, QStringLiteral("select cc_id from centro_costo where descripcion=?"));
    if (!q.ejecutar({descripcion}))
        return q.fallo();
    // With several centres of the same description, the first row the database returns wins, as
    // the query sets no order.
    return q.siguiente() ? q.entero(0) : 0;
}

Resultado<QString> cuenta_contable_banco(Conexion& c, const QString& codigo, int tipo)
{
    return texto_de(c,
                    tipo == 0 ? QStringLiteral("select cc_banco from cuentas_bancarias where codigo=?")
                              : QStringLiteral("select id_banco from cuentas_bancarias where codigo=?"),
                    {codigo}, QString());
}

Resultado<QString> nombre_proveedor(Conexion& c, const QString& codprov)
{
    return texto_de(c, QStringLiteral("Select nombre from proveedor where codprov=?"), {codprov}, QString(),
                    sin_nombre);
}

Resultado<QString> descripcion_cuenta_bancaria(Conexion& c, const QString& codigo)
{
    return texto_de(c, QStringLiteral("select descripcion from cuentas_bancarias where codigo=?"), {codigo}, QString());
}

// The branches are tried in order, so a written beneficiario wins over the kind in tipo_benef.
// max() keeps each subquery to a single value and gives Null when nothing matches. The pg_ aliases
// keep the inner tables apart from the caller's own aliases.
QString sql_nombre_pagado(const Dialecto& d, const QString& e)
{
    // Each part is coalesced on its own, so a worker with no surname still shows the first name.
    const QString trabajador =
        d.concatenar(QStringLiteral("coalesce(pg_t.nombre,'')"), QStringLiteral("coalesce(pg_t.apellido,'')"));
    return QStringLiteral(
               "(case when rtrim(ltrim(coalesce(%1.beneficiario,'')))<>'' then %1.beneficiario "
               "when %1.tipo_benef=2 then (select max(%2) from trabajador pg_t where "
               "pg_t.id_trabajador=%1.id_trabajador) "
               "when %1.tipo_benef=1 then (select max(pg_p.nombre) from proveedor pg_p where pg_p.codprov=%1.codprov) "
               "when %1.tipo_benef=0 then (select max(pg_c.razonsocial) from clientes pg_c where pg_c.tipo=%1.tipo and "
               "pg_c.codigo=%1.codcli) "
               "when %1.tipo_benef=3 then (select max(pg_b.benef_descrip) from beneficiarios pg_b where "
               "pg_b.benef_id=%1.id_benef) end)")
        .arg(e, trabajador);
}

Resultado<void> llenar_combo_bancos(Conexion& c, ControlLista& nombres, ControlLista& ids, int tipo, bool todos)
{
    Consulta q(c, tipo == 0 ? QStringLiteral("SELECT id_banco,descripcion as nombre From bancos")
                            : QStringLiteral("SELECT codigo as id_banco,descripcion as nombre From cuentas_bancarias"));
    // Both lists are emptied and given their first item before the query runs, so a failure still
    // leaves them the same length.
    nombres.limpiar();
    ids.limpiar();
    const QString primero = todos ? QStringLiteral("0") : QString();
    nombres.agregar(todos ? QStringLiteral("(Todos)") : QString(), primero);
    ids.agregar(primero, primero);
    if (!q.ejecutar())
        return q.fallo();
    // Each row adds one item to both lists, which keeps an index in one valid for the other.
    while (q.siguiente()) {
        nombres.agregar(q.texto(1), q.texto(0));
        ids.agregar(q.texto(0), q.texto(0));
    }
    return {};
}
