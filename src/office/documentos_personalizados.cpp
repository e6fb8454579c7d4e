/*
 * Stores, lists and deletes rows of doc_personalizado through bound statements, handing a failed
 * statement back as the query's error. A save runs the validation first and writes only when it
 * passes; the id then chooses between update and insert. Nothing is cached: the functions work on
 * the connection and values they are given. The file that ruta names is not opened here, only its
 * extension is tested.
 */
#include "office/documentos_personalizados.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "office/combinar_documento.h"

namespace {

// A text bound as '' when empty (the columns are NOT NULL; a null QString
// binds as NULL).
QString texto(const QString& t)
{
    return t.isNull() ? QStringLiteral("") : t;
}

}  // namespace

Resultado<std::vector<DocumentoPersonalizado>> listar_documentos(Conexion& c, int tipo)
{
    // The selected columns are read by position below, 0 to 3, so a column added in the middle
    // shifts the ones after it.
    Consulta q(c, QStringLiteral("select id_doc, referencia, ruta, observacion from doc_personalizado "
                                 "where tipo_doc=? order by id_doc"));
    if (!q.ejecutar({tipo}))
        return q.fallo();
    std::vector<DocumentoPersonalizado> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.texto(1), q.texto(2), q.texto(3)});
    return r;
}

Resultado<std::optional<DocumentoPersonalizado>> leer_documento(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select id_doc, referencia, ruta, observacion from doc_personalizado where id_doc=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    // No row is a success holding nullopt, which lets a caller tell a missing template from a
    // failed query.
    if (!q.siguiente())
        return std::optional<DocumentoPersonalizado>();
    return std::optional<DocumentoPersonalizado>(
        DocumentoPersonalizado{static_cast<int>(q.entero(0)), q.texto(1), q.texto(2), q.texto(3)});
}

Resultado<void> validar_documento(Conexion& c, const DocumentoPersonalizado& d)
{
    if (d.referencia.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un título"));
    if (d.ruta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe ubicar el archivo a imprimir"));
    // Letter case and outer blanks do not count: " Informe.DOCX " passes, and is later stored with
    // its blanks, since the trimmed copy serves the test only.
    if (!d.ruta.trimmed().endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        return Fallo::regla(mensaje_solo_docx());
    return verificar_textos(c, QStringLiteral("doc_personalizado"),
                            {{QStringLiteral("referencia"), QStringLiteral("Título"), d.referencia},
                             {QStringLiteral("ruta"), QStringLiteral("Documento"), d.ruta},
                             {QStringLiteral("observacion"), QStringLiteral("Observación"), d.observacion}});
}

Resultado<int> guardar_documento(Conexion& c, const DocumentoPersonalizado& d, int tipo)
{
    if (auto r = validar_documento(c, d); !r)
        return r.error();
    // An existing id leaves tipo_doc out of the statement, so `tipo` matters to the insert alone.
    if (d.id != 0) {
        Consulta q(c, QStringLiteral("update doc_personalizado set referencia=?, ruta=?, observacion=? "
                                     "where id_doc=?"));
        if (!q.ejecutar({texto(d.referencia), texto(d.ruta), texto(d.observacion), d.id}))
            return q.fallo();
        return d.id;
    }
    Consulta q(c, QStringLiteral("insert into doc_personalizado (referencia, ruta, observacion, tipo_doc) "
                                 "values (?,?,?,?)"));
    if (!q.ejecutar({texto(d.referencia), texto(d.ruta), texto(d.observacion), tipo}))
        return q.fallo();
    return q.ultimo_id().toInt();
}

Resultado<void> eliminar_documento(Conexion& c, int id)
{
    // Id 0 is a template not stored yet: the answer is success, without a statement.
    if (id == 0)
        return {};
    Consulta q(c, QStringLiteral("delete from doc_personalizado where id_doc=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    return {};
}
