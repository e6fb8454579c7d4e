/*
 * Runs the concepts-per-worker report from filter boxes that the user or a drill-down can set. The
 * constructor fills the lists, prepares the grid and only then connects the signals. Both ways of
 * running it meet in construir, which reads the boxes into a FiltroConceptosTrabajador: desglosar
 * does not pass its values to the report directly but writes them into the boxes and calls
 * verReporte. The concept list depends on the chosen process, so it has to be filled after the
 * process list.
 */
#include "reports/ui/frm_empx_con.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/conceptos_trabajador.h"
#include "reports/filtro_nomina.h"

namespace {

DisenoReporte diseno_empx_con()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmEmpxCon");
    d.titulo = QStringLiteral("Conceptos Generados por Trabajador");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

// The order of the steps matters: boxes, layout, lists, dates, grid, and the connections last.
// Filling a combo changes its current index, so a connection made earlier would reload the
// concepts while the process list is still being filled.
FrmEmpxCon::FrmEmpxCon(QWidget* padre) : BaseReporte(diseno_empx_con(), padre)
{
    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbProcesos = crear_combo(seleccione, "cmbProcesos");
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    cmbConceptos = crear_combo(seleccione, "cmbConceptos");
    cmbFiltros = crear_combo(seleccione, "cmbFiltros");
    cmdCrear = crear_boton(seleccione, "cmdCrear", QStringLiteral("Filtros"));
    cmbDpto = crear_combo(seleccione, "cmbDpto");
    cmbCondicion = crear_combo(seleccione, "cmbCondicion");
    cmbOrdenar = crear_combo(seleccione, "cmbOrdenar");
    trabajador = new CampoTrabajador(seleccione);
    DTPDesde = crear_fecha(seleccione, "DTPDesde");
    DTPHasta = crear_fecha(seleccione, "DTPHasta");
    chkResumen = crear_casilla(seleccione, "chkResumen", QStringLiteral("Ver Resumido"));
    {
        auto* g = new QGridLayout(seleccione);
        auto etiqueta = [seleccione](const char* texto) {
            return new QLabel(QString::fromUtf8(texto), seleccione);
        };
        g->addWidget(etiqueta("Proceso:"), 0, 0);
        g->addWidget(cmbProcesos, 0, 1);
        g->addWidget(etiqueta("Nómina:"), 0, 2);
        g->addWidget(cmbNomina, 0, 3);
        g->addWidget(etiqueta("Conceptos:"), 1, 0);
        g->addWidget(cmbConceptos, 1, 1);
        g->addWidget(cmbFiltros, 1, 2, 1, 2);
        g->addWidget(cmdCrear, 1, 4);
        g->addWidget(etiqueta("Departamento:"), 2, 0);
        g->addWidget(cmbDpto, 2, 1);
        g->addWidget(etiqueta("Condición:"), 2, 2);
        g->addWidget(cmbCondicion, 2, 3);
        g->addWidget(etiqueta("Ordenar por:"), 3, 0);
        g->addWidget(cmbOrdenar, 3, 1);
        g->addWidget(etiqueta("Trabajador:"), 3, 2);
        g->addWidget(trabajador, 3, 3, 1, 2);
        g->addWidget(etiqueta("Desde:"), 4, 0);
        g->addWidget(DTPDesde, 4, 1);
        g->addWidget(etiqueta("Hasta:"), 4, 2);
        g->addWidget(DTPHasta, 4, 3);
        g->addWidget(chkResumen, 4, 4);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(seleccione);

    llenar_orden(cmbOrdenar, ordenes_conceptos_trabajador());
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    }
    // Called by hand because the signal is not connected yet; it reads the id chosen in
    // cmbProcesos, which has just been filled.
    cargar_conceptos();
    {
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    llenar_orden(cmbCondicion, condiciones_conceptos_trabajador());
    cargar_filtros();
    {
        ListaCombo dptos(cmbDpto);
        cargar_dptos_reporte(conexion(), dptos);
    }
    const Sesion& s = sesion();
    const QDate hoy = QDate::currentDate();
    // Each date falls back to today by itself, so a session with a valid start but no valid end
    // opens from that start to today.
    DTPDesde->setDate(s.fecha_desde_actual.isValid() ? s.fecha_desde_actual : hoy);
    DTPHasta->setDate(s.fecha_hasta_actual.isValid() ? s.fecha_hasta_actual : hoy);
    registrar_auditoria(QStringLiteral("Entró al formulario de nómina procesada"), QString());
    preparar_conceptos_trabajador(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();

    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmEmpxCon::cargar_conceptos);
    connect(cmdCrear, &QPushButton::clicked, this, &FrmEmpxCon::crear_filtros);
}

// Serves both the opening and each change of process. It refills the whole list, so a concept left
// there by desglosar gives way as soon as another process is chosen.
void FrmEmpxCon::cargar_conceptos()
{
    ListaCombo conceptos(cmbConceptos);
    cargar_conceptos_proceso(conexion(), conceptos, id_filtro(cmbProcesos));
}

void FrmEmpxCon::cargar_filtros()
{
    ListaCombo filtros_guardados(cmbFiltros);
    cargar_filtros_conceptos(conexion(), filtros_guardados);
}

void FrmEmpxCon::crear_filtros()
{
    // The refill below counts on the modal call returning once the editor is closed; otherwise the
    // list would miss the filters just saved.
    abrir_ventana(QStringLiteral("FrmFiltros"), Apertura::Modal);
    cargar_filtros();
}

void FrmEmpxCon::desglosar(const DesgloseConceptos& d)
{
    // Cleared first, so that id_trabajador 0 leaves the code blank and a worker from an earlier
    // drill-down does not stay in the filter.
    trabajador->txtcodigo->clear();
    DTPDesde->setDate(d.desde);
    DTPHasta->setDate(d.hasta);
    if (d.id_trabajador > 0) {
        trabajador->txtcodigo->setText(QString::number(d.id_trabajador));
        // Setting the text from code raises no editingFinished in Qt, so the name is asked for
        // here.
        trabajador->mostrar_nombre();
    }
    if (!d.concepto.isEmpty()) {
        ListaCombo conceptos(cmbConceptos);
        cargar_concepto_codigo(conexion(), conceptos, d.concepto);
        // Entry 1 is the concept when the code was found, after the leading entry: a count of 2
        // selects 1, a count of 1 selects 0.
        cmbConceptos->setCurrentIndex(cmbConceptos->count() > 1 ? 1 : 0);
    }
    // Comes last because the report takes its filter from the boxes set above.
    verReporte();
}

void FrmEmpxCon::tomar_argumento(const ArgumentoVentana& argumento)
{
    // An argument of another type gives a null pointer and leaves the window as it is.
    if (const auto* d = argumento_ventana<DesgloseConceptos>(argumento))
        desglosar(*d);
}

Resultado<void> FrmEmpxCon::construir(Hoja& h)
{
    FiltroConceptosTrabajador f;
    f.id_proceso = id_filtro(cmbProcesos);
    f.id_nomina = id_filtro(cmbNomina);
    f.id_concepto = id_filtro(cmbConceptos);
    f.id_filtro = id_filtro(cmbFiltros);
    f.id_dpto = id_filtro(cmbDpto);
    // The department name goes along only with a real id, so the text of the leading entry is not
    // taken for a department.
    if (f.id_dpto > 0)
        f.dpto = cmbDpto->currentText();
    // Index 0 leaves the condition empty; from index 1 on, the label itself is the filter value,
    // so its wording matters.
    if (cmbCondicion->currentIndex() > 0)
        f.condicion = cmbCondicion->currentText();
    f.orden = cmbOrdenar->currentIndex();
    f.id_trabajador = trabajador->codigo();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.resumido = chkResumen->isChecked();
    return conceptos_por_trabajador(conexion(), contexto_sesion(), h, f, fondo());
}
