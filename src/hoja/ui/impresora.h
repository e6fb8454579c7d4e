#pragma once
// The printer dialog through which every print of a sheet goes. The program
// uses Qt's (QPrintDialog); tests install one that prints into PDF files.
#include <QPageLayout>

class QPagedPaintDevice;
class QWidget;

class Impresora {
public:
    virtual ~Impresora() = default;
    // Shows the printer dialog over the window, starting from the page
    // layout. nullptr when the user cancels; otherwise the device to print
    // on (owned by the Impresora, valid until the next call), with the copies
    // chosen in `copias` (the device itself prints one).
    virtual QPagedPaintDevice* elegir(QWidget* padre, const QPageLayout& diseno, int& copias) = 0;
};

Impresora& impresora();
// Installs the dialog (not owned); nullptr goes back to Qt's.
void instalar_impresora(Impresora* i);
