/*
 * Lets the user choose printer settings on a temporary QPrinter and copies them to the
 * program-wide one only when the dialog is accepted. The document type in valores_impresion()
 * selects the preset paper, and impresora_cancelada there carries the answer back, so callers set
 * the first before the call and read the second after it. The dialog itself sits behind a
 * replaceable pointer, with Qt's own as the default.
 */
#include "hoja/ui/dialogo_impresora_ventana.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "bd/conexion.h"
#include "hoja/dialogo_impresora.h"
#include "hoja/impresion.h"
#include "hoja/ui/impresora.h"

namespace {
// QPrintDialog writes the accepted choices straight into the QPrinter it was given.
class DialogoQt final : public DialogoImpresoraPlataforma {
public:
    bool mostrar(QPrinter& ajustes, QWidget* padre) override
    {
        QPrintDialog d(&ajustes, padre);
        return d.exec() == QDialog::Accepted;
    }
};

DialogoQt dialogo_qt;
DialogoImpresoraPlataforma* dialogo_actual = &dialogo_qt;
}  // namespace

namespace {

// The document of a type of print, as its PDF file is named.
QString nombre_documento(const QString& tipo_doc)
{
    // Spaces and case do not matter: " ch " gives "Cheque", "ab" gives "Comprobante_AB", and a
    // blank type gives plain "Comprobante".
    const QString t = tipo_doc.trimmed().toUpper();
    if (t == QLatin1String("CH"))
        return QStringLiteral("Cheque");
    return t.isEmpty() ? QStringLiteral("Comprobante") : QStringLiteral("Comprobante_") + t;
}

}  // namespace

QPrinter& impresora_plataforma()
{
    // Created at the first call and then shared, so settings last from one print to the next.
    static QPrinter impresora(QPrinter::HighResolution);
    return impresora;
}

void instalar_dialogo_impresora(DialogoImpresoraPlataforma* dialogo)
{
    // Only the pointer is kept: the caller still owns the dialog and must keep it alive until
    // another is installed. Null brings back the Qt dialog.
    dialogo_actual = dialogo ? dialogo : &dialogo_qt;
}

void dialogo_impresora(QWidget* padre)
{
    ValoresImpresion& s = valores_impresion();
    QPrinter& plataforma = impresora_plataforma();
    s.impresora_cancelada = 0;
    // Copies start at 1 for each dialog, even one then cancelled, so an earlier count is not
    // repeated by accident.
    plataforma.setCopyCount(1);
    const QPageSize papel = tamano_pagina(tamano_papel_tipo_documento(conexion(), s.tipo_doc_impresion));

    QPrinter ajustes(QPrinter::HighResolution);
    if (plataforma.outputFormat() == QPrinter::NativeFormat) {
        ajustes.setPrinterName(plataforma.printerName());
    } else {
        ajustes.setOutputFormat(QPrinter::PdfFormat);
        // A new document is offered a file of its own in the last one's
        // folder, never the last file itself.
        if (!plataforma.outputFileName().isEmpty())
            ajustes.setOutputFileName(nombre_pdf_nuevo(
                plataforma.outputFileName(), nombre_documento(s.tipo_doc_impresion), QDateTime::currentDateTime()));
    }
    ajustes.setPageOrientation(QPageLayout::Portrait);
    ajustes.setColorMode(QPrinter::Color);
    ajustes.setDuplex(QPrinter::DuplexNone);
    ajustes.setCopyCount(plataforma.copyCount());
    // When the document type yields no valid paper, the size last used stays.
    ajustes.setPageSize(papel.isValid() ? papel : plataforma.pageLayout().pageSize());
    ajustes.setResolution(600);
    ajustes.setPaperSource(plataforma.paperSource());

    // Returning here leaves the shared printer's other settings untouched.
    if (!dialogo_actual->mostrar(ajustes, padre)) {
        s.impresora_cancelada = 1;
        return;
    }
    const QString elegida = ajustes.printerName();
    if (ajustes.outputFormat() == QPrinter::NativeFormat &&
        elegida.compare(plataforma.printerName(), Qt::CaseInsensitive) != 0) {
        // The shared printer changes only to a name found in the installed list, and takes that
        // list's spelling; with no match it keeps its previous printer, while the settings below
        // are still copied.
        const QStringList instaladas = QPrinterInfo::availablePrinterNames();
        for (const QString& nombre : instaladas) {
            if (nombre.compare(elegida, Qt::CaseInsensitive) == 0) {
                plataforma.setPrinterName(nombre);
                break;
            }
        }
    } else if (ajustes.outputFormat() == QPrinter::PdfFormat && !ajustes.outputFileName().isEmpty()) {
        plataforma.setOutputFileName(ajustes.outputFileName());
    }
    plataforma.setCopyCount(ajustes.copyCount());
    plataforma.setPageOrientation(ajustes.pageLayout().orientation());
    plataforma.setColorMode(ajustes.colorMode());
    plataforma.setDuplex(ajustes.duplex());
    plataforma.setPaperSource(ajustes.paperSource());
    plataforma.setPageSize(ajustes.pageLayout().pageSize());
    plataforma.setResolution(ajustes.resolution());
}
