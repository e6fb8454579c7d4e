/*
 * Shows payroll totals by concept in a report window. The constructor hands the base a fixed
 * design, stacks the shared payroll filter frame above one bank option and prepares the sheet;
 * construir() later turns the state of those controls into a filter and options for the report
 * builder.
 */
#include "reports/ui/frm_rep_tc.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/totales_concepto.h"
#include "reports/ui/marco_filtro_nomina.h"

namespace {

DisenoReporte diseno_rep_tc()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepTc");
    d.titulo = QStringLiteral("Reporte Total por Conceptos");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    d.tamanos = true;
    d.margenes = MargenesReporte{700, 500, 100, 100};
    return d;
}

}  // namespace

FrmRepTc::FrmRepTc(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_tc(), padre)
{
    marco = new MarcoFiltroNomina(filtros(), hoy);
    chkGB = crear_casilla(filtros(), "chkGB", QStringLiteral("Desglosar transferencias por bancos"));
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);
    capa->addWidget(chkGB);
    preparar_totales_concepto(conexion(), contexto_sesion(), fpReporte->hoja(), hoy, fondo());
    sincronizar();
}

Resultado<void> FrmRepTc::construir(Hoja& h)
{
    // Done before contexto_sesion() is called below, and the session keeps this run even when the
    // report then fails.
    marco->a_sesion();
    OpcionesTotalesConcepto o;
    o.agrupado = marco->ChkAgrupado->isChecked();
    o.por_bancos = chkGB->isChecked();
    return totales_por_concepto(conexion(), contexto_sesion(), h, marco->filtro(), o, fondo());
}
