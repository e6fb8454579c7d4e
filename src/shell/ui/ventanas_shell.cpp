/*
 * Registers under their window names the factories of four windows, so that opening by name can
 * build each one on demand with the parent it is given; the registration itself creates no window.
 */
#include "shell/ui/ventanas_shell.h"

#include "common/ui/ventanas.h"
#include "shell/ui/frm_acercade.h"
#include "shell/ui/frm_odbc_logon.h"
#include "shell/ui/frm_principal.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/frm_vend.h"

void registrar_ventanas_shell()
{
    registrar_ventana(QStringLiteral("frmODBCLogon"),
                      [](QWidget* padre) -> QWidget* { return new FrmODBCLogon(true, padre); });
    registrar_ventana(QStringLiteral("FrmPrincipal"),
                      [](QWidget* padre) -> QWidget* { return new FrmPrincipal(padre); });
    registrar_ventana(QStringLiteral("frmAcercade"), [](QWidget* padre) -> QWidget* {
        // The title and description are fetched when the box is built, not at registration.
        auto* v = new FrmAcercade(padre);
        v->poner_textos(nombre_producto(), descripcion_nomina());
        return v;
    });
    registrar_ventana(QStringLiteral("FrmVend"), [](QWidget* padre) -> QWidget* { return new FrmVend(padre); });
}
