#include "loans/ui/ventanas_loans.h"

#include "common/ui/ventanas.h"
#include "loans/ui/frm_prestamo.h"
#include "loans/ui/frm_prestamos.h"

void registrar_ventanas_loans()
{
    registrar_ventana(QStringLiteral("FrmPrestamos"),
                      [](QWidget* padre) -> QWidget* { return new FrmPrestamos(padre); });
    registrar_ventana(QStringLiteral("FrmPrestamo"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionPrestamo>(argumento);
        return s ? new FrmPrestamo(*s, padre) : nullptr;
    });
}
