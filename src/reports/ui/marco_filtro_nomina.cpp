/*
 * Gathers the payroll run and the narrowing filters shared by the payroll total reports. The
 * constructor builds the controls, fills them while nothing is connected, then sets up a chain:
 * the official box or the process reloads the periods, a period sets the dates, and the worker
 * type reloads the workers. Reports take the result through filtro(), while a_sesion() copies the
 * run part into the shared session.
 */
#include "reports/ui/marco_filtro_nomina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/fechas_qt.h"
#include "definitions/procesos.h"
#include "payroll/ui/filtros_reporte.h"
#include "masters/catalogos.h"
#include "payroll/periodos_nomina.h"

MarcoFiltroNomina::MarcoFiltroNomina(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("marcoFiltroNomina"));
    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), this);
    chkOficial = crear_casilla(seleccione, "chkOficial", QStringLiteral("Nóminas Oficiales"));
    chkOficial->setChecked(true);
    cmbProcesos = crear_combo(seleccione, "cmbProcesos");
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    cmbTrabajador = crear_combo(seleccione, "cmbTrabajador");
    cmbDpto = crear_combo(seleccione, "cmbDpto");
    cmbSucursal = crear_combo(seleccione, "cmbSucursal");
    cmbCBT = crear_combo(seleccione, "cmbCBT");
    cmbBanco = crear_combo(seleccione, "cmbBanco");
    ChkAgrupado = crear_casilla(seleccione, "ChkAgrupado", QStringLiteral("Agrupado por Tipo de Empleado"));
    {
        auto* g = new QGridLayout(seleccione);
        auto etiqueta = [seleccione](const char* texto) {
            return new QLabel(QString::fromUtf8(texto), seleccione);
        };
        g->addWidget(chkOficial, 0, 0, 1, 2);
        g->addWidget(etiqueta("Proceso:"), 1, 0);
        g->addWidget(cmbProcesos, 1, 1);
        g->addWidget(etiqueta("Nómina:"), 1, 2);
        g->addWidget(cmbNomina, 1, 3);
        g->addWidget(etiqueta("Trabajador:"), 2, 0);
        g->addWidget(cmbTrabajador, 2, 1);
        g->addWidget(etiqueta("Departamento:"), 2, 2);
        g->addWidget(cmbDpto, 2, 3);
        g->addWidget(etiqueta("Sucursal:"), 3, 0);
        g->addWidget(cmbSucursal, 3, 1);
        g->addWidget(etiqueta("Forma de Pago:"), 3, 2);
        auto* pago = new QHBoxLayout;
        pago->addWidget(cmbCBT);
        pago->addWidget(cmbBanco, 1);
        g->addLayout(pago, 3, 3);
        g->addWidget(ChkAgrupado, 0, 2, 1, 2);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    auto* fechas = new QGroupBox(QStringLiteral("Fechas"), this);
    cmbProCan = crear_combo(fechas, "cmbProCan");
    cmbProCan->setMinimumContentsLength(26);
    DTPDesde = crear_fecha(fechas, "DTPDesde");
    DTPHasta = crear_fecha(fechas, "DTPHasta");
    {
        auto* g = new QGridLayout(fechas);
        g->addWidget(cmbProCan, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Desde:"), fechas), 1, 0);
        g->addWidget(DTPDesde, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas), 2, 0);
        g->addWidget(DTPHasta, 2, 1);
    }
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(seleccione, 3);
    fila->addWidget(fechas, 1);

    // Filled in the frame's order: processes, worker types, banks and
    // departments, the workers, branches, the dates.
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        // Needs the process list filled first, since it reads the process chosen there;
        // cargar_trabajadores() below depends on the worker types in the same way.
        cargar_periodos_proceso();
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
        ListaCombo bancos(cmbBanco);
        cargar_bancos_reporte(conexion(), bancos);
        ListaCombo dptos(cmbDpto);
        cargar_dptos_reporte(conexion(), dptos);
        cargar_trabajadores();
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    // Entry 0 stands for no restriction, which filtro() relies on; the payment forms start at 1.
    cmbCBT->addItem(QStringLiteral("(Todos)"));
    cmbCBT->addItems(formas_pago());
    // Dates are set after the first period load and before the connections, so that load cannot
    // move them and the frame opens on hoy at both ends.
    DTPDesde->setDate(hoy);
    DTPHasta->setDate(hoy);

    connect(chkOficial, &QCheckBox::clicked, this, &MarcoFiltroNomina::cargar_periodos_proceso);
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &MarcoFiltroNomina::cargar_periodos_proceso);
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, [this] {
        ListaCombo periodos(cmbProCan);
        asignar_periodo(periodos, DTPDesde, DTPHasta);
    });
    connect(cmbNomina, &QComboBox::currentIndexChanged, this, &MarcoFiltroNomina::cargar_trabajadores);
}

void MarcoFiltroNomina::cargar_periodos_proceso()
{
    ListaCombo periodos(cmbProCan);
    // State and source switch together: ticked reads processed periods with fuente_nomina, cleared
    // reads open ones with fuente_pre_nomina. Changing only one would mix the two kinds.
    const bool oficial = chkOficial->isChecked();
    const auto r =
        cargar_periodos(conexion(), id_filtro(cmbProcesos), periodos, oficial ? periodos_procesados : periodos_abiertos,
                        oficial ? fuente_nomina : fuente_pre_nomina);
    // A failure is shown and the method returns normally, so the constructor goes on and the frame
    // still opens.
    if (!r)
        mostrar_error(r.error());
}

// Reloads by the type chosen at that moment, so it has to run after each change of type; the
// constructor calls it once by hand because the signal is not connected yet.
void MarcoFiltroNomina::cargar_trabajadores()
{
    ListaCombo trabajadores(cmbTrabajador);
    cargar_trabajadores_tipo(conexion(), trabajadores, id_filtro(cmbNomina));
}

FiltroNomina MarcoFiltroNomina::filtro() const
{
    FiltroNomina f;
    f.oficial = chkOficial->isChecked();
    f.id_proceso = id_filtro(cmbProcesos);
    f.id_nomina = id_filtro(cmbNomina);
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.id_trabajador = id_filtro(cmbTrabajador);
    f.id_dpto = id_filtro(cmbDpto);
    f.id_sucursal = id_filtro(cmbSucursal);
    // The name is copied only for an id above 0, so the text of a general entry is not passed on
    // as a branch name. The bank below follows the same rule.
    if (f.id_sucursal > 0)
        f.sucursal = cmbSucursal->currentText();
    if (cmbCBT->currentIndex() > 0)
        f.forma_pago = cmbCBT->currentText();
    f.id_banco = id_filtro(cmbBanco);
    if (f.id_banco > 0)
        f.banco = cmbBanco->currentText();
    return f;
}

// Const because it changes the shared session and not the frame. Ids and dates are all written in
// one call, so together they describe one run.
void MarcoFiltroNomina::a_sesion() const
{
    Sesion& s = sesion();
    s.id_proceso_actual = id_filtro(cmbProcesos);
    s.id_nomina_actual = id_filtro(cmbNomina);
    s.fecha_desde_actual = DTPDesde->date();
    s.fecha_hasta_actual = DTPHasta->date();
}
