/*
 * Shows payroll totals by worker. The window pairs the shared filter frame, which supplies the run
 * and the grouping flag, with its own row of order, summary and account options; construir()
 * merges both sets of controls into a single request. The sheet is first prepared by the same
 * preparar_totales_concepto() that the totals by concept use.
 */
#include "reports/ui/frm_rep_te.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/total_trabajadores.h"
#include "reports/totales_concepto.h"
#include "reports/ui/marco_filtro_nomina.h"

namespace {

// A free function, because the base is constructed from it before the form's own members exist.
// Margins are not set here, so they stay at DisenoReporte's defaults.
DisenoReporte diseno_rep_te()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepTe");
    d.titulo = QStringLiteral("Reporte Total Por Trabajador");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    d.tamanos = true;
    return d;
}

}  // namespace

FrmRepTe::FrmRepTe(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_te(), padre)
{
    marco = new MarcoFiltroNomina(filtros(), hoy);
    cmbOrdenar = crear_combo(filtros(), "cmbOrdenar");
    cmbOrdenar->setToolTip(QStringLiteral("Ordena el listado según la opción seleccionada"));
    // The list must be filled from ordenes_total_trabajadores(), since construir() passes on only
    // the position: the third entry goes out as orden 2.
    llenar_orden(cmbOrdenar, ordenes_total_trabajadores(), orden_guardado());
    chkResumido = crear_casilla(filtros(), "chkResumido", QStringLiteral("Resumido"));
    chkResumido->setChecked(true);
    chkCuenta = crear_casilla(filtros(), "chkCuenta", QStringLiteral("Incluir Cuentas Bancarias"));
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), filtros()));
    opciones->addWidget(cmbOrdenar);
    opciones->addWidget(chkResumido);
    opciones->addWidget(chkCuenta);
    opciones->addStretch(1);
    capa->addLayout(opciones);
    preparar_totales_concepto(conexion(), contexto_sesion(), fpReporte->hoja(), hoy, fondo());
    sincronizar();
}

Resultado<void> FrmRepTe::construir(Hoja& h)
{
    marco->a_sesion();
    OpcionesTotalTrabajadores o;
    o.resumido = chkResumido->isChecked();
    o.agrupado = marco->ChkAgrupado->isChecked();
    o.cuentas = chkCuenta->isChecked();
    o.orden = cmbOrdenar->currentIndex();
    return totales_por_trabajador(conexion(), contexto_sesion(), h, marco->filtro(), o, fondo());
}
