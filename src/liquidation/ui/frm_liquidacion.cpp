/*
 * Runs the window where a worker's settlement is worked out, drawn on a grid, saved, reopened,
 * deleted and paid. A code typed in txtcodigo leads through buscar_datos() to cargar_trabajador(),
 * which fills the boxes by way of calcular_datos_liquidacion() and procesar(); verReporte() then
 * draws the sheet from the boxes and keeps its result in calculo_. Saving and paying start from
 * that result, and hoja_al_dia() compares the inputs it was drawn with to the boxes as they stand.
 * Figures typed by the clerk are remembered apart from figures the window wrote, so that a
 * recalculation asks before replacing them. A saved settlement takes another path,
 * ver_liquidacion(), which draws first and only then brings the boxes into line with what was
 * stored.
 */
#include "liquidation/ui/frm_liquidacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "benefits/ui/seleccion_liquidacion.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "liquidation/liquidacion_guardada.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/ui/frm_asig_ded.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

const QString app_nomina = QStringLiteral("SistNPW");
const QString seccion_nomina = QStringLiteral("RegDsn");
const QString app_mes_fiscal = QStringLiteral("TZM");
const QString seccion_mes_fiscal = QStringLiteral("Nom");

// The search dialog's kind for workers.
constexpr int busqueda_trabajadores = 10;

QLineEdit* caja_monto(QWidget* padre, const char* nombre)
{
    return crear_caja_numero(padre, nombre, QStringLiteral("0,00"));
}

// The same "1" or "0" serves two uses: the text stored in the settings, and the value compared in
// entradas_hoja() to see whether a box was ticked or cleared since the sheet was drawn.
QString estado(const QCheckBox* c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A check box restored from its setting; the design state when absent.
void restaurar(QCheckBox* c, const QString& clave)
{
    // The default is the box's present state, so any design state must be set before this runs:
    // ChkFaov, ticked when built, stays ticked if prFaov was never stored. Text that is not a
    // number reads as 0 and clears the box.
    const QString v = leer_ajuste(app_nomina, seccion_nomina, clave, estado(c));
    // setChecked() does not emit clicked(), so restoring a box neither writes its setting back nor
    // starts a calculation.
    c->setChecked(v.trimmed().toInt() != 0);
}

}  // namespace

// Builds the widgets, lays them out, connects the signals and only then restores settings and
// dates. As the handlers are already live in that last stage, dates and reason are set through
// poner_fecha() and poner_motivo(), which keep the window's own changes from counting as the
// clerk's.
FrmLiquidacion::FrmLiquidacion(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmLiquidacion"));
    setWindowTitle(QStringLiteral("Liquidaciones"));

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label18 = new QLabel(QStringLiteral("Trabajador:"), Frame1);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setCursor(Qt::PointingHandCursor);
    txtcodigo = crear_caja(Frame1, "txtcodigo");
    txtNombre = crear_caja(Frame1, "txtNombre");
    cmbLiquidacion = crear_combo(Frame1, "cmbLiquidacion");
    cmbLiquidacion->addItems({QStringLiteral("Seleccione"), QStringLiteral("Por Renuncia Trabajador"),
                              QStringLiteral("Por Renuncia Voluntaria"),
                              QStringLiteral("Por Culminación de Contrato")});
    DTPIngreso = crear_fecha(Frame1, "DTPIngreso");
    DtpEgreso = crear_fecha(Frame1, "DtpEgreso");
    txtSueldo = caja_monto(Frame1, "txtSueldo");
    txtIntPres = caja_monto(Frame1, "txtIntPres");
    txtIntPres->setToolTip(
        QStringLiteral("Intereses sobre prestaciones que el libro de prestaciones debe a la fecha de egreso, "
                       "calculados de nuevo en cada Ver. Un monto escrito aquí se conserva para este trabajador y "
                       "esta fecha de egreso; bórrelo para volver al del libro."));
    txtDV = caja_monto(Frame1, "txtDV");
    txtDBV = caja_monto(Frame1, "txtDBV");
    txtUtil = caja_monto(Frame1, "txtUtil");
    txtCT = caja_monto(Frame1, "txtCT");
    txt80Lott = caja_monto(Frame1, "txt80Lott");
    txtvVenc = caja_monto(Frame1, "txtvVenc");
    txtMant = caja_monto(Frame1, "txtMant");
    txtMPres = caja_monto(Frame1, "txtMPres");
    txtAbonos = caja_monto(Frame1, "txtAbonos");
    txtTant = caja_monto(Frame1, "txtTant");
    // A sum of the three boxes above, which the sheet reads: nothing typed
    // here would count.
    txtTant->setReadOnly(true);
    txtTant->setToolTip(QStringLiteral("Anticipos + Préstamos + Abonos a Préstamos"));
    txtTotAsig = caja_monto(Frame1, "txtTotAsig");
    ChkEnero = crear_combo(Frame1, "ChkEnero");
    ChkEnero->addItems({QStringLiteral("(Seleccione Mes)"), QStringLiteral("Enero"), QStringLiteral("Febrero"),
                        QStringLiteral("Marzo"), QStringLiteral("Abril"), QStringLiteral("Mayo"),
                        QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
                        QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
                        QStringLiteral("Diciembre")});
    chkSB = crear_casilla(Frame1, "chkSB", QStringLiteral("Salario Integral en Liquidación"));
    ChkInd = crear_casilla(Frame1, "ChkInd", QStringLiteral("Indemnización Art. 92"));
    ChkFaov = crear_casilla(Frame1, "ChkFaov", QStringLiteral("FAOV"));
    ChkFaov->setToolTip(QStringLiteral("Calcula el FAOV"));
    ChkFaov->setChecked(true);
    chk2doAdic = crear_casilla(Frame1, "chk2doAdic", QStringLiteral("Día adicional a partir 2do año"));
    chk2doAdic->setToolTip(QStringLiteral("Calcula el año adicional a partir del segundo"));
    chkRc = crear_casilla(Frame1, "chkRc", QStringLiteral("Sueldo Ficha"));
    chkVar = crear_casilla(Frame1, "chkVar", QStringLiteral("Variable"));
    PCC = new QFrame(Frame1);
    PCC->setObjectName(QStringLiteral("PCC"));
    PCC->setFrameShape(QFrame::StyledPanel);
    DTPUtilI = crear_fecha(PCC, "DTPUtilI");
    DtpUtilF = crear_fecha(PCC, "DtpUtilF");
    cmdAct = crear_boton(PCC, "cmdAct", QStringLiteral("Procesar"));
    cmdVac = crear_boton(Frame1, "cmdVac", QStringLiteral("Recalcular"),
                         QStringLiteral("Recalcula los dias de Vacaciones y Utilidades"));
    cmdOtr = crear_boton(Frame1, "cmdOtr", QStringLiteral("Otros Conceptos"));
    cmdRegistrar = crear_boton(Frame1, "cmdRegistrar", QStringLiteral("Liquidar"),
                               QStringLiteral("Registra la liquidación en los movimientos bancarios"));
    Lista = new QTreeWidget(Frame1);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Trabajador"), QStringLiteral("id")});
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto* pcc_l = new QHBoxLayout(PCC);
    pcc_l->addWidget(new QLabel(QStringLiteral("Desde:"), PCC));
    pcc_l->addWidget(DTPUtilI);
    pcc_l->addWidget(new QLabel(QStringLiteral("Hasta:"), PCC));
    pcc_l->addWidget(DtpUtilF);
    pcc_l->addWidget(cmdAct);
    // Whether this strip is hidden is more than appearance: procesar() replaces the salary with
    // the period's average only while the strip is shown.
    PCC->hide();

    auto* g = new QGridLayout;
    int fila = 0;
    // Puts a caption and its widget in neighbouring columns of the current row. It captures fila
    // by reference, so each ++fila below moves the calls that follow to the next row.
    auto par = [&](const QString& texto, QWidget* w, int col) {
        g->addWidget(new QLabel(texto, Frame1), fila, col);
        g->addWidget(w, fila, col + 1);
    };
    g->addWidget(Label18, fila, 0);
    g->addWidget(txtcodigo, fila, 1);
    g->addWidget(txtNombre, fila, 2, 1, 4);
    ++fila;
    par(QStringLiteral("Liquidación:"), cmbLiquidacion, 0);
    par(QStringLiteral("Fecha Ingreso:"), DTPIngreso, 2);
    par(QStringLiteral("Fecha Egreso:"), DtpEgreso, 4);
    ++fila;
    par(QStringLiteral("Sueldo Base:"), txtSueldo, 0);
    par(QStringLiteral("Int. Prestaciones:"), txtIntPres, 2);
    par(QStringLiteral("Total Asignaciones:"), txtTotAsig, 4);
    ++fila;
    par(QStringLiteral("Días de Vacaciones:"), txtDV, 0);
    par(QStringLiteral("Días de Bono Vacacional:"), txtDBV, 2);
    par(QStringLiteral("Días de Utilidades:"), txtUtil, 4);
    ++fila;
    par(QStringLiteral("Días Cesta Tickets:"), txtCT, 0);
    par(QStringLiteral("ART. 80 LOTTT:"), txt80Lott, 2);
    par(QStringLiteral("Vacaciones Vencidas:"), txtvVenc, 4);
    ++fila;
    par(QStringLiteral("Anticipos:"), txtMant, 0);
    par(QStringLiteral("Préstamos:"), txtMPres, 2);
    par(QStringLiteral("Abonos a Préstamos:"), txtAbonos, 4);
    ++fila;
    par(QStringLiteral("Total Préstamo:"), txtTant, 0);
    g->addWidget(ChkEnero, fila, 2, 1, 2);
    g->addWidget(cmdVac, fila, 4);
    auto* opciones = new QHBoxLayout;
    // The casts give the braced list one element type; with a mix of pointer types the loop could
    // not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(chkSB), static_cast<QWidget*>(ChkInd), static_cast<QWidget*>(ChkFaov),
                       static_cast<QWidget*>(chk2doAdic), static_cast<QWidget*>(chkRc), static_cast<QWidget*>(chkVar)})
        opciones->addWidget(w);
    opciones->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(PCC);
    botones->addStretch(1);
    botones->addWidget(cmdOtr);
    botones->addWidget(cmdRegistrar);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(g);
    izquierda->addLayout(opciones);
    izquierda->addLayout(botones);
    auto* marco = new QHBoxLayout(Frame1);
    marco->addLayout(izquierda, 1);
    marco->addWidget(Lista);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(Frame1);
    todo->addWidget(fpReporte, 1);

    Label18->installEventFilter(this);
    txtcodigo->installEventFilter(this);
    // Only a date picked by the clerk gets past the flag. Without it, every poner_fecha() on this
    // box would mark the egress as chosen and start a calculation, even halfway through loading a
    // worker.
    connect(DtpEgreso, &QDateEdit::dateChanged, this, [this] {
        if (fijando_fechas_)
            return;
        egreso_elegido_ = true;
        calcular_datos_liquidacion();
    });
    // Choosing a reason counts as choosing the egress: for the first worker loaded, buscar_datos()
    // then leaves both date and reason alone instead of taking those on record.
    connect(cmbLiquidacion, &QComboBox::currentIndexChanged, this, [this] {
        if (!fijando_fechas_)
            egreso_elegido_ = true;
    });
    connect(cmdVac, &QPushButton::clicked, this, [this] { calcular_datos_liquidacion(); });
    // The boxes that calculations fill through poner_calculados(), with the captions used in its
    // question and in the message of hoja_al_dia(). The interest box is not among them because it
    // follows its own rule, tied to a worker and an egress date.
    cajas_calculadas_ = {{txtSueldo, QStringLiteral("Sueldo Base:")},
                         {txtDV, QStringLiteral("Días de Vacaciones:")},
                         {txtDBV, QStringLiteral("Días de Bono Vacacional:")},
                         {txtUtil, QStringLiteral("Días de Utilidades:")},
                         {txtCT, QStringLiteral("Días Cesta Tickets:")},
                         {txtvVenc, QStringLiteral("Vacaciones Vencidas:")},
                         {txtMant, QStringLiteral("Anticipos:")},
                         {txtMPres, QStringLiteral("Préstamos:")},
                         {txtAbonos, QStringLiteral("Abonos a Préstamos:")}};
    // Typed by the clerk (an edit, not a value the window set): kept.
    for (const CajaCalculada& k : cajas_calculadas_)
        connect(k.caja, &QLineEdit::textEdited, this, [this, caja = k.caja] {
            // Each box is listed once at most. poner_calculados() erases a single entry when the
            // clerk accepts a replacement, so a second entry would leave the box marked as typed.
            if (std::find(escritas_.begin(), escritas_.end(), caja) == escritas_.end())
                escritas_.push_back(caja);
        });
    // textChanged, unlike textEdited, is also emitted for values set by code, so the total follows
    // loaded and calculated amounts as well as typed ones.
    for (QLineEdit* caja : {txtMant, txtMPres, txtAbonos})
        connect(caja, &QLineEdit::textChanged, this, [this] { poner_total_prestamo(); });
    // Typed by the clerk (not set by the window): kept for this worker and
    // egress; emptied, the ledger's figure again.
    connect(txtIntPres, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Stays 0 when the code box holds no number. The typed amount is tied to the worker in the
        // code box and to the egress at the time of typing; a change in either one makes
        // interes_escrito_para() answer false.
        int id = 0;
        codigo_trabajador(&id);
        if (texto.trimmed().isEmpty())
            interes_escrito_.reset();
        else
            interes_escrito_ = InteresDe{id, DtpEgreso->date()};
    });
    // Both options alter the calculated days or the figures of the sheet, so a click stores the
    // setting and, if the code is a number, recalculates at once. With no numeric code it stores
    // only, which avoids an error message for ticking a box.
    for (auto [casilla, clave] : {std::pair{chk2doAdic, "prAdic"}, std::pair{chkSB, "prSB"}}) {
        connect(casilla, &QCheckBox::clicked, this, [this, casilla, clave] {
            guardar_ajuste(app_nomina, seccion_nomina, QLatin1String(clave), estado(casilla));
            int id = 0;
            if (codigo_trabajador(&id))
                calcular_datos_liquidacion();
        });
    }
    // No calculated box depends on this option, so a click only stores it. It is still one of the
    // inputs in entradas_hoja(), and toggling it makes the drawn sheet out of date.
    connect(ChkFaov, &QCheckBox::clicked, this,
            [this] { guardar_ajuste(app_nomina, seccion_nomina, QStringLiteral("prFaov"), estado(ChkFaov)); });
    // The salary is read according to this box, so toggling it loads the same worker again;
    // buscar_datos() sees no change of code and keeps the egress and the open settlement.
    connect(chkRc, &QCheckBox::clicked, this, [this] { buscar_datos(); });
    connect(chkVar, &QCheckBox::clicked, this, [this](bool si) { mostrar_pcc(si); });
    // activated() comes from the user's choice alone, so setCurrentIndex() during opening does not
    // reach this handler and clic_mes_fiscal() is called there by hand.
    connect(ChkEnero, &QComboBox::activated, this, [this] { clic_mes_fiscal(); });
    connect(cmdAct, &QPushButton::clicked, this, [this] { procesar(); });
    connect(cmdOtr, &QPushButton::clicked, this, [this] { otros_conceptos(); });
    connect(cmdRegistrar, &QPushButton::clicked, this, [this] { liquidar(); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { abrir_liquidacion(Lista->indexOfTopLevelItem(item)); });
    Lista->installEventFilter(this);
    // The view counts rows and columns from 0 and the sheet from 1: a double click on the view's
    // row 4, column 2 corrects the sheet's row 5, column 3.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { correccion_monto(i.column() + 1, i.row() + 1); });

    // Opening.
    aplicar_estilo(this);
    mostrar_empresa(this);
    // The combo has 13 entries, 0 being "(Seleccione Mes)". The clamp keeps a stored value inside
    // them: 15 becomes 12, -3 becomes 0, and text that is not a number gives 0. With nothing
    // stored it starts at 1, "Enero".
    ChkEnero->setCurrentIndex(std::clamp(
        leer_ajuste(app_mes_fiscal, seccion_mes_fiscal, QStringLiteral("Ene"), QStringLiteral("1")).trimmed().toInt(),
        0, 12));
    // Also writes the index back, so a stored month out of range is replaced by the clamped one.
    clic_mes_fiscal();
    lineas_liquidacion_.clear();
    restaurar(ChkFaov, QStringLiteral("prFaov"));
    metodo_interes_ = leer_ajuste(app_nomina, seccion_nomina, QStringLiteral("prInte"), QStringLiteral("2")).toInt();
    restaurar(chkSB, QStringLiteral("prSB"));
    restaurar(chk2doAdic, QStringLiteral("prAdic"));
    poner_motivo(0);
    // Legal days that cannot be read are said now, and again whenever they
    // are needed: nothing is computed with 0 days.
    dias_ley_leidos();
    const QDate hoy = QDate::currentDate();
    for (QDateEdit* d : {DTPIngreso, DtpEgreso, DTPUtilI, DtpUtilF})
        poner_fecha(d, hoy);
    // Comes last, so a failure to read the list leaves a window that is otherwise fully set up.
    listar_liquidaciones();
}

// Loads the company's legal days into dias_ley_ and tells whether that worked. A failure drops the
// earlier figures too, so entrada() cannot go on filling in days that were read before.
// Calculations that need them must call this before entrada().
bool FrmLiquidacion::dias_ley_leidos()
{
    // Read each time: a figure corrected on the company window counts at
    // once.
    auto leidos = dias_ley_empresa(conexion());
    if (!leidos) {
        dias_ley_.reset();
        mostrar_error(leidos.error());
        return false;
    }
    dias_ley_ = *leidos;
    return true;
}

// A typed interest holds for one worker and one egress together. Typed for worker 12 leaving on 31
// March, it no longer applies once the egress is 30 April, nor for worker 13 on the same date.
bool FrmLiquidacion::interes_escrito_para(int id_trabajador, const QDate& egreso) const
{
    return interes_escrito_ && *interes_escrito_ == InteresDe{id_trabajador, egreso};
}

// Fills the interest box from the ledger unless the clerk typed an amount for this same worker and
// egress. The ledger is asked with today's date as well as the egress.
void FrmLiquidacion::poner_interes(int id_trabajador, const QDate& ingreso, const QDate& egreso)
{
    if (interes_escrito_para(id_trabajador, egreso))
        return;
    // A mark that gets here belongs to another worker or date. Dropping it keeps it from coming
    // back to life if the clerk later returns to that pair, when the box would already hold the
    // ledger's figure.
    interes_escrito_.reset();
    // An interest that cannot be read leaves the box empty, and the sheet
    // says why instead of paying 0.
    const auto interes = interes_por_pagar(conexion(), id_trabajador, ingreso, egreso, QDate::currentDate());
    if (!interes) {
        txtIntPres->clear();
        mostrar_error(interes.error());
        return;
    }
    txtIntPres->setText(formatear_monto(interes->monto));
}

// Returns whether the code box holds a whole number, spaces around it ignored. On failure *id is
// left at 0, so callers must look at the result and not only at the id. It says nothing about
// whether such a worker exists.
bool FrmLiquidacion::codigo_trabajador(int* id) const
{
    bool numero = false;
    *id = txtcodigo->text().trimmed().toInt(&numero);
    return numero;
}

// Sets a date as the window's own doing. setDate() emits dateChanged before it returns, so the
// flag covers exactly that call. It ends as false instead of going back to its earlier value, so
// calls must not be nested.
void FrmLiquidacion::poner_fecha(QDateEdit* caja, const QDate& fecha)
{
    fijando_fechas_ = true;
    caja->setDate(fecha);
    fijando_fechas_ = false;
}

// The same guard as poner_fecha(), for the reason: a reason set here does not mark the egress as
// chosen by the clerk.
void FrmLiquidacion::poner_motivo(int indice)
{
    fijando_fechas_ = true;
    cmbLiquidacion->setCurrentIndex(indice);
    fijando_fechas_ = false;
}

// Forgets the worker, the calculation, the typed marks and the open settlement. The code box is
// left alone because buscar_datos() calls this when it already holds the new worker's code.
// ver_liquidacion() passes false, having just drawn the saved sheet, and has to put
// id_liquidacion_ back afterwards since it is zeroed here.
void FrmLiquidacion::empezar_de_nuevo(bool limpiar_hoja)
{
    trabajador_ = TrabajadorLiquidacion();
    datos_ = DatosLiquidacion();
    figuras_ = FigurasLiquidacion();
    calculo_ = HojaCalculoLiquidacion();
    hoja_dibujada_para_.reset();
    lineas_liquidacion_.clear();
    escritas_.clear();
    interes_escrito_.reset();
    poner_liquidacion(0, 0);
    txtNombre->clear();
    // setText() does not emit textEdited, so these zeros do not count as typed. txtTant is missing
    // from the list because changing the three loan boxes recalculates it.
    for (QLineEdit* caja : {txtSueldo, txtIntPres, txtDV, txtDBV, txtUtil, txtCT, txt80Lott, txtvVenc, txtMant,
                            txtMPres, txtAbonos, txtTotAsig})
        caja->setText(QStringLiteral("0,00"));
    for (QLineEdit* caja : {txtSueldo, txtMant, txtvVenc})
        caja->setToolTip(QString());
    ChkInd->setChecked(false);
    poner_motivo(0);
    const QDate hoy = QDate::currentDate();
    for (QDateEdit* d : {DTPIngreso, DtpEgreso, DTPUtilI, DtpUtilF})
        poner_fecha(d, hoy);
    if (limpiar_hoja) {
        fpReporte->hoja().poner_filas(0);
        fpReporte->sincronizar();
    }
    // With no egress chosen, the next worker loaded through buscar_datos() can take the one on his
    // record.
    egreso_elegido_ = false;
}

// Brings the egress and reason recorded for the worker into the window. Three outcomes: a read
// error is shown and nothing changes, no recorded egress leaves the window's own date and reason,
// and a recorded one replaces both.
void FrmLiquidacion::poner_egreso_en_ficha(int id)
{
    const auto registrado = egreso_en_ficha(conexion(), id);
    if (!registrado) {
        mostrar_error(registrado.error());
        return;
    }
    if (!*registrado)
        return;
    poner_fecha(DtpEgreso, (*registrado)->egreso);
    // findText() gives -1 for a reason that is not in the list; the max turns it into 0,
    // "Seleccione", instead of an empty combo.
    poner_motivo(std::max(0, cmbLiquidacion->findText((*registrado)->motivo)));
}

// A snapshot of everything that decides the sheet, as caption and value pairs. hoja_al_dia()
// compares two snapshots position by position, so the order and the number of entries must not
// depend on the data. An input newly read by the sheet has to be added here, or changing it would
// go unnoticed.
FrmLiquidacion::EntradasHoja FrmLiquidacion::entradas_hoja() const
{
    // A number as its value, however it is written.
    auto numero = [](const QLineEdit* caja) {
        // Text that cannot be read as a number is compared as written, so replacing a good amount
        // with an unreadable one still counts as a change.
        const auto n = numero_escrito(caja->text());
        return n ? n->texto() : caja->text().trimmed();
    };
    EntradasHoja r = {
        {QStringLiteral("Trabajador:"), txtcodigo->text().trimmed() + QLatin1Char('|') + txtNombre->text()},
        {QStringLiteral("Liquidación:"), cmbLiquidacion->currentText()},
        {QStringLiteral("Fecha Ingreso:"), fecha_visible(DTPIngreso->date())},
        {QStringLiteral("Fecha Egreso:"), fecha_visible(DtpEgreso->date())},
        {QStringLiteral("Int. Prestaciones:"), numero(txtIntPres)},
        {QStringLiteral("ART. 80 LOTTT:"), numero(txt80Lott)},
        {QStringLiteral("mes del año fiscal"), ChkEnero->currentText()},
    };
    for (const CajaCalculada& k : cajas_calculadas_)
        r.push_back({k.rotulo, numero(k.caja)});
    for (const QCheckBox* k : {chkSB, ChkInd, ChkFaov, chk2doAdic})
        r.push_back({k->text(), estado(k)});
    // All the extra lines go into one entry, one line of text each. Adding or removing a concept
    // thus changes that entry's value and not the length of the snapshot.
    QStringList otras;
    for (const LineaLiquidacion& l : lineas_liquidacion_)
        otras << QStringList{l.cuenta, l.descripcion, l.dias.texto(), l.monto.texto()}.join(QLatin1Char('|'));
    r.push_back({QStringLiteral("Otros Conceptos"), otras.join(QLatin1Char('\n'))});
    return r;
}

// Tells whether the drawn sheet still matches the boxes, and if not names the inputs that changed.
// The text in para finishes the sentence shown, such as "guardarla". An amount corrected directly
// on the grid is no input, so it does not make the sheet out of date.
bool FrmLiquidacion::hoja_al_dia(const QString& para)
{
    if (!hoja_dibujada_para_) {
        mostrar_error(QStringLiteral("No hay una liquidación en la hoja: pulse Ver antes de ") + para);
        return false;
    }
    const EntradasHoja ahora = entradas_hoja();
    QStringList cambios;
    // Both snapshots have the same length, so one index serves both. If only the egress differs
    // the message says "cambió «Fecha Egreso:»"; with two differences the verb becomes
    // "cambiaron".
    for (size_t i = 0; i < ahora.size(); ++i)
        if (ahora[i].second != (*hoja_dibujada_para_)[i].second)
            cambios << QStringLiteral("«") + ahora[i].first + QStringLiteral("»");
    if (cambios.isEmpty())
        return true;
    mostrar_error(QStringLiteral("La hoja en pantalla se calculó con otros datos: desde entonces ") +
                  (cambios.size() == 1 ? QStringLiteral("cambió ") : QStringLiteral("cambiaron ")) + en_lista(cambios) +
                  QStringLiteral(". Pulse Ver para calcularla de nuevo antes de ") + para + QLatin1Char('.'));
    return false;
}

// Gathers what the day calculations need from the window and the loaded worker. Without legal days
// in dias_ley_ those fields keep their defaults. The confirmed vacations are not filled in here:
// calcular_datos_liquidacion() adds them once it has read the worker's figures.
EntradaDatosLiquidacion FrmLiquidacion::entrada() const
{
    EntradaDatosLiquidacion e;
    e.ingreso = DTPIngreso->date();
    e.egreso = DtpEgreso->date();
    if (dias_ley_) {
        e.dias_vac_ley = dias_ley_->vacaciones;
        e.dias_bono_ley = dias_ley_->bono;
        e.utilidad = dias_ley_->utilidad;
    }
    e.segundo_adicional = chk2doAdic->isChecked();
    e.mes_fiscal = ChkEnero->currentIndex();
    e.dias_utilidad_tipo = trabajador_.dias_utilidad_tipo;
    e.metodo_interes = metodo_interes_;
    return e;
}

// Gathers the sheet's input: the boxes as the clerk sees them, typed changes included, plus data
// with no box, taken from the loaded worker, figuras_ and datos_. These last must therefore belong
// to the worker in the code box, which verReporte() sees to first. It also adds today's date and
// the question about overdue vacations, and decides whether the interest counts as typed.
EntradaHojaLiquidacion FrmLiquidacion::entrada_hoja() const
{
    EntradaHojaLiquidacion e;
    e.motivo = cmbLiquidacion->currentIndex();
    e.texto_motivo = cmbLiquidacion->currentText();
    e.codigo = txtcodigo->text();
    e.nombre = txtNombre->text();
    e.ingreso = DTPIngreso->date();
    e.egreso = DtpEgreso->date();
    e.sueldo = txtSueldo->text();
    e.dias_vacaciones = txtDV->text();
    e.dias_bono = txtDBV->text();
    e.dias_utilidad = txtUtil->text();
    e.interes = txtIntPres->text();
    e.dias_art80 = txt80Lott->text();
    e.dias_cesta = txtCT->text();
    e.vacaciones_vencidas = txtvVenc->text();
    e.anticipos = txtMant->text();
    e.prestamos = txtMPres->text();
    e.abonos = txtAbonos->text();
    e.id_liquidacion = id_liquidacion_;
    e.indemnizacion = ChkInd->isChecked();
    e.faov = ChkFaov->isChecked();
    e.salario_integral = chkSB->isChecked();
    e.mes_fiscal = ChkEnero->currentIndex();
    e.sueldo_ficha = trabajador_.sueldo_ficha;
    e.fecha_ultima_nomina = figuras_.fecha_ultima_nomina;
    e.dias_adicionales = datos_.dias_adicionales;
    e.anios_servicio = datos_.servicio.anios;
    e.cargo = trabajador_.cargo;
    e.cuenta_prestaciones = trabajador_.cuenta_prestaciones;
    e.cuenta_anticipos = trabajador_.cuenta_anticipos;
    e.cuenta_prestamos = trabajador_.cuenta_prestamos;
    e.otras_lineas = lineas_liquidacion_;
    // The benefit ledger window's options for its Literal C comparison.
    e.bono_primer_anio =
        leer_ajuste(app_nomina, seccion_nomina, QStringLiteral("prBono"), QStringLiteral("1")).trimmed().toInt() != 0;
    e.literal_c_sueldo_trabajador =
        leer_ajuste(app_nomina, seccion_nomina, QStringLiteral("prLit"), QStringLiteral("0")).trimmed().toInt() != 0;
    const DatosEmpresa& empresa = sesion().empresa;
    e.empresa_monto_cesta = empresa.empresa_monto_cesta;
    e.empresa_razon_social = empresa.empresa_razon_social;
    e.empresa_ciudad = empresa.empresa_ciudad;
    return e;
}

// Draws a new sheet from the boxes and, if that works, writes back the figures the sheet settled
// on. The member hides the free function of the same name, hence the :: in the call.
void FrmLiquidacion::verReporte()
{
    // The sheet is the code box's worker's: one typed without leaving the box
    // (a toolbar button takes no focus) is loaded first. His interest is the
    // ledger's as it stands now, unless the clerk typed it for him and this
    // egress.
    int id = 0;
    const bool hay_trabajador = codigo_trabajador(&id);
    if (hay_trabajador && trabajador_.id_trabajador != id)
        buscar_datos();
    EntradaHojaLiquidacion e = entrada_hoja();
    // An empty interest asks the sheet to find the figure itself; the box is then filled from its
    // result further down. Only an amount typed for this worker and egress is passed on as it is.
    if (!hay_trabajador || !interes_escrito_para(id, e.egreso))
        e.interes.reset();
    e.hoy = QDate::currentDate();
    // Cleared before any check, so that a Ver stopped for a missing datum leaves no payment lines
    // from the sheet before.
    calculo_.lineas_pago.clear();
    const PeriodoLiquidacion periodo = periodo_liquidacion(e.egreso);
    // The period lives in the session, shared beyond this window, and it changes even when the
    // sheet is then refused for a missing datum.
    sesion().fecha_desde_actual = periodo.desde;
    sesion().fecha_hasta_actual = periodo.hasta;
    if (const auto falta = falta_hoja_liquidacion(e); falta != FaltaHojaLiquidacion::Ninguna) {
        mostrar_informacion(mensaje_falta(falta));
        if (falta == FaltaHojaLiquidacion::Motivo)
            cmbLiquidacion->setFocus();
        return;
    }
    // Asked by the sheet once everything it reads was read: a refusal it
    // can know comes before the question.
    e.preguntar_vencidas = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    auto r = ::verReporte(conexion(), contexto_sesion(), e, fpReporte->hoja(), palette().color(backgroundRole()));
    // The view is brought up to date before the result is looked at, because the sheet may have
    // been altered by a drawing that ended in an error.
    fpReporte->sincronizar();
    if (!r) {
        // After a failure nothing of the earlier sheet may be saved or paid: the result is emptied
        // and, without a snapshot, hoja_al_dia() asks for a new Ver.
        calculo_ = HojaCalculoLiquidacion();
        hoja_dibujada_para_.reset();
        txtTotAsig->setText(formatear_monto(Decimal()));
        mostrar_error(r.error());
        return;
    }
    calculo_ = std::move(*r);
    txtTotAsig->setText(formatear_monto(calculo_.total_asignaciones));
    if (!e.interes)
        txtIntPres->setText(formatear_monto(calculo_.interes));
    // «Vacaciones Vencidas:» shows the periods the sheet pays: none after a
    // No, whatever was computed or typed there.
    if (const auto vencidas = numero_escrito(txtvVenc->text());
        !vencidas || *vencidas != Decimal(calculo_.vencidas_pagadas)) {
        // Say the box showed 2 and the clerk answered No: the sheet pays 0, the tooltip keeps the
        // 2 and the box goes to 0. On the next Ver box and sheet agree at 0, this block is skipped
        // and the tooltip stays.
        const bool no = calculo_.vencidas_pagadas == 0 && pregunta_vacaciones_vencidas(e);
        // Built before the box is overwritten, since it quotes the number that was there.
        txtvVenc->setToolTip(no ? QStringLiteral("Respondió No a pagar sus vacaciones vencidas (") + txtvVenc->text() +
                                      QStringLiteral("): esta liquidación no las paga. «Recalcular» las trae de nuevo.")
                                : QString());
        txtvVenc->setText(QString::number(calculo_.vencidas_pagadas));
        // The box now holds the sheet's number, not the clerk's, so a later calculation may
        // replace it without asking.
        escritas_.erase(std::remove(escritas_.begin(), escritas_.end(), txtvVenc), escritas_.end());
    }
    // Taken after the interest and the overdue periods were written back. Any earlier, and the
    // window's own updates would show up as changes made since the sheet was drawn.
    hoja_dibujada_para_ = entradas_hoja();
    // A correction typed in the boxes is the figure from now on.
    figuras_.anticipos = calculo_.anticipos;
    figuras_.prestamos = calculo_.prestamos;
    figuras_.abonos = calculo_.abonos;
    for (const Fallo& f : calculo_.avisos)
        mostrar_error(f);
}

// Loads the worker in the code box, first clearing the window if he is a different one. The
// recorded egress has to be in place before cargar_trabajador(), which reads him as of that date.
// With the same code nothing is cleared and the call is a plain reload.
void FrmLiquidacion::buscar_datos()
{
    // Another worker: nothing of the last stays. His egress on record
    // replaces the window's, and for the first worker chosen the window's
    // own (none set by the clerk).
    int id = 0;
    if (codigo_trabajador(&id) && id != trabajador_.id_trabajador) {
        const bool otro = trabajador_.id_trabajador != 0;
        if (otro)
            empezar_de_nuevo();
        // For a first worker, a date or reason the clerk has already chosen wins over the recorded
        // ones. From the second worker on that choice was made for someone else, so the recorded
        // egress is looked up regardless.
        if (otro || !egreso_elegido_)
            poner_egreso_en_ficha(id);
    }
    cargar_trabajador();
}

// Reads the worker as of the egress in the window, fills his boxes and runs the calculations. It
// neither clears the window nor looks up a recorded egress, so callers that have set the date
// themselves use it directly.
void FrmLiquidacion::cargar_trabajador()
{
    int id = 0;
    if (!codigo_trabajador(&id)) {
        mostrar_error(QStringLiteral("El código del trabajador debe ser un número"));
        return;
    }
    const auto leido = leer_trabajador_liquidacion(conexion(), id, DtpEgreso->date(), chkRc->isChecked());
    if (!leido) {
        mostrar_error(leido.error());
        return;
    }
    // The read can succeed and find nobody. The loaded worker then stays as he was, and the
    // calculations below still run.
    if (const auto& t = *leido) {
        // Another worker: nothing typed is his.
        if (t->id_trabajador != trabajador_.id_trabajador)
            escritas_.clear();
        trabajador_ = *t;
        // Another worker's saved liquidation is not his: a new one starts.
        if (id_liquidacion_ != 0 && t->id_trabajador != trabajador_liquidacion_) {
            id_liquidacion_ = 0;
            trabajador_liquidacion_ = 0;
        }
        // Rewrites the code as the plain id: one typed as "007" is read as 7 and shown as "7".
        txtcodigo->setText(QString::number(t->id_trabajador));
        txtNombre->setText(t->nombre);
        // Goes through poner_calculados(), so a salary typed for this same worker is not lost on a
        // reload without a question.
        poner_calculados({{txtSueldo, formatear_monto(t->sueldo_base)}});
        poner_fecha(DTPIngreso, t->fecha_ingreso);
        if (chkVar->isChecked() != t->variable) {
            // setChecked() does not emit clicked(), so the strip has to be shown or hidden by
            // hand. Showing it makes procesar(), below, take the average salary.
            chkVar->setChecked(t->variable);
            mostrar_pcc(t->variable);
        }
    }
    // The order matters: this calculation sets the two dates of the strip, and procesar() averages
    // the salary between them.
    calcular_datos_liquidacion();
    procesar();
}

// Recalculates days, loans and interest from the dates and the database. Without a numeric code it
// still fills the day boxes it can work out from the dates, then reports the code. Failures return
// early and leave the boxes not yet reached as they were.
void FrmLiquidacion::calcular_datos_liquidacion()
{
    if (!dias_ley_leidos())
        return;
    int id = 0;
    const bool hay_trabajador = codigo_trabajador(&id);
    // Taken after the legal days were read again, so that it carries the current ones.
    EntradaDatosLiquidacion e = entrada();
    // The loaded worker's dates (before he is loaded the hire date is
    // today's).
    if (const auto imposibles = fechas_imposibles(e.ingreso, e.egreso, txtNombre->text());
        imposibles && hay_trabajador && trabajador_.id_trabajador == id) {
        mostrar_error(*imposibles);
        return;
    }
    if (hay_trabajador) {
        // The saved liquidation open for him deducts its loans again: what
        // it recorded in them is not part of his balance here.
        const auto f = leer_figuras_liquidacion(conexion(), id, QDate::currentDate(), e.egreso,
                                                trabajador_liquidacion_ == id ? id_liquidacion_ : 0);
        if (!f) {
            mostrar_error(f.error());
            return;
        }
        figuras_ = *f;
        e.vacaciones_confirmadas = figuras_.vacaciones_confirmadas;
        // His benefit interest still owed at the egress, once he is loaded
        // (his hire date the window's).
        if (trabajador_.id_trabajador == id)
            poner_interes(id, e.ingreso, e.egreso);
    }
    // The :: picks the free function; without it the name would mean this method, which takes no
    // arguments.
    const auto calculados = ::calcular_datos_liquidacion(e);
    if (!calculados) {
        // Before a worker is loaded the dates are the window's own.
        if (hay_trabajador && trabajador_.id_trabajador == id)
            mostrar_error(calculados.error());
        return;
    }
    const DatosLiquidacion& d = *calculados;
    // These two are kept even without a worker, while the rest of datos_ waits for the end of the
    // method. entrada_hoja() takes the years of service and the additional days from here.
    datos_.servicio = d.servicio;
    datos_.dias_adicionales = d.dias_adicionales;
    std::vector<ValorCalculado> valores = {
        {txtDV, formatear_monto(d.dias_vacaciones)},        {txtDBV, formatear_monto(d.dias_bono)},
        {txtvVenc, QString::number(d.vacaciones_vencidas)}, {txtUtil, d.dias_utilidad.texto()},
        {txtMant, formatear_monto(figuras_.anticipos)},     {txtMPres, formatear_monto(figuras_.prestamos)},
        {txtAbonos, formatear_monto(figuras_.abonos)}};
    // The food-ticket days are offered only when there is a worker to count them for; otherwise
    // their box is left as it is.
    if (hay_trabajador)
        valores.push_back({txtCT, QString::number(d.dias_cesta)});
    // One call for the whole list, so the clerk gets a single question about typed figures and not
    // one per box.
    poner_calculados(valores);
    txtvVenc->setToolTip(QString());
    // His opening balance's advances are among them: where they come from.
    txtMant->setToolTip(origen_anticipos(figuras_.origen_anticipos));
    if (!hay_trabajador) {
        mostrar_error(QStringLiteral("El código del trabajador debe ser un número"));
        return;
    }
    // The period for averaging a variable salary comes from the calculation. The clerk can still
    // change it in the strip before pressing "Procesar".
    poner_fecha(DTPUtilI, d.utilidad_desde);
    poner_fecha(DtpUtilF, d.utilidad_hasta);
    datos_ = d;
}

// Averages the worker's variable salary over the strip's dates and, if the strip is open, offers
// the average as base salary. It runs after each load as well as from the button. On an error the
// strip is left as it was, so the dates can be corrected.
void FrmLiquidacion::procesar()
{
    int id = 0;
    if (!codigo_trabajador(&id)) {
        mostrar_error(QStringLiteral("El código del trabajador debe ser un número"));
        return;
    }
    const auto r = procesar_sueldo_variable(conexion(), DTPUtilI->date(), DtpUtilF->date(), id);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // "Total Asignaciones:" is the sheet's: the months' total is said with
    // the salary it gives.
    if (!PCC->isHidden()) {
        // isHidden() tells whether the strip itself was hidden, whatever the state of the window
        // around it, so this also works before the window is on screen.
        poner_calculados({{txtSueldo, formatear_monto(r->sueldo)}});
        txtSueldo->setToolTip(QStringLiteral("Promedio de ") + formatear_monto(r->total) + QStringLiteral(" en ") +
                              QString::number(r->meses) + QStringLiteral(" meses, del ") +
                              fecha_visible(DTPUtilI->date()) + QStringLiteral(" al ") +
                              fecha_visible(DtpUtilF->date()));
    }
    // Closes the strip once the average has been used, which keeps the next reload from replacing
    // the salary again. The "Variable" box keeps its tick.
    mostrar_pcc(false);
}

void FrmLiquidacion::mostrar_pcc(bool si)
{
    PCC->setVisible(si);
}

// Stores the fiscal month and recalculates just the profit-sharing days, the one box refreshed
// here. It uses the legal days already in memory and does not read them again.
void FrmLiquidacion::clic_mes_fiscal()
{
    guardar_ajuste(app_mes_fiscal, seccion_mes_fiscal, QStringLiteral("Ene"),
                   QString::number(ChkEnero->currentIndex()));
    const EntradaDatosLiquidacion e = entrada();
    poner_calculados({{txtUtil, dias_utilidad(e, tiempo_servicio(e.ingreso, e.egreso)).texto()}});
}

// Writes calculated values without silently losing what the clerk typed. Untouched boxes are set
// straight away; typed ones that would change are gathered into one question. After a No they keep
// both text and mark, so the next calculation that differs asks again.
void FrmLiquidacion::poner_calculados(const std::vector<ValorCalculado>& valores)
{
    QStringList cambios;
    // Pointers into valores, which the caller keeps alive for the whole call.
    std::vector<const ValorCalculado*> escritos;
    for (const ValorCalculado& v : valores) {
        const auto escrita = std::find(escritas_.begin(), escritas_.end(), v.caja);
        if (escrita == escritas_.end()) {
            v.caja->setText(v.texto);
            continue;
        }
        // The same figure written otherwise is no change.
        const auto antes = numero_escrito(v.caja->text());
        const auto despues = numero_escrito(v.texto);
        // The mark stays even when the figures agree, so the box is still protected if a later
        // calculation gives another value.
        if (v.caja->text() == v.texto || (antes && despues && *antes == *despues))
            continue;
        const auto k = std::find_if(cajas_calculadas_.begin(), cajas_calculadas_.end(),
                                    [&v](const CajaCalculada& c) { return c.caja == v.caja; });
        cambios << QStringLiteral("«") + (k != cajas_calculadas_.end() ? k->rotulo : v.caja->objectName()) +
                       QStringLiteral("» ") + v.caja->text() + QStringLiteral(" por ") + v.texto;
        escritos.push_back(&v);
    }
    if (escritos.empty())
        return;
    const QString pregunta = QStringLiteral("El cálculo reemplazaría lo que usted escribió: ") +
                             cambios.join(QStringLiteral("; ")) +
                             QStringLiteral(". ¿Desea reemplazarlo? Si responde No, se conserva lo que escribió.");
    if (!preguntar_no(pregunta))
        return;
    for (const ValorCalculado* v : escritos) {
        v->caja->setText(v->texto);
        // Every box in this list was found in escritas_ above, so the search succeeds as long as
        // valores names no box twice. From here on the figure counts as the window's.
        escritas_.erase(std::find(escritas_.begin(), escritas_.end(), v->caja));
    }
}

// Adds advances, loans and loan payments: 1000, 200 and 50 show as 1250. If one of them cannot be
// read the total is left blank, since a partial sum would look like a real one.
void FrmLiquidacion::poner_total_prestamo()
{
    Decimal total;
    for (const QLineEdit* caja : {txtMant, txtMPres, txtAbonos}) {
        const auto n = numero_escrito(caja->text());
        if (!n) {
            txtTant->clear();
            return;
        }
        total += *n;
    }
    txtTant->setText(formatear_monto(total));
}

// Lets the clerk pick a worker from the search dialog. Cancelling, or a choice without a code,
// changes nothing.
void FrmLiquidacion::buscar_trabajador()
{
    const auto eleccion = elegir_busqueda(busqueda_trabajadores, QString(), this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    txtcodigo->setText(eleccion->codigo);
    // Focus goes into the code box and out again on purpose: leaving it raises the FocusOut that
    // eventFilter() answers with buscar_datos(), so the worker is loaded just as if the code had
    // been typed.
    txtcodigo->setFocus();
    txtNombre->setFocus();
    // Without a focus to move (the window not active), load him all the same.
    if (!txtNombre->hasFocus())
        buscar_datos();
}

// Lets the clerk overwrite one amount on the drawn sheet. Cells that hold no number are ignored,
// as is an answer that cannot be read. Only the cell changes here: the boxes and calculo_ keep
// their figures.
void FrmLiquidacion::correccion_monto(int col, int fila)
{
    Hoja& h = fpReporte->hoja();
    const auto actual = numero_escrito(h.texto(col, fila));
    if (!actual)
        return;
    // The amount is offered rounded to two places, so accepting it untouched still writes the
    // rounded one: a cell with 12.3456 becomes 12.35.
    const auto respuesta =
        avisos().entrada(QStringLiteral("Liquidación"), QStringLiteral("¿Introduzca el nuevo monto ?"),
                         numero_en_caja(redondear(*actual, 2, Redondeo::MitadPar)));
    if (!respuesta)
        return;
    if (const auto nuevo = numero_escrito(*respuesta))
        h.celda(col, fila).numero(*nuevo);
}

// Takes a worker and date chosen elsewhere and shows a sheet for them, saved or new. If the lookup
// of a saved one fails, the error is shown and a new one starts all the same.
void FrmLiquidacion::tomar_seleccion(const SeleccionLiquidacion& s)
{
    // The worker's liquidation saved for that date reopens as it was saved
    // (its reason, its blocks); otherwise a new one starts.
    if (s.id_trabajador > 0 && s.fecha.isValid()) {
        const auto guardada = liquidacion_guardada_de(conexion(), s.id_trabajador, s.fecha);
        if (!guardada) {
            mostrar_error(guardada.error());
        } else if (*guardada > 0) {
            // Extra lines gathered for whatever was on screen must not be drawn into the
            // settlement about to open.
            lineas_liquidacion_.clear();
            id_liquidacion_ = *guardada;
            ver_liquidacion();
            return;
        }
    }
    // Has to come before the lines below, because it resets the name, the reason and the dates
    // they set.
    empezar_de_nuevo();
    txtcodigo->setText(s.codigo);
    txtNombre->setText(s.nombre);
    poner_motivo(1);
    poner_fecha(DtpEgreso, s.fecha);
    // Not buscar_datos(): after the reset no worker is loaded and no egress is marked as chosen,
    // so that method would replace the selected date with the one on the worker's record.
    cargar_trabajador();
    verReporte();
}

void FrmLiquidacion::tomar_argumento(const ArgumentoVentana& argumento)
{
    // An argument of another type yields null and is ignored.
    if (const auto* s = argumento_ventana<SeleccionLiquidacion>(argumento))
        tomar_seleccion(*s);
}

// Keeps the open settlement and its worker together: with no settlement open the worker is 0,
// whatever was passed.
void FrmLiquidacion::poner_liquidacion(int id_liquidacion, int id_trabajador)
{
    id_liquidacion_ = id_liquidacion;
    trabajador_liquidacion_ = id_liquidacion != 0 ? id_trabajador : 0;
}

// Saves the drawn sheet, as a new settlement or over the open one. Permission, an up-to-date
// sheet, a check against the database and the clerk's confirmation come first, and any of them
// stops the save before a row is written from here.
void FrmLiquidacion::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!hoja_al_dia(QStringLiteral("guardarla")))
        return;
    // A run the sheet settles deleted or calculated again elsewhere is said
    // before the question.
    if (const auto v =
            verificar_guardado_liquidacion(conexion(), txtcodigo->text(), DtpEgreso->date(), calculo_.nominas_saldadas);
        !v) {
        mostrar_error(v.error());
        return;
    }
    // A net of 0 or below is said first, and saving it is no default.
    const QString pregunta = QStringLiteral("¿Confirma guardar la liquidación?");
    if (calculo_.adeudo.isEmpty()
            ? !avisos().pregunta(QApplication::applicationName(), pregunta)
            : !avisos().pregunta_no(QApplication::applicationName(), calculo_.adeudo + QStringLiteral(". ") + pregunta))
        return;
    // Remembered from before the save: 0 means a new settlement, whose id has to be adopted
    // afterwards. A second save then passes that id and not 0.
    const int abierta = id_liquidacion_;
    QString prestamos;
    const auto id = guardar_hoja_liquidacion(conexion(), contexto_sesion(),
                                             {abierta, txtcodigo->text(), DtpEgreso->date(), txtNombre->text()},
                                             fpReporte->hoja(), &prestamos);
    if (!id) {
        mostrar_error(id.error());
        return;
    }
    if (abierta == 0) {
        int trabajador = 0;
        codigo_trabajador(&trabajador);
        poner_liquidacion(*id, trabajador);
    }
    // The other lines are stored now: the sheet on screen is still the one
    // saved.
    lineas_liquidacion_.clear();
    // Emptying the extra lines changes the "Otros Conceptos" entry. Without a new snapshot the
    // sheet just saved would be refused as out of date on the next save or payment.
    hoja_dibujada_para_ = entradas_hoja();
    // His payroll past the egress still waiting to be converted is said
    // with the outcome (the converted one the save settles, or refuses).
    const auto pendiente = aviso_prenomina_pendiente(conexion(), txtcodigo->text(), DtpEgreso->date());
    QString mensaje = QStringLiteral("Proceso Realizado con Éxito!!!");
    if (!prestamos.isEmpty())
        mensaje += QStringLiteral("\n\n") + prestamos;
    if (pendiente && !pendiente->isEmpty())
        mensaje += QStringLiteral("\n\n") + *pendiente;
    avisos().mensaje(TipoAviso::Informacion, QApplication::applicationName(), mensaje);
    if (!pendiente)
        mostrar_error(pendiente.error());
    listar_liquidaciones();
}

// Fills the list and liquidaciones_ in the same order, as opening and deleting use the list's row
// as index into the vector. Sorting the list alone would break that match. After a read error both
// are empty.
void FrmLiquidacion::listar_liquidaciones()
{
    Lista->clear();
    liquidaciones_.clear();
    auto r = ::listar_liquidaciones(conexion());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    liquidaciones_ = std::move(*r);
    // Each item is owned by the list it is built with, so clear() above deletes the old ones.
    for (const LiquidacionListada& l : liquidaciones_)
        new QTreeWidgetItem(Lista, {fecha_visible(l.egreso), l.trabajador, QString::number(l.id)});
}

void FrmLiquidacion::abrir_liquidacion(int i)
{
    // A row of -1, which is what the list gives for an item it does not hold at top level, stops
    // here.
    if (i < 0 || i >= static_cast<int>(liquidaciones_.size()))
        return;
    lineas_liquidacion_.clear();
    id_liquidacion_ = liquidaciones_[i].id;
    ver_liquidacion();
}

// Deletes the settlement selected in the list after saying what that does to the worker's loans.
// If that text cannot be read nothing is deleted, since the clerk would be confirming without
// knowing the effect.
void FrmLiquidacion::eliminar_liquidacion()
{
    const int i = Lista->indexOfTopLevelItem(Lista->currentItem());
    if (i < 0 || i >= static_cast<int>(liquidaciones_.size()))
        return;
    if (!puede_escribir(this, permiso_eliminar))
        return;
    const LiquidacionListada l = liquidaciones_[i];
    // What it recorded of his loans goes back to them: said first.
    const auto prestamos = texto_eliminar_liquidacion(conexion(), l.id);
    if (!prestamos) {
        mostrar_error(prestamos.error());
        return;
    }
    if (!avisos().pregunta_no(QApplication::applicationName(),
                              (prestamos->isEmpty() ? QString() : *prestamos + QLatin1Char(' ')) +
                                  QStringLiteral("¿Confirma eliminar la liquidación?")))
        return;
    // Filled by the deletion with what was given back, and shown once the list has been refreshed.
    QString devuelto;
    if (const auto r = ::eliminar_liquidacion(conexion(), contexto_sesion(), l.id, l.trabajador, &devuelto); !r) {
        mostrar_rechazo_pago(r.error(), this);
        return;
    }
    poner_liquidacion(0, 0);
    listar_liquidaciones();
    if (!devuelto.isEmpty())
        mostrar_informacion(devuelto);
}

// Shows the saved settlement whose id the caller has put in id_liquidacion_. The sheet is drawn
// first; then the worker is loaded as for a new settlement, and the stored figures are written
// over the calculated ones. Changing that order would leave today's figures in the boxes beside a
// sheet drawn with the old ones.
void FrmLiquidacion::ver_liquidacion()
{
    // A local copy, because empezar_de_nuevo() further down zeroes the member and the id is put
    // back from here.
    const int id = id_liquidacion_;
    if (id < 1) {
        calculo_ = HojaCalculoLiquidacion();
        hoja_dibujada_para_.reset();
        return;
    }
    const auto encabezado = leer_encabezado_liquidacion(conexion(), id);
    if (!encabezado) {
        mostrar_error(encabezado.error());
        return;
    }
    // The saved sheet is drawn before anything on screen changes: a refusal
    // leaves the boxes as the clerk had them.
    EntradaLiquidacionGuardada e;
    e.id_liquidacion = id;
    // The window's present worker is the starting point, replaced below when the header and its
    // worker are found.
    e.nombre = txtNombre->text();
    e.ingreso = DTPIngreso->date();
    e.cargo = trabajador_.cargo;
    e.cuenta_prestaciones = trabajador_.cuenta_prestaciones;
    if (const auto& k = *encabezado) {
        const auto leido = leer_trabajador_liquidacion(conexion(), k->id_trabajador, k->egreso, chkRc->isChecked());
        if (!leido) {
            mostrar_error(leido.error());
            return;
        }
        if (const auto& t = *leido) {
            e.nombre = t->nombre;
            e.ingreso = t->fecha_ingreso;
            e.cargo = t->cargo;
            e.cuenta_prestaciones = t->cuenta_prestaciones;
        }
    }
    e.otras_lineas = lineas_liquidacion_;
    e.empresa_razon_social = sesion().empresa.empresa_razon_social;
    e.empresa_ciudad = sesion().empresa.empresa_ciudad;
    auto r = ::ver_liquidacion(conexion(), contexto_sesion(), e, fpReporte->hoja(), palette().color(backgroundRole()));
    fpReporte->sincronizar();
    if (!r) {
        calculo_ = HojaCalculoLiquidacion();
        hoja_dibujada_para_.reset();
        mostrar_error(r.error());
        return;
    }
    // The window in the liquidation's state: reason, egress date and its
    // worker, loaded for that date; what was typed gives way to what was
    // saved.
    if (const auto& k = *encabezado) {
        // Another worker's: nothing of the last stays (the sheet drawn).
        if (k->id_trabajador != trabajador_.id_trabajador) {
            empezar_de_nuevo(false);
            id_liquidacion_ = id;
        }
        // With no box marked as typed, loading the worker replaces everything without stopping to
        // ask.
        escritas_.clear();
        poner_motivo(std::max(0, cmbLiquidacion->findText(k->motivo)));
        poner_fecha(DtpEgreso, k->egreso);
        // Must be set before the load. cargar_trabajador() closes an open settlement that belongs
        // to someone else, and the loan figures leave this one out only when its worker matches.
        trabajador_liquidacion_ = k->id_trabajador;
        txtcodigo->setText(QString::number(k->id_trabajador));
        cargar_trabajador();
        // The salary the sheet was drawn with, not the one the worker has
        // today.
        txtSueldo->setText(formatear_monto(k->sueldo));
    }
    // Each box written as the screen values write it: the profit-sharing
    // days (a rate per day may have five places) and the food-ticket days
    // as plain numbers, the rest with the amount mask.
    const CajasLiquidacionGuardada& c = r->cajas;
    // valor refers to fields inside r, so the table is good only while r lives. A figure that was
    // not stored shows as "0,00".
    const struct {
        QLineEdit* caja;
        const std::optional<Decimal>& valor;
        bool simple;
    } cajas[] = {
        {txtIntPres, c.interes, false}, {txtDV, c.vacaciones, false}, {txtDBV, c.bono, false},
        {txtCT, c.cesta, true},         {txt80Lott, c.art80, false},  {txtUtil, c.utilidad, true},
    };
    for (const auto& k : cajas)
        k.caja->setText(!k.valor ? QStringLiteral("0,00") : k.simple ? k.valor->texto() : formatear_monto(*k.valor));
    // The overdue periods it pays: its blocks.
    if (c.vencidas) {
        // When the saved sheet gives no number of periods, the one just calculated on loading
        // stays.
        txtvVenc->setText(QString::number(*c.vencidas));
        txtvVenc->setToolTip(QString());
    }
    // Its interest typed only when its stored line says so; else the next
    // "Ver" takes the ledger's.
    if (c.interes_escrito)
        interes_escrito_ = InteresDe{trabajador_liquidacion_, DtpEgreso->date()};
    else
        interes_escrito_.reset();
    // Rebuilt from the stored sheet so that guardar() and liquidar() find the same data they would
    // after a Ver. The egress is the box's, which by now holds the saved date.
    calculo_ = HojaCalculoLiquidacion();
    calculo_.total_asignaciones = r->total_asignaciones;
    calculo_.total_deducciones = r->total_deducciones;
    txtTotAsig->setText(formatear_monto(calculo_.total_asignaciones));
    calculo_.lineas_pago = std::move(r->lineas_pago);
    calculo_.nominas_saldadas = std::move(r->nominas_saldadas);
    calculo_.adeudo = r->adeudo;
    calculo_.egreso = DtpEgreso->date();
    // Last of all, once every box has its saved value, so that the reopened sheet counts as up to
    // date.
    hoja_dibujada_para_ = entradas_hoja();
    for (const Fallo& f : r->avisos)
        mostrar_error(f);
}

// Opens the dialog for extra concepts and redraws the sheet whether or not anything was changed:
// the stored one if a settlement is open, a newly calculated one otherwise. The inner braces end
// the dialog before the redraw starts.
void FrmLiquidacion::otros_conceptos()
{
    {
        FrmAsigDed dialogo(id_liquidacion_, lineas_liquidacion_, this);
        dialogo.exec();
    }
    if (id_liquidacion_ != 0)
        ver_liquidacion();
    else
        verReporte();
}

// Turns the sheet into a bank movement. A sheet with payment lines must still match the boxes; an
// open settlement without them is read again from the database. The lines are then checked and any
// notice confirmed before the movement window opens.
void FrmLiquidacion::liquidar()
{
    if (!puede_escribir(this))
        return;
    // Its lines went to a payment annulled since: the saved liquidation
    // open is read again, as it stands, and paid without reopening it.
    if (calculo_.lineas_pago.empty() && id_liquidacion_ != 0)
        ver_liquidacion();
    else if (hoja_dibujada_para_ && !hoja_al_dia(QStringLiteral("liquidarla")))
        return;
    const auto pago = preparar_pago_liquidacion(conexion(), txtcodigo->text(), calculo_.lineas_pago, calculo_.egreso,
                                                calculo_.nominas_saldadas, prestamos_de_hoja(fpReporte->hoja()));
    if (!pago) {
        mostrar_rechazo_pago(pago.error(), this);
        return;
    }
    if (!pago->aviso.isEmpty() && !preguntar_no(pago->aviso + QStringLiteral("¿Desea Continuar?")))
        return;
    // The movement window takes the lines: a second payment needs the sheet
    // drawn again.
    calculo_.lineas_pago.clear();
    // The lines are already gone at this point, so closing that window without a movement does not
    // bring them back. For a saved settlement the next attempt reads them again; an unsaved one
    // needs another Ver.
    const auto id_mov = abrir_movimiento_tesoreria(pago->solicitud, this);
    if (!id_mov)
        return;
    const auto aviso = aviso_liquidacion_pagada(conexion(), *id_mov);
    if (!aviso) {
        mostrar_error(aviso.error());
        return;
    }
    mostrar_informacion(*aviso);
}

// Serves three widgets: Delete on the list, a click on the "Trabajador:" label, and leaving the
// code box. The first two are consumed by returning true.
bool FrmLiquidacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar_liquidacion();
        return true;
    }
    if (objeto == Label18 && evento->type() == QEvent::MouseButtonRelease) {
        buscar_trabajador();
        return true;
    }
    // Falls through to the base class, so the box still gets its own focus handling. A code that
    // is not a number is passed over in silence, which lets the clerk leave an empty box without
    // an error message.
    if (objeto == txtcodigo && evento->type() == QEvent::FocusOut) {
        int id = 0;
        if (codigo_trabajador(&id))
            buscar_datos();
    }
    return QWidget::eventFilter(objeto, evento);
}
