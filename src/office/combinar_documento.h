#pragma once
// A custom document printed for one worker: the .docx template is copied,
// the merge variables that have a value are replaced in the copy's main
// text, and the copy is converted to PDF by LibreOffice and sent to the
// printer. The template itself is never written.
//
//     OpcionesCombinacion o;
//     o.preguntar_impresora = true;
//     o.impresora = [this](bool preguntar) { ... the printer dialog ... };
//     const auto r = combinar_documento(ruta, variables, o);
//     if (!r) mostrar_error(r.error());           // nothing printed
//     else if (!*r) ...                           // the dialog was cancelled
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "bd/resultado.h"
#include "office/variables_documento.h"

// "Solo se pueden imprimir plantillas .docx; guarde el documento como .docx"
QString mensaje_solo_docx();
// A template path the merge reads: a .docx (any case). A .doc or any other
// file is refused with mensaje_solo_docx().
Resultado<void> verificar_plantilla(const QString& ruta);

// Writes to `destino` a copy of the template with every variable that has
// a value replaced, rows in index order, names compared without regard to
// case. Only the paragraphs of the body of word/document.xml are searched
// (headers, footers, footnotes and text boxes keep their names); a name
// that Word split over several runs of a paragraph is replaced too: the
// value takes the first run's formatting and the rest of the name leaves
// the other runs.
Resultado<void> combinar_docx(const QString& plantilla, const QString& destino,
                              const std::vector<VariableDocumento>& variables);

// Where a document prints: the CUPS queue (empty: the default one) and the
// copies; or, when the printer dialog chose to print to a file, that PDF
// file.
struct DestinoImpresion {
    QString impresora;
    int copias = 1;
    QString archivo_pdf;
};

// What turns a merged .docx into a printed job. The program's converts it
// with LibreOffice and hands the PDF to CUPS; tests install their own.
class ImpresionDocumento {
public:
    virtual ~ImpresionDocumento() = default;
    virtual Resultado<void> imprimir(const QString& docx, const DestinoImpresion& destino) = 0;
};
// Installs the back-end (not owned); nullptr goes back to the program's.
void instalar_impresion_documento(ImpresionDocumento* impresion);
ImpresionDocumento& impresion_documento();

// The .docx converted to PDF in `carpeta` by LibreOffice headless (a
// private profile, a time limit); answers the PDF's path.
Resultado<QString> convertir_a_pdf(const QString& docx, const QString& carpeta);
// The PDF sent to CUPS: lp -d <impresora> -n <copias> <pdf>; or copied
// over the destination's PDF file.
Resultado<void> enviar_a_impresora(const QString& pdf, const DestinoImpresion& destino);

struct OpcionesCombinacion {
    // Whether the printer is asked before this document (once per run).
    bool preguntar_impresora = true;
    // The printer: asked when the flag says so (nullopt: cancelled),
    // otherwise the one last chosen. Without it the default queue prints.
    std::function<std::optional<DestinoImpresion>(bool preguntar)> impresora;
};

// Checks the template, asks the printer, merges a copy in a temporary
// folder and prints it. Answers false when the printer dialog was cancelled
// (nothing printed); a missing template, a .doc, a failed merge,
// conversion or print is a failure and nothing is printed.
Resultado<bool> combinar_documento(const QString& plantilla, const VariablesDocumento& variables,
                                   const OpcionesCombinacion& opciones);
