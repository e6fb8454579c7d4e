/*
 * Ties window names to small factories, so that other rooms open a treasury window by its text key
 * without knowing its class, and hands the masters side a function that shows a recorded movement.
 */
#include "treasury/ui/ventanas_treasury.h"

#include "masters/ui/enlace_tesoreria.h"
#include "common/ui/ventanas.h"
#include "treasury/ui/frm_bancos.h"
#include "treasury/ui/frm_cta_detalles.h"
#include "treasury/ui/movimiento_tesoreria.h"

void registrar_ventanas_treasury()
{
    registrar_ventana(QStringLiteral("FrmCtaDetalles"),
                      [](QWidget* padre) -> QWidget* { return new FrmCtaDetalles(padre); });
    registrar_ventana(QStringLiteral("FrmBancos"),
                      [](QWidget* padre, const ArgumentoVentana&, const QString& menu) -> QWidget* {
                          return new FrmBancos(menu, padre);
                      });
    registrar_ventana(QStringLiteral("FrmBenef"),
                      [](QWidget* padre, const ArgumentoVentana& argumento, const QString& menu) -> QWidget* {
                          // The opener that hands a reply learns who was registered.
                          const auto* respuesta = argumento_ventana<std::shared_ptr<RespuestaBeneficiarios>>(argumento);
                          // An opener that passes no reply gives the window a null pointer;
                          // otherwise the shared pointer is copied, so both look at the same
                          // reply.
                          return new FrmBenef(menu, padre, respuesta ? *respuesta : nullptr);
                      });
    instalar_abridor_movimiento([](bool ingreso, qint64 id_mov, QWidget* padre) {
        // The masters side passes a plain bool and so needs no treasury type: true is income.
        mostrar_movimiento_tesoreria(ingreso ? LadoMovimiento::Ingreso : LadoMovimiento::Egreso, id_mov, padre);
    });
}
