/*
 * Shows processed payrolls on a grid and corrects, imports, prints or pays them. The filter
 * controls are the state: process, payroll type and dates are read from them at the moment of use,
 * so an action works on what the filters say now, not on what the sheet last showed. verReporte
 * takes one of three paths (listing, horizontal, vertical), and each leaves the run's note in
 * observacion_nomina_. Other windows receive the run in a hand-over structure, with some session
 * fields set beside it.
 */
#include "payroll/ui/frm_nomina_procesada.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/escritorio.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/fechas_qt.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/sesion_proceso.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "payroll/ajuste_conceptos.h"
#include "payroll/hoja_horizontal.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/importacion_nomina.h"
#include "payroll/listado_nomina.h"
#include "payroll/periodos_nomina.h"
#include "payroll/ui/recibos_entregados.h"
#include "treasury/ui/movimiento_tesoreria.h"
#include "workers/nombres_trabajador.h"

namespace {

// The window that abierta() answers. The QPointer becomes null when the window is destroyed, so no
// dangling pointer is handed out.
QPointer<FrmNominaProcesada>& ventana_abierta()
{
    static QPointer<FrmNominaProcesada> v;
    return v;
}

// Keys under which the other windows are registered. registrada and abrir_ventana look them up by
// this exact text.
const QString recibos_grid = QStringLiteral("FrmNominaC");
const QString recibos_visor = QStringLiteral("FrmNominaMC");
const QString recibos_vacaciones = QStringLiteral("FrmRecVac");
const QString ventana_pagos = QStringLiteral("FrmRpago");
const QString ventana_ajuste = QStringLiteral("frmAConcepto");
const QString formato_fecha = QStringLiteral("dd/MM/yyyy");

// A control whose window or sheet is not there yet: disabled, and saying so.
void sin_ventana(QWidget* control)
{
    control->setEnabled(false);
    control->setToolTip(ventana_no_disponible());
}

bool registrada(const QString& ventana)
{
    return !ventana_registrada(ventana).isEmpty();
}

// The id stored with the selected entry, not its position. The branch, department and works
// filters test currentIndex() > 0 first, so that their first entry counts as 0.
int dato(QComboBox* c)
{
    return item_data_combo(ListaCombo(c));
}

}  // namespace

FrmNominaProcesada::FrmNominaProcesada(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmNominaProcesada"));
    setWindowTitle(QStringLiteral("Nómina Procesada"));

    cmbProcesos = crear_combo(this, "cmbProcesos");
    cmbNomina = crear_combo(this, "cmbNomina");
    cmbProCan = crear_combo(this, "cmbProCan");
    DTPDesde = crear_fecha(this, "DTPDesde");
    DTPHasta = crear_fecha(this, "DTPHasta");
    txtcodigo = crear_caja(this, "txtcodigo");
    txtNombre = crear_caja(this, "txtNombre");
    cmbSucursal = crear_combo(this, "cmbSucursal");
    cmbDpto = crear_combo(this, "cmbDpto");
    cmbObra = crear_combo(this, "cmbObra");
    cmbOrdenar = crear_combo(this, "cmbOrdenar");
    // The position of an entry is its meaning: the horizontal sheet casts the index to OrdenHoja
    // and the vertical one passes it on as f.orden. "Cédula", for example, is 3. Inserting or
    // moving an entry changes the order that gets asked for.
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                          QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso")});
    CmbAd = crear_combo(this, "CmbAd");
    // The index is cast to AgrupacionHoja and is also what the "Dep" setting stores, so moving an
    // entry changes the meaning of values already saved.
    CmbAd->addItems({QStringLiteral("(Agrupado por)"), QStringLiteral("Departamento"), QStringLiteral("Sucursal")});
    cmbWeb = crear_combo(this, "cmbWeb");
    // The index is the mail filter itself: 0 all workers, 1 with mail, 2 without. It is cast to
    // FiltroCorreo or passed on as filtro_web.
    cmbWeb->addItems({QStringLiteral("(Todos los Trabajadores)"), QStringLiteral("Solo con correos"),
                      QStringLiteral("Sin Correos")});
    chkFechaPago = crear_casilla(this, "chkFechaPago", QStringLiteral("Fecha Pago:"));
    DTPFecha = crear_fecha(this, "DTPFecha");
    chkListado = crear_casilla(this, "chkListado", QStringLiteral("Listado"));
    chKHorizontal = crear_casilla(this, "chKHorizontal", QStringLiteral("Ver nómina horizontal"));
    chkLineas = crear_casilla(this, "chkLineas", QStringLiteral("Incluir líneas en el reporte"));
    chkAportes = crear_casilla(this, "chkAportes", QStringLiteral("Ver conceptos especiales"));
    chkCantidad = crear_casilla(this, "chkCantidad", QStringLiteral("Incluir cantidades"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir Recibo"));
    cmdLiberar = crear_boton(this, "cmdLiberar", QStringLiteral("Ver Pago"));
    cmdImportar = crear_boton(this, "cmdImportar", QStringLiteral("Importar"));
    cmdComen = crear_boton(this, "cmdComen", QStringLiteral("Observación"));
    cmdWeb = crear_boton(this, "cmdWeb", QStringLiteral("Recibos vía web"));
    Label2 = etiqueta_enlace(this, QStringLiteral("Label2"), QStringLiteral("Calendario:"));
    Label3 = etiqueta_enlace(this, QStringLiteral("Label3"), QStringLiteral("Trabajador:"));
    lblProcesando = new QLabel(QStringLiteral("Espere Procesando......."), this);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    lblProcesando->hide();
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    // With this policy the grid emits customContextMenuRequested on a right click, which the
    // connection below leads to menu_recibo.
    fpReporte->setContextMenuPolicy(Qt::CustomContextMenu);

    auto etiqueta = [this](const QString& texto) {
        return new QLabel(texto, this);
    };
    auto* filtros = new QGridLayout;
    filtros->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    filtros->addWidget(cmbProcesos, 0, 1);
    filtros->addWidget(etiqueta(QStringLiteral("Nómina:")), 0, 2);
    filtros->addWidget(cmbNomina, 0, 3);
    filtros->addWidget(Label2, 0, 4);
    filtros->addWidget(cmbProCan, 0, 5);
    filtros->addWidget(etiqueta(QStringLiteral("Desde:")), 1, 0);
    filtros->addWidget(DTPDesde, 1, 1);
    filtros->addWidget(etiqueta(QStringLiteral("Hasta:")), 1, 2);
    filtros->addWidget(DTPHasta, 1, 3);
    filtros->addWidget(Label3, 1, 4);
    auto* trabajador = new QHBoxLayout;
    trabajador->addWidget(txtcodigo);
    trabajador->addWidget(txtNombre, 1);
    filtros->addLayout(trabajador, 1, 5);
    filtros->addWidget(etiqueta(QStringLiteral("Sucursal:")), 2, 0);
    filtros->addWidget(cmbSucursal, 2, 1);
    filtros->addWidget(etiqueta(QStringLiteral("Departamento:")), 2, 2);
    filtros->addWidget(cmbDpto, 2, 3);
    filtros->addWidget(etiqueta(QStringLiteral("Obras:")), 2, 4);
    filtros->addWidget(cmbObra, 2, 5);
    filtros->addWidget(etiqueta(QStringLiteral("Ordenar por:")), 3, 0);
    filtros->addWidget(cmbOrdenar, 3, 1);
    filtros->addWidget(CmbAd, 3, 3);
    filtros->addWidget(cmbWeb, 3, 5);
    filtros->addWidget(chkFechaPago, 4, 0);
    filtros->addWidget(DTPFecha, 4, 1);
    filtros->addWidget(chkListado, 4, 2);
    filtros->addWidget(chKHorizontal, 4, 3);
    filtros->addWidget(chkLineas, 4, 4);
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(chkAportes);
    casillas->addWidget(chkCantidad);
    filtros->addLayout(casillas, 4, 5);
    filtros->addWidget(pLogo, 0, 6, 3, 1);
    filtros->setColumnStretch(5, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(filtros);
    todo->addLayout(fila_botones({cmdImprimir, cmdLiberar, cmdImportar, cmdComen, cmdWeb}));
    todo->addWidget(lblProcesando);
    todo->addWidget(fpReporte, 1);

    // What comes with windows and sheets not there yet stays disabled.
    if (!registrada(recibos_grid) && !registrada(recibos_visor) && !registrada(recibos_vacaciones))
        sin_ventana(cmdImprimir);
    // Looked up once, at construction, so the payments window has to be registered before this one
    // is built.
    if (!registrada(ventana_pagos))
        sin_ventana(cmdLiberar);

    // Load.
    ListaCombo procesos(cmbProcesos);
    // The combos are filled before the signals are connected, so loading them reads no periods and
    // writes no setting. The period list stays empty until a process is chosen.
    llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
    ListaCombo tipos(cmbNomina);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    cmbOrdenar->setCurrentIndex(0);
    cmbWeb->setCurrentIndex(0);
    aplicar_estilo(this);
    mostrar_logo(pLogo);
    mostrar_empresa(this);
    ListaCombo departamentos(cmbDpto);
    llenar_combo(conexion(), QStringLiteral("(Todos)"), departamentos,
                 QStringLiteral("Select dpt_id,dpt_des from dpto"));
    ListaCombo obras(cmbObra);
    cargar_obras(conexion(), obras);
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    const int agrupado =
        leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Dep"), QStringLiteral("0"))
            .toInt();
    // A stored text that is no number reads as 0. With three entries, 0 to 2 are taken as they
    // are; 3 or -1 falls back to 0.
    CmbAd->setCurrentIndex(agrupado >= 0 && agrupado < CmbAd->count() ? agrupado : 0);
    registrar_auditoria(QStringLiteral("Entró al formulario de nómina procesada"), QString());
    valores_impresion().fila_actual = 5;
    preparar_hoja(fpReporte->hoja(), 5, 6);
    encabezado_empresa(fpReporte, QStringLiteral("Nómina Procesada "), 6, this, false);
    DTPFecha->setDate(QDate::currentDate());
    chkFechaPago->setChecked(false);
    // The box is not connected yet, so the picker is disabled by hand here; afterwards the toggled
    // connection keeps it in step with the box.
    DTPFecha->setEnabled(false);
    // Offered only when the company has an intranet address. What kind of address it is gets
    // tested later, in abrir_intranet.
    cmdWeb->setVisible(!sesion().empresa.empresa_intranet.trimmed().isEmpty());

    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmNominaProcesada::cargar_periodos_proceso);
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, [this] {
        ListaCombo periodos(cmbProCan);
        asignar_periodo(periodos, DTPDesde, DTPHasta);
    });
    // activated fires only when the user picks an entry, so restoring the stored grouping above
    // does not write it back.
    connect(CmbAd, &QComboBox::activated, this, [](int indice) {
        guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Dep"),
                       QString::number(indice));
    });
    connect(chkFechaPago, &QCheckBox::toggled, DTPFecha, &QWidget::setEnabled);
    // Only the borders are redrawn; the run is not read again.
    connect(chkLineas, &QCheckBox::clicked, this, &FrmNominaProcesada::aplicar_lineas);
    connect(cmdComen, &QPushButton::clicked, this, &FrmNominaProcesada::observacion);
    connect(Label2, &QLabel::linkActivated, this, &FrmNominaProcesada::cambiar_periodo);
    connect(Label3, &QLabel::linkActivated, this, &FrmNominaProcesada::buscar_trabajador);
    // 0 leaves the worker open: imprimir_documentos then takes the code typed in txtcodigo, if
    // there is one.
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir_documentos(0); });
    connect(cmdLiberar, &QPushButton::clicked, this, &FrmNominaProcesada::ver_pago);
    connect(cmdWeb, &QPushButton::clicked, this, &FrmNominaProcesada::abrir_intranet);
    connect(cmdImportar, &QPushButton::clicked, this, &FrmNominaProcesada::importar);
    // Model rows count from 0 and sheet rows from 1, so row 0 of the view is passed on as sheet
    // row 1. The context menu below does the same.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { ajustar_conceptos(i.row() + 1); });
    connect(fpReporte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A scroll area gives this point in its viewport's coordinates, so indexAt takes it as it
        // is and only the menu needs it mapped to the screen.
        const QModelIndex i = fpReporte->indexAt(p);
        if (i.isValid())
            menu_recibo(i.row() + 1, fpReporte->viewport()->mapToGlobal(p));
    });
    txtcodigo->installEventFilter(this);

    // Published last, so that abierta() does not hand out a window still being built.
    ventana_abierta() = this;
}

FrmNominaProcesada::~FrmNominaProcesada()
{
    // Only when this is the window published: one opened later has replaced the pointer, and
    // destroying the earlier one must not take it away.
    if (ventana_abierta() == this)
        ventana_abierta() = nullptr;
}

FrmNominaProcesada* FrmNominaProcesada::abierta()
{
    return ventana_abierta();
}

bool FrmNominaProcesada::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the box looks up the typed text as an identity card. The event is passed on, not
    // consumed, so the box still handles its own loss of focus.
    if (objeto == txtcodigo && evento->type() == QEvent::FocusOut)
        buscar_cedula();
    return QWidget::eventFilter(objeto, evento);
}

int FrmNominaProcesada::proceso() const
{
    return dato(cmbProcesos);
}

// A negative value from the combo counts as 0. The listing differs: it takes the combo's value
// without this lower limit.
int FrmNominaProcesada::tipo_nomina() const
{
    return std::max(0, dato(cmbNomina));
}

// Built from the controls on each call. eliminar, guardar and cambiar_periodo take it once at the
// start and keep that copy, so their checks and the final write mean the same run.
CorridaProcesada FrmNominaProcesada::corrida() const
{
    return CorridaProcesada{proceso(), tipo_nomina(), DTPDesde->date(), DTPHasta->date()};
}

// Where the refill changes the selected period, the connection made in the constructor copies its
// dates into the two pickers.
void FrmNominaProcesada::cargar_periodos_proceso()
{
    ListaCombo periodos(cmbProCan);
    aviso_si_fallo(cargar_periodos(conexion(), proceso(), periodos, periodos_procesados, fuente_ninguna));
}

void FrmNominaProcesada::leer_de_nuevo()
{
    // Processes go before periods, because the period filler asks proceso() for whatever process
    // is selected after this refill.
    rellenar_combo(cmbProcesos, [](ControlLista& l) { llenar_combo_procesos(conexion(), l, procesos_todos, false); });
    rellenar_combo(cmbNomina, [](ControlLista& l) { llenar_combo_tipo_empleado(conexion(), l, true); });
    rellenar_combo(cmbProCan, [this](ControlLista& l) {
        aviso_si_fallo(cargar_periodos(conexion(), proceso(), l, periodos_procesados, fuente_ninguna));
    });
}

// Gives 0 for an empty box, the worker's id when he exists, and -1 when the code is refused or the
// look-up fails. The message has been shown by then, so callers just stop on a negative value.
int FrmNominaProcesada::trabajador_escrito()
{
    const QString texto = txtcodigo->text().trimmed();
    if (texto.isEmpty())
        return 0;
    bool numero = false;
    const int id = texto.toInt(&numero);
    // A text such as "12a" or "-3" does not reach the database: it counts as a look-up that found
    // nobody and gets the same message as an unknown code.
    const auto trabajador =
        numero && id > 0 ? trabajador_por_id(conexion(), id) : Resultado<std::optional<TrabajadorNomina>>(std::nullopt);
    if (!trabajador) {
        mostrar_error(trabajador.error());
        return -1;
    }
    if (!*trabajador) {
        mostrar_error(QStringLiteral("No existe un trabajador con el código o la cédula ") + texto);
        return -1;
    }
    return (*trabajador)->id;
}

// ---- The sheet ----

void FrmNominaProcesada::verReporte()
{
    // Emptied first: a path that stops early sets no note, and the one of the former run must not
    // end up on this sheet.
    observacion_nomina_.clear();
    lblProcesando->show();
    // The report runs inside this call and keeps the event loop waiting, so the label is painted
    // only if pending events are handled here.
    QApplication::processEvents();
    // The listing wins when both boxes are ticked; the vertical sheet is what remains when neither
    // is.
    if (chkListado->isChecked()) {
        if (const auto listado = reporte_listado(); !listado) {
            lblProcesando->hide();
            QApplication::processEvents();
            mostrar_error(listado.error());
            return;
        }
    } else if (chKHorizontal->isChecked()) {
        if (!reporte_horizontal()) {
            lblProcesando->hide();
            return;
        }
    } else {
        // Shows its own errors and returns nothing. After a failure the common steps below still
        // run, but with no note to add.
        reporte_vertical();
    }
    if (!observacion_nomina_.isEmpty())
        agregar_nota_nomina(fpReporte->hoja(), observacion_nomina_);
    // Follows the note because the bordered block is measured from the row count the sheet has at
    // this moment.
    aplicar_lineas();
    fpReporte->sincronizar();
    lblProcesando->hide();
    QApplication::processEvents();
}

bool FrmNominaProcesada::reporte_horizontal()
{
    OpcionesHojaHorizontal o;
    o.origen = OrigenHoja::Procesada;
    o.proceso = proceso();
    o.tipo_trabajador = tipo_nomina();
    o.nombre_tipo = cmbNomina->currentText();
    o.desde = DTPDesde->date();
    o.hasta = DTPHasta->date();
    // The first entry means no restriction and goes as 0; a combo with nothing selected, index -1,
    // is treated the same.
    o.sucursal = cmbSucursal->currentIndex() > 0 ? dato(cmbSucursal) : 0;
    o.dpto = cmbDpto->currentIndex() > 0 ? dato(cmbDpto) : 0;
    o.obra = cmbObra->currentIndex() > 0 ? dato(cmbObra) : 0;
    // Qt gives -1 when nothing is selected; the lower limit of 0 keeps the casts here on the first
    // option.
    o.correo = static_cast<FiltroCorreo>(std::max(0, cmbWeb->currentIndex()));
    o.agrupar = static_cast<AgrupacionHoja>(std::max(0, CmbAd->currentIndex()));
    o.orden = static_cast<OrdenHoja>(std::max(0, cmbOrdenar->currentIndex()));
    o.cantidades = chkCantidad->isChecked();
    o.especiales = chkAportes->isChecked();
    o.gobierno = sesion().empresa.empresa_gobierno != 0;
    const auto r = hoja_horizontal(conexion(), contexto_sesion(), fpReporte->hoja(), o);
    if (!r) {
        // The sheet stays as it was.
        mostrar_informacion(r.error().mensaje());
        return false;
    }
    observacion_nomina_ = r->observacion;
    return true;
}

Resultado<void> FrmNominaProcesada::reporte_listado()
{
    OpcionesListado o;
    o.id_proceso = proceso();
    o.texto_proceso = cmbProcesos->currentText();
    o.id_nomina = dato(cmbNomina);
    o.desde = DTPDesde->date();
    o.hasta = DTPHasta->date();
    o.id_dpto = cmbDpto->currentIndex() > 0 ? dato(cmbDpto) : 0;
    o.id_obra = cmbObra->currentIndex() > 0 ? dato(cmbObra) : 0;
    o.fondo_ventana = palette().color(backgroundRole());
    // Put in the session before contexto_sesion() is called for the listing.
    sesion().id_nomina_actual = o.id_nomina;
    const ListadoNomina r = listado_nomina(conexion(), contexto_sesion(), fpReporte->hoja(), o);
    observacion_nomina_ = r.observacion;
    // Needed here as well: when the listing fails, verReporte returns before its own call, and the
    // grid would not follow what was written to the sheet.
    fpReporte->sincronizar();
    return r.estado;
}

void FrmNominaProcesada::reporte_vertical()
{
    // Asked first, so a refused code ends the report before the sheet is touched.
    const int trabajador = trabajador_escrito();
    if (trabajador < 0)
        return;
    FiltroNominaProcesada f;
    f.id_proceso = proceso();
    f.id_nomina = tipo_nomina();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.id_trabajador = trabajador;
    f.id_sucursal = cmbSucursal->currentIndex() > 0 ? dato(cmbSucursal) : 0;
    f.id_dpto = cmbDpto->currentIndex() > 0 ? dato(cmbDpto) : 0;
    f.id_obra = cmbObra->currentIndex() > 0 ? dato(cmbObra) : 0;
    f.filtro_web = std::max(0, cmbWeb->currentIndex());
    f.orden = cmbOrdenar->currentIndex();
    f.aportes = chkAportes->isChecked();
    const auto lineas = leer_lineas_procesadas(conexion(), f);
    if (!lineas) {
        lblProcesando->hide();
        QApplication::processEvents();
        mostrar_error(lineas.error());
        return;
    }
    const HojaVertical hoja =
        escribir_hoja_vertical(conexion(), contexto_sesion(), fpReporte->hoja(), f, cmbNomina->currentText(), *lineas,
                               palette().color(backgroundRole()));
    observacion_nomina_ = hoja.observacion_nomina;
    // The worker filter serves one report: after a success the box is empty and the next report is
    // not limited to him. After an error the code stays, ready to be corrected.
    txtcodigo->clear();
    txtNombre->clear();
}

void FrmNominaProcesada::aplicar_lineas()
{
    Hoja& h = fpReporte->hoja();
    // The bordered block starts at row 6 and leaves out the last row. With 20 rows it covers 6 to
    // 19 and with 7 only row 6; with 6 it would end before it starts, hence the test.
    if (chKHorizontal->isChecked() && h.filas() > 6) {
        // Both cases write borders. The sheet is not rebuilt here, so unticking the box has to
        // overwrite the lines an earlier call drew.
        if (chkLineas->isChecked())
            h.bloque(1, 6, h.columnas(), h.filas() - 1).borde(LadosTodos, color_luz_3d(), Qt::SolidLine);
        else
            h.bloque(1, 6, h.columnas(), h.filas() - 1).borde(LadosTodos, Qt::white, Qt::NoPen);
    }
    fpReporte->viewport()->update();
}

// ---- Corrections ----

void FrmNominaProcesada::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // This one copy goes to the check, the count, the question and the deletion, so all four speak
    // of the same run.
    const CorridaProcesada c = corrida();
    if (c.id_proceso <= 0) {
        mostrar_error(QStringLiteral("Debe especificar un proceso de nómina"));
        return;
    }
    // A liquidation that settles it is named with the movement that paid
    // it, offered for «Anular».
    if (const auto guarda =
            verificar_eliminacion_nomina(conexion(), c, cmbProcesos->currentText(), cmbNomina->currentText());
        !guarda) {
        mostrar_rechazo_pago(guarda.error(), this);
        return;
    }
    // What goes is every worker's lines of the run, whatever the sheet
    // shows: said before the question.
    const auto resumen = resumen_eliminacion_nomina(conexion(), c);
    if (!resumen) {
        mostrar_error(resumen.error());
        return;
    }
    // A run without lines ends here, before the clerk is asked anything.
    if (resumen->lineas == 0) {
        mostrar_informacion(QStringLiteral("No hay líneas de la nómina ") + cmbProcesos->currentText().trimmed() +
                            QLatin1Char(' ') + cmbNomina->currentText().trimmed() + QStringLiteral(" del ") +
                            DTPDesde->date().toString(formato_fecha) + QStringLiteral(" al ") +
                            DTPHasta->date().toString(formato_fecha) + QStringLiteral(": no hay nada que eliminar."));
        return;
    }
    if (!avisos().pregunta_no(
            QStringLiteral("Decisión"),
            pregunta_eliminacion_nomina(*resumen, c, cmbProcesos->currentText(), cmbNomina->currentText())))
        return;
    // A second, separate question about the consequences. A no to either of the two leaves before
    // anything is deleted.
    if (!preguntar_no(QStringLiteral("Se dispone a eliminar una nómina oficializada: esto puede causar errores en las "
                                     "prestaciones y procesos contables. ¿Está seguro de continuar?")))
        return;
    // The deletion receives the very summary the clerk agreed to, not a fresh count.
    const auto r = eliminar_nomina_procesada(conexion(), contexto_sesion(), c, cmbProcesos->currentText(),
                                             cmbNomina->currentText(), *resumen);
    if (!r) {
        mostrar_rechazo_pago(r.error(), this);
        return;
    }
    // What it gave back to the loans' plans, when anything.
    mostrar_informacion(QStringLiteral("Proceso Completado") + (r->isEmpty() ? QString() : QLatin1Char('\n') + *r));
    // Read again because the sheet may still show the lines just deleted.
    verReporte();
}

void FrmNominaProcesada::guardar()
{
    if (!puede_escribir(this))
        return;
    const CorridaProcesada c = corrida();
    if (c.id_proceso <= 0) {
        mostrar_error(QStringLiteral("Debe especificar un proceso de nómina"));
        return;
    }
    // The picker holds a date from the start, today's, so it cannot tell whether one was chosen.
    // The ticked box is what says so.
    if (!chkFechaPago->isChecked()) {
        mostrar_error(QStringLiteral("Debe especificar una fecha de pago"));
        return;
    }
    const QDate fecha = DTPFecha->date();
    if (!preguntar(QStringLiteral("¿Confirma actualizar la fecha de pago a ") + fecha.toString(formato_fecha) +
                   QStringLiteral(" del proceso ") + cmbProcesos->currentText() + QLatin1Char('?')))
        return;
    // Counted before writing, so that the second question is asked only when some lines have a
    // payment date already.
    const auto pagadas = lineas_con_fecha_pago(conexion(), c);
    if (!pagadas) {
        mostrar_error(pagadas.error());
        return;
    }
    // With 0 dated lines the && stops before the question and `todas` is false. With 12 the clerk
    // is asked, and a no does not cancel: the date is still saved, with `todas` false.
    const bool todas =
        *pagadas > 0 && preguntar_no(QStringLiteral("Hay ") + QString::number(*pagadas) +
                                     QStringLiteral(" líneas de esta nómina que ya tienen fecha de pago. "
                                                    "¿Desea cambiar también su fecha de pago?"));
    if (const auto r = fijar_fecha_pago(conexion(), c, fecha, todas); !r)
        mostrar_error(r.error());
}

void FrmNominaProcesada::observacion()
{
    if (!puede_escribir(this))
        return;
    const auto respuesta =
        avisos().entrada(QStringLiteral("Nómina"), QStringLiteral("Introduzca la observación"), observacion_nomina_);
    // Cancelling gives the same empty text as clearing the entry. Neither is saved, and the report
    // that follows takes the note from the data again.
    observacion_nomina_ = respuesta.value_or(QString());
    // Process and type start at 0 and are filled only from a real choice: the process from its
    // first entry on, the type only past the first entry.
    CorridaProcesada c{0, 0, DTPDesde->date(), DTPHasta->date()};
    if (cmbProcesos->currentIndex() >= 0)
        c.id_proceso = proceso();
    if (cmbNomina->currentIndex() > 0)
        c.id_nomina = tipo_nomina();
    if (!observacion_nomina_.isEmpty()) {
        if (const auto r = guardar_observacion_nomina(conexion(), c, observacion_nomina_); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    verReporte();
}

void FrmNominaProcesada::cambiar_periodo()
{
    const CorridaProcesada c = corrida();
    // The period is open to choice only when the run spans two months: 28 January to 3 February
    // goes on, 1 to 15 January returns without a message.
    if (c.desde.month() == c.hasta.month())
        return;
    if (!puede_escribir(this))
        return;
    const auto actual = periodo_nomina(conexion(), c);
    if (!actual) {
        mostrar_error(actual.error());
        return;
    }
    const auto respuesta =
        avisos().entrada(QStringLiteral("Nómina"), QStringLiteral("Introduzca el nuevo periodo"), *actual);
    const QString nuevo = respuesta.value_or(QString()).trimmed();
    // Cancelled, emptied or unchanged: each ends here without a question.
    if (nuevo.isEmpty() || nuevo == *actual)
        return;
    // A period that does not read is refused before the question.
    const auto periodo = leer_mes_anio(nuevo);
    if (!periodo) {
        mostrar_error(QStringLiteral("El periodo debe escribirse como mes/año, por ejemplo 2/2024"));
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma sustiuir el periodo de pago ") + *actual + QStringLiteral(" por ") +
                   nuevo + QLatin1Char('?')))
        return;
    if (const auto r = cambiar_periodo_nomina(conexion(), c, *periodo); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!!"));
}

void FrmNominaProcesada::buscar_cedula()
{
    const QString cedula = txtcodigo->text();
    if (cedula.trimmed().isEmpty())
        return;
    const auto trabajador = trabajador_por_cedula(conexion(), cedula);
    if (!trabajador) {
        mostrar_error(trabajador.error());
        return;
    }
    // No match is silent, because the text may be a worker's code and not an identity card;
    // trabajador_escrito judges it when a report or a print needs it.
    if (!*trabajador)
        return;
    // The identity card typed is replaced by the worker's id, the number that trabajador_escrito
    // looks up.
    txtcodigo->setText(QString::number((*trabajador)->id));
    txtNombre->setText((*trabajador)->nombre);
}

void FrmNominaProcesada::buscar_trabajador()
{
    // Kind 10 is the worker search, opened here with no text to start from.
    const auto eleccion = elegir_busqueda(10, QString(), this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    // Set before the look-up: if that fails, the chosen code is still in the box and the name
    // stays as it was.
    txtcodigo->setText(eleccion->codigo);
    // The search answers the worker's id: his name comes by it.
    const auto trabajador = trabajador_por_id(conexion(), eleccion->codigo.toInt());
    if (!trabajador)
        mostrar_error(trabajador.error());
    else if (*trabajador)
        txtNombre->setText((*trabajador)->nombre);
}

void FrmNominaProcesada::abrir_intranet()
{
    const QString direccion = sesion().empresa.empresa_intranet.trimmed();
    // fromUserInput puts http before a bare host name, so an address stored without a scheme
    // passes the test below. A path to a local file becomes a file URL and is turned away.
    const QUrl url = QUrl::fromUserInput(direccion);
    // Only a web page: the company's address is data, not a program to run.
    const bool web = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (!web) {
        mostrar_error(QStringLiteral("La dirección de la intranet no es una página web: ") + direccion);
        return;
    }
    if (!abrir_con_escritorio(url))
        mostrar_error(QStringLiteral("No se pudo abrir la dirección ") + direccion);
}

void FrmNominaProcesada::importar()
{
    if (!puede_escribir(this))
        return;
    Importacion i = importacion_nomina_procesada(conexion(), contexto_sesion());
    // A period of the file that has lines already is asked about first.
    i.confirmar = [](const std::vector<LineaImportacion>& lineas) {
        const auto ocupados = periodos_ocupados(conexion(), lineas);
        // A failed check is shown and answers no. With no occupied period the answer is yes
        // without a question; otherwise the clerk decides, with no as the cautious reply.
        if (!ocupados) {
            mostrar_error(ocupados.error());
            return false;
        }
        return ocupados->isEmpty() || preguntar_no(pregunta_periodos_ocupados(*ocupados));
    };
    // The frame shows what it did itself.
    (void)importar_archivo(i, [this] { return elegir_archivo(filtro_importacion(), this); });
}

// ---- Hand-over ----

void FrmNominaProcesada::imprimir_documentos(int id_trabajador)
{
    // Fills the hand-over from the filters, then chooses the receipt window by the kind of run:
    // vacations first, profit sharing next, and the company's setting for the rest.
    Sesion& s = sesion();
    EntregaRecibos e;
    e.desde = DTPDesde->date();
    e.hasta = DTPHasta->date();
    e.id_proceso = proceso();
    // The run's kind (vacations, profit sharing, food tickets) is read of
    // the session's process.
    s.id_proceso_actual = e.id_proceso;
    e.id_nomina = tipo_nomina();
    e.id_trabajador = id_trabajador;
    e.filtro_web = std::max(0, cmbWeb->currentIndex());
    e.id_sucursal = cmbSucursal->currentIndex() > 0 ? dato(cmbSucursal) : 0;
    if (cmbDpto->currentIndex() > 0)
        e.id_dpto = dato(cmbDpto);
    // 1 is for a print without a typed code, 2 for one narrowed to the worker typed in the box,
    // who also replaces the id passed by the caller. The vacation and profit-sharing branches set
    // the mode again.
    int modo = 1;
    if (!txtcodigo->text().trimmed().isEmpty()) {
        const int escrito = trabajador_escrito();
        // The message has been shown already; nothing is opened and the code stays in the box.
        if (escrito < 0)
            return;
        e.id_trabajador = escrito;
        modo = 2;
    }
    e.modo = modo;
    e.procesada = true;
    // The hand-over already holds the worker, so the boxes can be emptied for the next print.
    txtcodigo->clear();
    txtNombre->clear();

    const auto es_vacacion = nomina_vacacion();
    // Profit sharing is asked about only when the run was read as no vacation; otherwise a plain
    // false takes its place. That is why the error of `es_vacacion` is looked at first below.
    const auto es_utilidad = es_vacacion && !*es_vacacion ? nomina_utilidad() : Resultado<bool>(false);
    if (!es_vacacion || !es_utilidad) {
        mostrar_error(!es_vacacion ? es_vacacion.error() : es_utilidad.error());
        return;
    }
    const bool vacacion = *es_vacacion;
    const bool utilidad = *es_utilidad;
    if (vacacion) {
        // The same window serves two kinds of run and tells them apart by this mode: 1 for
        // vacations, 0 for profit sharing.
        e.modo = 1;
        abrir_ventana(recibos_vacaciones, Apertura::Modal, QString(), e);
        return;
    }
    // A yes to the classic format goes on to the ordinary receipt windows below; a no opens the
    // window that vacations use.
    if (utilidad && !preguntar(QStringLiteral("¿Desea imprimir el formato clásico de recibos de nóminas?"))) {
        e.modo = 0;
        abrir_ventana(recibos_vacaciones, Apertura::Modal, QString(), e);
        return;
    }
    // Compared with the dialect's own true value, because the way a database stores truth depends
    // on the one in use. True opens the grid receipts, anything else the one-worker-per-page ones.
    abrir_ventana(s.empresa.empresa_carta == conexion().dialecto().valor_verdadero ? recibos_grid : recibos_visor,
                  Apertura::Modal, QString(), e);
}

void FrmNominaProcesada::ver_pago()
{
    const EntregaCorrida corrida{proceso(), tipo_nomina(), DTPDesde->date(), DTPHasta->date()};
    // The payments window needs a definite process; the payroll type may stay 0.
    if (corrida.id_proceso <= 0) {
        mostrar_error(QStringLiteral("Seleccione un proceso para poder continuar"));
        return;
    }
    abrir_ventana(ventana_pagos, Apertura::Modal, QString(), corrida);
}

void FrmNominaProcesada::ajustar_conceptos(int fila)
{
    // The listing is left out here as in menu_recibo, since its rows lead to no worker id. Both
    // cases end without a message.
    if (!registrada(ventana_ajuste) || chkListado->isChecked())
        return;
    // The worker is looked for in column 1 of the horizontal sheet and in column 7 of the vertical
    // one. A row that yields no positive id is ignored.
    const int id = trabajador_en_fila(fpReporte->hoja(), fila, chKHorizontal->isChecked() ? 1 : 7);
    if (id <= 0)
        return;
    SeleccionAjuste seleccion;
    seleccion.procesada = true;
    seleccion.id_proceso = proceso();
    seleccion.id_trabajador = id;
    seleccion.desde = DTPDesde->date();
    seleccion.hasta = DTPHasta->date();
    // The sheet is read again only when the window answers true, so that corrected amounts appear.
    if (abrir_ventana(ventana_ajuste, Apertura::Modal, QString(), seleccion))
        verReporte();
}

void FrmNominaProcesada::menu_recibo(int fila, const QPoint& posicion)
{
    // The listing's rows carry identity cards, not workers.
    if (chkListado->isChecked())
        return;
    // Reset before the row is examined: a right click on a row without a worker must not leave the
    // previous one for the menu's entries to act on.
    trabajador_menu_ = 0;
    sesion().id_trabajador_actual = 0;
    const int id = trabajador_en_fila(fpReporte->hoja(), fila, chKHorizontal->isChecked() ? 1 : 7);
    if (id <= 0)
        return;
    // Kept in the member and the session because popup returns at once: the entry is chosen after
    // this method has ended and its local id is gone.
    trabajador_menu_ = id;
    sesion().id_trabajador_actual = id;
    if (QMenu* menu = menu_emergente(QStringLiteral("mn_000")))
        menu->popup(posicion);
}
