/*
 * Gives each maintenance dialog a factory under its class name, so a window is built only when
 * somebody asks for it.
 */
#include "tools/ui/ventanas_tools.h"

#include "common/ui/ventanas.h"
#include "tools/ui/frm_vayuda.h"
#include "tools/ui/frm_vent_ayuda.h"

void registrar_ventanas_tools()
{
    registrar_ventana(QStringLiteral("FrmVayuda"), [](QWidget* padre) -> QWidget* { return new FrmVayuda(padre); });
    registrar_ventana(QStringLiteral("FrmVentAyuda"),
                      [](QWidget* padre) -> QWidget* { return new FrmVentAyuda(padre); });
}
