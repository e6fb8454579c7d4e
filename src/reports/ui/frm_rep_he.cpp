/*
 * Lists overtime for a payroll, a worker and a range of dates. The constructor fills the payroll
 * list, sets the dates and prepares the sheet before sincronizar(); construir() gets its filter
 * from filtro(), which reads the controls at that moment and keeps no copy.
 */
#include "reports/ui/frm_rep_he.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/horas_extras_periodo.h"

namespace {

DisenoReporte diseno_rep_he()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepHe");
    d.titulo = QStringLiteral("Horas extras por periodo");
    d.tag = QStringLiteral("Reportes");
    d.empresa = false;
    return d;
}

}  // namespace

FrmRepHe::FrmRepHe(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_he(), padre)
{
    QWidget* f = filtros();
    cmbNomina = crear_combo(f, "cmbNomina");
    trabajador = new CampoTrabajador(f);
    DTPDesde = crear_fecha(f, "DTPDesde");
    DTPHasta = crear_fecha(f, "DTPHasta");
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Nómina:"), f), 0, 0);
    g->addWidget(cmbNomina, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Trabajador:"), f), 1, 0);
    g->addWidget(trabajador, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Periodo:"), f), 2, 0);
    g->addWidget(DTPDesde, 2, 1);
    g->addWidget(DTPHasta, 2, 2);
    g->setColumnStretch(4, 1);

    {
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    // Both ends start on the same day, so the first run covers a single day unless the user widens
    // the range.
    DTPDesde->setDate(hoy);
    DTPHasta->setDate(hoy);
    preparar_horas_extras(fpReporte->hoja());
    resize(800, 600);
    sincronizar();
}

FiltroHorasExtras FrmRepHe::filtro() const
{
    // The values follow the field order of FiltroHorasExtras: payroll, worker code, start, end.
    // The two dates have the same type, so swapping them would still compile and reverse the
    // range.
    return {id_filtro(cmbNomina), trabajador->txtcodigo->text(), DTPDesde->date(), DTPHasta->date()};
}

Resultado<void> FrmRepHe::construir(Hoja& h)
{
    return horas_extras_periodo(conexion(), contexto_sesion(), h, filtro(), fondo());
}
