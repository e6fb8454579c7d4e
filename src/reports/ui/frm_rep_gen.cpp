/*
 * Offers a choice of listings over a date range and passes the choice, with worker, grouping,
 * order and bonus, to listado_general(). The constructor loads the bonus list through the
 * connection and sets the opening dates; construir() then reads every control anew. When a run
 * fails, al_fallar() decides whether the focus should return to the listing choice.
 */
#include "reports/ui/frm_rep_gen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/listado_general.h"

namespace {

DisenoReporte diseno_rep_gen()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepGen");
    d.titulo = QStringLiteral("Reporte General");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRepGen::FrmRepGen(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_gen(), padre)
{
    QWidget* f = filtros();
    DTPDesde = crear_fecha(f, "DTPDesde");
    DTPHasta = crear_fecha(f, "DTPHasta");
    cmbCondicion = crear_combo(f, "cmbCondicion");
    trabajador = new CampoTrabajador(f);
    cmbNomina = crear_combo(f, "cmbNomina");
    cmbOrdenar = crear_combo(f, "cmbOrdenar");
    cmbOD = crear_combo(f, "cmbOD");

    auto* g = new QGridLayout(f);
    g->setContentsMargins(0, 0, 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DTPDesde);
    periodo->addWidget(DTPHasta);
    g->addWidget(new QLabel(QStringLiteral("Periodo:"), f), 0, 0);
    g->addLayout(periodo, 0, 1);
    const std::pair<const char*, QWidget*> campos[] = {
        {"Ver por:", cmbCondicion},   {"Trabajador:", trabajador}, {"Agrupar por:", cmbNomina},
        {"Ordenar por:", cmbOrdenar}, {"Bonos:", cmbOD},
    };
    // Row 0 holds the period, whose two date fields share one cell, so the remaining pairs start
    // at row 1.
    int fila = 1;
    for (const auto& [etiqueta, control] : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(etiqueta), f), fila, 0);
        g->addWidget(control, fila, 1);
        ++fila;
    }

    // This entry carries an empty QString as data where the loaded ones carry their bonus id;
    // construir() sends whichever is current as f.bono.
    cmbOD->addItem(QStringLiteral("(Sueldo)"), QString());
    // `bonos` stays in scope in both branches. On failure the error is shown and the window still
    // opens, with "(Sueldo)" as the only entry.
    if (const auto bonos = bonos_listado_general(conexion()); !bonos)
        mostrar_error(bonos.error());
    else
        for (const BonoListado& b : *bonos)
            cmbOD->addItem(b.descripcion, b.id);
    cmbOD->setCurrentIndex(0);
    // The range opens from the first of the month up to `hoy`: on 18 March it covers 1 to 18
    // March.
    DTPDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    DTPHasta->setDate(hoy);
    // The position is sent as the listing code and the text goes with it, so order and wording
    // both reach the report.
    llenar_orden(cmbCondicion, {QStringLiteral("(Seleccione)"), QStringLiteral("Ingreso por mes"),
                                QStringLiteral("Activo Modificación de Sueldos"), QStringLiteral("Liquidados")});
    llenar_orden(cmbOrdenar, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Cedula"),
                              QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Egreso")});
    llenar_orden(cmbNomina, {QStringLiteral("(Seleccione)"), QStringLiteral("Tipo Trabajador"), QStringLiteral("Cargo"),
                             QStringLiteral("Departamento"), QStringLiteral("Sexo")});
}

Resultado<void> FrmRepGen::construir(Hoja& h)
{
    // The focus moves to the grid before the filters are read, so a box still being edited gives
    // it up first.
    fpReporte->setFocus();
    FiltroGeneral f;
    f.listado = cmbCondicion->currentIndex();
    f.opcion = cmbCondicion->currentText();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.agrupar = cmbNomina->currentIndex();
    f.orden = cmbOrdenar->currentIndex();
    // With no worker code the filter gets 0.
    f.id_trabajador = trabajador->codigo().value_or(0);
    f.bono = cmbOD->currentData().toString();
    return listado_general(conexion(), contexto_sesion(), h, f, fondo());
}

void FrmRepGen::al_fallar(const Fallo&)
{
    // Only a missing listing choice sends the focus back to its list; after another failure it
    // stays on the grid, where construir() put it.
    if (cmbCondicion->currentIndex() == listado_ninguno)
        cmbCondicion->setFocus();
}
