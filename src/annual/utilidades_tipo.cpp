/*
 * Lists, saves and deletes the profit-sharing percentages kept per worker type in uti_te. Saving
 * validates the typed text first, then inserts or updates according to the row's id. Saving and
 * deleting write their audit entry only after the statement has succeeded, with the wording built
 * by one shared helper. Failures come back as results for the caller to show.
 */
#include "annual/utilidades_tipo.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/formato.h"

namespace {

const QString modulo = QStringLiteral("Movimientos");

// The description is cut to 200 characters before trimming, which bounds the audit text. The
// amount arrives as text, so the entry shows what the user typed or saw, not a reformatted number.
QString auditoria(const QString& accion, const UtilidadTipo& fila, const QString& monto)
{
    return accion + QStringLiteral(" utilidad personalizada registro  ") + fila.tipo.left(200).trimmed() +
           QStringLiteral(" de fecha ") + fecha_visible(fila.fecha) + QStringLiteral(" Utilidad ") + monto;
}

}  // namespace

Resultado<std::vector<UtilidadTipo>> listar_utilidades_tipo(Conexion& c)
{
    Consulta q(c, QStringLiteral("select a.uti_id,a.uti_fecha,a.uti_te,a.uti_monto,b.descripcion "
                                 "from uti_te as a inner join trab_tipo_empleado as b "
                                 "on a.uti_te=b.id_tipo_e order by a.uti_id"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<UtilidadTipo> r;
    while (q.siguiente()) {
        const auto monto = q.decimal(3, 6);
        // One figure that cannot be read fails the whole listing, and the rows gathered so far are
        // discarded.
        if (!monto)
            return q.fallo();
        // The values follow the field order of UtilidadTipo, not that of the query: the
        // description (column 4) goes before the amount (column 3).
        r.push_back({q.entero(0), q.fecha(1), static_cast<int>(q.entero(2)), q.texto(4), *monto});
    }
    return r;
}

Resultado<qint64> guardar_utilidad_tipo(Conexion& cx, const Contexto& contexto, const UtilidadTipo& fila,
                                        const QString& escrito)
{
    if (fila.id_tipo_empleado <= 0)
        return Fallo::regla(QStringLiteral("Debe especificar un tipo de empleado"));
    const auto monto = numero_escrito(escrito);
    if (!monto)
        return Fallo::regla(QStringLiteral("Debe especificar un (%) de utilidad"));
    if (monto->es_cero())
        return Fallo::regla(QStringLiteral("Debe especificar un (%) de utilidad mayor a cero (0)"));
    // Checked against the target column before either statement runs, so a refused figure writes
    // nothing.
    if (auto v = verificar_monto(cx, QStringLiteral("uti_te"), QStringLiteral("uti_monto"),
                                 QStringLiteral("(%) de utilidad"), *monto);
        !v)
        return v.error();
    // An id of 0 inserts and takes the key the database generated; an id of 7 updates row 7 and
    // answers 7.
    qint64 id = fila.id;
    if (id <= 0) {
        Consulta q(cx, QStringLiteral("insert into uti_te (uti_te,uti_fecha,uti_monto) values (?,?,?)"));
        if (!q.ejecutar({fila.id_tipo_empleado, fila.fecha, *monto}))
            return q.fallo();
        id = q.ultimo_id().toLongLong();
    } else if (const auto r = ejecutar_sql(cx,
                                           QStringLiteral("update uti_te set uti_te=?,uti_fecha=?,uti_monto=? "
                                                          "where uti_id=?"),
                                           {fila.id_tipo_empleado, fila.fecha, *monto, id});
               !r) {
        return r.error();
    }
    // An insert and an update are both recorded as "Actualizó".
    registrar_auditoria(cx, contexto, auditoria(QStringLiteral("Actualizó"), fila, escrito), modulo);
    return id;
}

Resultado<void> eliminar_utilidad_tipo(Conexion& c, const Contexto& contexto, const UtilidadTipo& fila,
                                       const QString& mostrado)
{
    // Only the id selects the row; the other fields of fila serve the audit text.
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from uti_te where uti_id=?"), {fila.id}); !r)
        return r;
    registrar_auditoria(c, contexto, auditoria(QStringLiteral("Eliminó"), fila, mostrado), modulo);
    return {};
}
