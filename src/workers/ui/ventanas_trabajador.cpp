/*
 * Registers under "frmTrab" a factory that builds the worker window and adds its parts before
 * handing it over.
 */
#include "workers/ui/ventanas_trabajador.h"

#include "common/ui/ventanas.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/partes_trabajador.h"

void registrar_ventanas_trabajador()
{
    registrar_ventana(QStringLiteral("frmTrab"), [](QWidget* padre) -> QWidget* {
        auto* ventana = new FrmTrab(padre);
        agregar_partes_trabajador(ventana);
        return ventana;
    });
}
