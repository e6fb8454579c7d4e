/*
 * Turns a table name and a class code into a description of one class's rows, and lists, saves,
 * deletes and imports those rows through it. tabla_clasificacion has to come first: the
 * TablaClasificacion it builds supplies the table and column names, which go into the SQL as text,
 * and the code, which is bound as a value. Saving and deleting check the user's right and then
 * leave the write to the shared master-table functions.
 */
#include "masters/clasificaciones.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/permisos.h"

QString titulo_clasificacion(const QString& codigo, bool* con_monto)
{
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    QString titulo;
    if (numero && n == 4)
        titulo = QStringLiteral("Sucursal");
    else if (numero && n == 5)
        titulo = QStringLiteral("Compromiso");
    else if (codigo == QLatin1String("2"))
        titulo = QStringLiteral("Tipo de Tarea");
    else if (codigo == QLatin1String("6"))
        titulo = QStringLiteral("Municipio");
    else if (codigo == QLatin1String("7"))
        titulo = QStringLiteral("Parroquia");
    else if (codigo == QLatin1String("8"))
        titulo = QStringLiteral("Conceptos");
    // Taken while titulo is still empty for an unmatched code; the fallback caption in the return
    // is not stored, so it cannot upset this test.
    if (con_monto)
        *con_monto = titulo.isEmpty();
    return titulo.isEmpty() ? QStringLiteral("Clasificación") : titulo;
}

Resultado<TablaClasificacion> tabla_clasificacion(const QString& nombre, const QString& codigo)
{
    // The name is checked before anything is built from it, because the table and column names are
    // later pasted into statements and cannot be bound.
    auto tabla = tabla_maestra(nombre);
    if (!tabla)
        return tabla.error();
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(QStringLiteral("Código de clasificación no válido: ") + codigo);
    TablaClasificacion t;
    t.tabla = *tabla;
    t.tabla.titulo = titulo_clasificacion(codigo, &t.con_monto);
    t.tabla.aviso_vacia = QStringLiteral("Debe especificar una descripción");
    // Both column names derive from the table name: "clasificacion" gives "cla", hence cla_cod and
    // cla_mto. A table whose columns use another prefix would not work here.
    const QString prefijo = t.tabla.tabla.left(3);
    t.columna_cod = prefijo + QStringLiteral("_cod");
    t.columna_mto = prefijo + QStringLiteral("_mto");
    t.codigo = n;
    return t;
}

Resultado<std::vector<FilaClasificacion>> listar_clasificacion(Conexion& c, const TablaClasificacion& t)
{
    Consulta q(c, QStringLiteral("select %1, %2, %3 from %4 where %5=? order by %1")
                      .arg(t.tabla.columna_id, t.tabla.columna_des, t.columna_mto, t.tabla.tabla, t.columna_cod));
    if (!q.ejecutar({t.codigo}))
        return q.fallo();
    std::vector<FilaClasificacion> r;
    while (q.siguiente()) {
        // Column 2, read with two decimals. An amount that cannot be read fails the whole list
        // rather than dropping its row.
        const auto monto = q.decimal(2, 2);
        if (!monto)
            return q.fallo();
        r.push_back({q.entero(0), q.texto(1), *monto});
    }
    return r;
}

Resultado<qint64> guardar_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu,
                                        const TablaClasificacion& t, qint64 id, const QString& descripcion,
                                        const Decimal& monto)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu); !d)
        return d.error();
    // The amount and the class code travel in separate lists because an existing row takes a new
    // amount but keeps its code.
    return guardar_fila_maestra(c, contexto, t.tabla, id, descripcion, {{t.columna_mto, QVariant::fromValue(monto)}},
                                {{t.columna_cod, t.codigo}});
}

Resultado<void> verificar_eliminacion_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu)
{
    return exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu);
}

Resultado<void> eliminar_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu,
                                       const TablaClasificacion& t, qint64 id, const QString& descripcion)
{
    // The right is checked again here, so a caller that skipped the earlier verification still
    // cannot delete without it.
    if (auto v = verificar_eliminacion_clasificacion(c, contexto, menu); !v)
        return v;
    return eliminar_fila_maestra(c, contexto, t.tabla, id, descripcion);
}

Importacion importacion_clasificacion(const TablaClasificacion& t)
{
    Importacion i = importacion_tabla_maestra(t.tabla, {{t.columna_cod, t.codigo}});
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los registros?");
    // The lambda keeps its own copy of t, since it may run after the caller's object is gone.
    i.borrar = [t](Conexion& c) {
        return ejecutar_sql(c, QStringLiteral("delete from %1 where %2=?").arg(t.tabla.tabla, t.columna_cod),
                            {t.codigo});
    };
    return i;
}
