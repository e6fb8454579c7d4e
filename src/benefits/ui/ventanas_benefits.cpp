#include "benefits/ui/ventanas_benefits.h"

#include "benefits/ui/frm_cont_pres.h"
#include "benefits/ui/frm_dist_si.h"
#include "benefits/ui/frm_fideicomiso.h"
#include "benefits/ui/frm_m_dias.h"
#include "benefits/ui/frm_pag_pres.h"
#include "benefits/ui/frm_prest_fijo.h"
#include "benefits/ui/frm_prestacion_lot.h"
#include "benefits/ui/frm_rec_pres.h"
#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/frm_res_fide.h"
#include "benefits/ui/frm_sip.h"
#include "benefits/ui/frm_si.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"

void registrar_ventanas_benefits()
{
    registrar_ventana(QStringLiteral("FrmRepPrestacion"), [](QWidget*) -> QWidget* { return new FrmRepPrestacion; });
    registrar_ventana(QStringLiteral("FrmSip"), [](QWidget* padre) -> QWidget* { return new FrmSip(padre); });
    registrar_ventana(QStringLiteral("FrmPrestacionLot"), [](QWidget*) -> QWidget* { return new FrmPrestacionLot; });
    registrar_ventana(QStringLiteral("FrmSi"), [](QWidget*) -> QWidget* { return new FrmSi; });
    // The worker handed over (EntregaTrabajador).
    registrar_ventana(QStringLiteral("FrmDistSI"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* entrega = argumento_ventana<EntregaTrabajador>(argumento);
        return new FrmDistSI(padre, entrega ? entrega->id_trabajador : 0);
    });
    // Opened by the ledger windows with the workers and months to pay.
    registrar_ventana(QStringLiteral("FrmPagPres"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionPagoPrestaciones>(argumento);
        return s ? new FrmPagPres(*s, padre) : nullptr;
    });
    // Opened by the ledger windows with the months, branch and worker type.
    registrar_ventana(QStringLiteral("FrmFideicomiso"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* s = argumento_ventana<SeleccionFideicomiso>(argumento);
                          return s ? new FrmFideicomiso(*s, padre) : nullptr;
                      });
    // Opened by the trust window with its months.
    registrar_ventana(QStringLiteral("FrmContPres"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* p = argumento_ventana<PeriodoContabilizacion>(argumento);
        return p ? new FrmContPres(*p, padre) : nullptr;
    });
    // The quarterly guarantee and the manual values of a ledger month.
    registrar_ventana(QStringLiteral("FrmPrestFijo"), [](QWidget*) -> QWidget* { return new FrmPrestFijo; });
    registrar_ventana(QStringLiteral("FrmMDias"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* seleccion = argumento_ventana<QString>(argumento);
        return new FrmMDias(seleccion ? *seleccion : QString(), padre);
    });
    // The guarantee receipts of the guarantee window's workers.
    registrar_ventana(QStringLiteral("FrmRecPres"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* s = argumento_ventana<SeleccionReciboPrestaciones>(argumento);
        return s ? new FrmRecPres(*s, padre) : nullptr;
    });
    // The trust summary, opened by the ledger window's "Reporte" with its choices.
    registrar_ventana(QStringLiteral("FrmResFide"), [](QWidget*, const ArgumentoVentana& argumento) -> QWidget* {
        auto* v = new FrmResFide;
        v->tomar_argumento(argumento);
        return v;
    });
}
