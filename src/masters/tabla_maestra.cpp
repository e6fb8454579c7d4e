/*
 * Maintains simple catalogue tables that share one shape: an id, a description and sometimes a
 * cost centre. A TablaMaestra carries the table and column names, and the list, save, delete and
 * import functions build their SQL from it. Table and column names go into the statement text
 * while values are bound, so the descriptor has to be built from checked or fixed names. A save or
 * delete writes its audit entry only after the statement has succeeded.
 */
#include "masters/tabla_maestra.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"

namespace {

void auditar(Conexion& c, const Contexto& contexto, const QString& accion, const TablaMaestra& t,
             const QString& descripcion)
{
    // The pieces are joined with spaces: action "Modificó", title "Departamento" and description
    // "Ventas" give "Modificó Departamento Ventas".
    registrar_auditoria(c, contexto, accion + QLatin1Char(' ') + t.titulo + QLatin1Char(' ') + descripcion, QString());
}

// "insert into <table> (<columns>) values (?,...)"
QString sentencia_insercion(const QString& tabla, const QStringList& columnas)
{
    // One marker per column: two columns give "(a,b) values (?,?)". The caller must bind as many
    // values, in the same order.
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
}

// Adds to both lists in step, which keeps each column at the same position as its value; the
// statements rely on that.
void agregar(QStringList& columnas, QVariantList& valores, const std::vector<ValorColumna>& extra)
{
    for (const ValorColumna& v : extra) {
        columnas << v.columna;
        valores << v.valor;
    }
}

}  // namespace

Resultado<TablaMaestra> tabla_maestra(const QString& nombre)
{
    // The name becomes part of SQL text, where it cannot be bound, so it must be a plain
    // identifier. Three characters are the least that can fill the column prefix.
    if (!es_identificador(nombre) || nombre.size() < 3)
        return Fallo::regla(QStringLiteral("Nombre de tabla no válido: ") + nombre);
    TablaMaestra t;
    t.titulo = nombre;
    t.nombre = nombre;
    t.tabla = nombre.toLower();
    // The first three letters of the lowercased table name start its columns: "Cargo" gives table
    // cargo with car_id and car_des.
    const QString prefijo = t.tabla.left(3);
    t.columna_id = prefijo + QStringLiteral("_id");
    t.columna_des = prefijo + QStringLiteral("_des");
    return t;
}

Resultado<TablaMaestra> tabla_con_costo(const QString& nombre)
{
    auto t = tabla_maestra(nombre);
    if (!t)
        return t;
    // The title is replaced for audit entries, whatever the table is called, while nombre keeps
    // the name passed in. Setting aviso_vacia also makes the description compulsory on saving.
    t->titulo = QStringLiteral("Departamento");
    t->columna_cc = t->tabla.left(3) + QStringLiteral("_cc");
    t->aviso_vacia = QStringLiteral("Debe especificar un nombre de departamento");
    return t;
}

TablaMaestra tabla_parentescos()
{
    // These columns do not follow the three-letter prefix rule, so the descriptor is filled in by
    // hand.
    TablaMaestra t;
    t.titulo = QStringLiteral("Parentesco");
    t.nombre = t.titulo;
    t.tabla = QStringLiteral("parentesco");
    t.columna_id = QStringLiteral("codpar");
    t.columna_des = QStringLiteral("despar");
    t.aviso_vacia = QStringLiteral("Debe especificar un parentesco");
    return t;
}

Resultado<std::vector<FilaMaestra>> listar_tabla_maestra(Conexion& c, const TablaMaestra& t)
{
    // A table without a cost centre selects the literal null in its place, so the result keeps
    // three columns and the reading below serves both shapes.
    const QString centro = t.columna_cc.isEmpty() ? QStringLiteral("null") : t.columna_cc;
    Consulta q(
        c, QStringLiteral("select %1, %2, %3 from %4 order by %2").arg(t.columna_id, t.columna_des, centro, t.tabla));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<FilaMaestra> r;
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1), static_cast<int>(q.entero(2))});
    return r;
}

QString accion_guardado_maestra(qint64 id)
{
    return id != 0 ? QStringLiteral("Modificó") : QStringLiteral("Registró");
}

Resultado<qint64> guardar_fila_maestra(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                       const QString& descripcion, const std::vector<ValorColumna>& otras,
                                       const std::vector<ValorColumna>& al_insertar)
{
    // A blank description is refused only for tables that carry a message for it; with an empty
    // aviso_vacia it is accepted.
    if (!t.aviso_vacia.isEmpty() && descripcion.trimmed().isEmpty())
        return Fallo::regla(t.aviso_vacia);
    // Every failure of the save reads after its window's error prefix.
    const OperacionEnCurso guardando(c, operacion_con_prefijo(AccionSentencia::Guardar, t.tabla));
    std::vector<TextoColumna> textos{{t.columna_des, QStringLiteral("Descripción"), descripcion}};
    // Text among the extra values is checked against its column as well, with the column name as
    // its label. Numbers, dates and null values of other types are skipped.
    for (const auto* extra : {&otras, &al_insertar})
        for (const ValorColumna& v : *extra)
            if (v.valor.typeId() == QMetaType::QString)
                textos.push_back({v.columna, v.columna, v.valor.toString()});
    if (auto v = verificar_textos(c, t.tabla, textos); !v)
        return v.error();
    QStringList columnas{t.columna_des};
    QVariantList valores{descripcion};
    agregar(columnas, valores, otras);
    qint64 guardado = 0;
    if (id != 0) {
        // Joining with "=?," leaves the last column bare and the text after %2 completes it:
        // dpt_des and dpt_cc give "set dpt_des=?,dpt_cc=? where dpt_id=?". The id is therefore
        // bound last.
        Consulta q(c, QStringLiteral("update %1 set %2=? where %3=?")
                          .arg(t.tabla, columnas.join(QStringLiteral("=?,")), t.columna_id));
        if (!q.ejecutar(valores + QVariantList{id}))
            return q.fallo();
        // Another user deleted it meanwhile.
        if (q.filas_afectadas() == 0)
            return Fallo::cambio(QStringLiteral("El registro %1 ya no existe").arg(id));
        guardado = id;
    } else {
        // These columns are written only when the row is created; an update leaves them as they
        // are.
        agregar(columnas, valores, al_insertar);
        Consulta q(c, sentencia_insercion(t.tabla, columnas));
        if (!q.ejecutar(valores))
            return q.fallo();
        const QVariant nuevo = q.ultimo_id();
        if (nuevo.isValid()) {
            guardado = nuevo.toLongLong();
        } else {
            const auto mayor = proximo_id(c, t.columna_id, t.tabla);
            if (!mayor)
                return mayor.error();
            guardado = *mayor;
        }
    }
    // Reached only when the row was written, since the failures above return first. The original
    // id is passed, not guardado, because 0 is what marks a new row.
    auditar(c, contexto, accion_guardado_maestra(id), t, descripcion);
    return guardado;
}

Resultado<qint64> guardar_fila_costo(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                     const QString& descripcion, int centro)
{
    // Centre 0 means none and is stored as NULL. The table must come with columna_cc filled in, as
    // tabla_con_costo does, or the statement would name an empty column.
    return guardar_fila_maestra(c, contexto, t, id, descripcion,
                                {{t.columna_cc, centro != 0 ? QVariant(centro) : QVariant()}});
}

Resultado<void> eliminar_fila_maestra(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                      const QString& descripcion)
{
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from %1 where %2=?").arg(t.tabla, t.columna_id), {id}); !r)
        return r;
    auditar(c, contexto, QStringLiteral("Eliminó"), t, descripcion);
    return {};
}

Importacion importacion_tabla_maestra(const TablaMaestra& t, const std::vector<ValorColumna>& fijas)
{
    // Only describes the import: the questions, the table, and the functions that clear it and
    // store one line. Nothing is read or written until those functions are called.
    Importacion i;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar %1?")
                            .arg(t.tabla == QLatin1String("dpto") ? QStringLiteral("Departamento") : t.nombre);
    i.pregunta_borrar = QStringLiteral("¿Confirma Eliminar los registros?");
    i.tabla = t.tabla;
    // The cities point to their state.
    if (t.tabla == QLatin1String("estado"))
        i.borrar = [](Conexion& c) {
            // Cities go first because they refer to states. If that delete fails, the states are
            // not touched.
            if (auto r = ejecutar_sql(c, QStringLiteral("delete from ciudad")); !r)
                return r;
            return ejecutar_sql(c, QStringLiteral("delete from estado"));
        };
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.contar_guardadas = true;
    // Field 1 of a line is the description, the same field that guardar_linea stores below; field
    // 0 is the code.
    i.textos = {{1, t.columna_des}};
    i.campos_de_mas_ignorados = true;
    // The descriptor and the fixed values are captured by copy because this function runs after
    // importacion_tabla_maestra has returned, when references to its arguments could be gone.
    i.guardar_linea = [t, fijas](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const auto codigo = codigo_importado(l.campo(0));
        if (!codigo)
            return codigo.error();
        QStringList columnas{t.columna_des};
        QVariantList valores{l.campo(1)};
        agregar(columnas, valores, fijas);
        // The server numbers a 0 put into the id; the desktop file would
        // keep it: on both kinds the database numbers the row.
        if (*codigo != 0) {
            // The id goes to the front of both lists, so they stay aligned: code 7 gives the id
            // column first with 7 as the first bound value, then the description and the fixed
            // columns.
            columnas.prepend(t.columna_id);
            valores.prepend(*codigo);
        }
        Consulta q(c, sentencia_insercion(t.tabla, columnas));
        if (!q.ejecutar(valores))
            return q.fallo();
        return {};
    };
    return i;
}
