#include "hoja/ui/impresora.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

class ImpresoraQt final : public Impresora {
public:
    QPagedPaintDevice* elegir(QWidget* padre, const QPageLayout& diseno, int& copias) override
    {
        if (!impresora_)
            impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora_->setPageLayout(diseno);
        impresora_->setCopyCount(1);
        impresora_->setDocName(QCoreApplication::organizationName());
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

Impresora& impresora()
{
    return actual ? *actual : de_qt();
}

void instalar_impresora(Impresora* i)
{
    actual = i;
}
