/*
 * Keeps two small id-and-description tables through one set of functions, with a list selector
 * choosing the SQL, captions and questions. A save or delete passes the permission check first,
 * then writes, and adds its audit row only once the write has succeeded. The import takes another
 * path: it hands back a description of the job with a closure that stores one line at a time. A
 * change to the SQL of either list belongs in the shared statement table, from which both paths
 * read.
 */
#include "treasury/bancos_beneficiarios.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/permisos.h"

namespace {

const QString modulo_listas = QStringLiteral("Maestros");

// The statements of each list, its id bound last.
struct SentenciasLista {
    QString listar;
    QString insertar;     // the description
    QString actualizar;   // the description, then the id
    QString insertar_id;  // the id, then the description
    QString eliminar;     // the id
    QString pregunta_eliminar;
    QString tabla;
    QString columna;  // the description's
};

// Each set is built once, on first use, and lives until the program ends, so callers may keep the
// reference. The fields are filled by position and must follow the struct's order.
const SentenciasLista& sentencias(ListaTesoreria lista)
{
    static const SentenciasLista bancos{
        QStringLiteral("select id_banco, descripcion from bancos"),
        QStringLiteral("insert into bancos (descripcion) values (?)"),
        QStringLiteral("update bancos set descripcion=? where id_banco=?"),
        QStringLiteral("insert into bancos (id_banco, descripcion) values (?,?)"),
        QStringLiteral("delete from bancos where id_banco=?"),
        QStringLiteral("¿Desea eliminar el Banco?"),
        QStringLiteral("bancos"),
        QStringLiteral("descripcion"),
    };
    static const SentenciasLista beneficiarios{
        QStringLiteral("select benef_id, benef_descrip from beneficiarios"),
        QStringLiteral("insert into beneficiarios (benef_descrip) values (?)"),
        QStringLiteral("update beneficiarios set benef_descrip=? where benef_id=?"),
        QStringLiteral("insert into beneficiarios (benef_id, benef_descrip) values (?,?)"),
        QStringLiteral("delete from beneficiarios where benef_id=?"),
        QStringLiteral("¿Desea eliminar el Beneficiario?"),
        QStringLiteral("beneficiarios"),
        QStringLiteral("benef_descrip"),
    };
    return lista == ListaTesoreria::Bancos ? bancos : beneficiarios;
}

// Joins action, caption and description with spaces, for example "Modificó Beneficiarios Juan".
void auditar(Conexion& c, const Contexto& contexto, ListaTesoreria lista, const QString& accion,
             const QString& descripcion)
{
    registrar_auditoria(c, contexto,
                        accion + QLatin1Char(' ') + titulo_lista_tesoreria(lista) + QLatin1Char(' ') + descripcion,
                        modulo_listas);
}

}  // namespace

QString titulo_lista_tesoreria(ListaTesoreria lista)
{
    return lista == ListaTesoreria::Bancos ? QStringLiteral("Bancos/Cajas") : QStringLiteral("Beneficiarios");
}

Resultado<std::vector<FilaListaTesoreria>> listar_lista_tesoreria(Conexion& c, ListaTesoreria lista)
{
    Consulta q(c, sentencias(lista).listar);
    if (!q.ejecutar())
        return q.fallo();
    std::vector<FilaListaTesoreria> r;
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1)});
    return r;
}

// The order of the checks decides which message the user gets: the right first, then the empty
// description, then the column check. Nothing is written until all three pass.
Resultado<qint64> guardar_lista_tesoreria(Conexion& c, const Contexto& contexto, ListaTesoreria lista, qint64 id,
                                          const QString& descripcion, const QString& codigo_menu)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, codigo_menu); !d)
        return d.error();
    if (descripcion.isEmpty())
        return Fallo::regla(QStringLiteral("Los campos azules son obligatorios"));
    const SentenciasLista& s = sentencias(lista);
    // Table and column come from the same set as the statements, so the limit checked is that of
    // the column about to be written.
    if (auto v = verificar_texto(c, s.tabla, s.columna, QStringLiteral("Descripción"), descripcion); !v)
        return v.error();
    if (id == 0) {
        Consulta q(c, s.insertar);
        if (!q.ejecutar({descripcion}))
            return q.fallo();
        // Read before the audit row's insert, which the desktop file reports next.
        const qint64 nuevo = q.ultimo_id().toLongLong();
        auditar(c, contexto, lista, QStringLiteral("Registró"), descripcion);
        return nuevo;
    }
    // The update binds the description first and the id second. Matching no row is not an SQL
    // error, so the affected count is what tells a vanished row from a saved one.
    Consulta q(c, s.actualizar);
    if (!q.ejecutar({descripcion, id}))
        return q.fallo();
    // Another user removed it meanwhile.
    if (q.filas_afectadas() == 0)
        return Fallo::cambio(QStringLiteral("El registro %1 ya no existe").arg(id));
    // Reached only when the update touched a row, so a refused change leaves no audit row.
    auditar(c, contexto, lista, QStringLiteral("Modificó"), descripcion);
    return id;
}

// Separate from the delete so that a window can test the right before asking its question;
// eliminar_lista_tesoreria tests it again itself.
Resultado<void> verificar_eliminacion_lista_tesoreria(Conexion& c, const Contexto& contexto, const QString& codigo_menu)
{
    return exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, codigo_menu);
}

QString pregunta_eliminar_lista_tesoreria(ListaTesoreria lista)
{
    return sentencias(lista).pregunta_eliminar;
}

Resultado<void> eliminar_lista_tesoreria(Conexion& c, const Contexto& contexto, ListaTesoreria lista, qint64 id,
                                         const QString& descripcion, const QString& codigo_menu)
{
    // Answers success before the right is checked, so an unsaved row gives no refusal and no audit
    // row.
    if (id == 0)
        return {};
    if (auto v = verificar_eliminacion_lista_tesoreria(c, contexto, codigo_menu); !v)
        return v;
    if (auto r = ejecutar_sql(c, sentencias(lista).eliminar, {id}); !r)
        return r;
    auditar(c, contexto, lista, QStringLiteral("Eliminó"), descripcion);
    return {};
}

// Only the payees get a pregunta_borrar; for the banks that field keeps its initial value.
Importacion importacion_lista_tesoreria(ListaTesoreria lista)
{
    Importacion i;
    if (lista == ListaTesoreria::Bancos) {
        i.pregunta_cargar = QStringLiteral("¿Desea cargar las entidades bancarias?");
        i.tabla = QStringLiteral("bancos");
    } else {
        i.pregunta_cargar = QStringLiteral("¿Desea cargar los Beneficiarios?");
        i.pregunta_borrar = QStringLiteral("¿Desea eliminar los Beneficiarios?");
        i.tabla = QStringLiteral("beneficiarios");
    }
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.campos_de_mas_ignorados = true;
    // Ties field 1 of a line, the description, to the column it will be stored in.
    i.textos = {{1, sentencias(lista).columna}};
    // The list is captured by value because the closure is called after this function has
    // returned.
    i.guardar_linea = [lista](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const auto codigo = codigo_importado(l.campo(0));
        if (!codigo)
            return codigo.error();
        const SentenciasLista& s = sentencias(lista);
        // Update first, insert only if no row matched. With "7;Caja Chica", row 7 is renamed if it
        // exists; otherwise the affected count is 0 and (7, Caja Chica) is inserted. A code
        // repeated later in the import therefore renames the row the earlier line stored.
        Consulta q(c, s.actualizar);
        if (!q.ejecutar({l.campo(1), *codigo}))
            return q.fallo();
        if (q.filas_afectadas() > 0)
            return {};
        // The order of the values is reversed here: the insert takes the code first, the update
        // took it last.
        return ejecutar_sql(c, s.insertar_id, {*codigo, l.campo(1)});
    };
    return i;
}
