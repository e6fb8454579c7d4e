#include "treasury/ui/ventanas_treasury.h"

#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "treasury/ui/frm_bancos.h"
#include "treasury/ui/frm_cta_detalles.h"

void registrar_ventanas_treasury()
{
    registrar_ventana(QStringLiteral("FrmCtaDetalles"),
                      [](QWidget* padre) -> QWidget* { return new FrmCtaDetalles(padre); });
    registrar_ventana(QStringLiteral("FrmBancos"),
                      [](QWidget* padre) -> QWidget* { return new FrmBancos(sesion().menu_actual, padre); });
    registrar_ventana(QStringLiteral("FrmBenef"),
                      [](QWidget* padre) -> QWidget* { return new FrmBenef(sesion().menu_actual, padre); });
}
