#pragma once
// The printer dialog through which every print of a sheet goes. The program
// uses Qt's (QPrintDialog); tests install one that prints into PDF files.
#include <QDateTime>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QWidget;

class Impresora {
public:
    virtual ~Impresora() = default;
    // Shows the printer dialog over the window, starting from the page
    // layout, for the document named (the sheet's job name; empty: none).
    // nullptr when the user cancels; otherwise the device to print on (owned
    // by the Impresora, valid until the next call), with the copies chosen
    // in `copias` (the device itself prints one).
    virtual QPagedPaintDevice* elegir(QWidget* padre, const QPageLayout& diseno, const QString& documento,
                                      int& copias) = 0;
};

// The PDF file a print into a file offers: in the folder of the last one
// (`anterior`), named for the document and the moment
// ("Recibos_20261216_093005.pdf"; "Documento_..." without a name), so that
// a new document never offers, and overwrites, the last one's file. Empty
// when there was no last file.
QString nombre_pdf_nuevo(const QString& anterior, const QString& documento, const QDateTime& ahora);

Impresora& impresora();
// Installs the dialog (not owned); nullptr goes back to Qt's.
void instalar_impresora(Impresora* i);
