/*
 * Fills the window registry with one factory per window name, so that a window can be created from
 * its name without the opener knowing its class. Registration creates no widget: each lambda
 * builds its window when the registry calls it, with the parent it is given. Factories that accept
 * an argument read it through argument_ventana's typed pointer and fall back to defaults when that
 * pointer is null.
 */
#include "statutory/ui/ventanas_statutory.h"

#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "statutory/ui/frm_ari.h"
#include "statutory/ui/frm_as_ivss.h"
#include "statutory/ui/frm_comp_pn.h"
#include "statutory/ui/frm_faov.h"
#include "statutory/ui/frm_fdj.h"
#include "statutory/ui/frm_inces.h"
#include "statutory/ui/frm_islr_prov.h"
#include "statutory/ui/frm_libro_he.h"
#include "statutory/ui/frm_mintra.h"
#include "statutory/ui/frm_rep_hp.h"
#include "statutory/ui/frm_retenciones.h"
#include "statutory/ui/frm_rnet.h"
#include "statutory/ui/frm_rpa.h"

void registrar_ventanas_statutory()
{
    registrar_ventana(QStringLiteral("FrmFaov"), [](QWidget* padre) -> QWidget* { return new FrmFaov(padre); });
    registrar_ventana(QStringLiteral("FrmMintra"), [](QWidget* padre) -> QWidget* { return new FrmMintra(padre); });
    registrar_ventana(QStringLiteral("FrmFdJ"), [](QWidget* padre) -> QWidget* { return new FrmFdJ(padre); });
    registrar_ventana(QStringLiteral("FrmInces"), [](QWidget* padre) -> QWidget* { return new FrmInces(padre); });
    // The argument is a date handed to the window; without one, today is taken when the window is
    // created, not when it is registered.
    registrar_ventana(QStringLiteral("FrmRepHP"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const QDate* hasta = argumento_ventana<QDate>(argumento);
        return new FrmRepHP(padre, hasta ? *hasta : QDate::currentDate());
    });
    registrar_ventana(QStringLiteral("FrmASIvss"), [](QWidget* padre) -> QWidget* { return new FrmASIvss(padre); });
    registrar_ventana(QStringLiteral("FrmRPA"), [](QWidget* padre) -> QWidget* { return new FrmRPA(padre); });
    registrar_ventana(QStringLiteral("FrmRnet"), [](QWidget* padre) -> QWidget* { return new FrmRnet(padre); });
    registrar_ventana(QStringLiteral("FrmRnet02"), [](QWidget* padre) -> QWidget* { return new FrmRnet02(padre); });
    registrar_ventana(QStringLiteral("FrmIslrProv"), [](QWidget* padre) -> QWidget* { return new FrmIslrProv(padre); });
    registrar_ventana(QStringLiteral("FrmLibroHE"), [](QWidget* padre) -> QWidget* { return new FrmLibroHE(padre); });
    // Both values come from the same argument or neither does: without it the window gets worker 0
    // and today's date.
    registrar_ventana(QStringLiteral("FrmCompPN"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* a = argumento_ventana<ArgumentoComprobantePN>(argumento);
        return new FrmCompPN(padre, a ? a->id_trabajador : 0, a ? a->fecha_pago : QDate::currentDate());
    });
    registrar_ventana(QStringLiteral("FrmRetenciones"),
                      [](QWidget* padre) -> QWidget* { return new FrmRetenciones(padre); });
    // The worker handed over (EntregaTrabajador), if any.
    registrar_ventana(QStringLiteral("FrmAri"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The date always has to be passed here, because the worker is FrmAri's third parameter; 0
        // stands for no worker handed over.
        const auto* entrega = argumento_ventana<EntregaTrabajador>(argumento);
        return new FrmAri(padre, QDate::currentDate(), entrega ? entrega->id_trabajador : 0);
    });
}
