#include "masters/tabla_maestra.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/auditoria.h"

namespace {

const QString error_sql = QStringLiteral("Ha sucedido el siguiente error ");

void auditar(const QString& accion, const TablaMaestra& t, const QString& descripcion)
{
    registrar_auditoria(accion + QLatin1Char(' ') + t.titulo + QLatin1Char(' ') + descripcion, QString());
}

}  // namespace

std::optional<TablaMaestra> tabla_maestra(const QString& nombre, QString* error)
{
    if (!es_identificador(nombre) || nombre.size() < 3) {
        if (error)
            *error = QStringLiteral("Nombre de tabla no válido: ") + nombre;
        return std::nullopt;
    }
    TablaMaestra t;
    t.titulo = nombre;
    t.tabla = nombre.toLower();
    const QString prefijo = t.tabla.left(3);
    t.columna_id = prefijo + QStringLiteral("_id");
    t.columna_des = prefijo + QStringLiteral("_des");
    return t;
}

std::optional<std::vector<FilaMaestra>> listar_tabla_maestra(const TablaMaestra& t)
{
    Consulta q(conexion(), QStringLiteral("select %1, %2 from %3 order by %2").arg(t.columna_id, t.columna_des, t.tabla));
    if (!q.ejecutar())
        return std::nullopt;
    std::vector<FilaMaestra> r;
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1)});
    return r;
}

QString accion_guardado_maestra(qint64 id)
{
    return id != 0 ? QStringLiteral("Modificó") : QStringLiteral("Registró");
}

ResultadoCatalogo guardar_fila_maestra(const TablaMaestra& t, qint64 id, const QString& descripcion)
{
    Conexion& c = conexion();
    ResultadoCatalogo r;
    if (id != 0) {
        if (!ejecutar_sql(c, QStringLiteral("update %1 set %2=? where %3=?").arg(t.tabla, t.columna_des, t.columna_id),
                          {descripcion, id}))
            return ResultadoCatalogo::fallo(error_sql + ultimo_error());
        r.id = id;
    } else {
        Consulta q(c, QStringLiteral("insert into %1 (%2) values (?)").arg(t.tabla, t.columna_des));
        if (!q.ejecutar({descripcion}))
            return ResultadoCatalogo::fallo(error_sql + ultimo_error());
        const QVariant nuevo = q.ultimo_id();
        r.id = nuevo.isValid() ? nuevo.toLongLong() : proximo_id(c, t.columna_id, t.tabla);
    }
    auditar(accion_guardado_maestra(id), t, descripcion);
    r.hecho = true;
    return r;
}

ResultadoCatalogo eliminar_fila_maestra(const TablaMaestra& t, qint64 id, const QString& descripcion)
{
    if (!ejecutar_sql(conexion(), QStringLiteral("delete from %1 where %2=?").arg(t.tabla, t.columna_id), {id}))
        return ResultadoCatalogo::fallo(ultimo_error());
    auditar(QStringLiteral("Eliminó"), t, descripcion);
    return ResultadoCatalogo::exito(id);
}

Importacion importacion_tabla_maestra(const TablaMaestra& t)
{
    Importacion i;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar %1?").arg(t.titulo);
    i.pregunta_borrar = QStringLiteral("¿Confirma Eliminar los registros?");
    i.tabla = t.tabla;
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.guardar_linea = [t](Conexion& c, const LineaImportacion& l) {
        const auto codigo = codigo_importado(l.campo(0));
        if (!codigo)
            return false;
        // The server numbers a 0 put into the id; the desktop file would
        // keep it: on both kinds the database numbers the row.
        if (*codigo == 0)
            return ejecutar_sql(c, QStringLiteral("insert into %1 (%2) values (?)").arg(t.tabla, t.columna_des),
                                {l.campo(1)});
        return ejecutar_sql(c, QStringLiteral("insert into %1 (%2,%3) values (?,?)").arg(t.tabla, t.columna_id,
                                                                                         t.columna_des),
                            {*codigo, l.campo(1)});
    };
    return i;
}
