// The custom document templates on both kinds: new ones take the
// database's id and kind 1, texts are stored as given, other kinds are not
// listed.
#include "bd/conexion.h"
#include "office/apoyo_documentos.h"
#include "office/combinar_documento.h"
#include "office/documentos_personalizados.h"
#include "support/textos_prueba.h"

// The tests save, list, change and delete document templates through the core's calls, then read
// the table directly where those calls don't show a column. An id of 0 asks for a new row and
// another id for a change to that row. The main test carries its rows from step to step, so its
// final count depends on the earlier inserts, refusals and deletions.
class DocumentosPersonalizados : public PruebaDocumentos {};
TAZVEL_AMBOS_TIPOS(DocumentosPersonalizados);

TEST_P(DocumentosPersonalizados, GuardarListarYEliminar)
{
    // A row of kind 2, put in directly. It must stay out of the lists below and is still counted
    // at the end.
    sql(
        QStringLiteral("insert into doc_personalizado (referencia, ruta, observacion, tipo_doc) "
                       "values ('Factura', '/plantillas/factura.docx', '', 2)"));
    // The quotes and backslashes must come back exactly as given.
    const DocumentoPersonalizado carta{0, QStringLiteral("Carta para D'Amico"),
                                       QStringLiteral("C:\\Plantillas\\carta.docx"), QStringLiteral("Dice 'hola'")};
    const auto id = guardar_documento(c(), carta, tipo_documento_sel);
    ASSERT_TRUE(id.ok()) << mensaje_de(id).toStdString();
    // The row of kind 2 is already in the table, so the new id must lie above 1.
    EXPECT_GT(*id, 1);
    const auto otro = guardar_documento(
        c(), {0, QStringLiteral("Constancia"), QStringLiteral("/p/constancia.docx"), {}}, tipo_documento_sel);
    ASSERT_TRUE(otro.ok()) << mensaje_de(otro).toStdString();
    EXPECT_GT(*otro, *id);

    auto lista = listar_documentos(c(), tipo_documento_sel);
    ASSERT_TRUE(lista.ok());
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ((*lista)[0].id, *id);
    EXPECT_EQ((*lista)[0].referencia, carta.referencia);
    EXPECT_EQ((*lista)[0].ruta, carta.ruta);  // single backslashes, as chosen
    EXPECT_EQ((*lista)[0].observacion, carta.observacion);
    EXPECT_EQ((*lista)[1].observacion, "");
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select tipo_doc from doc_personalizado where id_doc=%1").arg(*id)).toInt(), 1);

    // A change keeps the id and the kind.
    DocumentoPersonalizado cambiado = carta;
    cambiado.id = *id;
    cambiado.referencia = QStringLiteral("Carta de trabajo");
    // The kind passed here is 2, but a change ignores it: the list of the first kind still holds
    // two documents afterwards.
    ASSERT_EQ(opcional(guardar_documento(c(), cambiado, 2)), std::optional<int>(*id));
    const auto leida = leer_documento(c(), *id);
    // Two separate questions: whether the read worked, and whether it found a row.
    ASSERT_TRUE(leida.ok() && leida->has_value());
    EXPECT_EQ((*leida)->referencia, "Carta de trabajo");
    EXPECT_EQ(listar_documentos(c(), tipo_documento_sel).valor_o({}).size(), 2u);

    // Refused before anything is written.
    struct Caso {
        DocumentoPersonalizado d;
        QString mensaje;
    } casos[] = {
        {{0, QStringLiteral("  "), QStringLiteral("/p/a.docx"), {}}, QStringLiteral("Debe especificar un título")},
        {{0, QStringLiteral("A"), QStringLiteral(" "), {}}, QStringLiteral("Debe ubicar el archivo a imprimir")},
        {{0, QStringLiteral("A"), QStringLiteral("C:\\Plantillas\\carta.doc"), {}}, mensaje_solo_docx()},
        {{0, QString(256, QLatin1Char('x')), QStringLiteral("/p/a.docx"), {}},
         QStringLiteral("El campo Título admite 255 caracteres")},
    };
    for (const Caso& k : casos) {
        const auto r = guardar_documento(c(), k.d, tipo_documento_sel);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().mensaje(), k.mensaje);
    }

    // Deleting id 0 succeeds and removes nothing.
    ASSERT_TRUE(eliminar_documento(c(), 0).ok());
    ASSERT_TRUE(eliminar_documento(c(), *id).ok());
    EXPECT_EQ(leer_documento(c(), *id).valor_o({}), std::nullopt);
    // What remains is the row of kind 2 and "Constancia"; a refused document that had been written
    // would raise the count.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from doc_personalizado")).toInt(), 2);
}

// The title and the observation are tested in turn, with the other fields kept valid.
TEST_P(DocumentosPersonalizados, LosTextosSeRevisanContraSuColumna)
{
    // Counts the whole table, so a refused text that still left a row would show.
    const auto filas = [this] {
        return valor_unico(c(), "select count(*) from doc_personalizado").toLongLong();
    };
    // Each accepted text makes a new row, and the highest id is the latest one.
    const auto ultima = [this](const char* columna) {
        return valor_unico(c(), QStringLiteral("select %1 from doc_personalizado where id_doc=(select max(id_doc) "
                                               "from doc_personalizado)")
                                    .arg(QLatin1String(columna)))
            .toString();
    };
    probar_textos(
        es_servidor(), "Título", 255,
        [&](const QString& t) {
            return guardar_documento(c(), {0, t, QStringLiteral("/p/a.docx"), {}}, 1);
        },
        [&] { return ultima("referencia"); }, filas);
    probar_textos(
        es_servidor(), "Observación", 255,
        [&](const QString& t) {
            return guardar_documento(c(), {0, QStringLiteral("A"), QStringLiteral("/p/a.docx"), t}, 1);
        },
        [&] { return ultima("observacion"); }, filas);
}
