#include "annual/ui/ventanas_annual.h"

#include "annual/ui/frm_dconp.h"
#include "annual/ui/frm_libro_vac.h"
#include "annual/ui/frm_pro_vacaciones.h"
#include "annual/ui/frm_ut_te.h"
#include "annual/ui/frm_rec_vac.h"
#include "annual/ui/frm_utilidades.h"
#include "annual/ui/frm_vac_des.h"
#include "annual/ui/frm_vacaciones.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"

namespace {

// The group code of the main menu "Configuración".
const QString menu_rama_configuracion = QStringLiteral("11.004");

}  // namespace

void registrar_ventanas_annual()
{
    // The worker handed over (EntregaTrabajador).
    registrar_ventana(QStringLiteral("FrmVacaciones"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* entrega = argumento_ventana<EntregaTrabajador>(argumento);
                          return new FrmVacaciones(entrega ? entrega->id_trabajador : 0, padre);
                      });
    registrar_ventana(QStringLiteral("FrmLibroVac"), [](QWidget*) -> QWidget* { return new FrmLibroVac; });
    registrar_ventana(QStringLiteral("FrmProVacaciones"),
                      [](QWidget* padre) -> QWidget* { return new FrmProVacaciones(padre); });
    registrar_ventana(QStringLiteral("FrmUtilidades"),
                      [](QWidget* padre) -> QWidget* { return new FrmUtilidades(padre); });
    // The row the list that popped up "mv_01" hands over; the command has
    // no menu code of its own, so the dialog works under the list's menu.
    registrar_ventana(QStringLiteral("FrmVacDes"),
                      [](QWidget* padre, const ArgumentoVentana& argumento, const QString& menu) -> QWidget* {
                          const auto* entrega = argumento_ventana<SeleccionDatosAdicionales>(argumento);
                          const SeleccionDatosAdicionales s = entrega ? *entrega : SeleccionDatosAdicionales();
                          auto* v = new FrmVacDes(s, s.id_trabajador, padre);
                          if (menu.isEmpty() && !s.menu.isEmpty())
                              fijar_menu_ventana(v, s.menu);
                          return v;
                      });
    // Its command under "Configuración" has no code of its own: opened
    // without a menu it works under that branch's.
    registrar_ventana(QStringLiteral("FrmUtTE"),
                      [](QWidget* padre, const ArgumentoVentana&, const QString& menu) -> QWidget* {
                          auto* v = new FrmUtTE(padre);
                          if (menu.isEmpty())
                              fijar_menu_ventana(v, menu_rama_configuracion);
                          return v;
                      });
    registrar_ventana(QStringLiteral("FrmdConp"), [](QWidget* padre) -> QWidget* { return new FrmdConp(padre); });
    registrar_ventana(QStringLiteral("FrmRecVac"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* entrega = argumento_ventana<EntregaRecibos>(argumento);
        return new FrmRecVac(padre, entrega ? *entrega : EntregaRecibos());
    });
}
