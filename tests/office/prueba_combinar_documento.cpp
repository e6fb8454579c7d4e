// The merge of a .docx template into a copy, and its print: through a
// recording back-end, and once through the real LibreOffice.
#include <QCryptographicHash>
#include <QTemporaryDir>

#include "office/apoyo_documentos.h"
#include "office/combinar_documento.h"
#include "support/herramientas.h"

namespace {

// The tests build a small .docx, merge worker values into a copy of it, and look at the result at
// three depths: the XML of the copy, the job handed to a recording printer back-end, and the text
// of a PDF made by LibreOffice. The template's fingerprint is taken before the merge and compared
// afterwards, since the merge may write to the copy alone. The first two tests share one body and
// one set of values, so a change to either affects both.
QByteArray huella(const QString& ruta)
{
    return QCryptographicHash::hash(contenido_archivo(ruta), QCryptographicHash::Sha256);
}

// A name split over three runs of one paragraph, the first in bold; the
// same name in a text box and in the header; a name in lower case; a name
// without value; a value that holds a later row's name.
const std::string cuerpo =
    R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Sr. TAZVEL_NO</w:t></w:r><w:r><w:t>MBRE_</w:t></w:r>)"
    R"(<w:r><w:rPr><w:i/></w:rPr><w:t>TRA, bienvenido</w:t></w:r></w:p>)" +
    parrafo("C.I. tazvel_cedula_tra vive en TAZVEL_DIRECC_TRA") + parrafo("Lugar: TAZVEL_VAR01_TRA") +
    parrafo("Nota: TAZVEL_VAR02_TRA") + R"(<w:tbl><w:tr><w:tc>)" + parrafo("Celda TAZVEL_CEDULA_TRA") +
    R"(</w:tc></w:tr></w:tbl>)" +
    R"(<w:p><w:r><w:pict><v:shape xmlns:v="urn:schemas-microsoft-com:vml"><v:textbox><w:txbxContent>)" +
    parrafo("Caja TAZVEL_NOMBRE_TRA") + R"(</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>)";

// TAZVEL_VAR01_TRA is left out on purpose, to see what becomes of a name without value.
VariablesDocumento variables_de_prueba()
{
    VariablesDocumento v;
    v.fijar(QStringLiteral("TAZVEL_NOMBRE_TRA"), QStringLiteral("Ana"));
    v.fijar(QStringLiteral("TAZVEL_CEDULA_TRA"), QStringLiteral("12345"));
    // The ampersand and angle brackets must be escaped in the XML, or the copy would no longer be
    // well formed.
    v.fijar(QStringLiteral("TAZVEL_DIRECC_TRA"), QStringLiteral("Calle 5 & <Sur>"));
    // Two passes are needed here: this row first writes "ver TAZVEL_COMIS_SEM", and the row for
    // that name then turns it into "ver 300,00".
    v.fijar(QStringLiteral("TAZVEL_VAR02_TRA"), QStringLiteral("ver TAZVEL_COMIS_SEM"));
    v.fijar(QStringLiteral("TAZVEL_COMIS_SEM"), QStringLiteral("300,00"));
    return v;
}

}  // namespace

// Names are replaced in paragraphs and table cells of the main text, but not in a text box or the
// header.
TEST(CombinarDocumento, ReemplazaSoloEnElTextoPrincipal)
{
    QTemporaryDir carpeta;
    const QString plantilla = carpeta.filePath(QStringLiteral("carta.docx"));
    escribir_docx(plantilla, cuerpo, parrafo("Encabezado TAZVEL_NOMBRE_TRA"));
    const QByteArray antes = huella(plantilla);
    const QString copia = carpeta.filePath(QStringLiteral("copia.docx"));
    ASSERT_TRUE(combinar_docx(plantilla, copia, variables_de_prueba().filas()).ok());
    EXPECT_EQ(huella(plantilla), antes);

    const std::string xml = parte_docx(copia, "word/document.xml");
    // The value takes the first run (bold); the rest of the name leaves the
    // other runs, which keep their own text.
    EXPECT_NE(xml.find(R"(<w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Sr. Ana</w:t>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<w:rPr><w:i/></w:rPr><w:t xml:space="preserve">, bienvenido</w:t>)"), std::string::npos);
    // The middle run held nothing but "MBRE_", a piece of the name, so it stays in the paragraph
    // with an empty text.
    EXPECT_NE(xml.find(R"(<w:r><w:t xml:space="preserve"></w:t></w:r>)"), std::string::npos);
    // The name is in lower case in the template, so this also shows that the match ignores case.
    EXPECT_NE(xml.find("C.I. 12345 vive en Calle 5 &amp; &lt;Sur&gt;"), std::string::npos);
    EXPECT_NE(xml.find("Lugar: TAZVEL_VAR01_TRA"), std::string::npos);  // no value: the name stays
    EXPECT_NE(xml.find("Nota: ver 300,00"), std::string::npos);         // rows in index order
    EXPECT_NE(xml.find("Celda 12345"), std::string::npos);
    EXPECT_NE(xml.find("Caja TAZVEL_NOMBRE_TRA"), std::string::npos);  // a text box keeps its name
    EXPECT_NE(parte_docx(copia, "word/header1.xml").find("Encabezado TAZVEL_NOMBRE_TRA"), std::string::npos);
}

// The result has two levels: an error when the document is refused, and otherwise a flag that
// tells whether it was printed. A cancel in the printer dialog is therefore a success holding
// false.
TEST(CombinarDocumento, ImprimeConLaImpresoraElegidaONada)
{
    QTemporaryDir carpeta;
    const QString plantilla = carpeta.filePath(QStringLiteral("carta.docx"));
    escribir_docx(plantilla, cuerpo, "");
    ImpresionGrabada grabada;
    const VariablesDocumento v = variables_de_prueba();
    std::vector<bool> preguntas;
    bool cancelar = false;
    OpcionesCombinacion o;
    // Stands in for the printer dialog. It notes what it was asked, and reads the cancel flag by
    // reference, so the same options serve for both answers.
    o.impresora = [&](bool preguntar) -> std::optional<DestinoImpresion> {
        preguntas.push_back(preguntar);
        if (cancelar)
            return std::nullopt;
        return DestinoImpresion{QStringLiteral("Oficina"), 2, QString()};
    };
    auto r = combinar_documento(plantilla, v, o);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_TRUE(*r);
    ASSERT_EQ(grabada.trabajos.size(), 1u);
    EXPECT_NE(grabada.trabajos[0].xml.find("Sr. Ana"), std::string::npos);
    EXPECT_EQ(grabada.trabajos[0].impresora, "Oficina");
    EXPECT_EQ(grabada.trabajos[0].copias, 2);

    cancelar = true;
    r = combinar_documento(plantilla, v, o);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
    // Asked once per call, the cancelled one included.
    EXPECT_EQ(preguntas, std::vector<bool>({true, true}));

    // A .doc, a missing file: refused before the printer is asked.
    cancelar = false;
    struct Caso {
        QString ruta, mensaje;
    } casos[] = {
        {carpeta.filePath(QStringLiteral("antigua.DOC")), mensaje_solo_docx()},
        {QStringLiteral("C:\\Plantillas\\carta.doc"), mensaje_solo_docx()},
        {carpeta.filePath(QStringLiteral("no_esta.docx")),
         QStringLiteral("No se encuentra el documento ") + carpeta.filePath(QStringLiteral("no_esta.docx"))},
    };
    // The .DOC file really exists, so its refusal comes from the extension, in capitals too. The
    // second path names no file here and still gets the extension's message, which shows that this
    // check runs before the search for the file.
    QFile::copy(plantilla, casos[0].ruta);
    for (const Caso& k : casos) {
        const auto f = combinar_documento(k.ruta, v, o);
        ASSERT_FALSE(f.ok());
        EXPECT_EQ(f.error().mensaje(), k.mensaje);
    }
    // Neither count has moved since the first two calls, so the refused documents reached neither
    // the dialog nor the back-end.
    EXPECT_EQ(preguntas.size(), 2u);
    EXPECT_EQ(grabada.trabajos.size(), 1u);
}

class ConversionDocumento : public PruebaDocumentos {};
TAZVEL_SOLO_ESCRITORIO(ConversionDocumento);

// Here the values come from the worker's row in the database and not from a list set by hand.
TEST_P(ConversionDocumento, LibreOfficeEscribeLosValoresDelTrabajador)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-writer-nogui");
    REQUIERE_PDFTOTEXT();
    empleado(7, "3000");
    VariablesDocumento v;
    ASSERT_TRUE(v.cargar_variables_documento(c(), 7, {2024, 6, 30}).ok());
    QTemporaryDir carpeta;
    const QString plantilla = carpeta.filePath(QStringLiteral("constancia.docx"));
    // The salary's name is split over two runs, so the real converter also has to read a paragraph
    // whose runs were rewritten.
    escribir_docx(plantilla,
                  parrafo("Se hace constar que TAZVEL_NOMBRE_TRA TAZVEL_APELLI_TRA") +
                      R"(<w:p><w:r><w:t>devenga TAZVEL_SUEL</w:t></w:r><w:r><w:t>DO_TRA mensuales.</w:t></w:r></w:p>)",
                  "");
    const QString copia = carpeta.filePath(QStringLiteral("combinado.docx"));
    ASSERT_TRUE(combinar_docx(plantilla, copia, v.filas()).ok());
    const auto pdf = convertir_a_pdf(copia, carpeta.path());
    ASSERT_TRUE(pdf.ok()) << mensaje_de(pdf).toStdString();
    const auto paginas = paginas_pdf(*pdf);
    ASSERT_TRUE(paginas);
    ASSERT_EQ(paginas->size(), 1);
    // Line breaks and runs of blanks depend on the page layout; reducing them to single spaces
    // lets the phrases be compared whole.
    const QString texto = paginas->front().simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Se hace constar que Nombre7 Apellido7"))) << texto.toStdString();
    // The salary given as 3000 is written with a point for thousands and two decimals.
    EXPECT_TRUE(texto.contains(QStringLiteral("devenga 3.000,00 mensuales."))) << texto.toStdString();
}
