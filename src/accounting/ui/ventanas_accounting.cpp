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
    // The concept window hands the concept over before it opens it.
    registrar_ventana(QStringLiteral("Frmconppto"), [](QWidget* padre) -> QWidget* {
        return new Frmconppto(traspaso_definiciones().concepto_presupuesto, padre);
    });
    registrar_ventana(QStringLiteral("FrmContabilidad"),
                      [](QWidget* padre) -> QWidget* { return new FrmContabilidad(padre); });
    registrar_ventana(QStringLiteral("FrmRpsto"), [](QWidget* padre) -> QWidget* { return new FrmRpsto(padre); });
}
