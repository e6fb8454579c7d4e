/*
 * Gives out the printer dialog that is installed, or Qt's when none is. Qt's keeps one QPrinter
 * from its first use, so the chosen printer and output file carry over to the next print, while
 * page layout, copies and document name are set again each time.
 */
#include "hoja/ui/impresora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

class ImpresoraQt final : public Impresora {
public:
    QPagedPaintDevice* elegir(QWidget* padre, const QPageLayout& diseno, const QString& documento, int& copias) override
    {
        // Made at the first print and not with the object, as a QPrinter needs the application to
        // exist.
        if (!impresora_)
            impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora_->setPageLayout(diseno);
        impresora_->setCopyCount(1);
        impresora_->setDocName(documento.isEmpty() ? QCoreApplication::organizationName() : documento);
        if (impresora_->outputFormat() == QPrinter::PdfFormat && !impresora_->outputFileName().isEmpty())
            impresora_->setOutputFileName(
                nombre_pdf_nuevo(impresora_->outputFileName(), documento, QDateTime::currentDateTime()));
        QPrintDialog dialogo(impresora_.get(), padre);
        if (dialogo.exec() != QDialog::Accepted)
            return nullptr;
        // The copies are printed one by one, so the device prints one.
        copias = std::max(1, impresora_->copyCount());
        impresora_->setCopyCount(1);
        return impresora_.get();
    }

private:
    std::unique_ptr<QPrinter> impresora_;
};

ImpresoraQt& de_qt()
{
    static ImpresoraQt i;
    return i;
}

Impresora* actual = nullptr;

}  // namespace

QString nombre_pdf_nuevo(const QString& anterior, const QString& documento, const QDateTime& ahora)
{
    if (anterior.isEmpty())
        return QString();
    // Letters and digits of the name, the rest as "_", at most 40.
    QString base;
    // Blanks at the ends go before the cut to 40, so "Recibo 12/A" becomes "Recibo_12_A" and a
    // name of blanks alone falls to "Documento".
    for (const QChar ch : documento.trimmed().left(40))
        base += ch.isLetterOrNumber() ? ch : QLatin1Char('_');
    if (base.isEmpty())
        base = QStringLiteral("Documento");
    // From the last file just the folder is kept; the time goes down to the second.
    return QFileInfo(anterior).absoluteDir().filePath(
        base + QLatin1Char('_') + ahora.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".pdf"));
}

Impresora& impresora()
{
    return actual ? *actual : de_qt();
}

void instalar_impresora(Impresora* i)
{
    actual = i;
}
