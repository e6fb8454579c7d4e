/*
 * Runs a pre-payroll from start to finish: the clerk chooses process, worker type, period and
 * branch, computes the run, reviews it on a sheet, notes or deletes it, and converts it into a
 * payroll. The form itself is the state: corrida() reads the filters into one value that
 * calculation, report, note, deletion and conversion all work from. Choosing a process loads its
 * periods, and choosing a period sets the two dates. Calculation needs flags_ loaded first, since
 * parametros_corrida() passes them on. Each drawing records how its rows name the worker, which
 * opciones_fila() depends on to act on a double-click.
 */
#include "payroll/ui/frm_pre_nomina.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/cursor_espera.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/fechas_qt.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/sesion_proceso.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "masters/ui/ventanas_masters.h"
#include "payroll/conversion_nomina.h"
#include "payroll/hoja_horizontal.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/lista_personalizada.h"
#include "payroll/nomina_procesada.h"
#include "payroll/periodos_nomina.h"
#include "payroll/prenomina_trabajador.h"
#include "payroll/revision_prenomina.h"
#include "payroll/ui/frm_opciones.h"
#include "treasury/ui/movimiento_tesoreria.h"
#include "workers/nombres_trabajador.h"
#include "workers/regreso_vacaciones.h"

namespace {

// Where the window keeps its remembered choices: RegPNO holds Hor, Lin and Dep, RegORD holds Ord.
// Check boxes are stored as 0 or 1 and combos as an index, so moving an entry of CmbAd or
// cmbOrdenar changes what an already saved number selects.
const QString app_ajustes = QStringLiteral("SistNPW");
const QString seccion_opciones = QStringLiteral("RegPNO");
const QString seccion_orden = QStringLiteral("RegORD");
const QString titulo_desicion = QStringLiteral("Decisión");
// The lowest date of a picker that can be empty: it shows a blank.

int ajuste_entero(const QString& seccion, const QString& clave)
{
    // A setting never written reads as "0", and text that is no number converts to 0 too, so
    // callers get a clear box or a combo's first entry instead of a failure.
    return leer_ajuste(app_ajustes, seccion, clave, QStringLiteral("0")).toInt();
}

void guardar_entero(const QString& seccion, const QString& clave, int valor)
{
    guardar_ajuste(app_ajustes, seccion, clave, QString::number(valor));
}

QComboBox* combo_prenomina(QWidget* padre, const char* nombre, const QString& ayuda)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setToolTip(ayuda);
    return c;
}

QCheckBox* casilla_prenomina(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    c->setToolTip(ayuda);
    return c;
}

// The selected entry's data of a list-only combo; -1 when none.
int dato_combo(const QComboBox* c)
{
    return c->currentIndex() >= 0 ? c->currentData().toInt() : -1;
}

bool es_numero_entero(const QString& texto, int& valor)
{
    bool ok = false;
    // toInt() gives 0 when it fails, so valor is overwritten even then and means something only if
    // the answer is true: " 15 " gives true and 15, "15a" gives false and 0.
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// A QPointer turns null by itself when the window is destroyed, which is why the destructor has
// nothing to reset. With two windows built, it holds the one built last.
QPointer<FrmPreNomina> FrmPreNomina::abierta_;

FrmPreNomina* FrmPreNomina::abierta()
{
    return abierta_.data();
}

// Works in a fixed order: widgets, layout, connections, then contents. The handlers are already
// connected when combos and boxes are filled, so the filling has to hold back the signals that
// would load periods or write settings too early.
FrmPreNomina::FrmPreNomina(QWidget* padre, int filtro_procesos) : QWidget(padre), filtro_procesos_(filtro_procesos)
{
    abierta_ = this;
    setObjectName(QStringLiteral("FrmPreNomina"));
    setWindowTitle(QStringLiteral("Pre-Nómina"));

    auto* filtros = new QFrame(this);
    cmbProcesos = combo_prenomina(filtros, "cmbProcesos", QStringLiteral("Seleccione el proceso de nómina a realizar"));
    cmbNomina = combo_prenomina(filtros, "cmbNomina",
                                QStringLiteral("Seleccione el tipo de empleado que se le realizará la nómina"));
    cmbProCan = combo_prenomina(filtros, "cmbProCan", QStringLiteral("Seleccione el periodo a procesar"));
    DTPDesde = crear_fecha(filtros, "DTPDesde");
    DTPHasta = crear_fecha(filtros, "DTPHasta");
    cmbSucursal = combo_prenomina(filtros, "cmbSucursal", QStringLiteral("Filtrar por la sucursal seleccionada"));
    cmbOrdenar =
        combo_prenomina(filtros, "cmbOrdenar", QStringLiteral("Ordena el listado según la opción seleccionada"));
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                          QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso")});
    CmbAd = combo_prenomina(filtros, "CmbAd", QStringLiteral("Agrupa los resultados por Departamento ó Sucursal"));
    CmbAd->addItems({QStringLiteral("(Agrupado por)"), QStringLiteral("Departamento"), QStringLiteral("Sucursal")});
    chKHorizontal = casilla_prenomina(filtros, "chKHorizontal", QStringLiteral("Ver nómina horizontal"),
                                      QStringLiteral("Visualiza la pre-nomina de forma horizontal"));
    chkLineas = casilla_prenomina(filtros, "chkLineas", QStringLiteral("Incluir líneas en el reporte"),
                                  QStringLiteral("Incluye las líneas en el reporte"));
    chkCantidad = casilla_prenomina(filtros, "chkCantidad", QStringLiteral("Incluir cantidades"),
                                    QStringLiteral("Incluye las cantidades en el reporte horizontal"));
    chkCargo = casilla_prenomina(filtros, "chkCargo", QStringLiteral("Incluir cargos"),
                                 QStringLiteral("Incluye las cantidades en el reporte horizontal"));
    chkAportes = casilla_prenomina(filtros, "chkAportes", QStringLiteral("Ver conceptos especiales"),
                                   QStringLiteral("Muestra los conceptos especiales (Aportes)"));
    ChkVacaciones = casilla_prenomina(filtros, "ChkVacaciones", QStringLiteral("Cargar variables de vacaciones"));
    ChkUtilidades = casilla_prenomina(filtros, "ChkUtilidades", QStringLiteral("Cargar variables de utilidades"));

    panelVacaciones = new QFrame(filtros);
    panelVacaciones->setObjectName(QStringLiteral("panelVacaciones"));
    // These two dates can be blank, unlike the pair in panelUtilidades; parametros_corrida()
    // passes a vacation range on only when both are filled.
    DtpVdesde = crear_fecha_opcional(panelVacaciones, "DtpVdesde");
    DtpVHasta = crear_fecha_opcional(panelVacaciones, "DtpVHasta");
    txtDiasVac = crear_caja(panelVacaciones, "txtDiasVac");
    txtBonoVac = crear_caja(panelVacaciones, "txtBonoVac");
    chkSueldoBase = casilla_prenomina(panelVacaciones, "chkSueldoBase", QStringLiteral("En función al sueldo base"));
    chkDiaAdic =
        casilla_prenomina(panelVacaciones, "chkDiaAdic", QStringLiteral("Calcular días adicionales a la fecha"));
    auto* gv = new QGridLayout(panelVacaciones);
    gv->addWidget(new QLabel(QStringLiteral("Desde:"), panelVacaciones), 0, 0);
    gv->addWidget(DtpVdesde, 0, 1);
    gv->addWidget(new QLabel(QStringLiteral("Hasta:"), panelVacaciones), 0, 2);
    gv->addWidget(DtpVHasta, 0, 3);
    gv->addWidget(new QLabel(QStringLiteral("Días Vacaciones"), panelVacaciones), 1, 0);
    gv->addWidget(txtDiasVac, 1, 1);
    gv->addWidget(new QLabel(QStringLiteral("Días Adicionales Bono"), panelVacaciones), 1, 2);
    gv->addWidget(txtBonoVac, 1, 3);
    gv->addWidget(chkSueldoBase, 2, 0, 1, 2);
    gv->addWidget(chkDiaAdic, 2, 2, 1, 2);
    panelVacaciones->hide();

    panelUtilidades = new QFrame(filtros);
    panelUtilidades->setObjectName(QStringLiteral("panelUtilidades"));
    DtpUtilD = crear_fecha(panelUtilidades, "DtpUtilD");
    DtpUtilH = crear_fecha(panelUtilidades, "DtpUtilH");
    auto* gu = new QHBoxLayout(panelUtilidades);
    gu->addWidget(new QLabel(QStringLiteral("Desde:"), panelUtilidades));
    gu->addWidget(DtpUtilD);
    gu->addWidget(new QLabel(QStringLiteral("Hasta:"), panelUtilidades));
    gu->addWidget(DtpUtilH);
    panelUtilidades->hide();

    DtpFDolar = crear_fecha_opcional(filtros, "DtpFDolar");
    Label10 = etiqueta_enlace(filtros, QStringLiteral("Label10"), QStringLiteral("Trabajador"));
    txtcodigo = crear_caja(filtros, "txtcodigo");
    txtNombre = crear_caja(filtros, "txtNombre");
    cmdProcesar = crear_boton(filtros, "cmdProcesar", QStringLiteral("Pre-Nómina"));
    cmdNomina = crear_boton(filtros, "cmdNomina", QStringLiteral("Nómina"));
    cmdComen = crear_boton(filtros, "cmdComen", QStringLiteral("Observación"));
    CmdEP = crear_boton(filtros, "CmdEP", QStringLiteral("Eliminar"),
                        QStringLiteral("Elimina los trabajadores de la nómina personalizada"));
    cmdVM = crear_boton(filtros, "cmdVM", QStringLiteral("Valor Manual"));
    cmdCalendario = crear_boton(filtros, "cmdCalendario", QStringLiteral("..."),
                                QStringLiteral("Crea el calendario del proceso seleccionado"));
    pLogo = new QLabel(filtros);
    pLogo->setObjectName(QStringLiteral("pLogo"));

    auto* g = new QGridLayout(filtros);
    const auto etiqueta = [filtros](const QString& texto) {
        return new QLabel(texto, filtros);
    };
    g->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    g->addWidget(cmbProcesos, 0, 1);
    g->addWidget(cmdCalendario, 0, 2);
    g->addWidget(etiqueta(QStringLiteral("Nómina:")), 0, 3);
    g->addWidget(cmbNomina, 0, 4);
    g->addWidget(etiqueta(QStringLiteral("Período:")), 1, 0);
    g->addWidget(cmbProCan, 1, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Desde:")), 1, 3);
    g->addWidget(DTPDesde, 1, 4);
    g->addWidget(etiqueta(QStringLiteral("Hasta:")), 1, 5);
    g->addWidget(DTPHasta, 1, 6);
    g->addWidget(etiqueta(QStringLiteral("Sucursal:")), 2, 0);
    g->addWidget(cmbSucursal, 2, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Ordenar:")), 2, 3);
    g->addWidget(cmbOrdenar, 2, 4);
    g->addWidget(CmbAd, 2, 5, 1, 2);
    g->addWidget(Label10, 3, 0);
    g->addWidget(txtcodigo, 3, 1);
    g->addWidget(txtNombre, 3, 2, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Fecha del Dólar")), 3, 5);
    g->addWidget(DtpFDolar, 3, 6);
    g->addWidget(chKHorizontal, 4, 0, 1, 2);
    g->addWidget(chkLineas, 4, 2, 1, 2);
    g->addWidget(chkCantidad, 4, 4);
    g->addWidget(chkCargo, 4, 5);
    g->addWidget(chkAportes, 4, 6);
    g->addWidget(ChkVacaciones, 5, 0, 1, 2);
    g->addWidget(ChkUtilidades, 5, 2, 1, 2);
    g->addWidget(panelVacaciones, 6, 0, 1, 4);
    g->addWidget(panelUtilidades, 6, 4, 1, 3);
    g->addLayout(fila_botones({cmdProcesar, cmdNomina, cmdComen, CmdEP, cmdVM}), 7, 0, 1, 7);
    g->addWidget(pLogo, 0, 7, 4, 1, Qt::AlignRight | Qt::AlignTop);

    lblProcesando = new QLabel(QStringLiteral("Espere Procesando......."), this);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    lblProcesando->hide();
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    Barra = new QStatusBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setSizeGripEnabled(false);
    panel_progreso_ = new QLabel(Barra);
    panel_formula_ = new QLabel(Barra);
    panel_tiempo_ = new QLabel(Barra);
    panel_tiempo_->setObjectName(QStringLiteral("panel_tiempo"));
    Barra->addWidget(panel_progreso_, 2);
    Barra->addWidget(panel_formula_, 2);
    Barra->addWidget(panel_tiempo_, 1);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(filtros);
    todo->addWidget(lblProcesando);
    todo->addWidget(fpReporte, 1);
    todo->addWidget(Barra);

    // The windows that come later stay disabled until they are registered.
    segun_ventana(cmdVM, QStringLiteral("FrmValorManual"));
    segun_ventana(cmdCalendario, QStringLiteral("FrmCalendario"));

    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, [this] { elegir_proceso(); });
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, [this] { elegir_periodo(); });
    // activated comes from the user alone, so setting the index in code opens no editor. It also
    // comes when the entry already selected is picked again, which lets the clerk reopen the
    // custom list while "Personalizada" is showing.
    connect(cmbNomina, &QComboBox::activated, this, &FrmPreNomina::elegir_tipo);
    connect(chKHorizontal, &QCheckBox::toggled, this, [this](bool si) {
        guardar_entero(seccion_opciones, QStringLiteral("Hor"), si ? 1 : 0);
        chkCargo->setVisible(si);
    });
    connect(chkLineas, &QCheckBox::toggled, this, [this](bool si) {
        guardar_entero(seccion_opciones, QStringLiteral("Lin"), si ? 1 : 0);
        bordes_hoja();
    });
    connect(CmbAd, &QComboBox::activated, this,
            [](int i) { guardar_entero(seccion_opciones, QStringLiteral("Dep"), i); });
    // Both dates are blanked on opening and on closing the panel. The calculation looks at the
    // dates and not at this box, so dates left behind in a hidden panel would still go into the
    // run.
    connect(ChkVacaciones, &QCheckBox::toggled, this, [this](bool si) {
        vaciar_fecha(DtpVdesde);
        vaciar_fecha(DtpVHasta);
        panel(panelVacaciones, si);
    });
    connect(ChkUtilidades, &QCheckBox::toggled, this, [this](bool si) { panel(panelUtilidades, si); });
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmPreNomina::procesar);
    connect(cmdNomina, &QPushButton::clicked, this, &FrmPreNomina::convertir);
    connect(cmdComen, &QPushButton::clicked, this, &FrmPreNomina::observacion);
    connect(CmdEP, &QPushButton::clicked, this, &FrmPreNomina::eliminar_personalizada);
    connect(cmdVM, &QPushButton::clicked, this,
            [] { abrir_ventana(QStringLiteral("FrmValorManual"), Apertura::HijaSinContar); });
    connect(cmdCalendario, &QPushButton::clicked, this, &FrmPreNomina::abrir_calendario);
    // Model rows count from 0 and sheet rows from 1, so the third row on screen arrives as 2 and
    // is passed on as 3.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { opciones_fila(i.row() + 1); });
    connect(Label10, &QLabel::linkActivated, this, [this] { abrir_busqueda(); });
    connect(txtcodigo, &QLineEdit::editingFinished, this, &FrmPreNomina::buscar_trabajador_codigo);

    // Opening.
    mostrar_logo(pLogo);
    {
        // Filling an empty combo selects its first entry. Unblocked, that would run
        // elegir_proceso() and load periods for a process nobody chose; the index is then put back
        // to -1.
        const QSignalBlocker quieto(cmbProcesos);
        ListaCombo procesos(cmbProcesos);
        // The worker's pre-payroll page follows the kind listed here.
        sesion().filtro_procesos = filtro_procesos_;
        llenar_combo_procesos(conexion(), procesos, filtro_procesos_, false);
        cmbProcesos->setCurrentIndex(-1);
    }
    {
        ListaEnMemoria tipos;
        llenar_combo_tipo_empleado(conexion(), tipos, false);
        cmbNomina->addItem(QStringLiteral("Personalizada"), -1);
        cmbNomina->addItem(QStringLiteral("(Todos)"), 0);
        for (const ListaEnMemoria::Entrada& e : tipos.entradas)
            cmbNomina->addItem(e.texto, e.dato);
        cmbNomina->setCurrentIndex(0);
    }
    if (const auto regreso = actualizar_regreso_vacaciones(conexion(), QDate::currentDate(), 0); !regreso)
        mostrar_error(regreso.error());
    {
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    {
        // Without the blockers, setChecked() would send the values just read straight back to the
        // settings and redo the borders of a sheet not yet prepared. The blocked handler also sets
        // the visibility of chkCargo, so that is done by hand below.
        const QSignalBlocker h(chKHorizontal);
        const QSignalBlocker l(chkLineas);
        chKHorizontal->setChecked(ajuste_entero(seccion_opciones, QStringLiteral("Hor")) != 0);
        chkLineas->setChecked(ajuste_entero(seccion_opciones, QStringLiteral("Lin")) != 0);
        chkCargo->setVisible(chKHorizontal->isChecked());
        const int dep = ajuste_entero(seccion_opciones, QStringLiteral("Dep"));
        // A saved index outside the list falls back to the first entry: CmbAd has three, so 2 is
        // kept while 3 or -1 becomes 0. The order below is treated alike, with 0 to 4 as its
        // range.
        CmbAd->setCurrentIndex(dep >= 0 && dep < CmbAd->count() ? dep : 0);
        const int ord = ajuste_entero(seccion_orden, QStringLiteral("Ord"));
        cmbOrdenar->setCurrentIndex(ord >= 0 && ord < cmbOrdenar->count() ? ord : 0);
    }
    aplicar_estilo(this);
    registrar_auditoria(QStringLiteral("Entró al formulario Pre-Nómina"), QString());
    // Days the company has not set stay empty.
    txtDiasVac->setText(valor_o_aviso(empresa_texto(conexion(), QStringLiteral("emp_dias_vac_ley"))));
    txtBonoVac->setText(valor_o_aviso(empresa_texto(conexion(), QStringLiteral("emp_bono_vac_ley"))));
    valores_impresion().fila_actual = 5;
    preparar_hoja(fpReporte->hoja(), 5, 6);
    encabezado_empresa(fpReporte, QStringLiteral("Hoja de Revisión"), 6, this, false);
}

FrmPreNomina::~FrmPreNomina() = default;

void FrmPreNomina::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // ActivationChange comes on losing the focus as well as on gaining it, hence the second test.
    // The print values are reached by reference and outlive this window's turn, so margins set
    // there in the meantime are replaced each time it becomes active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        ValoresImpresion& v = valores_impresion();
        v.margen_izq = v.margen_der = v.margen_sup = v.margen_inf = 100;
    }
}

void FrmPreNomina::panel(QFrame* p, bool abrir)
{
    p->setVisible(abrir);
}

void FrmPreNomina::elegir_proceso()
{
    cargar_periodos_abiertos(dato_combo(cmbProcesos));
    // The dollar date belongs to the run being prepared; left in place, the date picked for one
    // process would go into the parameters of the next.
    vaciar_fecha(DtpFDolar);
}

void FrmPreNomina::cargar_periodos_abiertos(int id_proceso)
{
    ListaCombo periodos(cmbProCan);
    aviso_si_fallo(cargar_periodos(conexion(), id_proceso, periodos, periodos_abiertos, fuente_pre_nomina, 0));
    // An empty list says why and what to do.
    cmbProCan->setPlaceholderText(cmbProCan->count() == 0
                                      ? QStringLiteral("Sin períodos abiertos: cree el calendario con \"...\"")
                                      : QStringLiteral("Seleccione un período"));
}

void FrmPreNomina::elegir_periodo()
{
    asignar_periodo(ListaCombo(cmbProCan), DTPDesde, DTPHasta);
}

void FrmPreNomina::elegir_tipo(int indice)
{
    static const QString editor = QStringLiteral("FrmPreNomPer");
    // Three cases open nothing: another entry than "Personalizada", a window not shown yet, and an
    // editor that is not registered.
    if (indice != 0 || !isVisible() || ventana_registrada(editor).isEmpty())
        return;
    abrir_ventana(editor, Apertura::Modal, QString(), ListaPersonalizada::Nomina);
}

QString FrmPreNomina::texto_proceso() const
{
    return cmbProcesos->currentText();
}

QString FrmPreNomina::texto_tipo() const
{
    return cmbNomina->currentText();
}

// Takes a snapshot of the filters, which callers keep in a local so that one operation works on
// one run even if the form moves on meanwhile. No process gives -1. The type is -1 for the custom
// list and 0 for all. The first entry of cmbSucursal, or no selection, gives branch 0, meaning no
// branch filter.
SeleccionPrenomina FrmPreNomina::corrida() const
{
    SeleccionPrenomina c;
    c.id_proceso = dato_combo(cmbProcesos);
    c.tipo_trabajador = cmbNomina->currentIndex() >= 0 ? cmbNomina->currentData().toInt() : 0;
    c.desde = DTPDesde->date();
    c.hasta = DTPHasta->date();
    c.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toInt() : 0;
    return c;
}

void FrmPreNomina::mostrar_corrida(int filtro_procesos, const SeleccionPrenomina& c)
{
    if (filtro_procesos != filtro_procesos_) {
        // Refilled only when another kind of process is asked for, and silently, so that the
        // list's passing selections load no periods; the selection made after this block is the
        // one that runs elegir_proceso().
        const QSignalBlocker quieto(cmbProcesos);
        ListaCombo procesos(cmbProcesos);
        filtro_procesos_ = filtro_procesos;
        sesion().filtro_procesos = filtro_procesos;
        llenar_combo_procesos(conexion(), procesos, filtro_procesos_, false);
        cmbProcesos->setCurrentIndex(-1);
    }
    cmbProcesos->setCurrentIndex(cmbProcesos->findData(c.id_proceso));
    // "Personalizada" (-1) is the custom list's editor, never chosen here.
    const int tipo = cmbNomina->findData(c.tipo_trabajador);
    cmbNomina->setCurrentIndex(tipo > 0 ? tipo : cmbNomina->findData(0));
    const int sucursal = c.id_sucursal > 0 ? cmbSucursal->findData(c.id_sucursal) : -1;
    // A branch not found is shown as the first entry, which corrida() reads as no filter, so the
    // sheet then covers all branches.
    cmbSucursal->setCurrentIndex(sucursal >= 0 ? sucursal : 0);
    // The dates go last. Selecting the process refills cmbProCan, and a change of index there runs
    // elegir_periodo(), which sets these same pickers and would overwrite dates put in earlier.
    DTPDesde->setDate(c.desde);
    DTPHasta->setDate(c.hasta);
    verReporte();
}

// Builds the engine's input from the form. flags_ must already hold the flags of the chosen
// process, which is why both callers read them just before. An id of 0 computes everyone the
// selection covers; a positive id computes that worker.
ParametrosPrenomina FrmPreNomina::parametros_corrida(int id_trabajador) const
{
    const SeleccionPrenomina c = corrida();
    ParametrosPrenomina p = parametros_seleccion(c, flags_);
    p.sueldo_de_ficha = chkSueldoBase->isChecked();
    const QDate vd = fecha_opcional(DtpVdesde);
    const QDate vh = fecha_opcional(DtpVHasta);
    // Half a range counts as none: with only the first date filled, neither is passed.
    if (vd.isValid() && vh.isValid()) {
        p.vacacion_desde = vd;
        p.vacacion_hasta = vh;
    }
    p.utilidad_desde = DtpUtilD->date();
    p.utilidad_hasta = DtpUtilH->date();
    p.id_trabajador = id_trabajador;
    // One worker is computed whatever his branch.
    p.id_sucursal = id_trabajador > 0 ? 0 : c.id_sucursal;
    p.fecha_dolar = fecha_opcional(DtpFDolar);
    return p;
}

bool FrmPreNomina::fechas_en_orden()
{
    // Equal dates pass, so a run of a single day is allowed.
    if (DTPDesde->date() > DTPHasta->date()) {
        mostrar_error(QStringLiteral("La fecha de inicio no puede ser mayor a la fecha final"));
        return false;
    }
    return true;
}

void FrmPreNomina::procesar()
{
    if (!puede_escribir(this))
        return;
    if (!fechas_en_orden())
        return;
    const SeleccionPrenomina c = corrida();
    // No process, or an empty custom list, says so before anything is asked.
    if (c.id_proceso <= 0) {
        mostrar_error(QStringLiteral("Seleccione el proceso de nómina a realizar"));
        return;
    }
    if (const auto lista = exigir_lista_personalizada(conexion(), c); !lista) {
        mostrar_error(lista.error());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma realizar la pre-nómina?")))
        return;
    // Declared outside the block because the block bounds the wait cursor: the cursor is given
    // back when it ends, before the result is reported below.
    ResultadoPrenomina r;
    {
        CursorEspera espera;
        if (const auto regreso = actualizar_regreso_vacaciones(conexion(), c.hasta, c.tipo_trabajador); !regreso) {
            mostrar_error(regreso.error());
            return;
        }
        // Read afresh for each run, after the return dates are brought up to date and before
        // parametros_corrida(), which copies flags_ into the parameters. Going on with unread
        // flags would compute with those of an earlier process, so a failure stops here.
        if (const auto leidos = cargar_flags_proceso(conexion(), c.id_proceso, flags_); !leidos) {
            mostrar_error(leidos.error());
            return;
        }
        OpcionesPrenomina o = opciones_corrida();
        // The calculation holds the interface thread, so events are processed at each step to get
        // the progress text painted. User input is left out, or a click could start a second run
        // or change the filters inside this one.
        o.avance = [this](const AvancePrenomina& a) {
            panel_progreso_->setText(a.texto);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        };
        r = calcular_prenomina(conexion(), parametros_corrida(0), o);
    }
    // Only a completed run is recorded as processed.
    if (r.completada()) {
        registrar_auditoria(QStringLiteral("Procesó la Pre-Nómina ") +
                                descripcion_corrida(texto_proceso(), texto_tipo(), c.desde, c.hasta),
                            QString());
    }
    panel_progreso_->clear();
    panel_formula_->clear();
    panel_tiempo_->setText(QStringLiteral("tiempo ") + QString::number(r.inicio.secsTo(r.fin)) +
                           QStringLiteral(" segundos"));
    // A completed run may still bring a message to show. One that did not complete shows its error
    // only if it has a text; an empty one ends quietly.
    if (r.completada()) {
        if (!r.mensaje.isEmpty())
            mostrar_informacion(r.mensaje);
    } else if (!r.estado.error().mensaje().isEmpty()) {
        mostrar_error(r.estado.error());
    }
    // The sheet is drawn whether or not the run completed, so the clerk sees the lines as they
    // stand now.
    CursorEspera espera;
    verReporte();
}

// Shared by the full run and the single recalculation, so both put the same question; each caller
// then adds its own progress handler.
OpcionesPrenomina FrmPreNomina::opciones_corrida()
{
    OpcionesPrenomina o;
    // The engine's question on a worker whose run is there already.
    o.confirmar_recalculo = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    return o;
}

// Computes one worker with the settings now on the form and hands the result back, without the
// confirmation, date check and audit entry of procesar(). It does not redraw either:
// opciones_fila() does that once the options dialog has answered.
ResultadoPrenomina FrmPreNomina::recalcular_trabajador(int id_trabajador)
{
    const SeleccionPrenomina c = corrida();
    if (c.id_proceso > 0) {
        if (const auto leidos = cargar_flags_proceso(conexion(), c.id_proceso, flags_); !leidos) {
            mostrar_error(leidos.error());
            // The error has been shown already; it also goes into the result, so that the caller
            // does not take the run for a finished one.
            ResultadoPrenomina r;
            r.estado = leidos.error();
            return r;
        }
    }
    OpcionesPrenomina o = opciones_corrida();
    o.avance = [this](const AvancePrenomina& a) {
        panel_progreso_->setText(a.texto);
        return true;
    };
    ResultadoPrenomina r = calcular_prenomina(conexion(), parametros_corrida(id_trabajador), o);
    panel_progreso_->clear();
    // A run that was cancelled needs no error message: the cancellation is left for the caller to
    // read in the result.
    if (!r.completada() && !r.cancelada && !r.estado.error().mensaje().isEmpty())
        mostrar_error(r.estado.error());
    return r;
}

void FrmPreNomina::verReporte()
{
    if (!fechas_en_orden())
        return;
    // The order is remembered when a report is asked for, not when the combo changes, unlike the
    // grouping, which is saved at the moment it is picked.
    guardar_entero(seccion_orden, QStringLiteral("Ord"), cmbOrdenar->currentIndex());
    const SeleccionPrenomina c = corrida();
    registrar_auditoria(QStringLiteral("Imprimió la Pre-Nómina ") +
                            descripcion_corrida(texto_proceso(), texto_tipo(), c.desde, c.hasta),
                        QString());
    // Drawing blocks the interface, so the notice has to be painted by processing events before it
    // starts. While it is visible, opciones_fila() ignores double-clicks; every way out of here
    // must therefore hide it again.
    lblProcesando->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (chKHorizontal->isChecked()) {
        // On a refusal the sheet still holds the earlier drawing, so it must not get the note a
        // second time; only the notice is taken down.
        if (!reporte_horizontal()) {
            lblProcesando->hide();
            return;
        }
    } else {
        reporte_vertical();
    }
    Hoja& h = fpReporte->hoja();
    agregar_nota_revision(h, observacion_corrida_);
    lblProcesando->hide();
    bloquear_hoja(h);
    // The report has already synchronised the grid, but the note and the locking came after that,
    // so it is done once more.
    fpReporte->sincronizar();
}

void FrmPreNomina::reporte_vertical()
{
    FiltroRevision f;
    f.corrida = corrida();
    int trabajador = 0;
    // A number in the code box limits this one drawing to that worker: with 15 typed, only 15 is
    // read. The boxes are emptied at once, so the next drawing covers everyone again. Text that is
    // not a number is ignored and left in place.
    if (es_numero_entero(txtcodigo->text(), trabajador)) {
        f.id_trabajador = trabajador;
        txtcodigo->clear();
        txtNombre->clear();
    }
    f.orden = cmbOrdenar->currentIndex();
    f.aportes = chkAportes->isChecked();
    // A review that cannot be read is not drawn as one of zeros.
    const auto trabajadores = leer_revision(conexion(), f);
    if (!trabajadores) {
        mostrar_error(trabajadores.error());
        return;
    }
    const TotalesRevision t =
        escribir_revision(conexion(), contexto_sesion(), fpReporte->hoja(), f.corrida.desde, f.corrida.hasta,
                          *trabajadores, f.aportes, palette().color(backgroundRole()));
    // Records how this layout names its workers: the id is looked up by column 7. These two fields
    // must always match the sheet last drawn, or a double-click would look for the worker in the
    // wrong column.
    columna_trabajador_ = 7;
    por_cedula_ = false;
    if (t.observacion_corrida)
        observacion_corrida_ = *t.observacion_corrida;
    if (chkLineas->isChecked())
        bordes_hoja();
    fpReporte->sincronizar();
}

bool FrmPreNomina::reporte_horizontal()
{
    const SeleccionPrenomina c = corrida();
    OpcionesHojaHorizontal o;
    o.origen = OrigenHoja::PreNomina;
    o.proceso = c.id_proceso;
    o.tipo_trabajador = c.tipo_trabajador;
    o.desde = c.desde;
    o.hasta = c.hasta;
    o.sucursal = c.id_sucursal;
    // The combo index is cast straight to the enum, so the entries must stay in the order of the
    // enum's values: "Departamento", the second entry, gives 1. std::max turns an empty selection
    // (-1) into the first choice.
    o.agrupar = static_cast<AgrupacionHoja>(std::max(0, CmbAd->currentIndex()));
    o.orden = static_cast<OrdenHoja>(std::max(0, cmbOrdenar->currentIndex()));
    o.cantidades = chkCantidad->isChecked();
    o.especiales = chkAportes->isChecked();
    o.cargos = chkCargo->isChecked();
    o.gobierno = sesion().empresa.empresa_gobierno != 0;
    const auto r = hoja_horizontal(conexion(), contexto_sesion(), fpReporte->hoja(), o);
    if (!r) {
        // The sheet stays as it was.
        mostrar_informacion(r.error().mensaje());
        return false;
    }
    observacion_corrida_ = r->observacion;
    columna_trabajador_ = 1;
    // With the cargo column asked for, column 1 identifies the worker by cédula and
    // opciones_fila() has to look him up; without it, the row gives his id directly.
    por_cedula_ = o.cargos;
    fpReporte->sincronizar();
    return true;
}

void FrmPreNomina::bordes_hoja()
{
    Hoja& h = fpReporte->hoja();
    // The block starts at row 6 and leaves out the last row. With 6 rows it would run from 6 to 5,
    // so nothing is done; with 20 rows it covers 6 to 19.
    if (h.filas() <= 6)
        return;
    const bool lineas = chkLineas->isChecked();
    // Clearing the box has to remove lines drawn earlier, so the borders are written in both
    // cases, with no pen when the lines are off.
    h.bloque(1, 6, h.columnas(), h.filas() - 1)
        .borde(LadosTodos, lineas ? color_luz_3d() : QColor(Qt::white), lineas ? Qt::SolidLine : Qt::NoPen);
}

void FrmPreNomina::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // Read before the question, so the run deleted and the one named in the audit entry are the
    // same.
    const SeleccionPrenomina c = corrida();
    if (avisos().pregunta_no(titulo_desicion, QStringLiteral("¿Desea Eliminar la Pre-Nómina \r") + texto_proceso() +
                                                  QLatin1Char('\r') + texto_tipo() + QLatin1Char('?'))) {
        if (const auto eliminada = eliminar_prenomina(conexion(), c); eliminada) {
            registrar_auditoria(QStringLiteral("Eliminó la Pre-Nómina ") +
                                    descripcion_corrida(texto_proceso(), texto_tipo(), c.desde, c.hasta),
                                QString());
        } else {
            mostrar_error(eliminada.error());
        }
    }
    // Drawn after a deletion, after a failure and after a "No" alike, and in the vertical layout
    // whatever chKHorizontal says.
    reporte_vertical();
}

void FrmPreNomina::eliminar_personalizada()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(titulo_desicion, QStringLiteral("¿Confirma Eliminar la Pre-Nómina Personalizada?")))
        return;
    if (const auto eliminada = eliminar_lista_personalizada(conexion()); !eliminada)
        mostrar_error(fallo_sql(eliminada.error()));
}

void FrmPreNomina::observacion()
{
    if (!puede_escribir(this))
        return;
    const auto texto =
        avisos().entrada(QStringLiteral("Nómina"), QStringLiteral("Introduzca la observación"), observacion_corrida_);
    observacion_corrida_ = texto.value_or(QString());
    SeleccionPrenomina c = corrida();
    Sesion& s = sesion();
    s.id_proceso_actual = c.id_proceso > 0 ? c.id_proceso : 0;
    // "Personalizada" is index 0 and carries -1; here it becomes 0, and the note is saved under
    // that 0 a few lines below.
    s.id_nomina_actual = cmbNomina->currentIndex() > 0 ? c.tipo_trabajador : 0;
    s.fecha_desde_actual = c.desde;
    s.fecha_hasta_actual = c.hasta;
    // The note belongs to one run: without a process it has none.
    if (c.id_proceso <= 0) {
        mostrar_error(QStringLiteral("Seleccione el proceso de nómina a realizar"));
        return;
    }
    c.tipo_trabajador = s.id_nomina_actual;
    if (const auto guardada = guardar_observacion(conexion(), c, observacion_corrida_); !guardada) {
        mostrar_error(guardada.error());
        return;
    }
    // A full redraw is what puts the saved note on the sheet, since verReporte() adds it after the
    // lines.
    verReporte();
}

void FrmPreNomina::convertir()
{
    if (!puede_escribir(this))
        return;
    // Read once for the whole conversion. After a success the period and dates on the form move
    // on, while the closing messages must still speak of the run just converted.
    const SeleccionPrenomina c = corrida();
    Sesion& s = sesion();
    s.id_proceso_actual = c.id_proceso;
    s.id_nomina_actual = c.tipo_trabajador;
    // The call names no run; the session fields set just above hold the chosen process and type by
    // now, so they have to be filled first.
    const auto vacacion = nomina_vacacion();
    if (!vacacion) {
        mostrar_error(vacacion.error());
        return;
    }
    if (*vacacion) {
        mostrar_error(
            QStringLiteral("Proceso seleccionado es vacaciones no puede ser procesado, Vaya a procesos=> "
                           "vacaciones convertir en nómina"));
        return;
    }
    // A run without lines or with a negative net is refused before the
    // questions.
    if (const auto guardas = verificar_conversion(conexion(), c); !guardas) {
        mostrar_rechazo_pago(guardas.error(), this);
        return;
    }
    // The run's own payroll is asked about whatever the company's option
    // says; the option adds the payrolls of every process that overlap the
    // period. One question, No by default.
    auto existente = nomina_existente(conexion(), c);
    if (!existente) {
        mostrar_error(existente.error());
        return;
    }
    // A copy, because the overlapping payrolls are added to the question's text only; existente
    // keeps what was read about the run's own payroll, and its lineas go to the conversion later.
    NominaExistente pregunta = *existente;
    // Whether the company asks about overlapping payrolls: a failed read
    // stops the conversion rather than skip the question.
    const auto vpac = empresa_logico(conexion(), QStringLiteral("vpac"));
    if (!vpac) {
        mostrar_error(vpac.error());
        return;
    }
    if (*vpac) {
        const auto superpuestas = nominas_superpuestas(conexion(), c.desde, c.hasta);
        if (!superpuestas) {
            mostrar_error(superpuestas.error());
            return;
        }
        pregunta.texto += *superpuestas;
    }
    if (!pregunta.texto.isEmpty() && !preguntar_no(pregunta_nomina_existente(pregunta)))
        return;
    // Asked even when no payroll exists or overlaps, so no conversion starts without a
    // confirmation.
    if (!avisos().pregunta_no(titulo_desicion, QStringLiteral("¿Confirma procesar la Pre-Nómina?")))
        return;
    int siguiente = -1;
    // The lambda limits the wait cursor to the conversion itself; it is gone before any message
    // opens.
    const auto r = [&] {
        CursorEspera espera;
        return convertir_en_nomina(conexion(), c, sesion().empresa.empresa_gobierno != 0, existente->lineas);
    }();
    if (r) {
        registrar_auditoria(QStringLiteral("Convirtió  en Nómina la Pre-Nómina ") +
                                descripcion_corrida(texto_proceso(), texto_tipo(), c.desde, c.hasta),
                            QString());
        {
            // Refilling the list and selecting in it would each run elegir_periodo() on a passing
            // index. It is held back here and called once afterwards, when the final period is
            // selected.
            const QSignalBlocker quieto(cmbProCan);
            cargar_periodos_abiertos(c.id_proceso);
            ListaCombo periodos(cmbProCan);
            // The next period the list offers, so that "Pre-Nómina" does not
            // compute the converted one again; none when the calendar ends.
            siguiente = indice_periodo_siguiente(periodos, c.hasta);
            periodos.seleccionar(siguiente);
        }
        elegir_periodo();
        avisos().mensaje(TipoAviso::Informacion, titulos_avisos().informacion, r->mensaje);
        // A negative index means the calendar has no period after the converted one. The clerk is
        // told so, as cmbProCan is then left without a selection.
        if (siguiente < 0)
            mostrar_informacion(aviso_sin_periodo_siguiente(texto_proceso(), c.hasta));
    } else {
        mostrar_rechazo_pago(r.error(), this);
    }
    vaciar_fecha(DtpFDolar);
    // Reads the form again rather than c, so after a success it draws whatever run
    // elegir_periodo() has just set, and after a refusal the same run as before.
    reporte_vertical();
}

void FrmPreNomina::opciones_fila(int fila)
{
    const SeleccionPrenomina c = corrida();
    // Cleared before any of the early returns, so a double-click on a heading or a total does not
    // leave the previous worker in the session.
    sesion().id_trabajador_actual = 0;
    if (lblProcesando->isVisible())
        return;
    const Hoja& h = fpReporte->hoja();
    if (fila < 1 || fila > h.filas())
        return;
    // Every row of a worker's block (his row of the horizontal sheet)
    // names him; headings and totals name none.
    int trabajador = 0;
    // The sheet with cargos shows a cédula instead of an id, so the worker is looked up in the
    // database. A blank cell means the row belongs to nobody, and a cédula without a record leaves
    // trabajador at 0, which stops below.
    if (por_cedula_) {
        const QString cedula = h.texto(columna_trabajador_, fila).trimmed();
        if (cedula.isEmpty())
            return;
        const auto ficha = trabajador_por_cedula(conexion(), cedula);
        if (!ficha) {
            mostrar_error(ficha.error());
            return;
        }
        if (*ficha)
            trabajador = (*ficha)->id;
    } else {
        trabajador = trabajador_en_fila(h, fila, columna_trabajador_);
    }
    if (trabajador <= 0)
        return;
    // The worker windows the options open take him from the session.
    sesion().id_trabajador_actual = trabajador;
    EntregaOpciones entrega;
    entrega.corrida.procesada = false;
    entrega.corrida.id_proceso = c.id_proceso;
    entrega.corrida.id_trabajador = trabajador;
    entrega.corrida.desde = c.desde;
    entrega.corrida.hasta = c.hasta;
    // Shared ownership lets the dialog write its answer into the same object this method reads
    // afterwards, even if entrega itself is copied on the way.
    entrega.respuesta = std::make_shared<RespuestaOpciones>();
    abrir_ventana(QStringLiteral("FrmOpciones"), Apertura::Modal, QString(), entrega);
    // The window is modal, so the answer is final by now. Leaving by "&Salir" gives false and
    // spares the redraw.
    if (entrega.respuesta->procesada)
        verReporte();
}

void FrmPreNomina::abrir_busqueda()
{
    const auto eleccion = elegir_busqueda(10, QString(), this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    txtcodigo->setText(eleccion->codigo);
    // setText() does not send editingFinished, so the lookup that normally follows typing is
    // called by hand.
    buscar_trabajador_codigo();
    txtNombre->setFocus();
}

void FrmPreNomina::buscar_trabajador_codigo()
{
    int id = 0;
    if (!es_numero_entero(txtcodigo->text(), id))
        return;
    // Serves only as a test that the worker exists: an unknown id leaves both boxes as they are.
    const QString nombre = valor_o_aviso(nombre_trabajador_id(conexion(), id, false));
    if (nombre.isEmpty())
        return;
    // Writes the number back in plain form: "0042" is read as 42 and shown as "42".
    txtcodigo->setText(QString::number(id));
    txtNombre->setText(valor_o_aviso(nombre_completo_trabajador(conexion(), id)).nombre.trimmed());
}

void FrmPreNomina::abrir_calendario()
{
    // With no process chosen dato_combo() gives -1, and the calendar window gets 0 instead.
    abrir_ventana(QStringLiteral("FrmCalendario"), Apertura::Modal, QString(),
                  EntregaCalendario{std::max(0, dato_combo(cmbProcesos))});
    // The periods it made are offered at once, the first one chosen.
    elegir_proceso();
    if (cmbProCan->count() > 0) {
        cmbProCan->setCurrentIndex(0);
        // Called directly because the refill may already have selected index 0; setting it again
        // then changes nothing and sends no signal. Running it twice only sets the same dates
        // again.
        elegir_periodo();
    }
}
