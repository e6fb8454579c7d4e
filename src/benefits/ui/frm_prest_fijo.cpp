/*
 * Puts the selection frames over a report grid, reads the controls into filters and passes these
 * to the table builder and to other windows. verReporte takes its input from entrada(), has the
 * table laid out on the grid's sheet and keeps the result in cuadro_. guardar stores that member
 * and imprimir_recibos checks it, so a save needs a successful build first. The hand-over methods
 * read the controls afresh when called, so they follow the present selection and not the one last
 * built. A worker search ends in buscar_nombre, which fills in the name and may adjust the months.
 */
#include "benefits/ui/frm_prest_fijo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "benefits/cuadro_garantia.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/mes_parcial.h"
#include "benefits/recibo_garantia.h"
#include "benefits/ui/entrada_trabajador.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "benefits/ui/seleccion_liquidacion.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "workers/nombres_trabajador.h"

namespace {

// These two strings locate the stored check box states; changing either makes opcion() fall back
// to the design values.
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegDsn");

// The buttons are enabled and the windows opened through these names, so each must match the name
// its window is registered under.
const QString ventana_recibo = QStringLiteral("FrmRecPres");
const QString ventana_pago = QStringLiteral("FrmPagPres");
const QString ventana_fideicomiso = QStringLiteral("FrmFideicomiso");
const QString ventana_liquidacion = QStringLiteral("FrmLiquidacion");
const QString ventana_dias = QStringLiteral("FrmMDias");

bool registrada(const QString& ventana)
{
    return !ventana_registrada(ventana).isEmpty();
}

// A check box restored from its key (the design value when missing) and
// written whenever it changes.
QCheckBox* opcion(QWidget* padre, const char* nombre, const QString& texto, const char* clave, bool defecto)
{
    QCheckBox* c = crear_casilla(padre, nombre, texto);
    c->setChecked(defecto);
    const QString guardado = leer_ajuste(aplicacion, seccion, QLatin1String(clave), QString());
    // Anything stored other than "0" counts as checked; " 0 " is trimmed and so leaves the box
    // unchecked.
    if (!guardado.isEmpty())
        c->setChecked(guardado.trimmed() != QStringLiteral("0"));
    // Connected after the restore, so loading a state does not write it straight back. The lambda
    // keeps the bare pointer clave, which must outlive the box; the callers pass string literals.
    QObject::connect(c, &QCheckBox::toggled, c, [clave](bool si) {
        guardar_ajuste(aplicacion, seccion, QLatin1String(clave), si ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return c;
}

}  // namespace

FrmPrestFijo::FrmPrestFijo(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmPrestFijo"));
    setWindowTitle(QStringLiteral("Prestaciones Sociales"));

    auto* marcos = new QWidget(this);
    auto* fila_marcos = new QHBoxLayout(marcos);
    fila_marcos->setContentsMargins(0, 0, 0, 0);

    auto* seleccion = new QGroupBox(QString(), marcos);
    cmbProcesos = crear_combo(seleccion, "cmbProcesos");
    cmbCondicion = crear_combo(seleccion, "cmbCondicion");
    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Reposo"),
                            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")});
    cmbNomina = crear_combo(seleccion, "cmbNomina");
    lblNomina = etiqueta_enlace(seleccion, QStringLiteral("lblNomina"), QStringLiteral("Nómina:"));
    lblTrabajador = etiqueta_enlace(seleccion, QStringLiteral("lblTrabajador"), QStringLiteral("Trabajador:"));
    txtcodigo = crear_caja(seleccion, "txtcodigo", 10);
    txtcodigo->setMaximumWidth(80);
    txtNombre = crear_caja(seleccion, "txtNombre", 0, true);
    cmbMesD = crear_combo(seleccion, "cmbMesD");
    CmbAnoD = crear_combo(seleccion, "CmbAnoD");
    CmbMesH = crear_combo(seleccion, "CmbMesH");
    cmbAnoH = crear_combo(seleccion, "cmbAnoH");
    DTPFecha = crear_fecha_opcional(seleccion, "DTPFecha");
    cmbOrdenar = crear_combo(seleccion, "cmbOrdenar");
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                          QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso")});
    cmbOrdenar->setToolTip(QStringLiteral("Ordena el listado según la opción seleccionada"));
    cmdImprimnir = crear_boton(seleccion, "cmdImprimnir", QStringLiteral("Imprimir"));
    cmdLimpiar = crear_boton(seleccion, "cmdLimpiar", QStringLiteral("Procesar"));

    auto* fideicomiso = new QGroupBox(QStringLiteral("Fideicomiso"), marcos);
    cmdInicial = crear_boton(fideicomiso, "cmdInicial", QStringLiteral("Procesar"));

    auto* liquidar = new QGroupBox(QStringLiteral("Liquidar"), marcos);
    DTPLiquidacion = crear_fecha_opcional(liquidar, "DTPLiquidacion");
    chkSueldo = crear_casilla(liquidar, "chkSueldo", QStringLiteral("Literal C Sueldo Trabajador"));
    cmdLiquidar = crear_boton(liquidar, "cmdLiquidar", QStringLiteral("Ver"));
    // Stays off until verReporte runs with a valid liquidation date.
    cmdLiquidar->setEnabled(false);

    chkTodos = opcion(seleccion, "chkTodos", QStringLiteral("Un trabajador por hoja"), "prTodos", true);
    chkMesAdic = opcion(seleccion, "chkMesAdic", QStringLiteral("Día adicional (Mes Ingreso)"), "prMing", false);
    chkMesAdic->setToolTip(QStringLiteral("Calcula el año adicional a partir del segundo"));
    // The clerk cannot tick this box, but a change made by poner_dia_adicional still emits toggled
    // and is stored under "prMing".
    chkMesAdic->setEnabled(false);

    {
        auto* g = new QGridLayout(seleccion);
        g->addWidget(new QLabel(QStringLiteral("Proceso:"), seleccion), 0, 0);
        g->addWidget(cmbProcesos, 0, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Condición:"), seleccion), 1, 0);
        g->addWidget(cmbCondicion, 1, 1, 1, 2);
        g->addWidget(lblNomina, 2, 0);
        g->addWidget(cmbNomina, 2, 1, 1, 2);
        g->addWidget(lblTrabajador, 3, 0);
        g->addWidget(txtcodigo, 3, 1);
        g->addWidget(txtNombre, 3, 2);
        g->addWidget(new QLabel(QStringLiteral("Desde:"), seleccion), 0, 3);
        g->addWidget(cmbMesD, 0, 4);
        g->addWidget(CmbAnoD, 0, 5);
        g->addWidget(new QLabel(QStringLiteral("Hasta:"), seleccion), 1, 3);
        g->addWidget(CmbMesH, 1, 4);
        g->addWidget(cmbAnoH, 1, 5);
        g->addWidget(new QLabel(QStringLiteral("Tasa de interés a partir de"), seleccion), 2, 3);
        g->addWidget(DTPFecha, 2, 4, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), seleccion), 3, 3);
        g->addWidget(cmbOrdenar, 3, 4, 1, 2);
        g->addWidget(chkMesAdic, 4, 0, 1, 3);
        g->addWidget(chkTodos, 4, 3, 1, 3);
        g->addWidget(cmdImprimnir, 5, 0);
        g->addWidget(cmdLimpiar, 5, 1);
    }
    {
        auto* v = new QVBoxLayout(fideicomiso);
        v->addWidget(cmdInicial);
        v->addStretch();
    }
    {
        auto* g = new QGridLayout(liquidar);
        g->addWidget(new QLabel(QStringLiteral("Fecha:"), liquidar), 0, 0);
        g->addWidget(DTPLiquidacion, 0, 1);
        g->addWidget(chkSueldo, 1, 0, 1, 2);
        g->addWidget(cmdLiquidar, 2, 0, 1, 2);
        g->setRowStretch(3, 1);
    }
    for (QGroupBox* m : {seleccion, fideicomiso, liquidar})
        fila_marcos->addWidget(m);
    fila_marcos->addStretch();

    fpReporte = colocar_grid_reporte(this, marcos);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1100, 650);
    // The sheet is changed directly here, so sincronizar has to follow before the grid is shown,
    // as it does after a build.
    fpReporte->hoja().poner_filas(8);
    fpReporte->hoja().poner_columnas(columnas_garantia);
    anchos_columnas_garantia(fpReporte->hoja());
    fpReporte->sincronizar();
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    // Index 1 is "Activo", so unless the clerk changes it a build and the hand-overs are limited
    // to active workers.
    cmbCondicion->setCurrentIndex(1);
    cmbOrdenar->setCurrentIndex(0);
    vaciar_fecha(DTPLiquidacion);
    // Must come before segun_anios_tasa below, which is handed both year lists and judges the
    // buttons by them.
    cargar_anios_meses(hoy);
    vaciar_fecha(DTPFecha);

    // The hand-over buttons: their window registered and a whole period to hand.
    segun_ventana(cmdImprimnir, ventana_recibo);
    segun_ventana(cmdLimpiar, ventana_pago);
    segun_ventana(cmdInicial, ventana_fideicomiso);
    // Runs after the segun_ventana calls, because it adds a second condition to the same three
    // buttons.
    segun_anios_tasa(CmbAnoD, cmbAnoH, {cmdImprimnir, cmdLimpiar, cmdInicial});

    connect(lblTrabajador, &QLabel::linkActivated, this, [this] { buscar_trabajador(QString()); });
    connect(lblNomina, &QLabel::linkActivated, this, [this] { buscar_trabajador(QString()); });
    connect(txtcodigo, &QLineEdit::editingFinished, this, &FrmPrestFijo::buscar_nombre);
    // The filter sees the key events of the code box before the box does, which lets eventFilter
    // turn Enter into a search.
    txtcodigo->installEventFilter(this);
    connect(cmdImprimnir, &QPushButton::clicked, this, &FrmPrestFijo::imprimir_recibos);
    connect(cmdLimpiar, &QPushButton::clicked, this, &FrmPrestFijo::procesar_pago);
    connect(cmdInicial, &QPushButton::clicked, this, &FrmPrestFijo::procesar_fideicomiso);
    connect(cmdLiquidar, &QPushButton::clicked, this, &FrmPrestFijo::ver_liquidacion);
    // Model indexes count from 0 and the sheet from 1: the top left cell, index (0, 0), reaches
    // doble_clic as column 1, row 1.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

// Proposes January up to the month of hoy; for a day in May the end combo gets index 4, the fifth
// month. Both year combos start on the first year read. When the read fails the error is shown and
// the year lists stay empty, which verReporte then refuses.
void FrmPrestFijo::cargar_anios_meses(const QDate& hoy)
{
    llenar_meses(cmbMesD, CmbMesH);
    cmbMesD->setCurrentIndex(0);
    CmbMesH->setCurrentIndex(hoy.month() - 1);
    const auto anios = anios_tasa_interes(conexion());
    if (!anios) {
        mostrar_error(anios.error());
        return;
    }
    for (int anio : *anios) {
        CmbAnoD->addItem(QString::number(anio));
        cmbAnoH->addItem(QString::number(anio));
    }
    CmbAnoD->setCurrentIndex(CmbAnoD->count() > 0 ? 0 : -1);
    cmbAnoH->setCurrentIndex(cmbAnoH->count() > 0 ? 0 : -1);
}

// Gives a value only when the whole trimmed text is an integer: " 12 " gives 12, while "", "12a"
// or a number too large for int give nullopt, which the filters carry as no worker chosen.
std::optional<int> FrmPrestFijo::codigo() const
{
    bool numero = false;
    const int c = txtcodigo->text().trimmed().toInt(&numero);
    return numero ? std::optional<int>(c) : std::nullopt;
}

// Takes a fresh copy of the controls on each call. Filters left on their first entry stay unset in
// the result, and an empty year list yields year 0, which is why verReporte checks the lists
// beforehand.
EntradaGarantia FrmPrestFijo::entrada() const
{
    EntradaGarantia e;
    e.mes_desde = cmbMesD->currentText().toInt();
    e.anio_desde = CmbAnoD->currentText().toInt();
    e.mes_hasta = CmbMesH->currentText().toInt();
    e.anio_hasta = cmbAnoH->currentText().toInt();
    // A combo without a selection yields 0 from its empty data, and a negative id is raised to 0
    // as well.
    e.id_proceso = std::max(0, cmbProcesos->currentData().toInt());
    if (cmbCondicion->currentIndex() > 0)
        e.condicion = cmbCondicion->currentText();
    if (cmbNomina->currentIndex() >= 1)
        e.id_nomina = cmbNomina->currentData().toInt();
    e.id_trabajador = codigo();
    // The list position is cast straight to the enum, so the items of cmbOrdenar must keep the
    // order of OrdenGarantia: "Cédula", at index 3, becomes the value 3. No selection (-1) falls
    // back to 0.
    e.orden = static_cast<OrdenGarantia>(std::max(0, cmbOrdenar->currentIndex()));
    e.opciones.fecha_liquidacion = fecha_opcional(DTPLiquidacion);
    e.opciones.fecha_interes = fecha_opcional(DTPFecha);
    e.literal_c = chkSueldo->isChecked();
    return e;
}

// Repeats the type, condition and worker rules of entrada(), so a change to one of them belongs in
// both methods. The process and the order are not carried over, and sin_directivos is set whatever
// the selection.
SeleccionTrabajadoresPrestaciones FrmPrestFijo::filtro_trabajadores() const
{
    SeleccionTrabajadoresPrestaciones s;
    if (cmbNomina->currentIndex() >= 1)
        s.id_nomina = cmbNomina->currentData().toInt();
    if (cmbCondicion->currentIndex() > 0)
        s.condicion = cmbCondicion->currentText();
    s.id_trabajador = codigo();
    s.sin_directivos = true;
    return s;
}

QString FrmPrestFijo::mes_desde() const
{
    return cmbMesD->currentText() + QLatin1Char('/') + CmbAnoD->currentText();
}

QString FrmPrestFijo::mes_hasta() const
{
    return CmbMesH->currentText() + QLatin1Char('/') + cmbAnoH->currentText();
}

// Goes through the text of mes_hasta(), so "02/2024" gives 29 February 2024.
QDate FrmPrestFijo::fecha_hasta() const
{
    return ultimo_dia_mes(mes_de_texto(mes_hasta()));
}

void FrmPrestFijo::poner_dia_adicional(bool si)
{
    chkMesAdic->setChecked(si);
}

// Builds the table from the present controls and keeps it for guardar. Also runs after the manual
// values of a month were edited through doble_clic.
void FrmPrestFijo::verReporte()
{
    // Dropped before anything can fail, so an early return below leaves no older table for guardar
    // to store.
    cuadro_.reset();
    // The years come from the interest-rate table: without them there is no
    // period, and the clerk is told where to add them.
    if (CmbAnoD->count() == 0 || cmbAnoH->count() == 0) {
        mostrar_error(aviso_sin_anios_tasa());
        return;
    }
    // Switched off for every build; only a valid liquidation date lets segun_ventana decide on it
    // again.
    cmdLiquidar->setEnabled(false);
    const EntradaGarantia e = entrada();
    if (e.opciones.fecha_liquidacion.isValid())
        segun_ventana(cmdLiquidar, ventana_liquidacion);
    // The leading :: is needed: without it the name would resolve to this method instead of the
    // free function that builds the table.
    const auto r =
        ::verReporte(conexion(), contexto_sesion().empresa, e, fpReporte->hoja(), palette().color(backgroundRole()));
    // Comes before the error check so that the grid also follows whatever a failed build left on
    // the sheet.
    fpReporte->sincronizar();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Without a value the box, and with it the stored setting, keeps its state.
    if (r->dia_adicional)
        poner_dia_adicional(*r->dia_adicional);
    // Kept even when a notice follows, so a table that carries warnings still reaches the checks
    // of guardar.
    cuadro_ = *r;
    if (const QString aviso = cuadro_->aviso(); !aviso.isEmpty())
        mostrar_error(aviso);
}

// Stores the table of the last build, not the present controls: a month changed since then has no
// effect until the table is built again. cuadro_ stays set afterwards, so the same table can be
// saved once more.
void FrmPrestFijo::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!cuadro_) {
        mostrar_error(aviso_sin_cuadro());
        return;
    }
    // What refuses the save comes before its question (the save asks it
    // again, building the table anew).
    if (cuadro_->sin_interes) {
        if (const auto libre = verificar_guardar_garantia(conexion(), *cuadro_); !libre) {
            mostrar_error(libre.error());
            return;
        }
        if (!preguntar_no(pregunta_sin_interes_garantia()))
            return;
    }
    // For a table with interest this is the first check against the database made here, so a
    // refusal shows up as its error.
    const auto r = guardar_garantia(conexion(), *cuadro_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(texto_cuadro_guardado(cuadro_->aviso_tras_egreso));
}

void FrmPrestFijo::imprimir_recibos()
{
    // The receipts take the ledger's figures: none while the table shows
    // months valued at 0 for want of a salary.
    if (const auto conocido = exigir_sueldo_conocido_garantia(conexion(), cuadro_.value_or(CuadroGarantia{}),
                                                              UsoCuadroGarantia::Imprimir);
        !conocido) {
        mostrar_error(conocido.error());
        return;
    }
    // The dialog receives a worker filter and a date, not cuadro_; it reads its own figures from
    // the database.
    abrir_ventana(ventana_recibo, Apertura::Modal, QString(),
                  SeleccionReciboPrestaciones{filtro_trabajadores(), fecha_hasta()});
}

void FrmPrestFijo::procesar_pago()
{
    abrir_ventana(ventana_pago, Apertura::Modal, QString(),
                  SeleccionPagoPrestaciones{filtro_trabajadores(), mes_desde(), mes_hasta()});
}

// Only the two months are handed over; the worker, type and condition chosen in the selection
// frame do not narrow the trust deposits.
void FrmPrestFijo::procesar_fideicomiso()
{
    abrir_ventana(ventana_fideicomiso, Apertura::Modal, QString(), SeleccionFideicomiso{mes_desde(), mes_hasta()});
}

void FrmPrestFijo::ver_liquidacion()
{
    // Read again because the date may have been emptied after the build that enabled the button.
    const QDate fecha = fecha_opcional(DTPLiquidacion);
    if (!fecha.isValid()) {
        mostrar_error(QStringLiteral("Indique la fecha de liquidación"));
        return;
    }
    seleccion_liquidacion(txtcodigo->text(), txtNombre->text(), fecha);
}

// Any column will do, since the row alone identifies the month. Rows outside the sheet and rows
// whose id cell is blank or not a number are ignored.
void FrmPrestFijo::doble_clic(int col, int fila)
{
    Q_UNUSED(col);
    const Hoja& h = fpReporte->hoja();
    if (fila < 1 || fila > h.filas() || h.texto(col_id_garantia, fila).trimmed().isEmpty())
        return;
    const auto id = h.decimal(col_id_garantia, fila);
    if (!id)
        return;
    // Joins worker id and period as the window expects them: id 15 with period "03-2024" becomes
    // "15;03-2024".
    const QString seleccion =
        QString::number(id->parte_entera()) + QLatin1Char(';') + h.texto(col_periodo_garantia, fila).trimmed();
    if (!registrada(ventana_dias))
        return;
    // A result of false skips the rebuild. Otherwise the table is built anew, so that cuadro_ does
    // not keep figures from before the manual values.
    if (abrir_ventana(ventana_dias, Apertura::Modal, QString(), seleccion))
        verReporte();
}

void FrmPrestFijo::buscar_trabajador(const QString& texto)
{
    // Empty text means a new search, as from the two links; clearing first means that cancelling
    // it leaves no worker chosen, not the former one.
    if (texto.isEmpty()) {
        txtcodigo->clear();
        txtNombre->clear();
    }
    const auto eleccion = elegir_busqueda(10, texto, this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    txtcodigo->setText(eleccion->codigo);
    // setText does not emit editingFinished, so the lookup has to be called here.
    buscar_nombre();
}

void FrmPrestFijo::buscar_nombre()
{
    const auto c = codigo();
    if (!c)
        return;
    const auto nombre = nombre_completo_trabajador(conexion(), *c);
    if (!nombre || nombre->nombre.isEmpty()) {
        txtNombre->clear();
        return;
    }
    txtNombre->setText(nombre->nombre);
    // The combos themselves are passed, not their values, because the helper may move the start
    // month; the text it returns is empty when there is nothing to tell.
    const QString aviso = desde_tras_ingreso(cmbMesD, CmbAnoD, CmbMesH, cmbAnoH, nombre->nombre, nombre->fecha_ingreso);
    if (!aviso.isEmpty())
        mostrar_informacion(aviso);
}

void FrmPrestFijo::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}

// Returning true keeps the key from the code box, so Enter runs the search without editingFinished
// also starting a lookup. With an empty box the search begins by clearing the worker.
bool FrmPrestFijo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (enter_en_codigo(objeto, evento, txtcodigo)) {
        buscar_trabajador(txtcodigo->text());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
