/*
 * Keeps the machine catalogue and describes its import. The listing and the brand combo ask for no
 * right, while a save, a delete and the start of an import go through derecho and stop at its
 * refusal. A delete has a check that can also be called alone, and the delete itself repeats it.
 * The import is not run here: importacion_maquinarias returns settings and functions for the
 * shared importer, which calls them later with its own connection and lines.
 */
#include "office/maquinaria.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/contexto.h"
#include "common/listas.h"
#include "common/permisos.h"

namespace {

// Serves the text checks and the import description; the SQL statements below spell the table name
// themselves, so a rename must reach both.
const QString tabla_maquinaria = QStringLiteral("maquinaria");

// Fixes the menu item, so callers choose only the action: permiso_modificar for saves and the
// import, permiso_eliminar for deletes.
Resultado<void> derecho(Conexion& c, const Contexto& contexto, TipoPermiso accion)
{
    return exigir_permiso(c, contexto.tipo_codigo, accion, codigo_menu_maquinarias);
}

// An invalid QVariant binds as NULL, which is how "no brand" is stored: marca 7 binds 7, while 0
// or a negative number binds NULL.
QVariant marca_o_nulo(int marca)
{
    return marca > 0 ? QVariant(marca) : QVariant();
}

}  // namespace

Resultado<std::vector<Maquina>> listar_maquinarias(Conexion& c)
{
    Consulta q(c, QStringLiteral("select maq_id, maq_cod, maq_des, maq_mar, maq_car, maq_ftc, maq_ftr, "
                                 "maq_lor from maquinaria order by maq_id"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Maquina> r;
    while (q.siguiente()) {
        Maquina m;
        m.id = q.entero(0);
        m.codigo = q.texto(1);
        m.descripcion = q.texto(2);
        m.marca = static_cast<int>(q.entero(3));
        m.caracteristica = q.texto(4);
        // A fixed-width column may come back padded.
        m.ficha = q.texto(5).trimmed();
        m.ruta_ficha = q.texto(6);
        m.ruta_imagen = q.texto(7);
        r.push_back(std::move(m));
    }
    return r;
}

void cargar_marcas(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select mar_id, mar_des from marca order by mar_des"));
}

Resultado<qint64> guardar_maquinaria(Conexion& c, const Contexto& contexto, const Maquina& m)
{
    // The right is tested before the fields, so a user without it gets that refusal even when the
    // code is empty.
    if (auto d = derecho(c, contexto, permiso_modificar); !d)
        return d.error();
    if (m.codigo.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un código de maquinaria"));
    if (m.descripcion.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una descripción de la maquinaria"));
    if (auto v = verificar_textos(c, tabla_maquinaria,
                                  {{QStringLiteral("maq_cod"), QStringLiteral("Código"), m.codigo},
                                   {QStringLiteral("maq_des"), QStringLiteral("Descripción"), m.descripcion},
                                   {QStringLiteral("maq_car"), QStringLiteral("Característica"), m.caracteristica},
                                   {QStringLiteral("maq_ftc"), QStringLiteral("Ficha Técnica"), m.ficha},
                                   {QStringLiteral("maq_ftr"), QStringLiteral("Ficha Técnica"), m.ruta_ficha},
                                   {QStringLiteral("maq_lor"), QStringLiteral("Imagen"), m.ruta_imagen}});
        !v)
        return v.error();
    // The order matches the column order of both statements: the update appends the id for its
    // where clause, the insert uses the list as it is. Code and description need no null guard,
    // because a null QString is empty and was refused above.
    const QVariantList valores{m.codigo,
                               m.descripcion,
                               marca_o_nulo(m.marca),
                               m.caracteristica.isNull() ? QStringLiteral("") : m.caracteristica,
                               m.ficha.isNull() ? QStringLiteral("") : m.ficha,
                               m.ruta_ficha.isNull() ? QStringLiteral("") : m.ruta_ficha,
                               m.ruta_imagen.isNull() ? QStringLiteral("") : m.ruta_imagen};
    if (m.id != 0) {
        Consulta q(c, QStringLiteral("update maquinaria set maq_cod=?, maq_des=?, maq_mar=?, maq_car=?, maq_ftc=?, "
                                     "maq_ftr=?, maq_lor=? where maq_id=?"));
        if (!q.ejecutar(valores + QVariantList{m.id}))
            return q.fallo();
        return m.id;
    }
    Consulta q(c, QStringLiteral("insert into maquinaria (maq_cod, maq_des, maq_mar, maq_car, maq_ftc, maq_ftr, "
                                 "maq_lor) values (?,?,?,?,?,?,?)"));
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.ultimo_id().toLongLong();
}

Resultado<bool> verificar_eliminacion_maquinaria(Conexion& c, const Contexto& contexto, qint64 id)
{
    if (auto d = derecho(c, contexto, permiso_eliminar); !d)
        return d.error();
    return id != 0;
}

Resultado<void> eliminar_maquinaria(Conexion& c, const Contexto& contexto, qint64 id)
{
    // The check is made again because nothing obliges a caller to have made it before; its false
    // ends the delete as a success that changed nothing.
    const auto v = verificar_eliminacion_maquinaria(c, contexto, id);
    if (!v)
        return v.error();
    if (!*v)
        return {};
    Consulta q(c, QStringLiteral("delete from maquinaria where maq_id=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    return {};
}

Resultado<void> verificar_importacion_maquinarias(Conexion& c, const Contexto& contexto)
{
    return derecho(c, contexto, permiso_modificar);
}

Importacion importacion_maquinarias(const Contexto& contexto)
{
    Importacion i;
    i.columnas = {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Marca"),
                  QStringLiteral("Caracteristica")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar las maquinarias?");
    i.pregunta_borrar = QStringLiteral("¿Desea eliminar las maquinarias existentes?");
    i.tabla = tabla_maquinaria;
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.campos = 4;
    // Four fields are used and further ones are dropped: "A1;Grúa;3;Diésel;x" loses only its x.
    i.campos_de_mas_ignorados = true;
    // Pairs of field position and the column whose limits apply. Field 2, the brand, is absent
    // because it is a number, judged by motivo_rechazo.
    i.textos = {{0, QStringLiteral("maq_cod")}, {1, QStringLiteral("maq_des")}, {3, QStringLiteral("maq_car")}};
    // An empty answer accepts the line. A blank brand passes as none, " 12 " passes once trimmed,
    // and "12a" makes toInt fail, so the message quotes the field as it was typed.
    i.motivo_rechazo = [](const LineaImportacion& l) -> QString {
        const QString marca = l.campo(2).trimmed();
        if (marca.isEmpty())
            return {};
        bool ok = false;
        marca.toInt(&ok);
        return ok ? QString() : QStringLiteral("La marca %1 no es un número").arg(citar(l.campo(2)));
    };
    // The context is captured by value, since this runs after the enclosing function has returned
    // and a reference could dangle. The right to delete is asked here because the import is
    // admitted with the right to modify only.
    i.borrar = [contexto](Conexion& c) -> Resultado<void> {
        if (auto d = derecho(c, contexto, permiso_eliminar); !d)
            return d;
        return ejecutar_sql(c, QStringLiteral("delete from maquinaria"));
    };
    // Relies on motivo_rechazo having accepted the line, as toInt would turn a word into 0. The
    // columns for the technical sheet and the picture are not named, so they take the table's
    // defaults.
    i.guardar_linea = [](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const QString marca = l.campo(2).trimmed();
        return ejecutar_sql(
            c,
            QStringLiteral("insert into maquinaria (maq_cod, maq_des, maq_mar, maq_car) "
                           "values (?,?,?,?)"),
            {l.campo(0), l.campo(1), marca.isEmpty() ? QVariant() : QVariant(marca.toInt()), l.campo(3)});
    };
    return i;
}
