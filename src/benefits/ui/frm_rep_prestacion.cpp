/*
 * Runs the ledger window for social benefits, turning its controls into one calculation request
 * and its results into grid rows, saved records and hand-overs to other windows. Check boxes and
 * lists restore their last state from the settings store, and entrada() gathers them when
 * verReporte() builds the table. A successful build leaves its result in cuadro_ and its worker
 * filter in seleccion_corrida, which guardar() and procesar_pago() use later. The trust and
 * liquidation buttons read the controls as they stand at the click instead. A double-click on a
 * month row opens its correction and can trigger a new build.
 */
#include "benefits/ui/frm_rep_prestacion.h"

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
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/mes_parcial.h"
#include "benefits/ui/entrada_trabajador.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/listas.h"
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
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "workers/nombres_trabajador.h"

namespace {

// The trust summary window reads "prBono" under these same two names in FrmResFide::filtro(), so a
// change here has to be made there too.
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegDsn");

// Reads a stored whole number. The default goes in as text for a missing key and is used again
// when the stored text does not parse, so a value such as "abc" gives defecto, not 0.
int ajuste(const char* clave, int defecto)
{
    bool ok = false;
    const int v = leer_ajuste(aplicacion, seccion, QLatin1String(clave), QString::number(defecto)).toInt(&ok);
    return ok ? v : defecto;
}

void guardar_opcion(const char* clave, int valor)
{
    guardar_ajuste(aplicacion, seccion, QLatin1String(clave), QString::number(valor));
}

// A check box of the options: restored from its key, written on each click.
QCheckBox* opcion(QWidget* padre, const char* nombre, const QString& texto, const char* clave, int defecto)
{
    QCheckBox* c = crear_casilla(padre, nombre, texto);
    // Any nonzero stored number counts as checked, while the click handler writes just 1 or 0.
    c->setChecked(ajuste(clave, defecto) != 0);
    // The signal is clicked, not toggled, so restoring the state by code writes nothing back. The
    // lambda keeps only the pointer to the key, which therefore has to outlive the check box, as
    // the string literals passed here do.
    QObject::connect(c, &QCheckBox::clicked, c, [clave](bool si) { guardar_opcion(clave, si ? 1 : 0); });
    return c;
}

// The windows the ledger hands over to.
const QString ventana_pago = QStringLiteral("FrmPagPres");
const QString ventana_fideicomiso = QStringLiteral("FrmFideicomiso");
const QString ventana_resumen = QStringLiteral("FrmResFide");
const QString ventana_liquidacion = QStringLiteral("FrmLiquidacion");
const QString ventana_dias = QStringLiteral("FrmMDias");

// A window counts as registered when the lookup by its name gives a text that is not empty.
bool registrada(const QString& ventana)
{
    return !ventana_registrada(ventana).isEmpty();
}

// A button that opens a window: disabled while the window is not registered.
QPushButton* boton_ventana(QWidget* padre, const char* nombre, const QString& texto, const QString& ventana)
{
    QPushButton* b = crear_boton(padre, nombre, texto);
    segun_ventana(b, ventana);
    return b;
}

}  // namespace

// Builds the window in dependent steps: the frames and their controls, the options restored from
// the settings, the layouts, the lists read from the database, the empty sheet, and last the
// signal connections. The default month and year choices need their lists filled first.
FrmRepPrestacion::FrmRepPrestacion(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmRepPrestacion"));
    setWindowTitle(QStringLiteral("Prestaciones"));

    auto* marcos = new QWidget(this);
    auto* fila_marcos = new QHBoxLayout(marcos);
    fila_marcos->setContentsMargins(0, 0, 0, 0);

    // "Seleccione"
    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), marcos);
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    cmbCondicion = crear_combo(seleccione, "cmbCondicion");
    // The text of the chosen entry is itself the filter that entrada() passes on, so rewording one
    // changes what the calculation receives. Position 0 means no condition.
    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Reposo"),
                            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")});
    cmbSucursal = crear_combo(seleccione, "cmbSucursal");
    Label4 = etiqueta_enlace(seleccione, QStringLiteral("Label4"), QStringLiteral("Trabajador:"));
    txtcodigo = crear_caja(seleccione, "txtcodigo", 10);
    txtcodigo->setMaximumWidth(80);
    txtNombre = crear_caja(seleccione, "txtNombre", 0, true);
    cmbPrestacion = crear_combo(seleccione, "cmbPrestacion");
    // The number with each entry is what entrada() reads as meses_inicio, while the settings keep
    // the position. Choosing the second entry stores 1 under "prDdpr" and sends 3 to the
    // calculation.
    cmbPrestacion->addItem(QStringLiteral("(A partir del 3er mes)"), 2);
    cmbPrestacion->addItem(QStringLiteral("(A partir del 4to mes)"), 3);
    cmbPrestacion->addItem(QStringLiteral("(A partir del 5to mes)"), 4);
    cmbInteres = crear_combo(seleccione, "cmbInteres");
    // The position in this list is cast directly to MetodoInteres, so the order of the entries
    // must follow the values of that type.
    cmbInteres->addItems({QStringLiteral("(Ninguno)"), QStringLiteral("(Lineal)"), QStringLiteral("(Mes Anterior)"),
                          QStringLiteral("(Prestación Acumulada)")});
    {
        auto* g = new QGridLayout(seleccione);
        g->addWidget(new QLabel(QStringLiteral("Nómina:"), seleccione), 0, 0);
        g->addWidget(cmbNomina, 0, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Condición:"), seleccione), 1, 0);
        g->addWidget(cmbCondicion, 1, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Sucursal:"), seleccione), 2, 0);
        g->addWidget(cmbSucursal, 2, 1, 1, 2);
        g->addWidget(Label4, 3, 0);
        g->addWidget(txtcodigo, 3, 1);
        g->addWidget(txtNombre, 3, 2);
        g->addWidget(cmbPrestacion, 4, 0, 1, 3);
        g->addWidget(cmbInteres, 5, 0, 1, 3);
    }
    // What the interest method credits, beside its list.
    lblInteres = new QLabel(seleccione);
    lblInteres->setObjectName(QStringLiteral("lblInteres"));
    lblInteres->setWordWrap(true);

    // "Fechas"
    auto* fechas = new QGroupBox(QStringLiteral("Fechas"), marcos);
    cmbMesD = crear_combo(fechas, "cmbMesD");
    CmbAnoD = crear_combo(fechas, "CmbAnoD");
    CmbMesH = crear_combo(fechas, "CmbMesH");
    cmbAnoH = crear_combo(fechas, "cmbAnoH");
    for (QComboBox* c : {cmbMesD, CmbAnoD, CmbMesH, cmbAnoH})
        marcar_obligatorio(c);
    cmbProcesos = crear_combo(fechas, "cmbProcesos");
    cmdLimpiar = boton_ventana(fechas, "cmdLimpiar", QStringLiteral("Procesar"), ventana_pago);

    // "Liquidar"
    auto* liquidar = new QGroupBox(QStringLiteral("Liquidar"), marcos);
    DtpFecha = crear_fecha_opcional(liquidar, "DtpFecha");
    cmdLiquidar = boton_ventana(liquidar, "cmdLiquidar", QStringLiteral("Ver"), ventana_liquidacion);
    cmdLiquidar->setEnabled(false);  // a run with a date enables it

    // "Fideicomiso"
    auto* fideicomiso = new QGroupBox(QStringLiteral("Fideicomiso"), marcos);
    cmdInicial = boton_ventana(fideicomiso, "cmdInicial", QStringLiteral("Procesar"), ventana_fideicomiso);
    cmdReporte = boton_ventana(fideicomiso, "cmdReporte", QStringLiteral("Reporte"), ventana_resumen);

    // The options, restored in the order the settings give.
    ChkTrim = opcion(fechas, "ChkTrim", QStringLiteral("Promediar Trimestre"), "prTri", 0);
    chkFijo = opcion(fechas, "chkFijo", QStringLiteral("Sueldo Fijo"), "prFijo", 0);
    chkLey = opcion(fechas, "chkLey", QStringLiteral("Nuevo Reglamento"), "prLey", 1);
    chkBono = opcion(seleccione, "chkBono", QStringLiteral("Considerar el primer año bono vacacional"), "prBono", 1);
    {
        // A stored position outside the list, for instance 7 with three entries, falls back to the
        // first one.
        const int i = ajuste("prDdpr", 0);
        cmbPrestacion->setCurrentIndex(i >= 0 && i < cmbPrestacion->count() ? i : 0);
    }
    chkMes = opcion(seleccione, "chkMes", QStringLiteral("No considerar el primer mes"), "prPmes", 0);
    chk2doAdic = opcion(seleccione, "chk2doAdic", QStringLiteral("Día adicional a partir 2do año"), "prAdic", 0);
    chk2doAdic->setToolTip(QStringLiteral("Calcula el año adicional a partir del segundo"));
    chkNeg = opcion(seleccione, "chkNeg", QStringLiteral("Prestaciones en negativo"), "prNeg", 0);
    chkMesAdic = opcion(seleccione, "chkMesAdic", QStringLiteral("Día adicional (Mes Ingreso)"), "prMing", 0);
    {
        // Unlike the list above, a missing or out-of-range position leaves nothing selected. That
        // is a state of its own, passed on as -1.
        const int i = ajuste("prInte", -1);
        cmbInteres->setCurrentIndex(i >= 0 && i < cmbInteres->count() ? i : -1);
    }
    chkSueldo = opcion(liquidar, "chkSueldo", QStringLiteral("Literal C Sueldo Trabajador"), "prLit", 0);
    // activated fires only when the user chooses an entry, so the restored position is not written
    // back to the settings.
    connect(cmbInteres, &QComboBox::activated, this, [](int i) { guardar_opcion("prInte", i); });
    auto metodo_interes = [this] {
        lblInteres->setText(texto_metodo_interes(static_cast<MetodoInteres>(std::max(-1, cmbInteres->currentIndex()))));
    };
    // The stored position was set before the connection below exists, so the line needs this first
    // call to match it. Later changes, by the user or by code, arrive through currentIndexChanged.
    metodo_interes();
    connect(cmbInteres, &QComboBox::currentIndexChanged, this, metodo_interes);

    {
        // The grid layout was created in an inner block before the check boxes existed, so it is
        // fetched back from the frame to add the remaining rows.
        auto* g = qobject_cast<QGridLayout*>(seleccione->layout());
        g->addWidget(lblInteres, 6, 0, 1, 3);
        g->addWidget(chk2doAdic, 7, 0, 1, 3);
        g->addWidget(chkBono, 8, 0, 1, 3);
        g->addWidget(chkMes, 9, 0, 1, 3);
        g->addWidget(chkMesAdic, 10, 0, 1, 3);
        g->addWidget(chkNeg, 11, 0, 1, 3);
    }
    {
        auto* g = new QGridLayout(fechas);
        auto* desde = new QLabel(QStringLiteral("Desde:"), fechas);
        desde->setObjectName(QStringLiteral("Desde"));
        g->addWidget(desde, 0, 0);
        g->addWidget(cmbMesD, 0, 1);
        g->addWidget(CmbAnoD, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas), 1, 0);
        g->addWidget(CmbMesH, 1, 1);
        g->addWidget(cmbAnoH, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Proceso:"), fechas), 2, 0);
        g->addWidget(cmbProcesos, 2, 1, 1, 2);
        g->addWidget(chkFijo, 3, 0, 1, 3);
        g->addWidget(chkLey, 4, 0, 1, 3);
        g->addWidget(ChkTrim, 5, 0, 1, 3);
        g->addWidget(cmdLimpiar, 6, 0, 1, 3);
    }
    {
        auto* g = new QGridLayout(liquidar);
        g->addWidget(new QLabel(QStringLiteral("Fecha:"), liquidar), 0, 0);
        g->addWidget(DtpFecha, 0, 1);
        g->addWidget(chkSueldo, 1, 0, 1, 2);
        g->addWidget(cmdLiquidar, 2, 0, 1, 2);
        g->setRowStretch(3, 1);
    }
    {
        auto* v = new QVBoxLayout(fideicomiso);
        v->addWidget(cmdInicial);
        v->addWidget(cmdReporte);
        v->addStretch();
    }
    for (QGroupBox* m : {seleccione, fechas, liquidar, fideicomiso})
        fila_marcos->addWidget(m);
    fila_marcos->addStretch();

    {
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    fpReporte = colocar_grid_reporte(this, marcos);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1100, 650);
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    cmbCondicion->setCurrentIndex(0);
    cargar_anios_meses(hoy);
    // Has to follow cargar_anios_meses(), which fills the two year lists. The three buttons are
    // those that hand the chosen months to another window.
    segun_anios_tasa(CmbAnoD, cmbAnoH, {cmdLimpiar, cmdInicial, cmdReporte});
    preparar_cuadro_prestaciones(conexion(), contexto_sesion().empresa, fpReporte->hoja(),
                                 palette().color(backgroundRole()));
    // The sheet and the grid that shows it are separate, so changes to the sheet are followed by
    // this call, here and after a build.
    fpReporte->sincronizar();
    vaciar_fecha(DtpFecha);

    connect(Label4, &QLabel::linkActivated, this, [this] { buscar_trabajador(QString()); });
    connect(txtcodigo, &QLineEdit::editingFinished, this, &FrmRepPrestacion::buscar_nombre);
    txtcodigo->installEventFilter(this);
    connect(cmdLimpiar, &QPushButton::clicked, this, &FrmRepPrestacion::procesar_pago);
    connect(cmdInicial, &QPushButton::clicked, this, &FrmRepPrestacion::procesar_fideicomiso);
    connect(cmdReporte, &QPushButton::clicked, this, &FrmRepPrestacion::reporte_fideicomiso);
    connect(cmdLiquidar, &QPushButton::clicked, this, &FrmRepPrestacion::ver_liquidacion);
    // Model indexes count from 0 and sheet cells from 1, so the top left cell arrives at
    // doble_clic() as column 1, row 1.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

// Fills the month and year lists and picks the starting period. Both queries run before an error
// is shown, so a failure of one still lets the other fill what it can. When both fail, only the
// opening-balance error is shown.
void FrmRepPrestacion::cargar_anios_meses(const QDate& hoy)
{
    periodo_saldo_inicial = anio_saldo_inicial = 0;
    const auto saldo = saldo_inicial_prestaciones(conexion(), 0);
    const auto anios = anios_tasa_interes(conexion());
    if (saldo) {
        periodo_saldo_inicial = saldo->first;
        anio_saldo_inicial = saldo->second;
    }
    if (anios) {
        for (int anio : *anios) {
            CmbAnoD->addItem(QString::number(anio));
            cmbAnoH->addItem(QString::number(anio));
        }
    }
    llenar_meses(cmbMesD, CmbMesH);
    // A valid opening-balance month becomes a position counted from 0: month 3 selects entry 2. A
    // month outside 1 to 12 selects the first entry.
    cmbMesD->setCurrentIndex(periodo_saldo_inicial > 0 && periodo_saldo_inicial <= 12 ? periodo_saldo_inicial - 1 : 0);
    // The end month is the month of hoy, so July selects position 6, while the end year is the
    // first one in the list.
    CmbMesH->setCurrentIndex(hoy.month() - 1);
    cmbAnoH->setCurrentIndex(cmbAnoH->count() > 0 ? 0 : -1);
    // Without an opening-balance year the first listed year is taken. With one, that year is
    // looked up by its text, and findText() gives -1, meaning no selection, when the rate table
    // does not hold it.
    if (anio_saldo_inicial < 1)
        CmbAnoD->setCurrentIndex(CmbAnoD->count() > 0 ? 0 : -1);
    else
        CmbAnoD->setCurrentIndex(CmbAnoD->findText(QString::number(anio_saldo_inicial)));
    if (!saldo)
        mostrar_error(saldo.error());
    else if (!anios)
        mostrar_error(anios.error());
}

// Translates the controls into the input of the calculation without changing them. Filters left at
// their first entry are not assigned, so they keep the default of EntradaCuadroPrestaciones.
EntradaCuadroPrestaciones FrmRepPrestacion::entrada() const
{
    EntradaCuadroPrestaciones e;
    e.mes_desde = cmbMesD->currentText().toInt();
    e.anio_desde = CmbAnoD->currentText().toInt();
    e.mes_hasta = CmbMesH->currentText().toInt();
    e.anio_hasta = cmbAnoH->currentText().toInt();
    // With no process selected the item data converts to 0, and a negative id is raised to 0 as
    // well.
    e.id_proceso = std::max(0, cmbProcesos->currentData().toInt());
    if (cmbNomina->currentIndex() >= 1)
        e.id_nomina = cmbNomina->currentData().toInt();
    if (cmbCondicion->currentIndex() > 0)
        e.condicion = cmbCondicion->currentText();
    if (cmbSucursal->currentIndex() > 0)
        e.id_sucursal = cmbSucursal->currentData().toInt();
    // Only a positive whole number narrows the run to one worker. An empty box, letters or 0 leave
    // the worker filter unset.
    bool numero = false;
    const int codigo = txtcodigo->text().trimmed().toInt(&numero);
    if (numero && codigo > 0)
        e.id_trabajador = codigo;
    e.meses_inicio = cmbPrestacion->currentIndex() >= 0 ? cmbPrestacion->currentData().toInt() : 2;
    e.nuevo_reglamento = chkLey->isChecked();
    e.adicional_segundo_anio = chk2doAdic->isChecked();
    e.adicional_mes_ingreso = chkMesAdic->isChecked();
    e.sin_primer_mes = chkMes->isChecked();
    e.sueldo_fijo = chkFijo->isChecked();
    e.bono_primer_anio = chkBono->isChecked();
    e.promediar_trimestre = ChkTrim->isChecked();
    e.metodo_interes = static_cast<MetodoInteres>(std::max(-1, cmbInteres->currentIndex()));
    e.fecha_liquidacion = fecha_opcional(DtpFecha);
    e.literal_c_sueldo = chkSueldo->isChecked();
    // These last values come from the company of the session, not from a control of the window.
    const DatosEmpresa& empresa = sesion().empresa;
    e.mes_abono_empresa = empresa.empresa_mesp;
    e.gobierno = empresa.empresa_gobierno;
    e.sdo_fijo_empresa = empresa.empresa_sdo_fijo != 0;
    return e;
}

// Builds the table from the current controls. A failure leaves the months and the worker filter of
// the previous successful run in place, but no result to save.
void FrmRepPrestacion::verReporte()
{
    // Dropped before anything can fail, so guardar() cannot store an earlier table after an
    // unsuccessful run.
    cuadro_.reset();
    // The years come from the interest-rate table: without them there is no
    // period to choose, and the clerk is told where to add them.
    if (CmbAnoD->count() == 0 || cmbAnoH->count() == 0) {
        mostrar_error(aviso_sin_anios_tasa());
        return;
    }
    // The start-of-benefits position is saved here, on a run, while the interest method and the
    // check boxes are saved as soon as the user changes them.
    guardar_opcion("prDdpr", cmbPrestacion->currentIndex());
    const bool con_fecha = fecha_opcional(DtpFecha).isValid();
    // Registration is tested again because setEnabled() would otherwise switch on a button whose
    // window cannot be opened. This happens before the build, so its outcome does not affect the
    // button.
    cmdLiquidar->setEnabled(con_fecha && registrada(ventana_liquidacion));
    if (cmdLiquidar->isEnabled())
        cmdLiquidar->setFocus();
    const EntradaCuadroPrestaciones e = entrada();
    // The leading :: is required, since inside this class the plain name would find the member
    // function and not the free one that does the calculation.
    const auto r =
        ::verReporte(conexion(), contexto_sesion().empresa, e, fpReporte->hoja(), palette().color(backgroundRole()));
    // Done before the result is checked, so the grid follows the sheet after a failed build too.
    fpReporte->sincronizar();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    desde_texto = r->desde_texto;
    hasta_texto = r->hasta_texto;
    // Taken from the input just used, not from the controls, so later edits do not alter it. The
    // worker type stays empty because procesar_pago() reads it at the click.
    seleccion_corrida = {std::nullopt, e.condicion, e.id_trabajador, e.id_sucursal, false};
    cuadro_ = *r;
    // Warnings do not stop the run: the table is already shown and kept in cuadro_. Those that are
    // present are joined into a single message.
    QStringList avisos;
    for (const QString& a : {r->aviso_sin_sueldo, r->aviso_tras_egreso}) {
        if (!a.isEmpty())
            avisos << a;
    }
    if (!avisos.isEmpty())
        mostrar_error(avisos.join(QStringLiteral("\n\n")));
}

QString FrmRepPrestacion::mes_desde() const
{
    return cmbMesD->currentText() + QLatin1Char('/') + CmbAnoD->currentText();
}

QString FrmRepPrestacion::mes_hasta() const
{
    return CmbMesH->currentText() + QLatin1Char('/') + cmbAnoH->currentText();
}

// Combines two moments: condition, worker and branch come from the last successful run, while the
// worker type and the months are those selected now. The type is cleared first, so the first entry
// of its list means no type.
void FrmRepPrestacion::procesar_pago()
{
    SeleccionPagoPrestaciones s{seleccion_corrida, mes_desde(), mes_hasta()};
    s.trabajadores.id_nomina.reset();
    if (cmbNomina->currentIndex() >= 1)
        s.trabajadores.id_nomina = cmbNomina->currentData().toInt();
    abrir_ventana(ventana_pago, Apertura::Modal, QString(), s);
}

// Passes the positions of the branch and type lists, not their ids, so they have meaning only
// against lists holding the same entries in the same order.
void FrmRepPrestacion::procesar_fideicomiso()
{
    abrir_ventana(
        ventana_fideicomiso, Apertura::Modal, QString(),
        SeleccionFideicomiso{mes_desde(), mes_hasta(), cmbSucursal->currentIndex(), cmbNomina->currentIndex()});
}

// Passes ids, with 0 for a list left at its first entry. The months travel as dates converted from
// their "MM/YYYY" text, and FrmResFide::recibir() skips a date that is not valid.
void FrmRepPrestacion::reporte_fideicomiso()
{
    SeleccionResumenFideicomiso r;
    r.id_nomina = cmbNomina->currentIndex() >= 1 ? cmbNomina->currentData().toInt() : 0;
    r.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toInt() : 0;
    r.id_proceso = std::max(0, cmbProcesos->currentData().toInt());
    r.desde = mes_de_texto(mes_desde());
    r.hasta = mes_de_texto(mes_hasta());
    abrir_ventana(ventana_resumen, Apertura::HijaSinContar, QString(), r);
}

void FrmRepPrestacion::ver_liquidacion()
{
    seleccion_liquidacion(txtcodigo->text(), txtNombre->text(), fecha_opcional(DtpFecha));
}

// Opens the correction of the month in the clicked row, whichever column was hit. Rows without a
// ledger id, or with one that does not read as a number, are ignored.
void FrmRepPrestacion::doble_clic(int col, int fila)
{
    Q_UNUSED(col);
    const Hoja& h = fpReporte->hoja();
    if (fila < 1 || fila > h.filas() || h.texto(col_id_prestacion, fila).trimmed().isEmpty() ||
        !registrada(ventana_dias))
        return;
    const auto id = h.decimal(col_id_prestacion, fila);
    if (!id)
        return;
    // Id 15 in the row of March 2020 gives "15;03/2020". Only the whole part of the number is used
    // as the id.
    const QString seleccion =
        QString::number(id->parte_entera()) + QLatin1Char(';') + h.texto(col_periodo_prestacion, fila).trimmed();
    // The rebuild reads the controls as they are now, so filters changed since the last run take
    // effect here too.
    if (abrir_ventana(ventana_dias, Apertura::Modal, QString(), seleccion))
        verReporte();
}

// Stores the result kept by the last successful build and not the cells of the grid. The
// permission to write is tested first, and cuadro_ stays in place afterwards.
void FrmRepPrestacion::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!cuadro_) {
        mostrar_error(aviso_sin_cuadro());
        return;
    }
    const auto r = guardar_cuadro_prestaciones(conexion(), *cuadro_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(texto_cuadro_guardado(cuadro_->aviso_tras_egreso));
}

// Looks a worker up by search and puts the chosen one in the boxes. Both are emptied first, so
// cancelling leaves no worker and the next run covers them all, within the other filters.
void FrmRepPrestacion::buscar_trabajador(const QString& texto)
{
    txtcodigo->clear();
    txtNombre->clear();
    const auto eleccion = elegir_busqueda(10, texto, this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    txtcodigo->setText(eleccion->codigo);
    // Setting the text by code does not emit editingFinished, so the name lookup has to be called
    // directly.
    buscar_nombre();
}

// Completes the name for a numeric code; other text is ignored. Through desde_tras_ingreso() it
// can also move the start month and year, so a lookup may change the period of the next run.
void FrmRepPrestacion::buscar_nombre()
{
    bool numero = false;
    const int codigo = txtcodigo->text().trimmed().toInt(&numero);
    if (numero) {
        if (const auto nombre = nombre_completo_trabajador(conexion(), codigo)) {
            txtNombre->setText(nombre->nombre);
            const QString aviso =
                desde_tras_ingreso(cmbMesD, CmbAnoD, CmbMesH, cmbAnoH, nombre->nombre, nombre->fecha_ingreso);
            if (!aviso.isEmpty())
                mostrar_informacion(aviso);
        }
    }
}

// A key that tecla_reporte() handles stops here. Others go to the base class, which lets them
// travel on to the parent widget.
void FrmRepPrestacion::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}

bool FrmRepPrestacion::event(QEvent* evento)
{
    // The print margins are reached through a reference to values kept outside this window, so
    // they are set again when it is shown or becomes active. The event still goes on to the base
    // class.
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show) {
        ValoresImpresion& v = valores_impresion();
        v.margen_izq = v.margen_der = 200;
        v.margen_sup = v.margen_inf = 0;
    }
    return QWidget::event(evento);
}

bool FrmRepPrestacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtcodigo && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter on a filled code box opens the search with that text. Returning true keeps the key
        // from the line edit, so it does not also emit editingFinished for the same press. An
        // empty box gets the key as usual.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !txtcodigo->text().isEmpty()) {
            buscar_trabajador(txtcodigo->text());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
