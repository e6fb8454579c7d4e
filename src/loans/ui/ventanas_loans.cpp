/*
 * Binds window names to the functions that build them, so that other rooms can open a loans window
 * without including its class. The names are the lookup keys, so renaming one breaks whoever opens
 * it by that name. Windows that need data take it from a typed argument, and they differ when it
 * is absent: some build nothing, others open with empty values.
 */
#include "loans/ui/ventanas_loans.h"

#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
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
        // Without a selection there is no loan to grant, so the factory gives back nullptr and
        // whoever asked for the window has to allow for that.
        return s ? new FrmPrestamo(*s, padre) : nullptr;
    });
    // Opened by the worker window: the worker and his context
    // (EntregaPrestamosTrabajador).
    registrar_ventana(QStringLiteral("FrmVerPrestamo"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* e = argumento_ventana<EntregaPrestamosTrabajador>(argumento);
                          // Here a missing hand-over still opens the window, with worker 0 and an
                          // empty context.
                          return e ? new FrmVerPrestamo(e->id_trabajador, e->contexto_abono, padre)
                                   : new FrmVerPrestamo(0, QString(), padre);
                      });
    // Handed a SeleccionSaldo inside the room; from outside it, an
    // EntregaSaldoPrestamo.
    registrar_ventana(QStringLiteral("FrmDctoPrestamo"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          if (const auto* s = argumento_ventana<SeleccionSaldo>(argumento))
                              return new FrmDctoPrestamo(*s, padre);
                          SeleccionSaldo s;
                          // The fields are filled by position, so reordering SeleccionSaldo would
                          // shift these values; the last two have no counterpart in the hand-over
                          // and start empty. If neither type was handed over, the default
                          // selection is used.
                          if (const auto* e = argumento_ventana<EntregaSaldoPrestamo>(argumento))
                              s = SeleccionSaldo{e->id_trabajador, e->monto, e->id_prestamo, {}, std::nullopt};
                          return new FrmDctoPrestamo(s, padre);
                      });
    registrar_ventana(QStringLiteral("Frmabopres"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionAbono>(argumento);
        // The dialog copies the selection into its own member, so the argument need not outlive
        // this call.
        return s ? new Frmabopres(*s, padre) : nullptr;
    });
    registrar_ventana(QStringLiteral("FrmDctoLote"), [](QWidget* padre) -> QWidget* { return new FrmDctoLote(padre); });
    registrar_ventana(QStringLiteral("FrmTrabAnt"), [](QWidget* padre) -> QWidget* { return new FrmTrabAnt(padre); });
    registrar_ventana(QStringLiteral("FrmRepPrestamo"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepPrestamo(padre); });
    registrar_ventana(QStringLiteral("FrmTrabAntRep"),
                      [](QWidget* padre) -> QWidget* { return new FrmTrabAntRep(padre); });
}
