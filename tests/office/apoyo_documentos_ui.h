#pragma once
// The document tests' printer dialog: the window side of the office
// fixtures.
#include <QPrinter>

#include "hoja/ui/dialogo_impresora_ventana.h"
#include "office/apoyo_documentos.h"

// The program's printer dialog answered by the test: the copies, or a
// cancel.
class DialogoImpresoraDocumentos final : public DialogoImpresoraPlataforma {
public:
    DialogoImpresoraDocumentos() { instalar_dialogo_impresora(this); }
    ~DialogoImpresoraDocumentos() override { instalar_dialogo_impresora(nullptr); }
    bool mostrar(QPrinter& ajustes, QWidget*) override
    {
        ++veces;
        ajustes.setCopyCount(copias);
        return !cancelar;
    }
    int veces = 0;
    int copias = 1;
    bool cancelar = false;
};
