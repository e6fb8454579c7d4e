#include "payroll/ui/ventanas_payroll.h"

#include "common/catalogos.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "payroll/ui/frm_opciones.h"
#include "payroll/ui/frm_pre_nomina.h"

void registrar_ventanas_payroll()
{
    registrar_ventana(QStringLiteral("FrmPreNomina"), [](QWidget* padre) -> QWidget* {
        sesion().filtro_procesos = procesos_periodicos;
        return new FrmPreNomina(padre);
    });
    registrar_ventana(QStringLiteral("FrmOpciones"), [](QWidget* padre) -> QWidget* { return new FrmOpciones(padre); });
}
