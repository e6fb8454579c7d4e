#pragma once
// The printer dialog of window tests: every print into a new PDF file whose
// pages are read back (pdftotext), or a cancel. For tests that link the
// sheet's windows (hoja/ui).
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringList>
#include <memory>
#include <optional>

#include "hoja/ui/impresora.h"
#include "support/herramientas.h"

class ImpresoraPdf final : public Impresora {
public:
    QPagedPaintDevice* elegir(QWidget*, const QPageLayout& diseno, const QString& documento, int& c) override
    {
        ++llamadas;
        nombre = documento;
        if (cancelar)
            return nullptr;
        pdf = std::make_unique<QPdfWriter>(ruta);
        pdf->setResolution(96);
        pdf->setPageLayout(diseno);
        c = copias;
        pagina = diseno.pageSize();
        return pdf.get();
    }
    // Closes the file and reads its pages back (none when nothing was
    // printed; nullopt when pdftotext is missing).
    std::optional<QStringList> paginas()
    {
        pdf.reset();
        if (!QFile::exists(ruta))
            return QStringList();
        return paginas_pdf(ruta);
    }
    QString ruta;
    int copias = 1;
    bool cancelar = false;
    int llamadas = 0;
    QPageSize pagina;  // of the last print
    QString nombre;    // the document named by the last print
    std::unique_ptr<QPdfWriter> pdf;
};
