/*
 * Fills a copy of a .docx template with variable values and prints it. combinar_documento drives
 * the work: it checks the template, lets the caller choose the printer, has combinar_docx rewrite
 * the body XML inside a temporary copy, and passes that copy to the current ImpresionDocumento.
 * Without an installed back-end, the copy goes through convertir_a_pdf and then
 * enviar_a_impresora, both of which run an outside program under a time limit. A failure at one
 * step ends the run and goes back to the caller as a Resultado. The installed back-end is the one
 * piece of state kept between calls.
 */
#include "office/combinar_documento.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <pugixml.hpp>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const documento_principal = "word/document.xml";
constexpr int limite_conversion_ms = 180000;
constexpr int limite_impresion_ms = 60000;

// ---- The replacement in the paragraphs of the body ----

// The text nodes (w:t) of a paragraph in reading order, leaving out text
// boxes (and their fallback copies) and any paragraph nested in it.
void textos_parrafo(pugi::xml_node nodo, std::vector<pugi::xml_node>& textos)
{
    // The recursion visits nodes in document order, which combinar_parrafo relies on when it joins
    // the texts and turns a position back into a node.
    for (pugi::xml_node h = nodo.first_child(); h; h = h.next_sibling()) {
        const std::string_view nombre = h.name();
        if (nombre == "w:txbxContent" || nombre == "mc:Fallback" || nombre == "w:p")
            continue;
        if (nombre == "w:t")
            textos.push_back(h);
        else
            textos_parrafo(h, textos);
    }
}

// Works on QString copies of the text nodes, where names can be searched across node borders, and
// writes back only the nodes it changed. Variables apply in order, so a later one also searches
// the text an earlier one inserted.
void combinar_parrafo(pugi::xml_node parrafo, const std::vector<VariableDocumento>& variables)
{
    std::vector<pugi::xml_node> nodos;
    textos_parrafo(parrafo, nodos);
    if (nodos.empty())
        return;
    std::vector<QString> textos;
    textos.reserve(nodos.size());
    for (const pugi::xml_node n : nodos)
        textos.push_back(QString::fromUtf8(n.text().get()));
    std::set<size_t> cambiados;
    // The node holding the character at `pos` of the paragraph's text, and
    // the offset in it.
    auto ubicar = [&textos](qsizetype pos) {
        // The strict comparison skips empty nodes and gives a border position to the next node:
        // with "Hola NOM" and "BRE", position 8 is offset 0 of the second.
        for (size_t i = 0; i < textos.size(); ++i) {
            if (pos < textos[i].size())
                return std::pair{i, pos};
            pos -= textos[i].size();
        }
        return std::pair{textos.size(), qsizetype(0)};
    };
    for (const VariableDocumento& v : variables) {
        // A variable without a value leaves its name standing in the document; an empty name would
        // match at any position.
        if (v.valor.isEmpty() || v.nombre.isEmpty())
            continue;
        qsizetype desde = 0;
        for (;;) {
            // Joined again on each pass, because the last replacement changed the lengths and so
            // the positions.
            QString todo;
            for (const QString& t : textos)
                todo += t;
            const qsizetype pos = todo.indexOf(v.nombre, desde, Qt::CaseInsensitive);
            if (pos < 0)
                break;
            const auto [i, oi] = ubicar(pos);
            // Locates the last character of the name, not the one after it, so j is a node that
            // really holds part of the name.
            const auto [j, oj] = ubicar(pos + v.nombre.size() - 1);
            if (i == j) {
                textos[i] = textos[i].left(oi) + v.valor + textos[i].mid(oj + 1);
            } else {
                // With "Sr. NOM" and "BRE,", name NOMBRE and value Ana: the match is at 4, its
                // last character at 9 is offset 2 of the second node, and the nodes become "Sr.
                // Ana" and ",".
                textos[i] = textos[i].left(oi) + v.valor;
                for (size_t k = i + 1; k < j; ++k) {
                    textos[k].clear();
                    cambiados.insert(k);
                }
                textos[j] = textos[j].mid(oj + 1);
                cambiados.insert(j);
            }
            cambiados.insert(i);
            // Searching goes on after the inserted value; otherwise a value containing its own
            // name would be replaced without end.
            desde = pos + v.valor.size();
        }
    }
    for (const size_t k : cambiados) {
        nodos[k].text().set(textos[k].toUtf8().constData());
        pugi::xml_attribute espacio = nodos[k].attribute("xml:space");
        if (!espacio)
            espacio = nodos[k].append_attribute("xml:space");
        // Without this attribute Word drops spaces at the ends of a text, and a cut such as "Sr. "
        // can leave one there.
        espacio.set_value("preserve");
    }
}

// Every paragraph under the node (tables' cells included), text boxes left
// out.
void combinar_bloque(pugi::xml_node nodo, const std::vector<VariableDocumento>& variables)
{
    // A paragraph is handed over whole and not descended into; other containers, such as tables,
    // rows and cells, are walked until paragraphs appear.
    for (pugi::xml_node h = nodo.first_child(); h; h = h.next_sibling()) {
        const std::string_view nombre = h.name();
        if (nombre == "w:p")
            combinar_parrafo(h, variables);
        else if (nombre != "w:txbxContent")
            combinar_bloque(h, variables);
    }
}

// Gathers the XML that pugixml saves; it may arrive in several pieces, so each is appended.
struct EscritorTexto final : pugi::xml_writer {
    std::string datos;
    void write(const void* d, size_t n) override { datos.append(static_cast<const char*>(d), n); }
};

// The text belongs to the archive, so it is copied into a QString before descartar frees the
// archive.
QString error_zip(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// ---- The program's print path ----

class ImpresionLibreOffice final : public ImpresionDocumento {
public:
    Resultado<void> imprimir(const QString& docx, const DestinoImpresion& destino) override
    {
        // The PDF is written beside the .docx, so it shares the lifetime of that folder.
        const auto pdf = convertir_a_pdf(docx, QFileInfo(docx).absolutePath());
        if (!pdf)
            return pdf.error();
        return enviar_a_impresora(*pdf, destino);
    }
};

// Null selects the LibreOffice back-end; an installed object must outlive its use, as only the
// pointer is kept.
ImpresionDocumento* impresion_instalada = nullptr;

// Runs a program to its end within the limit; the failure names `que`.
Resultado<void> ejecutar_programa(const QString& programa, const QStringList& argumentos, int limite_ms,
                                  const QString& que)
{
    QProcess p;
    // Arguments go as a list with no shell between, so paths with spaces need no quoting.
    p.start(programa, argumentos);
    if (!p.waitForStarted())
        return Fallo::regla(que + QStringLiteral(": ") + p.errorString());
    if (!p.waitForFinished(limite_ms)) {
        p.kill();
        // Waits for the killed process to end before p is destroyed.
        p.waitForFinished();
        return Fallo::regla(que + QStringLiteral(": no terminó en %1 segundos").arg(limite_ms / 1000));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return Fallo::regla(que + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

}  // namespace

QString mensaje_solo_docx()
{
    return QStringLiteral("Solo se pueden imprimir plantillas .docx; guarde el documento como .docx");
}

Resultado<void> verificar_plantilla(const QString& ruta)
{
    // The extension is tested before existence, so a .doc gets the message about formats even when
    // the file is missing.
    if (!ruta.trimmed().endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        return Fallo::regla(mensaje_solo_docx());
    if (!QFileInfo(ruta).isFile())
        return Fallo::regla(QStringLiteral("No se encuentra el documento ") + ruta);
    return {};
}

Resultado<void> combinar_docx(const QString& plantilla, const QString& destino,
                              const std::vector<VariableDocumento>& variables)
{
    if (auto r = verificar_plantilla(plantilla); !r)
        return r;
    // QFile::copy refuses to overwrite, so an earlier result must go first; destino must therefore
    // not be the template itself.
    QFile::remove(destino);
    if (!QFile::copy(plantilla, destino))
        return Fallo::regla(QStringLiteral("No se pudo copiar el documento ") + plantilla);
    // The copy inherits the template's permissions, and a read-only template would give a
    // read-only copy.
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    const QString no_valido = QStringLiteral("El documento ") + plantilla + QStringLiteral(" no es un .docx válido");

    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(destino).constData(), 0, &error);
    if (!z)
        return Fallo::regla(no_valido);
    // Closes the archive without writing changes; every failure after zip_open leaves through
    // here, including a failed zip_close, which keeps the archive open.
    auto descartar = [z](const QString& mensaje) {
        zip_discard(z);
        return Fallo::regla(mensaje);
    };
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known, because the read buffer is allocated from it and the count read is
    // compared with it.
    if (zip_stat(z, documento_principal, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return descartar(no_valido);
    std::string xml(static_cast<size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, documento_principal, 0);
    if (!f)
        return descartar(no_valido + QStringLiteral(": ") + error_zip(z));
    const zip_int64_t leidos = zip_fread(f, xml.data(), st.size);
    zip_fclose(f);
    if (leidos != static_cast<zip_int64_t>(st.size))
        return descartar(no_valido);

    pugi::xml_document doc;
    // Whitespace-only texts are kept, since a run may hold just the space between two words, and
    // the XML declaration is kept so that it is saved again.
    const unsigned opciones = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    if (!doc.load_buffer(xml.data(), xml.size(), opciones, pugi::encoding_utf8))
        return descartar(no_valido);
    const pugi::xml_node cuerpo = doc.child("w:document").child("w:body");
    if (!cuerpo)
        return descartar(no_valido);
    combinar_bloque(cuerpo, variables);

    // The buffer must live until the archive is closed.
    auto escrito = std::make_unique<EscritorTexto>();
    // Raw format adds no indentation or line breaks to the XML.
    doc.save(*escrito, "", pugi::format_raw, pugi::encoding_utf8);
    // The final 0 tells libzip not to free the buffer, which stays owned by escrito.
    zip_source_t* fuente = zip_source_buffer(z, escrito->datos.data(), escrito->datos.size(), 0);
    if (!fuente)
        return descartar(QStringLiteral("No se pudo escribir el documento: ") + error_zip(z));
    if (zip_file_add(z, documento_principal, fuente, ZIP_FL_OVERWRITE) < 0) {
        // The archive takes over the source only when the add succeeds; until then it must be
        // freed here.
        zip_source_free(fuente);
        return descartar(QStringLiteral("No se pudo escribir el documento: ") + error_zip(z));
    }
    // libzip writes the changed archive at this point, so errors of the disk appear here and not
    // at the add.
    if (zip_close(z) != 0)
        return descartar(QStringLiteral("No se pudo escribir el documento: ") + error_zip(z));
    return {};
}

void instalar_impresion_documento(ImpresionDocumento* impresion)
{
    impresion_instalada = impresion;
}

ImpresionDocumento& impresion_documento()
{
    static ImpresionLibreOffice libreoffice;
    return impresion_instalada ? *impresion_instalada : libreoffice;
}

Resultado<QString> convertir_a_pdf(const QString& docx, const QString& carpeta)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return Fallo::regla(QStringLiteral("No se encuentra LibreOffice (soffice) para imprimir el documento"));
    // With its own profile, LibreOffice starts a separate instance instead of handing the job to
    // one the user already has open. The folder must last until the program ends.
    QTemporaryDir perfil;
    if (!perfil.isValid())
        return Fallo::regla(QStringLiteral("No se pudo crear la carpeta temporal de LibreOffice"));
    // Predicts the name LibreOffice gives its output: "carta.v2.docx" becomes "carta.v2.pdf".
    const QString pdf = QDir(carpeta).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    // Removing an old PDF makes the check after the run prove that this conversion wrote it, as
    // soffice can exit with 0 and no output.
    QFile::remove(pdf);
    if (auto r = ejecutar_programa(
            soffice,
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.path()).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("pdf"), QStringLiteral("--outdir"), carpeta, docx},
            limite_conversion_ms, QStringLiteral("LibreOffice no pudo convertir el documento"));
        !r)
        return r.error();
    if (!QFileInfo(pdf).isFile())
        return Fallo::regla(QStringLiteral("LibreOffice no pudo convertir el documento ") + docx);
    return pdf;
}

Resultado<void> enviar_a_impresora(const QString& pdf, const DestinoImpresion& destino)
{
    // A chosen file takes precedence over the printer, and lp is then not needed at all.
    if (!destino.archivo_pdf.isEmpty()) {
        QFile::remove(destino.archivo_pdf);
        if (!QFile::copy(pdf, destino.archivo_pdf))
            return Fallo::regla(QStringLiteral("No se pudo escribir el archivo ") + destino.archivo_pdf);
        return {};
    }
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return Fallo::regla(QStringLiteral("No se encuentra el programa de impresión lp (CUPS)"));
    QStringList argumentos;
    if (!destino.impresora.isEmpty())
        argumentos << QStringLiteral("-d") << destino.impresora;
    // A count below 1 is raised to 1, and the absolute path cannot be mistaken for an option. lp
    // returns once the job is queued, so the limit does not cover the printing itself.
    argumentos << QStringLiteral("-n") << QString::number(std::max(1, destino.copias))
               << QFileInfo(pdf).absoluteFilePath();
    return ejecutar_programa(lp, argumentos, limite_impresion_ms, QStringLiteral("No se pudo imprimir el documento"));
}

Resultado<bool> combinar_documento(const QString& plantilla, const VariablesDocumento& variables,
                                   const OpcionesCombinacion& opciones)
{
    if (auto r = verificar_plantilla(plantilla); !r)
        return r.error();
    // Stays at the default queue and one copy when the caller supplies no printer function.
    DestinoImpresion destino;
    if (opciones.impresora) {
        const std::optional<DestinoImpresion> elegido = opciones.impresora(opciones.preguntar_impresora);
        // Cancelling is an answer, not a failure, and comes before any copy is made.
        if (!elegido)
            return false;
        destino = *elegido;
    }
    // Deleted with the merged copy and its PDF on return, so a back-end must have finished with
    // the files when imprimir returns.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return Fallo::regla(QStringLiteral("No se pudo crear la carpeta temporal del documento"));
    const QString copia = carpeta.filePath(QFileInfo(plantilla).completeBaseName() + QStringLiteral(".docx"));
    if (auto r = combinar_docx(plantilla, copia, variables.filas()); !r)
        return r.error();
    if (auto r = impresion_documento().imprimir(copia, destino); !r)
        return r.error();
    return true;
}
