#pragma once
// The printer on which cheques and vouchers print, and the dialog that sets
// it up before such a print.
//
//     valores_impresion().tipo_doc_impresion = "CH";
//     dialogo_impresora(this);
//     if (valores_impresion().impresora_cancelada == 1) mostrar_error("Impresión Cancelada");
//     else ... print impresora_plataforma().copyCount() copies ...
#include <QPrinter>

class QWidget;

// The program's printer: it keeps what the dialog set until the program ends.
QPrinter& impresora_plataforma();

// The platform's printer-setup dialog. The program uses Qt's; tests install
// a scripted one.
class DialogoImpresoraPlataforma {
public:
    virtual ~DialogoImpresoraPlataforma() = default;
    // Shows the dialog over the window on the preset settings; false when
    // the user cancels, true when the settings (changed in place) stand.
    virtual bool mostrar(QPrinter& ajustes, QWidget* padre) = 0;
};
// Installs the dialog (not owned); nullptr goes back to Qt's.
void instalar_dialogo_impresora(DialogoImpresoraPlataforma* dialogo);

// Copies 1 on the program's printer, then the dialog preset from it:
// portrait, colour, single-sided, 600 dpi, its paper bin, and the paper size
// of valores_impresion().tipo_doc_impresion when the type has one (else the printer's).
// On "Aceptar" the printer takes the chosen printer (by name regardless of
// case), copies, orientation, colour mode, duplex, paper bin, paper size and
// resolution, and valores_impresion().impresora_cancelada is 0; on a cancel it is 1 and
// the printer keeps its settings.
void dialogo_impresora(QWidget* padre);
