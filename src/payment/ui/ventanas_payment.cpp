/*
 * Makes two payment dialogs creatable by name, each call returning a new window for the given
 * parent, and installs mostrar_pago_banco as the bank payment listing's opener.
 */
#include "payment/ui/ventanas_payment.h"

#include "treasury/ui/enlace_pago_banco.h"
#include "common/ui/ventanas.h"
#include "payment/ui/frm_pago_b.h"
#include "payment/ui/frm_pago_nomina.h"
#include "payment/ui/frm_txt.h"

void registrar_ventanas_payment()
{
    registrar_ventana(QStringLiteral("FrmPagoNomina"),
                      [](QWidget* padre) -> QWidget* { return new FrmPagoNomina(padre); });
    registrar_ventana(QStringLiteral("FrmTxt"), [](QWidget* padre) -> QWidget* { return new FrmTxt(padre); });
    instalar_abridor_pago_banco(mostrar_pago_banco);
}
