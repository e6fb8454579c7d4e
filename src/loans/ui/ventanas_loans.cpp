#include "loans/ui/ventanas_loans.h"

#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "loans/ui/frm_dcto_lote.h"
#include "loans/ui/frm_dcto_prestamo.h"
#include "loans/ui/frm_prestamo.h"
#include "loans/ui/frm_prestamos.h"
#include "loans/ui/frm_rep_prestamo.h"
#include "loans/ui/frm_trab_ant.h"
#include "loans/ui/frm_ver_prestamo.h"
#include "loans/ui/frmabopres.h"

void registrar_ventanas_loans()
{
    registrar_ventana(QStringLiteral("FrmPrestamos"),
                      [](QWidget* padre) -> QWidget* { return new FrmPrestamos(padre); });
    registrar_ventana(QStringLiteral("FrmPrestamo"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionPrestamo>(argumento);
        return s ? new FrmPrestamo(*s, padre) : nullptr;
    });
    // Opened by the worker window: the worker and his context.
    registrar_ventana(QStringLiteral("FrmVerPrestamo"), [](QWidget* padre) -> QWidget* {
        return new FrmVerPrestamo(sesion().id_trabajador_actual, sesion().contexto_abono, padre);
    });
    // Handed a SeleccionSaldo inside the room; from outside it, the worker,
    // the amount and the loan id of the session.
    registrar_ventana(QStringLiteral("FrmDctoPrestamo"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          if (const auto* s = argumento_ventana<SeleccionSaldo>(argumento))
                              return new FrmDctoPrestamo(*s, padre);
                          const Sesion& x = sesion();
                          return new FrmDctoPrestamo(
                              SeleccionSaldo{x.id_trabajador_actual, x.monto_prestamo_sel, x.valor_intercambio, {}},
                              padre);
                      });
    registrar_ventana(QStringLiteral("Frmabopres"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionAbono>(argumento);
        return s ? new Frmabopres(*s, padre) : nullptr;
    });
    registrar_ventana(QStringLiteral("FrmDctoLote"), [](QWidget* padre) -> QWidget* { return new FrmDctoLote(padre); });
    registrar_ventana(QStringLiteral("FrmTrabAnt"), [](QWidget* padre) -> QWidget* { return new FrmTrabAnt(padre); });
    registrar_ventana(QStringLiteral("FrmRepPrestamo"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepPrestamo(padre); });
    registrar_ventana(QStringLiteral("FrmTrabAntRep"),
                      [](QWidget* padre) -> QWidget* { return new FrmTrabAntRep(padre); });
}
