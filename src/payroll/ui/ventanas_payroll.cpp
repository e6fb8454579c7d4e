#include "payroll/ui/ventanas_payroll.h"

#include "common/catalogos.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "payroll/ui/frm_a_concepto.h"
#include "payroll/ui/frm_historial.h"
#include "payroll/ui/frm_nomina_c.h"
#include "payroll/ui/frm_nomina_mc.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/frm_opciones.h"
#include "payroll/ui/frm_pre_nom_per.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "payroll/ui/pagina_prenomina_trabajador.h"

void registrar_ventanas_payroll()
{
    registrar_ventana(QStringLiteral("FrmPreNomina"), [](QWidget* padre) -> QWidget* {
        sesion().filtro_procesos = procesos_periodicos;
        return new FrmPreNomina(padre);
    });
    // Its answer goes back into the RespuestaOpciones its opener hands it.
    registrar_ventana(QStringLiteral("FrmOpciones"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* respuesta = argumento_ventana<std::shared_ptr<RespuestaOpciones>>(argumento);
        return new FrmOpciones(padre, respuesta ? *respuesta : nullptr);
    });
    registrar_ventana(QStringLiteral("FrmHistorial"), [](QWidget* padre) -> QWidget* {
        return new FrmHistorial(sesion().id_trabajador_actual, padre);
    });
    registrar_ventana(QStringLiteral("FrmNominaProcesada"),
                      [](QWidget* padre) -> QWidget* { return new FrmNominaProcesada(padre); });
    registrar_ventana(QStringLiteral("FrmNominaC"), [](QWidget* padre) -> QWidget* { return new FrmNominaC(padre); });
    registrar_ventana(QStringLiteral("FrmNominaMC"), [](QWidget* padre) -> QWidget* { return new FrmNominaMC(padre); });
    registrar_ventana(QStringLiteral("FrmPreNomPer"), [](QWidget* padre) -> QWidget* { return new FrmPreNomPer(padre); });
    registrar_ventana(QStringLiteral("frmAConcepto"), [](QWidget* padre) -> QWidget* { return new frmAConcepto(padre); });
    // The worker window's page of his pre-payroll.
    registrar_pagina_prenomina();
    // "Imprimir Recibo" of the receipt menu that the processed-payroll window
    // pops up over a worker's row: that window's receipts of him, never a
    // second window.
    registrar_accion_menu(QStringLiteral("mn_001"), [] {
        if (FrmNominaProcesada* v = FrmNominaProcesada::abierta())
            v->imprimir_documentos(sesion().id_trabajador_actual);
    });
}
