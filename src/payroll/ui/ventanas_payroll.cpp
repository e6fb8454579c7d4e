#include "payroll/ui/ventanas_payroll.h"

#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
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
    // On the kind of processes its opener hands it (EntregaPreNomina); the
    // periodic ones when none.
    registrar_ventana(QStringLiteral("FrmPreNomina"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* entrega = argumento_ventana<EntregaPreNomina>(argumento);
                          return new FrmPreNomina(padre, entrega ? entrega->filtro_procesos : procesos_periodicos);
                      });
    // On the worker and run its opener hands it (EntregaOpciones); its answer
    // goes back into the RespuestaOpciones handed with them.
    registrar_ventana(QStringLiteral("FrmOpciones"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* entrega = argumento_ventana<EntregaOpciones>(argumento);
        return new FrmOpciones(padre, entrega ? *entrega : EntregaOpciones());
    });
    // The worker handed over (EntregaTrabajador).
    registrar_ventana(QStringLiteral("FrmHistorial"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* entrega = argumento_ventana<EntregaTrabajador>(argumento);
                          return new FrmHistorial(entrega ? entrega->id_trabajador : 0, padre);
                      });
    registrar_ventana(QStringLiteral("FrmNominaProcesada"),
                      [](QWidget* padre) -> QWidget* { return new FrmNominaProcesada(padre); });
    // The receipts of the run handed over (EntregaRecibos).
    registrar_ventana(QStringLiteral("FrmNominaC"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* entrega = argumento_ventana<EntregaRecibos>(argumento);
        return new FrmNominaC(padre, entrega ? *entrega : EntregaRecibos());
    });
    registrar_ventana(QStringLiteral("FrmNominaMC"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* entrega = argumento_ventana<EntregaRecibos>(argumento);
        return new FrmNominaMC(padre, entrega ? *entrega : EntregaRecibos());
    });
    // The custom list its opener hands it (ListaPersonalizada).
    registrar_ventana(QStringLiteral("FrmPreNomPer"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* lista = argumento_ventana<ListaPersonalizada>(argumento);
                          return new FrmPreNomPer(padre, lista ? *lista : ListaPersonalizada::Nomina);
                      });
    // On the worker's run handed over (SeleccionAjuste).
    registrar_ventana(QStringLiteral("frmAConcepto"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* seleccion = argumento_ventana<SeleccionAjuste>(argumento);
                          return new frmAConcepto(padre, seleccion ? *seleccion : SeleccionAjuste());
                      });
    // The worker window's page of his pre-payroll.
    registrar_pagina_prenomina();
    // "Imprimir Recibo" of the receipt menu that the processed-payroll window
    // pops up over a worker's row: that window's receipts of him, never a
    // second window.
    registrar_accion_menu(QStringLiteral("mn_001"), [] {
        if (FrmNominaProcesada* v = FrmNominaProcesada::abierta())
            v->imprimir_recibo_del_menu();
    });
}
