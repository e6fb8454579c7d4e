/*
 * Ties each accounting window's name to a factory that builds it on the parent it is given.
 * Registering constructs no window; the lambdas do that when they are called. Frmconppto is the
 * one whose factory also reads an argument, since it needs a concept id.
 */
#include "accounting/ui/ventanas_accounting.h"

#include "accounting/ui/frm_con_s_cta.h"
#include "accounting/ui/frm_contabilidad.h"
#include "accounting/ui/frm_cta_trab.h"
#include "accounting/ui/frm_rpsto.h"
#include "accounting/ui/frmconppto.h"
#include "common/ui/ventanas.h"
#include "definitions/traspaso.h"

void registrar_ventanas_accounting()
{
    registrar_ventana(QStringLiteral("FrmCtaTrab"), [](QWidget* padre) -> QWidget* { return new FrmCtaTrab(padre); });
    registrar_ventana(QStringLiteral("FrmConSCta"), [](QWidget* padre) -> QWidget* { return new FrmConSCta(padre); });
    // The concept the concept window hands over (EntregaConcepto).
    registrar_ventana(QStringLiteral("Frmconppto"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // Null when the argument carries no EntregaConcepto; the dialog is then made for concept
        // 0.
        const auto* entrega = argumento_ventana<EntregaConcepto>(argumento);
        return new Frmconppto(entrega ? entrega->id_concepto : 0, padre);
    });
    registrar_ventana(QStringLiteral("FrmContabilidad"),
                      [](QWidget* padre) -> QWidget* { return new FrmContabilidad(padre); });
    registrar_ventana(QStringLiteral("FrmRpsto"), [](QWidget* padre) -> QWidget* { return new FrmRpsto(padre); });
}
