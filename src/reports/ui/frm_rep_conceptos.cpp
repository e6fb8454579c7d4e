/*
 * Turns the choices in a row of filter controls into one FiltroCatalogo and fills the sheet with
 * the concept catalogue from it. The constructor creates, places and fills the controls; filtro()
 * reads them only when construir() runs, so the report reflects what is on screen at that moment.
 * A double-click goes the other way: the grid row is traced back through the sheet to a concept
 * id, which travels to the formula window.
 */
#include "reports/ui/frm_rep_conceptos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/frm_rep_formula.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/catalogo_conceptos.h"

namespace {

DisenoReporte diseno_rep_conceptos()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepConceptos");
    d.titulo = QStringLiteral("Reporte de Conceptos");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    return d;
}

// The list's text past "(Todos)"; empty at "(Todos)".
QString eleccion(const QComboBox* combo)
{
    // An empty list has index -1 and gives an empty string too. The visible text itself becomes
    // the filter value: "Monto" at index 2 goes out as "Monto", so rewording an entry changes what
    // the report receives.
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

}  // namespace

FrmRepConceptos::FrmRepConceptos(QWidget* padre) : BaseReporte(diseno_rep_conceptos(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbProcesos = crear_combo(marco, "cmbProcesos");
    cmbTipo = crear_combo(marco, "cmbTipo");
    cmbmov = crear_combo(marco, "cmbmov");
    chkCta = crear_casilla(marco, "chkCta", QStringLiteral("Incluir Cuentas Contables"));
    auto* g = new QGridLayout(marco);
    const auto etiqueta = [marco](const char* t) {
        return new QLabel(QString::fromUtf8(t), marco);
    };
    g->addWidget(etiqueta("Proceso:"), 0, 0);
    g->addWidget(cmbProcesos, 0, 1);
    g->addWidget(etiqueta("Tipo:"), 0, 2);
    g->addWidget(cmbTipo, 0, 3);
    g->addWidget(etiqueta("Movimiento:"), 0, 4);
    g->addWidget(cmbmov, 0, 5);
    g->addWidget(chkCta, 1, 0, 1, 2);
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);

    llenar_orden(cmbmov, {QStringLiteral("(Todos)"), QStringLiteral("Cantidad"), QStringLiteral("Monto"),
                          QStringLiteral("Total")});
    llenar_orden(cmbTipo, {QStringLiteral("(Todos)"), QStringLiteral("Asignación"), QStringLiteral("Deducción")});
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    }
    // Qt counts rows and columns from 0, doble_clic() from 1: the top left cell arrives as (1, 1).
    // Having `this` as context ends the connection with the window.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

FiltroCatalogo FrmRepConceptos::filtro() const
{
    FiltroCatalogo f;
    f.id_proceso = id_filtro(cmbProcesos);
    f.tipo = eleccion(cmbTipo);
    f.movimiento = eleccion(cmbmov);
    f.cuentas = chkCta->isChecked();
    return f;
}

void FrmRepConceptos::doble_clic(int /*col*/, int fila)
{
    // An id of 0 or less marks a row that belongs to no concept, so nothing is opened.
    const int id = concepto_de_fila(fpReporte->hoja(), fila);
    if (id <= 0)
        return;
    abrir_ventana(QStringLiteral("FrmRepFormula"), Apertura::HijaSinContar, QString(), EntregaReporteFormula{id});
}

Resultado<void> FrmRepConceptos::construir(Hoja& h)
{
    return catalogo_conceptos(conexion(), contexto_sesion(), h, filtro(), fondo());
}
