/*
 * Gathers the window's filters and options into one input, builds the salary grid from it and
 * keeps the figures in sueldos_, whose entry n-1 belongs to grid row n. That pairing turns a
 * marked row into a worker id, and the pre-payroll run receives the figures together with the
 * grid. llenando_ tells the window's own writes from the user's clicks, and tocada_ records
 * whether a build changed the grid before failing. Conversion and receipts work from the process
 * and payment date instead of the grid's figures. The base text and the paid salaries are
 * refreshed after each step that can change them.
 */
#include "annual/ui/frm_utilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "annual/base_utilidades.h"
#include "annual/prenomina_utilidades.h"
#include "annual/ui/apoyo_ventanas.h"
#include "annual/ui/frm_dconp.h"
#include "annual/ui/frm_pro_vacaciones.h"
#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/cursor_espera.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "masters/catalogos.h"
#include "payroll/ui/recibos_entregados.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/ui/frm_pre_nomina.h"

namespace {

const QString aplicacion_utilidades = QStringLiteral("SistNPW");
const QString seccion_utilidades = QStringLiteral("RegDsn");
const QString formato_fecha_utilidades = QStringLiteral("dd/MM/yyyy");
const QString menu_utilidades = QStringLiteral("11.002.007");
const QString ventana_recibos = QStringLiteral("FrmRecVac");
const QString conceptos_utilidades = QStringLiteral("FrmdConp");

}  // namespace

FrmUtilidades::FrmUtilidades(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmUtilidades"));
    setWindowTitle(titulo_utilidades);

    cmbProcesos = crear_combo(this, "cmbProcesos");
    cmbNomina = crear_combo(this, "cmbNomina");
    cmbSucursal = crear_combo(this, "cmbSucursal");
    cmbOrdenar = crear_combo(this, "cmbOrdenar");
    cmbOrdenar->setToolTip(QStringLiteral("Seleccione si desea ordenar"));
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Fecha Ingreso"),
                          QStringLiteral("Cédula")});
    DTPFecha = crear_fecha(this, "DTPFecha");
    DtpCorte = crear_fecha_opcional(this, "DtpCorte");
    DtpVdesde = crear_fecha_opcional(this, "DtpVdesde");
    DtpVHasta = crear_fecha_opcional(this, "DtpVHasta");
    chkFP = crear_casilla(this, "chkFP", QStringLiteral("Incluir sueldo en el mes de pago"));
    chkMesI = crear_casilla(this, "chkMesI", QStringLiteral("Validar mes de ingreso del trabajador"));
    chkPer =
        crear_casilla(this, "chkPer", QStringLiteral("Usar solo el período seleccionado para el cálculo del sueldo"));
    chkRdu = crear_casilla(this, "chkRdu", QStringLiteral("Remanente de utilidades"));
    chkSBVac = crear_casilla(this, "chkSBVac", QStringLiteral("Salario base durante el período de vacaciones"));
    ChkSi = crear_casilla(this, "ChkSi", QStringLiteral("Calcular salario integral (sueldo + Alic. Vacaciones)"));
    chkUtil = crear_casilla(this, "chkUtil", QStringLiteral("Multiplicar por la alícuota de utilidades"));
    chkvacacion = crear_casilla(this, "chkvacacion", QStringLiteral("Evaluar vacaciones en el último mes"));
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Marcar Todos"));
    chkTodos->setChecked(true);
    cmdConceptos = crear_boton(this, "cmdConceptos", QStringLiteral("Conceptos"));
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Pre-Nómina"));
    cmdNomina = crear_boton(this, "cmdNomina", QStringLiteral("Convertir en Nómina"));
    cmdRecibo = crear_boton(this, "cmdRecibo", QStringLiteral("Recibos"));
    segun_ventana(cmdConceptos, conceptos_utilidades);
    segun_ventana(cmdRecibo, ventana_recibos);
    fpListado = new GridHoja(this);
    fpListado->setObjectName(QStringLiteral("fpListado"));
    // Mouse presses on the cells arrive at the viewport, not at the grid widget, so the filter has
    // to sit there.
    fpListado->viewport()->installEventFilter(this);
    lblBase = new QLabel(this);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    lblBase->setWordWrap(true);
    lblBase->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Barra = barra_dos_paneles(this);

    auto etiqueta = [this](const QString& texto) {
        return new QLabel(texto, this);
    };
    auto* arriba = new QGridLayout;
    arriba->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    arriba->addWidget(cmbProcesos, 0, 1, 1, 3);
    arriba->addWidget(etiqueta(QStringLiteral("Nómina:")), 1, 0);
    arriba->addWidget(cmbNomina, 1, 1);
    arriba->addWidget(etiqueta(QStringLiteral("Sucrusal:")), 1, 2);
    arriba->addWidget(cmbSucursal, 1, 3);
    arriba->addWidget(etiqueta(QStringLiteral("Fecha Pago:")), 2, 0);
    arriba->addWidget(DTPFecha, 2, 1);
    arriba->addWidget(etiqueta(QStringLiteral("Fecha Corte:")), 2, 2);
    arriba->addWidget(DtpCorte, 2, 3);
    arriba->addWidget(etiqueta(QStringLiteral("Ordenar Por:")), 3, 0);
    arriba->addWidget(cmbOrdenar, 3, 1);
    arriba->addWidget(chkTodos, 3, 3);
    auto* Frame1 = new QGroupBox(QStringLiteral("Sueldo Acumulado"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* marco = new QGridLayout(Frame1);
    marco->addWidget(etiqueta(QStringLiteral("Desde:")), 0, 0);
    marco->addWidget(DtpVdesde, 0, 1);
    marco->addWidget(etiqueta(QStringLiteral("Hasta:")), 0, 2);
    marco->addWidget(DtpVHasta, 0, 3);
    const QList<QCheckBox*> casillas = {chkFP, chkMesI, chkPer, chkRdu, chkSBVac, ChkSi, chkUtil, chkvacacion};
    // Two boxes a row, each spanning two columns. For i = 5 the row is 1 + 5 / 2 = 3 and the
    // column (5 % 2) * 2 = 2. Eight boxes fill rows 1 to 4, which leaves row 5 to the button; a
    // ninth box would share that row.
    for (int i = 0; i < casillas.size(); ++i)
        marco->addWidget(casillas[i], 1 + i / 2, (i % 2) * 2, 1, 2);
    marco->addWidget(cmdConceptos, 5, 3);
    auto* cabecera = new QHBoxLayout;
    cabecera->addLayout(arriba);
    cabecera->addWidget(Frame1, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(fpListado, 1);
    todo->addWidget(lblBase);
    todo->addLayout(fila_botones({cmdProcesar, cmdNomina, cmdRecibo}));
    todo->addWidget(Barra);

    // Opening: each step that fails is passed over.
    filtro_conceptos_si().clear();
    // Done before the toggled signals are connected further down, so a state restored here does
    // not call mostrar_base() while the combos are still empty.
    recordar_casillas(this, {{chkFP, "Sfp"},
                             {chkMesI, "MesI"},
                             {chkPer, "per"},
                             {chkRdu, "Rdu"},
                             {chkSBVac, "sbvac"},
                             {ChkSi, "sin"},
                             {chkUtil, "cut"},
                             {chkvacacion, "vac"}});
    aplicar_estilo(this);
    // Read once, so that the default period, cut-off and payment date all start from the same day.
    const QDate hoy = QDate::currentDate();
    const PeriodoSueldo periodo = mes_anterior_utilidades(hoy);
    poner_fecha_opcional(DtpVdesde, periodo.desde);
    poner_fecha_opcional(DtpVHasta, periodo.hasta);
    poner_fecha_opcional(DtpCorte, hoy);
    // Three cases: "Null" means the clerk left the cut-off empty and empties it again, a valid
    // dd/MM/yyyy text restores that date, and anything else, such as a setting not yet written,
    // keeps today's date set just above.
    const QString corte = leer_ajuste(aplicacion_utilidades, seccion_utilidades, QStringLiteral("Fct"));
    if (corte == QLatin1String("Null"))
        vaciar_fecha(DtpCorte);
    else if (const QDate d = QDate::fromString(corte, formato_fecha_utilidades); d.isValid())
        poner_fecha_opcional(DtpCorte, d);
    const QDate pago = QDate::fromString(leer_ajuste(aplicacion_utilidades, seccion_utilidades, QStringLiteral("Fut")),
                                         formato_fecha_utilidades);
    // The payment date has no empty state here: an absent or unreadable setting falls back to
    // today.
    DTPFecha->setDate(pago.isValid() ? pago : hoy);
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_utilidad, false);
    }
    {
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    {
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }

    // Connected only after the dates and combos have their opening values. Connected earlier,
    // filling them would write the settings back and query the base again at each change; the
    // single mostrar_base() below covers them all.
    connect(DTPFecha, &QDateEdit::dateChanged, this, &FrmUtilidades::guardar_fechas);
    connect(DTPFecha, &QDateEdit::dateChanged, this, &FrmUtilidades::mostrar_base);
    connect(DtpCorte, &QDateEdit::dateChanged, this, &FrmUtilidades::guardar_fechas);
    connect(&fpListado->hoja(), &Hoja::celdas_cambiadas, this, &FrmUtilidades::marca_cambiada);
    // A resize counts as a touch only during the window's own writing, and once tocada_ is set it
    // stays set until the next build clears it.
    connect(&fpListado->hoja(), &Hoja::redimensionada, this, [this] { tocada_ = tocada_ || llenando_; });
    // clicked, unlike toggled, is not emitted by setChecked(), so marcar_todos() can put the box
    // back without calling itself.
    connect(chkTodos, &QCheckBox::clicked, this, &FrmUtilidades::marcar_todos);
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmUtilidades::mostrar_base);
    // These are the three options mostrar_base() reads: two choose the layout and ChkSi the
    // integral salary. The other boxes do not alter the text.
    for (QCheckBox* c : {chkPer, chkRdu, ChkSi})
        connect(c, &QCheckBox::toggled, this, &FrmUtilidades::mostrar_base);
    mostrar_base();
    connect(cmdConceptos, &QPushButton::clicked, this, [] { abrir_ventana(conceptos_utilidades, Apertura::Modal); });
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmUtilidades::procesar_prenomina_util);
    connect(cmdNomina, &QPushButton::clicked, this, &FrmUtilidades::convertir_nomina);
    connect(cmdRecibo, &QPushButton::clicked, this, &FrmUtilidades::recibos);
}

int FrmUtilidades::proceso() const
{
    return item_data_combo(ListaCombo(cmbProcesos));
}

void FrmUtilidades::mostrar_base()
{
    // A failure is written in the label, with no message box, because this runs at each change of
    // process, date or option. The return leaves the paid-salary column as it was.
    const auto base = base_utilidades(conexion(), proceso());
    if (!base) {
        lblBase->setText(base.error().mensaje());
        return;
    }
    const EntradaSueldosUtilidades e = entrada_sueldos();
    // The remainder option wins: with chkRdu and chkPer both ticked the layout is MesesRemanente,
    // and Periodo needs chkPer alone.
    const DisenoUtilidades diseno = e.remanente      ? DisenoUtilidades::MesesRemanente
                                    : e.solo_periodo ? DisenoUtilidades::Periodo
                                                     : DisenoUtilidades::Meses;
    lblBase->setText(texto_base_utilidades(*base, diseno, e.salario_integral));
    const auto pagados = diarios_pagados(conexion(), *base, proceso(), DTPFecha->date());
    if (!pagados) {
        lblBase->setText(pagados.error().mensaje());
        return;
    }
    // Written with llenando_ off. A change signalled for this column alone is dropped by
    // marca_cambiada(), which ignores ranges that do not reach the mark column.
    escribir_diarios_pagados(fpListado->hoja(), sueldos_, *pagados);
}

void FrmUtilidades::guardar_fechas()
{
    guardar_ajuste(aplicacion_utilidades, seccion_utilidades, QStringLiteral("Fut"),
                   DTPFecha->date().toString(formato_fecha_utilidades));
    const QDate corte = fecha_opcional(DtpCorte);
    // An empty cut-off is stored as the word "Null" so that the constructor can tell it from a
    // setting never written, which it replaces with today.
    guardar_ajuste(aplicacion_utilidades, seccion_utilidades, QStringLiteral("Fct"),
                   corte.isValid() ? corte.toString(formato_fecha_utilidades) : QStringLiteral("Null"));
}

EntradaSueldosUtilidades FrmUtilidades::entrada_sueldos() const
{
    EntradaSueldosUtilidades e;
    e.remanente = chkRdu->isChecked();
    e.solo_periodo = chkPer->isChecked();
    e.salario_integral = ChkSi->isChecked();
    e.sueldo_base_vacaciones = chkSBVac->isChecked();
    e.evaluar_vacaciones = chkvacacion->isChecked();
    e.validar_mes_ingreso = chkMesI->isChecked();
    e.incluir_mes_pago = chkFP->isChecked();
    e.multiplicar_alicuota = chkUtil->isChecked();
    e.desde = fecha_opcional(DtpVdesde);
    e.hasta = fecha_opcional(DtpVHasta);
    e.fecha_pago = DTPFecha->date();
    e.fecha_corte = fecha_opcional(DtpCorte);
    // Entry 0 and an empty combo both leave the id at its default; only a later entry sets one.
    // The branch below follows the same rule.
    if (cmbNomina->currentIndex() > 0)
        e.id_nomina = cmbNomina->currentData().toInt();
    if (cmbSucursal->currentIndex() > 0)
        e.id_sucursal = cmbSucursal->currentData().toInt();
    // The order is passed as the position in the combo: 0 surname, 1 first name, 2 hire date, 3
    // identity number. Reordering the entries in the constructor would change what each number
    // means to the builder.
    e.orden = cmbOrdenar->currentIndex();
    return e;
}

void FrmUtilidades::verReporte()
{
    // Cleared before each build, since marking all the rows may have set it in the meantime.
    tocada_ = false;
    llenando_ = true;
    // The leading :: reaches the free function; without it the name would find this method.
    auto r = ::verReporte(conexion(), entrada_sueldos(), fpListado->hoja());
    // Lowered before anything else runs, so that later clicks on the marks are stored again.
    llenando_ = false;
    fpListado->sincronizar();
    // A build that stopped half-way leaves rows without figures: the run
    // takes none of them. The checks leave the grid and its figures as they
    // were.
    if (r)
        sueldos_ = std::move(*r);
    else if (tocada_)
        sueldos_ = {};
    // Runs once sueldos_ is settled, because the paid salaries are written against its rows, and
    // ahead of the error box, so the window is already up to date behind it.
    mostrar_base();
    if (!r)
        mostrar_error(r.error());
}

void FrmUtilidades::marca_cambiada(int col1, int fila1, int col2, int fila2)
{
    // While the window writes, a change only notes that the grid was touched; nothing is stored.
    if (llenando_) {
        tocada_ = true;
        return;
    }
    // Goes on only when the changed range includes the mark column and starts at row 1 or later.
    if (col1 > col_marca_utilidad || col2 < col_marca_utilidad || fila1 < 1)
        return;
    Hoja& h = fpListado->hoja();
    if (!puede_escribir(this)) {
        // The marks stay as stored: the click is undone.
        llenando_ = true;
        // Each mark in the range is inverted back. llenando_ is raised around the loop because
        // every write can signal a change, which would otherwise come back into this method.
        for (int f = fila1; f <= fila2 && f <= h.filas(); ++f)
            h.celda(col_marca_utilidad, f).casilla(!h.marcada(col_marca_utilidad, f));
        llenando_ = false;
        fpListado->sincronizar();
        return;
    }
    // Stops at the last row that has figures, so the totals row after them is never looked up.
    // Sheet rows count from 1 and the vector from 0: row 3 is filas[2].
    for (int f = fila1; f <= fila2 && f <= static_cast<int>(sueldos_.filas.size()); ++f) {
        const int id = sueldos_.filas[static_cast<size_t>(f - 1)].id_trabajador;
        if (id <= 0)
            continue;
        // Each row is stored by its own call, so a failure is reported and the remaining rows are
        // still tried.
        if (const auto r = marcar_utilidades(conexion(), {id}, h.marcada(col_marca_utilidad, f)); !r)
            mostrar_error(r.error());
    }
}

void FrmUtilidades::marcar_todos(bool marcada)
{
    if (!puede_escribir(this)) {
        // By now the click has already switched the box, so the opposite of the new state is the
        // one it had.
        chkTodos->setChecked(!marcada);
        return;
    }
    Hoja& h = fpListado->hoja();
    std::vector<int> ids;
    // Keeps marca_cambiada() from storing the rows one by one; the ids are collected and stored in
    // a single call after the loop.
    llenando_ = true;
    // The totals row takes the mark too; it names no worker.
    for (int f = 1; f <= h.filas(); ++f) {
        h.celda(col_marca_utilidad, f).casilla(marcada);
        if (f <= static_cast<int>(sueldos_.filas.size()))
            ids.push_back(sueldos_.filas[static_cast<size_t>(f - 1)].id_trabajador);
    }
    llenando_ = false;
    if (const auto r = marcar_utilidades(conexion(), ids, marcada); !r)
        mostrar_error(r.error());
}

bool FrmUtilidades::contar_fpListado() const
{
    const Hoja& h = fpListado->hoja();
    for (int f = 1; f <= h.filas(); ++f) {
        if (h.marcada(col_marca_utilidad, f))
            return true;
    }
    return false;
}

void FrmUtilidades::procesar_prenomina_util()
{
    if (!puede_escribir(this))
        return;
    // The date signals save only when a date changes, so this also stores dates the clerk accepted
    // as they opened.
    guardar_fechas();
    EntradaPrenominaUtil e;
    e.id_proceso = proceso();
    e.proceso = cmbProcesos->currentText();
    e.fecha_pago = DTPFecha->date();
    e.sueldo_desde = fecha_opcional(DtpVdesde);
    e.sueldo_hasta = fecha_opcional(DtpVHasta);
    e.fecha_corte = fecha_opcional(DtpCorte);

    // value(0) and value(1) give null when the bar has fewer labels, hence the tests in the
    // progress callback. It holds the list by reference, which is sound because the run ends
    // before this method returns.
    const auto paneles = Barra->findChildren<QLabel*>();
    OpcionesPrenominaUtil o;
    o.confirmar_recalculo = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    o.avance = [&paneles](const AvancePrenomina& a) {
        if (QLabel* panel = paneles.value(0))
            panel->setText(a.texto);
        if (QLabel* panel = paneles.value(1))
            panel->setText(QString::number(a.actual) + QStringLiteral(" / ") + QString::number(a.total));
        // The run occupies the interface thread, so the panels are repainted only if pending
        // events are handled here.
        QApplication::processEvents();
        return true;
    };
    ResultadoPrenominaVac r;
    {
        // The block limits the wait cursor to the run itself, before the outcome is announced.
        CursorEspera espera;
        // The figures come from sueldos_ and the marks from the grid, so the two must still
        // describe the same rows. This is why a build that fails half-way empties sueldos_.
        r = ::procesar_prenomina_util(conexion(), e, filas_prenomina_util(sueldos_, fpListado->hoja()), o);
    }
    for (QLabel* panel : paneles)
        panel->clear();
    // Refreshed whatever the outcome, while the pre-payroll is shown only if avisar_corrida()
    // answers true.
    mostrar_base();
    if (avisar_corrida(r, QStringLiteral("Proceso realizado con Éxito!!")))
        Imprimir();
}

void FrmUtilidades::Imprimir()
{
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso antes de «Imprimir»."));
        return;
    }
    SeleccionPrenomina c;
    c.id_proceso = proceso();
    c.tipo_trabajador = cmbNomina->currentIndex() > 0 ? cmbNomina->currentData().toInt() : 0;
    c.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toInt() : 0;
    // Both ends are the payment date, so the selection covers that single day.
    c.desde = DTPFecha->date();
    c.hasta = DTPFecha->date();
    // A pre-payroll window already open is reused. Otherwise one is opened and looked up again,
    // and the null test after it covers an opening that gave no window.
    FrmPreNomina* v = FrmPreNomina::abierta();
    if (!v) {
        abrir_ventana(QStringLiteral("FrmPreNomina"), Apertura::HijaSinContar, QString(),
                      EntregaPreNomina{procesos_utilidad});
        v = FrmPreNomina::abierta();
    }
    if (v)
        v->mostrar_corrida(procesos_utilidad, c);
}

void FrmUtilidades::eliminar()
{
    eliminar_prenomina_ventana(this, menu_utilidades, proceso(), cmbProcesos->currentText(), DTPFecha->date());
    // Runs whether or not anything was deleted, so the paid-salary column follows what is stored
    // now.
    mostrar_base();
}

void FrmUtilidades::convertir_nomina()
{
    if (!puede_escribir(this))
        return;
    // The grid serves only this check, through two facts: whether it has rows and whether one is
    // marked. The conversion below receives the process and date, not the marks.
    if (!confirmar_conversion(fpListado->hoja().filas() > 0, contar_fpListado()))
        return;
    // Declared outside the block so that the result outlives the wait cursor. The empty failure
    // only gives it a first value, which the call replaces.
    Resultado<ResultadoConversion> r = Fallo::regla(QString());
    {
        CursorEspera espera;
        r = convertir_utilidades(conexion(), contexto_sesion(), proceso(), cmbProcesos->currentText(),
                                 DTPFecha->date());
    }
    // Comes before the result is examined, so the base is refreshed after a failed conversion too.
    mostrar_base();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(r->mensaje);
}

void FrmUtilidades::recibos()
{
    // Without a registered receipts window nothing happens, and no audit entry is written either.
    if (ventana_registrada(ventana_recibos).isEmpty())
        return;
    EntregaRecibos e;
    e.modo = 0;
    e.procesada = false;
    e.desde = DTPFecha->date();
    e.hasta = DTPFecha->date();
    e.id_proceso = proceso();
    // Recorded before the window opens, because the modal call at the end does not return until it
    // is closed.
    registrar_auditoria(QStringLiteral("Visualizó la Pre-Nómina de utilidades") + cmbProcesos->currentText() +
                            QStringLiteral(" de la nómina Personalizada de Fecha ") +
                            DTPFecha->date().toString(formato_fecha_utilidades),
                        QString());
    if (cmbNomina->currentIndex() > 0)
        e.id_nomina = cmbNomina->currentData().toInt();
    // Every worker and department of the run.
    abrir_ventana(ventana_recibos, Apertura::Modal, QString(), e);
}

bool FrmUtilidades::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only right presses are picked out. The event then goes on to the base class, so the grid
    // still handles the press itself.
    if (objeto == fpListado->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::RightButton)
            pulsar_listado(raton->button(), raton->position().toPoint());
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmUtilidades::pulsar_listado(Qt::MouseButton boton, const QPoint& posicion)
{
    Hoja& h = fpListado->hoja();
    if (boton != Qt::RightButton || h.filas() == 0)
        return;
    // The position is in viewport coordinates, as indexAt() expects. Model rows count from 0 and
    // sheet rows from 1, so model row 4 is sheet row 5 and its worker is filas[4]. A press outside
    // the cells falls back to the active row.
    const QModelIndex i = fpListado->indexAt(posicion);
    const int fila = i.isValid() ? i.row() + 1 : h.fila_activa();
    // The totals row names no worker: nothing to hand over.
    if (fila < 1 || fila > static_cast<int>(sueldos_.filas.size()))
        return;
    h.activar(col_id_utilidad, fila);
    SeleccionDatosAdicionales& s = seleccion_menu_;
    // Reset first, so that nothing from an earlier right click stays in the selection.
    s = SeleccionDatosAdicionales();
    s.id_trabajador = sueldos_.filas[static_cast<size_t>(fila - 1)].id_trabajador;
    s.modo_datos_adic = -1;
    s.dias_disfrutados_sel = QStringLiteral("0");
    s.menu = menu_de_ventana(this);
    // The selection and the session's worker are set before the menu opens: exec() blocks until it
    // closes, and a window opened from it may ask argumento_menu() meanwhile.
    sesion().id_trabajador_actual = s.id_trabajador;
    if (QMenu* menu = menu_emergente(QStringLiteral("mv_01")))
        menu->exec(fpListado->viewport()->mapToGlobal(posicion));
    // Asked whatever was picked, even if the menu was dismissed or none was found; only a yes
    // rebuilds the grid.
    if (avisos().pregunta(titulos_avisos().decision, QStringLiteral("¿Desea actualizar la información?")))
        verReporte();
}

ArgumentoVentana FrmUtilidades::argumento_menu(const QString& ventana) const
{
    // Only "FrmVacDes", in any letter case, receives the selection kept by the last right click;
    // other windows get an empty argument.
    if (ventana.compare(QLatin1String("FrmVacDes"), Qt::CaseInsensitive) != 0)
        return ArgumentoVentana();
    return seleccion_menu_;
}
