/*
 * Lists, saves and deletes the rows of obras, fills the cost centre combo and totals what was
 * collected on a work. Saves and deletes check the user's right on the given menu item before
 * anything else. A save tries an update by id and falls back to an insert, so one path serves new
 * works, edited works and codes typed by hand. Reads return typed rows or the first failure,
 * except the collected total, which turns a failure into 0.
 */
#include "masters/obras.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "bd/datos.h"
#include "common/contexto.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "common/registro.h"

namespace {

const QString nada_que_procesar = QStringLiteral("No hay información que procesar");

// An invalid date becomes a null QVariant, which is bound as NULL; this is how a work without an
// end date is stored as open.
QVariant fecha_o_nulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

Resultado<std::vector<Obra>> listar_obras(Conexion& c, int centro)
{
    // The left join keeps works that have no cost centre, or one that no longer exists; an inner
    // join would drop them from the list.
    QString sql = QStringLiteral(
        "select o.obr_id, o.obr_des, o.obr_obs, o.obr_fi, o.obr_ff, o.obr_cc, o.obr_mon, "
        "c.descripcion from obras o left join centro_costo c on c.cc_id = o.obr_cc");
    QVariantList valores;
    // The condition and its bound value are added together, so the number of markers matches the
    // number of values in both cases.
    if (centro > 0) {
        sql += QStringLiteral(" where o.obr_cc=?");
        valores << centro;
    }
    Consulta q(c, sql + QStringLiteral(" order by o.obr_id"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<Obra> r;
    while (q.siguiente()) {
        const auto monto = q.decimal(6, 2);
        if (!monto)
            return q.fallo();
        Obra o;
        o.id = q.entero(0);
        o.descripcion = q.texto(1);
        o.ubicacion = q.texto(2);
        o.inicio = q.fecha(3);
        o.fin = q.fecha(4);
        o.centro = static_cast<int>(q.entero(5));
        o.monto = *monto;
        o.nombre_centro = q.texto(7);
        r.push_back(std::move(o));
    }
    return r;
}

void cargar_centros_obra(Conexion& c, ControlLista& control, int centro)
{
    if (centro > 0)
        llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                     QStringLiteral("select cc_id, descripcion from centro_costo where cc_id=?"), {centro});
    else
        llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                     QStringLiteral("select cc_id, descripcion from centro_costo order by descripcion"));
}

Decimal total_abonado_obra(Conexion& c, qint64 id)
{
    // An id of 0 or less is searched as -1, so a work not saved yet does not pick up movements
    // that carry 0 in id_obr.
    const auto total = sumar_decimales(c,
                                       QStringLiteral("select b.monto from enc_cxc a inner join ren_cxc b "
                                                      "on a.id_mov = b.id_mov where a.id_obr=?"),
                                       {id > 0 ? id : -1}, 5);
    if (!total) {
        qCWarning(registro_datos).noquote() << "no se pudo leer lo abonado a la obra" << id << total.error().mensaje();
        return 0;
    }
    return *total;
}

Resultado<qint64> guardar_obra(Conexion& c, const Contexto& contexto, const QString& menu,
                               const std::optional<Obra>& obra)
{
    // The right comes first, so a user without it gets that refusal even when there is no work to
    // save or the description is blank.
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu); !d)
        return d.error();
    if (!obra)
        return Fallo::regla(nada_que_procesar);
    const Obra& o = *obra;
    if (o.descripcion.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una descripción de la obra"));
    // The location is NOT NULL: an empty one goes in as "".
    const QVariantList valores{o.descripcion,          o.ubicacion.isNull() ? QStringLiteral("") : o.ubicacion,
                               fecha_o_nulo(o.inicio), QVariant::fromValue(o.monto),
                               fecha_o_nulo(o.fin),    o.centro != 0 ? QVariant(o.centro) : QVariant()};
    // Every failure of the save reads after its window's error prefix.
    const OperacionEnCurso guardando(c, operacion_con_prefijo(AccionSentencia::Guardar, QStringLiteral("obras")));
    if (auto v = verificar_textos(c, QStringLiteral("obras"),
                                  {{QStringLiteral("obr_des"), QStringLiteral("Descripción"), o.descripcion},
                                   {QStringLiteral("obr_obs"), QStringLiteral("Ubicación"), o.ubicacion}});
        !v)
        return v.error();
    // The set list follows the order of valores, with the id appended last for the where. The
    // insert below binds the same list, so a new column must go in the same place in valores, here
    // and in columnas. For a new work the id is 0, and the update is expected to match nothing.
    Consulta q(c, QStringLiteral("update obras set obr_des=?, obr_obs=?, obr_fi=?, obr_mon=?, obr_ff=?, obr_cc=? "
                                 "where obr_id=?"));
    if (!q.ejecutar(valores + QVariantList{o.id}))
        return q.fallo();
    if (q.filas_afectadas() > 0)
        return o.id;
    // A new work; a code typed by hand is kept.
    const QString columnas = QStringLiteral("obr_des, obr_obs, obr_fi, obr_mon, obr_ff, obr_cc");
    // With an id, obr_id is added as the seventh column and the id as the seventh value. Code 120
    // with no such work gives a row numbered 120; id 0 leaves the column out and the database
    // numbers the row.
    Consulta ins(c, o.id != 0 ? QStringLiteral("insert into obras (%1, obr_id) values (?,?,?,?,?,?,?)").arg(columnas)
                              : QStringLiteral("insert into obras (%1) values (?,?,?,?,?,?)").arg(columnas));
    if (!ins.ejecutar(o.id != 0 ? valores + QVariantList{o.id} : valores))
        return ins.fallo();
    const QVariant nuevo = ins.ultimo_id();
    // The database's number is used only when no code was given; otherwise the id sent is the
    // answer.
    return o.id != 0 ? o.id : nuevo.toLongLong();
}

Resultado<void> verificar_eliminacion_obra(Conexion& c, const Contexto& contexto, const QString& menu, qint64 id)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu); !d)
        return d.error();
    if (id <= 0)
        return Fallo::regla(nada_que_procesar);
    return {};
}

Resultado<void> eliminar_obra(Conexion& c, const Contexto& contexto, const QString& menu, qint64 id)
{
    // The checks run again here although the window has already made them before its question, so
    // the delete does not depend on the caller's order of calls.
    if (auto v = verificar_eliminacion_obra(c, contexto, menu, id); !v)
        return v;
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from obras where obr_id=?"), {id}); !r)
        return fallo_sql(r.error());
    return {};
}
