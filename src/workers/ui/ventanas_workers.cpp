/*
 * Registers four windows by name, each with a factory that builds it under the given parent; the
 * worker window and the salary history also read the opener's argument.
 */
#include "workers/ui/ventanas_workers.h"

#include "common/ui/ventanas.h"
#include "workers/ui/frm_hist_sdo.h"
#include "workers/ui/frm_trab_det.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/frm_var_sdo.h"
#include "workers/ui/partes_trabajador.h"

void registrar_ventanas_workers()
{
    registrar_ventana(QStringLiteral("frmtrabdet"), [](QWidget* padre) -> QWidget* { return new FrmTrabDet(padre); });
    registrar_ventana(ventana_trabajador, [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        auto* ventana = new FrmTrab(padre);
        agregar_partes_trabajador(ventana);
        agregar_partes_registradas(ventana);
        // Without the argument, or with an empty hecho, nothing is connected. The window is also
        // the context object, so the connection ends with it.
        if (const auto* aviso = argumento_ventana<AlCambiarTrabajadores>(argumento); aviso && aviso->hecho)
            QObject::connect(ventana, &FrmTrab::trabajadores_cambiados, ventana, aviso->hecho);
        return ventana;
    });
    registrar_ventana(QStringLiteral("FrmHistSdo"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* h = argumento_ventana<PedidoHistorialSueldo>(argumento);
        // Without a request the history opens on worker 0 and the monthly salary.
        return new FrmHistSdo(h ? *h : PedidoHistorialSueldo(), padre);
    });
    registrar_ventana(QStringLiteral("FrmVarSdo"), [](QWidget* padre) -> QWidget* { return new FrmVarSdo(padre); });
}
