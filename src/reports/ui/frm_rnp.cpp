/*
 * Runs the processed payroll sheet: choosing a run, building it, drilling into a cell and paying
 * what is shown. The controls feed filtro(); construir() passes that to the report and keeps the
 * filter and the returned list in vista_ and filtro_vista_, and liquidar() pays from that pair and
 * the sheet rather than from the controls. The saved filters can be reloaded after editing, and
 * the grouping choice persists in the settings.
 */
#include "reports/ui/frm_rnp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/conceptos_trabajador.h"
#include "reports/ui/frm_empx_con.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

DisenoReporte diseno_rnp()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRNP");
    d.titulo = QStringLiteral("Nóminas Procesadas");
    d.tag = QStringLiteral("Reportes");
    return d;
}

// Reading in the constructor and writing at each choice share this triple; changing a part of it
// makes a grouping saved earlier go unread, and the list falls back to "0".
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegPNO");
const QString clave = QStringLiteral("Dep");

}  // namespace

FrmRNP::FrmRNP(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rnp(), padre)
{
    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbProcesos = crear_combo(seleccione, "cmbProcesos");
    cmbProCan = crear_combo(seleccione, "cmbProCan");
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    DTPDesde = crear_fecha(seleccione, "DTPDesde");
    DTPHasta = crear_fecha(seleccione, "DTPHasta");
    Label3 = etiqueta_enlace(seleccione, QStringLiteral("Label3"), QStringLiteral("Trabajador:"));
    trabajador = new CampoTrabajador(seleccione);
    cmbObra = crear_combo(seleccione, "cmbObra");
    cmbOrdenar = crear_combo(seleccione, "cmbOrdenar");
    CmbAd = crear_combo(seleccione, "CmbAd");
    cmbFiltros = crear_combo(seleccione, "cmbFiltros");
    cmdCrear = crear_boton(seleccione, "cmdCrear", QStringLiteral("Filtro"));
    chkCantidad = crear_casilla(seleccione, "chkCantidad", QStringLiteral("Incluir Cantidades"));
    chkAportes = crear_casilla(seleccione, "chkAportes", QStringLiteral("Ver Conceptos Especiales"));
    FrLiquidar = new QFrame(seleccione);
    FrLiquidar->setObjectName(QStringLiteral("FrLiquidar"));
    tbLiquidar = new QToolButton(FrLiquidar);
    tbLiquidar->setObjectName(QStringLiteral("tbLiquidar"));
    tbLiquidar->setText(QStringLiteral("Liquidar"));
    // A click opens the menu at once, so the button has no action of its own; payment starts from
    // one of the two menu entries.
    tbLiquidar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(tbLiquidar);
    mnDetallado = menu->addAction(QStringLiteral("Detallado"));
    mnResumido = menu->addAction(QStringLiteral("Resumido"));
    tbLiquidar->setMenu(menu);
    {
        auto* l = new QHBoxLayout(FrLiquidar);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(tbLiquidar);
    }
    {
        auto* g = new QGridLayout(seleccione);
        auto etiqueta = [seleccione](const char* texto) {
            return new QLabel(QString::fromUtf8(texto), seleccione);
        };
        g->addWidget(etiqueta("Proceso:"), 0, 0);
        g->addWidget(cmbProcesos, 0, 1);
        g->addWidget(etiqueta("Calendario:"), 0, 2);
        g->addWidget(cmbProCan, 0, 3);
        g->addWidget(etiqueta("Nómina:"), 0, 4);
        g->addWidget(cmbNomina, 0, 5);
        g->addWidget(etiqueta("Desde:"), 1, 0);
        g->addWidget(DTPDesde, 1, 1);
        g->addWidget(etiqueta("Hasta:"), 1, 2);
        g->addWidget(DTPHasta, 1, 3);
        g->addWidget(Label3, 1, 4);
        g->addWidget(trabajador, 1, 5);
        g->addWidget(etiqueta("Obras:"), 2, 0);
        g->addWidget(cmbObra, 2, 1);
        g->addWidget(etiqueta("Ordenar:"), 2, 2);
        g->addWidget(cmbOrdenar, 2, 3);
        g->addWidget(CmbAd, 2, 5);
        g->addWidget(etiqueta("Filtros:"), 3, 0);
        g->addWidget(cmbFiltros, 3, 1);
        g->addWidget(cmdCrear, 3, 2);
        g->addWidget(chkCantidad, 3, 3);
        g->addWidget(chkAportes, 3, 4);
        g->addWidget(FrLiquidar, 3, 5);
        g->setColumnStretch(5, 1);
    }
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(seleccione);

    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
        ListaCombo obras(cmbObra);
        cargar_obras(conexion(), obras);
    }
    cargar_filtros();
    enlazar_periodos_procesados(cmbProcesos, cmbProCan, DTPDesde, DTPHasta);
    // Set after the processes and periods are linked, so the window opens on these dates: with hoy
    // at 17 May the range is 1 May to 17 May.
    DTPDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    DTPHasta->setDate(hoy);
    // Text that is not a number becomes 0 through toInt(), the same as a missing setting, so the
    // first grouping is requested.
    llenar_orden(CmbAd, agrupaciones_nominas_procesadas(),
                 leer_ajuste(aplicacion, seccion, clave, QStringLiteral("0")).toInt());
    registrar_auditoria(QStringLiteral("Entró al formulario de nómina procesada"), QString());
    llenar_orden(cmbOrdenar, ordenes_nominas_procesadas());
    preparar_nominas_procesadas(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();

    connect(Label3, &QLabel::linkActivated, this, [this] { trabajador->buscar(QString()); });
    // activated fires only for a choice made by the user, so filling the list above or selecting
    // by code never writes the setting.
    connect(CmbAd, &QComboBox::activated, this,
            [](int indice) { guardar_ajuste(aplicacion, seccion, clave, QString::number(indice)); });
    // Index 0 is the entry for no filter and -1 means no entry, so payment is enabled from 1 up.
    // Connected after the first cargar_filtros(), which therefore disables the button itself.
    connect(cmbFiltros, &QComboBox::currentIndexChanged, this,
            [this](int indice) { tbLiquidar->setEnabled(indice > 0); });
    connect(cmdCrear, &QPushButton::clicked, this, &FrmRNP::crear_filtros);
    connect(mnDetallado, &QAction::triggered, this, [this] { liquidar(Liquidacion::Detallado); });
    connect(mnResumido, &QAction::triggered, this, [this] { liquidar(Liquidacion::Resumido); });
    // Model indexes count from 0 and sheet cells from 1: a double-click at model column 2, row 0
    // becomes col 3, fila 1.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

void FrmRNP::cargar_filtros()
{
    {
        ListaCombo filtros_guardados(cmbFiltros);
        cargar_filtros_conceptos(conexion(), filtros_guardados);
    }
    cmbFiltros->setCurrentIndex(0);
    // Disabled explicitly: if the list is already at 0, setCurrentIndex() emits no signal and the
    // connected handler would not run.
    tbLiquidar->setEnabled(false);
}

void FrmRNP::crear_filtros()
{
    abrir_ventana(QStringLiteral("FrmFiltros"), Apertura::Modal);
    // Reloading drops the current choice back to the first entry, so a filter must be picked again
    // before paying.
    cargar_filtros();
}

FiltroNominasProcesadas FrmRNP::filtro() const
{
    FiltroNominasProcesadas f;
    f.id_proceso = id_filtro(cmbProcesos);
    f.id_nomina = id_filtro(cmbNomina);
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.id_trabajador = trabajador->codigo();
    f.id_obra = id_filtro(cmbObra);
    // A combo with nothing selected reports -1, which becomes 0 here, the first order; index 2
    // stays 2.
    f.orden = std::max(0, cmbOrdenar->currentIndex());
    f.agrupar = std::max(0, CmbAd->currentIndex());
    f.id_filtro = id_filtro(cmbFiltros);
    f.cantidades = chkCantidad->isChecked();
    f.especiales = chkAportes->isChecked();
    // Comes from the session's company, not from a control; any nonzero value counts as true.
    f.gobierno = sesion().empresa.empresa_gobierno != 0;
    return f;
}

Resultado<void> FrmRNP::construir(Hoja& h)
{
    const FiltroNominasProcesadas f = filtro();
    const auto r = nominas_procesadas(conexion(), contexto_sesion(), h, f, fondo());
    if (!r)
        return r.error();
    // Reached only when the build succeeded; after a failure the pair still describes the last
    // successful one.
    vista_ = f;
    filtro_vista_ = *r;
    return {};
}

void FrmRNP::doble_clic(int col, int fila)
{
    const Hoja& h = fpReporte->hoja();
    const auto id = trabajador_de_fila(h, fila);
    if (!id)
        return;
    DesgloseConceptos d;
    d.id_trabajador = *id;
    d.desde = DTPDesde->date();
    d.hasta = DTPHasta->date();
    d.concepto = concepto_de_columna(h, col);
    abrir_ventana(QStringLiteral("FrmEmpxCon"), Apertura::HijaSinContar, QString(), d);
}

void FrmRNP::liquidar(Liquidacion modo)
{
    if (!puede_escribir(this))
        return;
    const auto pago = liquidar_hoja(conexion(), fpReporte->hoja(), modo, vista_, filtro_vista_);
    if (!pago) {
        mostrar_rechazo_pago(pago.error(), this);
        return;
    }
    // A non-empty duplicado is a warning, not an error: it becomes the first part of the question,
    // and anything but a yes stops before the movement window opens.
    if (!pago->duplicado.isEmpty() && !preguntar_no(pago->duplicado + QStringLiteral("¿Desea Continuar?")))
        return;
    SolicitudMovimiento s;
    s.lado = LadoMovimiento::Egreso;
    s.lineas = pago->lineas;
    s.al_registrar = pago->al_registrar;
    s.operacion = pago->operacion;
    // The movement is registered through that window, so nothing is confirmed here unless it
    // returns an id; without one the method ends silently.
    if (const auto id_mov = abrir_movimiento_tesoreria(s, this))
        mostrar_pago_registrado(*id_mov);
}
