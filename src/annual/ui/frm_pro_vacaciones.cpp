/*
 * Runs the collective vacation window: it lists the workers with their entitlement, keeps the
 * ticks that decide who takes part, and starts the vacation pre-payroll and its conversion into
 * payroll. The widgets are packed into an input record, the list built from it fills filas_ and
 * the grid Lista in the same order, and each grid row carries its index into filas_. Ticks go from
 * the grid to filas_ and on to the stored run list, while llenando_ mutes that path when the
 * window sets ticks itself. The pre-payroll rebuilds the list first; the conversion works on
 * filas_ as it stands.
 */
#include "annual/ui/frm_pro_vacaciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annual/confirmacion_vacaciones.h"
#include "annual/pago_vacaciones.h"
#include "annual/prenomina_vacaciones.h"
#include "annual/ui/apoyo_ventanas.h"
#include "annual/vacaciones_trabajador.h"
#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "payroll/lista_personalizada.h"
#include "payroll/ui/recibos_entregados.h"

namespace {

const QString aplicacion_vacaciones = QStringLiteral("SistNPW");
const QString seccion_vacaciones = QStringLiteral("RegDsn");
// Used both to write the dates in guardar_fechas() and to parse them in the constructor. If the
// two sides differ, the stored text no longer parses, and the window opens on today with no
// collective return.
const QString formato_fecha_vacaciones = QStringLiteral("dd/MM/yyyy");
const QString menu_vacaciones = QStringLiteral("11.002.006");
const QString ventana_recibos_vac = QStringLiteral("FrmRecVac");

// List columns the window reads.
constexpr int col_id_vacacion = 12;
// These indices must follow the column order of columnas_fila(). Columns 12, 18, 19 and 21 have
// width 0 in anchos and so are hidden, but their text is still there for pulsar_lista() to read;
// 20 is the one on view.
constexpr int col_vac_dias = 18;
constexpr int col_obser = 19;
constexpr int col_pendientes = 20;
constexpr int col_sueldov = 21;

// Design widths in twips of the 22 columns (0: hidden).
constexpr int anchos[22] = {5292, 2117, 2117, 2117, 2117, 2117, 2117, 2117, 2117, 1676, 1676,
                            1676, 0,    1411, 1411, 0,    0,    0,    0,    0,    2646, 0};

// For figures read back from the list's own cells: text that is no number gives a default Decimal
// without a message. What the clerk types goes through dias_promedio() instead, which reports the
// error.
Decimal numero_de(const QString& texto)
{
    return numero_escrito(texto).value_or(Decimal());
}

// The days the accumulated salary is averaged over, as typed: empty is 0
// (the days of the range); what is no number, or is below 0, stops the run
// or the confirmation naming the box, never taken as 0.
Resultado<Decimal> dias_promedio(const QLineEdit* caja)
{
    return dias_escritos(QStringLiteral("Días del Sueldo Acumulado"), caja->text());
}

}  // namespace

// Builds the widgets, lays them out, loads the remembered values and connects the window's own
// slots last. That order matters: setting the stored dates and process before the connections
// exist does not write them back to the settings.
FrmProVacaciones::FrmProVacaciones(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmProVacaciones"));
    setWindowTitle(titulo_vacaciones_colectivas);

    cmbProcesos = crear_combo(this, "cmbProcesos");
    DtpFecha = crear_fecha(this, "DtpFecha");
    // An optional date box can be empty, and fecha_opcional() then gives an invalid date. DtpFecha
    // above is a plain date box, so a start date is there at all times.
    DTPFRCol = crear_fecha_opcional(this, "DTPFRCol");
    txtDiasVac = crear_caja_numero(this, "txtDiasVac");
    txtBonoVac = crear_caja_numero(this, "txtBonoVac");
    txtDias = crear_caja_numero(this, "txtDias");
    DtpVdesde = crear_fecha_opcional(this, "DtpVdesde");
    DtpVHasta = crear_fecha_opcional(this, "DtpVHasta");
    chkFeriado = crear_casilla(this, "chkFeriado", QStringLiteral("Validar feriados"));
    chkVA = crear_casilla(this, "chkVA", QStringLiteral("Vacaciones anticipadas"));
    chk2doBono = crear_casilla(this, "chk2doBono", QStringLiteral("Bono adicional a partir 2do año"));
    chkAdicional = crear_casilla(this, "chkAdicional", QStringLiteral("Solo día adicional"));
    chkAdicional->setToolTip(QStringLiteral("Calcula las vacaciones solo con el día adicional"));
    ChkDias = crear_casilla(this, "ChkDias", QStringLiteral("NO prorratear días de disfrute"));
    chk2doAdic = crear_casilla(this, "chk2doAdic", QStringLiteral("Día adicional a partir 2do año"));
    chk2doAdic->setToolTip(QStringLiteral("Calcula el año adicional a partir del segundo"));
    chkBonoa = crear_casilla(this, "chkBonoa", QStringLiteral("Bono adicional a la fecha"));
    chkPromediar = crear_casilla(this, "chkPromediar", QStringLiteral("Promediar asignaciones en base a días"));
    chkDiaAdic = crear_casilla(this, "chkDiaAdic", QStringLiteral("Calcular días adicionales a la fecha"));
    chkDiaAdic->setToolTip(QStringLiteral("Calcula los días adicionales sin que haya disfrutado todas las vacaciones"));
    chkVr = crear_casilla(this, "chkVr", QStringLiteral("Validar regreso"));
    chkVr->setToolTip(QStringLiteral("Verifica que el día de regreso esté entre lunes y viernes"));
    chkSueldoBase = crear_casilla(this, "chkSueldoBase", QStringLiteral("En función al sueldo base"));
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Quitar Todos"));
    cmdPersonal = crear_boton(this, "cmdPersonal", QStringLiteral("Trabajadores"));
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Pre-Nómina"));
    cmdNomina = crear_boton(this, "cmdNomina", QStringLiteral("Convertir en Nómina"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels(encabezados_lista_vacaciones());
    for (int i = 0; i < 22; ++i) {
        // A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make one pixel: the first
        // column, 5292 / 15, comes to 352 pixels by integer division. A width of 0 hides the
        // column rather than shrinking it.
        if (anchos[i] == 0)
            Lista->setColumnHidden(i, true);
        else
            Lista->setColumnWidth(i, anchos[i] / 15);
    }
    // Mouse presses on an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there for eventFilter() to see them.
    Lista->viewport()->installEventFilter(this);
    lblProcesar = new QLabel(this);
    lblProcesar->setObjectName(QStringLiteral("lblProcesar"));
    lblPagos = new QLabel(this);
    lblPagos->setObjectName(QStringLiteral("lblPagos"));
    lblPagos->setWordWrap(true);
    lblPagos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Barra = barra_dos_paneles(this);
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));

    auto etiqueta = [this](const QString& texto) {
        return new QLabel(texto, this);
    };
    auto* arriba = new QGridLayout;
    arriba->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    arriba->addWidget(cmbProcesos, 0, 1, 1, 3);
    arriba->addWidget(etiqueta(QStringLiteral("Fecha inicio:")), 1, 0);
    arriba->addWidget(DtpFecha, 1, 1);
    arriba->addWidget(etiqueta(QStringLiteral("Regreso Colectivo")), 1, 2);
    arriba->addWidget(DTPFRCol, 1, 3);
    arriba->addWidget(etiqueta(QStringLiteral("Dias Vacaciones")), 2, 0);
    arriba->addWidget(txtDiasVac, 2, 1);
    arriba->addWidget(etiqueta(QStringLiteral("Dias Bono Vacacional")), 2, 2);
    arriba->addWidget(txtBonoVac, 2, 3);
    auto* marco = new QGroupBox(QStringLiteral("Sueldo Acumulado"), this);
    auto* rango = new QGridLayout(marco);
    rango->addWidget(etiqueta(QStringLiteral("Desde:")), 0, 0);
    rango->addWidget(DtpVdesde, 0, 1);
    rango->addWidget(etiqueta(QStringLiteral("Hasta:")), 1, 0);
    rango->addWidget(DtpVHasta, 1, 1);
    rango->addWidget(txtDias, 2, 1);
    auto* opciones = new QGridLayout;
    const QList<QCheckBox*> casillas = {chkFeriado, chkVA,        chk2doBono, chkAdicional, ChkDias,       chk2doAdic,
                                        chkBonoa,   chkPromediar, chkDiaAdic, chkVr,        chkSueldoBase, chkTodos};
    // Three boxes to a row, filled left to right: ChkDias, at index 4, lands in row 1, column 1.
    // The order of the list above is thus the order on screen.
    for (int i = 0; i < casillas.size(); ++i)
        opciones->addWidget(casillas[i], i / 3, i % 3);
    auto* cabecera = new QHBoxLayout;
    cabecera->addLayout(arriba);
    cabecera->addWidget(marco);
    cabecera->addLayout(opciones, 1);
    cabecera->addWidget(pLogo, 0, Qt::AlignTop | Qt::AlignRight);
    auto* botones = fila_botones({cmdPersonal, cmdProcesar, cmdNomina});
    // The progress text goes in front of the buttons; procesar_prenomina_vac() fills it during a
    // run and clears it afterwards.
    botones->insertWidget(0, lblProcesar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(Lista, 1);
    todo->addWidget(lblPagos);
    todo->addLayout(botones);
    todo->addWidget(Barra);

    // Opening: each step that fails is passed over.
    aplicar_estilo(this);
    mostrar_logo(pLogo);
    const QDate hoy = QDate::currentDate();
    // A missing or malformed setting parses to an invalid date, which is why isValid() is asked
    // below before the value is used.
    const QDate inicio = QDate::fromString(
        leer_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Frs")), formato_fecha_vacaciones);
    const QDate regreso = QDate::fromString(
        leer_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Frv")), formato_fecha_vacaciones);
    DtpFecha->setDate(inicio.isValid() ? inicio : hoy);
    // Without a stored return date each worker returns on his own: a
    // collective date of today would end a later start's enjoyment before
    // it begins.
    poner_fecha_opcional(DTPFRCol, regreso);
    // Set anew at each opening, since the averaging days are not among the remembered values.
    txtDias->setText(QStringLiteral("0"));
    // Nine of the twelve boxes are tied to a setting. chkVr, chkSueldoBase and chkTodos are not,
    // so they do not carry over from one opening to the next.
    recordar_casillas(this, {{chkFeriado, "Vacf"},
                             {chkPromediar, "Pro"},
                             {chkAdicional, "Vacda"},
                             {chk2doAdic, "Vda"},
                             {chk2doBono, "Vba"},
                             {chkVA, "Van"},
                             {chkDiaAdic, "Vac"},
                             {chkBonoa, "Vacb"},
                             {ChkDias, "Vacdd"}});
    ListaCombo procesos(cmbProcesos);
    llenar_combo_procesos(conexion(), procesos, procesos_vacacion, false);
    // The process last chosen, while it is still a vacation process.
    const int elegido = leer_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Vpr")).toInt();
    // A setting that is missing or no number reads as 0 and selects nothing. findData() also gives
    // -1 when the stored process is no longer in the combo, so both cases leave the box without a
    // choice.
    cmbProcesos->setCurrentIndex(elegido > 0 ? cmbProcesos->findData(elegido) : -1);
    // empresa_ is filled here for the first time and then travels in entrada_lista(). On failure
    // the two boxes stay as they were created and the window still opens.
    if (cargar_empresa_vac(conexion(), empresa_)) {
        txtDiasVac->setText(numero_en_caja(empresa_.dias_ley));
        txtBonoVac->setText(numero_en_caja(empresa_.bono_ley));
    }

    // activated comes from a choice by the user and not from setCurrentIndex(), so the remembered
    // process changes just when the clerk picks one.
    connect(cmbProcesos, &QComboBox::activated, this, [this] {
        guardar_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Vpr"), QString::number(proceso()));
    });
    connect(DtpFecha, &QDateEdit::dateChanged, this, &FrmProVacaciones::guardar_fechas);
    connect(DTPFRCol, &QDateEdit::dateChanged, this, &FrmProVacaciones::guardar_fechas);
    // itemChanged also fires for changes of data roles and for other columns. The check box lives
    // in column 0, so the rest is dropped here, and marcar_fila() sorts out whether the tick
    // itself changed.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int columna) {
        if (columna == 0)
            marcar_fila(item);
    });
    // clicked, unlike toggled, is not emitted by setChecked(). quitar_todos() relies on this when
    // it unticks the box itself, as it would otherwise be called again.
    connect(chkTodos, &QCheckBox::clicked, this, &FrmProVacaciones::quitar_todos);
    // currentIndexChanged, unlike activated above, also follows changes made by code, so the
    // payment text keeps up with the combo however it is set.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmProVacaciones::mostrar_pagos);
    for (QCheckBox* c : {chkDiaAdic, chkBonoa})
        connect(c, &QCheckBox::toggled, this, &FrmProVacaciones::mostrar_pagos);
    // The stored process was selected before the connection above existed, so the first text has
    // to be asked for explicitly.
    mostrar_pagos();
    connect(cmdPersonal, &QPushButton::clicked, this, &FrmProVacaciones::editar_trabajadores);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmProVacaciones::procesar_prenomina_vac);
    connect(cmdNomina, &QPushButton::clicked, this, &FrmProVacaciones::convertir_nomina);
}

// The id is kept as item data in the combo, apart from the visible name. Imprimir() takes a value
// of 0 or below as no process chosen.
int FrmProVacaciones::proceso() const
{
    return item_data_combo(ListaCombo(cmbProcesos));
}

// Rewrites the text under the list from the process and the two options that count to date. An
// error is written into the same label instead of a message box, so that changing the combo or a
// box is not interrupted.
void FrmProVacaciones::mostrar_pagos()
{
    const auto pagos = pagos_vacacion(conexion(), proceso());
    lblPagos->setText(pagos ? texto_pagos_vacacion(*pagos, chkDiaAdic->isChecked(), chkBonoa->isChecked())
                            : pagos.error().mensaje());
}

QDate FrmProVacaciones::regreso_colectivo() const
{
    return fecha_opcional(DTPFRCol);
}

// Runs on a change of either date and writes both keys each time, so the stored pair matches the
// window. procesar_prenomina_vac() calls it too, before a run.
void FrmProVacaciones::guardar_fechas()
{
    // An emptied collective return stays empty: kept, it would come back at
    // the next opening and end every worker's enjoyment on it.
    guardar_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Frv"),
                   regreso_colectivo().isValid() ? regreso_colectivo().toString(formato_fecha_vacaciones) : QString());
    guardar_ajuste(aplicacion_vacaciones, seccion_vacaciones, QStringLiteral("Frs"),
                   DtpFecha->date().toString(formato_fecha_vacaciones));
}

// Takes a snapshot of the options and dates for construir_lista_vacaciones(). Nothing is checked
// here: dates left empty go on as invalid dates.
EntradaListaVacaciones FrmProVacaciones::entrada_lista() const
{
    EntradaListaVacaciones e;
    e.fecha_inicio = DtpFecha->date();
    e.regreso_colectivo = regreso_colectivo();
    e.sueldo_desde = fecha_opcional(DtpVdesde);
    e.sueldo_hasta = fecha_opcional(DtpVHasta);
    e.opciones.dias_a_la_fecha = chkDiaAdic->isChecked();
    e.opciones.bono_a_la_fecha = chkBonoa->isChecked();
    e.opciones.anticipadas = chkVA->isChecked();
    e.opciones.dia_segundo_anio = chk2doAdic->isChecked();
    e.opciones.bono_segundo_anio = chk2doBono->isChecked();
    e.opciones.solo_dia_adicional = chkAdicional->isChecked();
    e.opciones.no_prorratear = ChkDias->isChecked();
    e.validar_regreso = chkVr->isChecked();
    e.validar_feriados = chkFeriado->isChecked();
    e.promediar = chkPromediar->isChecked();
    // These two flags come from the session's company, while empresa_ below holds the vacation
    // figures loaded by this window.
    e.empresa_colectivo = sesion().empresa.empresa_colectivo;
    e.empresa_gobierno = sesion().empresa.empresa_gobierno;
    e.empresa = empresa_;
    return e;
}

// Rebuilds the list from the current options, then stores the ticked rows as unconfirmed
// vacations. It runs on the toolbar's order, after the worker editor and the popup menu close, and
// ahead of each pre-payroll.
void FrmProVacaciones::verReporte()
{
    const auto lista = construir_lista_vacaciones(conexion(), entrada_lista());
    // Without a list, the rows, the grid and empresa_ stay as the last successful build left them.
    if (!lista) {
        mostrar_error(lista.error());
        return;
    }
    empresa_ = lista->empresa;
    filas_ = lista->filas;
    // Setting data on an item already in the grid emits itemChanged. Without this flag, storing
    // the row index of a ticked worker would call marcar_fila() while the check box is still
    // unset, and he would be written out of the run list.
    llenando_ = true;
    Lista->clear();
    for (size_t i = 0; i < filas_.size(); ++i) {
        const FilaVacacion& f = filas_[i];
        auto* item = new QTreeWidgetItem(Lista, columnas_fila(f));
        // The index into filas_ is how marcar_fila() and quitar_todos() get from a grid row to its
        // record, so filas_ must not be reordered or shortened while these items exist.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setData(0, Qt::UserRole + 1, f.clave);
        item->setData(0, Qt::UserRole + 2, f.icono);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, f.marcada ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(16, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(21, Qt::AlignRight | Qt::AlignVCenter);
    }
    llenando_ = false;
    // A list can arrive together with a failed state. The rows are shown all the same, but the
    // error is reported and the write further down is skipped.
    if (!lista->estado)
        mostrar_error(lista->estado.error());
    for (const QString& aviso : lista->avisos)
        mostrar_error(aviso);
    // The ticked rows become the workers' unconfirmed vacation rows, which
    // the receipts read; a user who may not write only sees the list (rights
    // that cannot be read are said, and nothing is written).
    if (lista->estado && puede_escribir_sin_aviso(this)) {
        // The averaging days are parsed at this point, after the grid is filled, so a wrong number
        // in txtDias is reported with the list already on view and holds back just the write.
        const auto entrada = entrada_confirmacion();
        if (!entrada)
            mostrar_error(entrada.error());
        else if (const auto r = confirmar_vacaciones(conexion(), *entrada, filas_, false); !r)
            mostrar_error(fallo_sql(r.error()));
    }
}

// Collects what confirming needs, and fails when txtDias does not hold a usable number.
// verReporte() and convertir_nomina() share it, so unconfirmed and confirmed rows are worked out
// from the same fields.
Resultado<EntradaConfirmacion> FrmProVacaciones::entrada_confirmacion() const
{
    const auto dias = dias_promedio(txtDias);
    if (!dias)
        return dias.error();
    EntradaConfirmacion e;
    e.fecha_inicio = DtpFecha->date();
    e.regreso_colectivo = regreso_colectivo();
    e.sueldo_desde = fecha_opcional(DtpVdesde);
    e.sueldo_hasta = fecha_opcional(DtpVHasta);
    e.dias_promedio = *dias;
    e.promediar = chkPromediar->isChecked();
    e.solo_dia_adicional = chkAdicional->isChecked();
    e.dias_a_la_fecha = chkDiaAdic->isChecked();
    return e;
}

// Carries one tick made by the user to filas_ and to the stored run list. It returns early while
// the window fills the grid, for an index outside filas_, and when the tick already agrees with
// the record.
void FrmProVacaciones::marcar_fila(QTreeWidgetItem* item)
{
    if (llenando_)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(filas_.size()))
        return;
    const bool marcada = item->checkState(0) == Qt::Checked;
    // Other changes to column 0, such as the icon role set below, also end up here; with the tick
    // equal to the record there is nothing to store.
    if (marcada == filas_[static_cast<size_t>(i)].marcada)
        return;
    if (!puede_escribir(this)) {
        // The run list stays as stored: the tick goes back.
        llenando_ = true;
        // The record has not been touched yet, so turning the box back is enough to make grid,
        // filas_ and run list agree again.
        item->setCheckState(0, marcada ? Qt::Unchecked : Qt::Checked);
        llenando_ = false;
        return;
    }
    // The record must change before the item's data does. setData() emits itemChanged and enters
    // this method again, and the nested call stops because tick and record already agree; the
    // other way round it would get past that check.
    filas_[static_cast<size_t>(i)].marcada = marcada;
    // The codes match those sent to the run list in the next statement: 1 for a worker who is in,
    // 2 for one taken out.
    item->setData(0, Qt::UserRole + 2, marcada ? 1 : 2);
    // As the list does: a failing statement is passed over.
    (void)actualizar_lista_vacacion(conexion(), filas_[static_cast<size_t>(i)].id_trabajador, marcada ? 1 : 2);
}

// When ticked, clears every row in the grid and in filas_, gathers the workers' ids and takes them
// out of the run list with one call at the end.
void FrmProVacaciones::quitar_todos(bool marcado)
{
    if (marcado && !puede_escribir(this)) {
        // The click has already ticked the box, so it is turned back for a user who may not write.
        chkTodos->setChecked(false);
        return;
    }
    // Keeps marcar_fila() out of the loop; otherwise each cleared row would ask for the rights and
    // update the run list by itself.
    llenando_ = true;
    std::vector<int> ids;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Lista->topLevelItem(i);
        item->setCheckState(0, marcado ? Qt::Unchecked : Qt::Checked);
        const int k = item->data(0, Qt::UserRole).toInt();
        if (marcado) {
            item->setData(0, Qt::UserRole + 2, 2);
            filas_[static_cast<size_t>(k)].marcada = false;
            ids.push_back(filas_[static_cast<size_t>(k)].id_trabajador);
        }
    }
    llenando_ = false;
    if (const auto r = quitar_lista_vacacion(conexion(), ids); !r)
        mostrar_error(r.error());
}

// Reads the check boxes on screen, not filas_, and stops at the first ticked one.
// convertir_nomina() uses the answer for its question to the clerk.
bool FrmProVacaciones::contar_lista() const
{
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        if (Lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    }
    return false;
}

// The editor is opened modally, and the list is built again afterwards because the run list may
// have changed in it.
void FrmProVacaciones::editar_trabajadores()
{
    abrir_ventana(QStringLiteral("FrmPreNomPer"), Apertura::Modal, QString(), ListaPersonalizada::Vacaciones);
    verReporte();
}

// Watches presses without consuming them: the event goes on to the base class, so selecting and
// ticking rows work as usual. The type is tested before the cast, which is valid for mouse events
// alone.
bool FrmProVacaciones::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Lista->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        pulsar_lista(raton->button(), raton->position().toPoint());
    }
    return QWidget::eventFilter(objeto, evento);
}

// Any press moves the current row to the one under the pointer; a right press goes on to collect
// that row's figures and open the menu. The figures must be in seleccion_menu_ before the menu
// opens, as argumento_menu() hands them out while it is up.
void FrmProVacaciones::pulsar_lista(Qt::MouseButton boton, const QPoint& posicion)
{
    SeleccionDatosAdicionales& s = seleccion_menu_;
    s.modo_datos_adic = 0;
    s.solo_dia_adicional = chkAdicional->isChecked();
    QTreeWidgetItem* item = Lista->itemAt(posicion);
    if (item)
        Lista->setCurrentItem(item);
    // A press on the empty area below the rows finds no item, so the row that was already current
    // is used.
    item = Lista->currentItem();
    if (boton != Qt::RightButton || Lista->topLevelItemCount() == 0 || !item)
        return;
    // The worker's id is read from a hidden column. It is also put in the session, where windows
    // that take no argument from here can find the current worker.
    s.id_trabajador = item->text(col_id_vacacion).toInt();
    sesion().id_trabajador_actual = s.id_trabajador;
    s.dias_disfrutados_sel = item->text(col_vac_dias);
    s.observacion_sel = item->text(col_obser);
    s.dias_pendientes_sel = numero_de(item->text(col_pendientes));
    s.sueldo_ajustado_sel = numero_de(item->text(col_sueldov));
    s.menu = menu_de_ventana(this);
    QMenu* menu = menu_emergente(QStringLiteral("mv_01"));
    if (!menu)
        return;
    // exec() returns when the menu has closed. The rebuild that follows deletes the grid's items,
    // so item must not be used after it.
    menu->exec(Lista->viewport()->mapToGlobal(posicion));
    verReporte();
}

void FrmProVacaciones::eliminar()
{
    eliminar_prenomina_ventana(this, menu_vacaciones, proceso(), cmbProcesos->currentText(), DtpFecha->date());
}

// Opens the receipts of the pre-payroll for the chosen process. Without a process the clerk is
// told to choose one; without a registered receipts window nothing happens. A run of the
// pre-payroll can also end here.
void FrmProVacaciones::Imprimir()
{
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso antes de «Imprimir»."));
        return;
    }
    if (ventana_registrada(ventana_recibos_vac).isEmpty())
        return;
    EntregaRecibos e;
    e.modo = 1;
    e.procesada = false;
    e.desde = DtpFecha->date();
    // Without a collective return the range begins and ends on the start date.
    e.hasta = regreso_colectivo().isValid() ? regreso_colectivo() : DtpFecha->date();
    e.id_proceso = proceso();
    registrar_auditoria(QStringLiteral("Visualizó la Pre-Nómina de vacaciones ") + cmbProcesos->currentText() +
                            QStringLiteral(" de la nómina Personalizada de Fecha ") +
                            DtpFecha->date().toString(formato_fecha_vacaciones),
                        QString());
    // Every worker and department of the run.
    abrir_ventana(ventana_recibos_vac, Apertura::Modal, QString(), e);
}

// Checks the rights and the typed values, refreshes the list, runs the pre-payroll on it and leads
// on to the receipts. The checks come first so that a wrong number or a missing date stops the run
// before the list is rebuilt.
void FrmProVacaciones::procesar_prenomina_vac()
{
    if (!puede_escribir(this))
        return;
    guardar_fechas();
    const auto dias = dias_promedio(txtDias);
    if (!dias) {
        mostrar_error(dias.error());
        return;
    }
    EntradaPrenominaVac e;
    e.sueldo_desde = fecha_opcional(DtpVdesde);
    e.sueldo_hasta = fecha_opcional(DtpVHasta);
    e.promediar = chkPromediar->isChecked();
    // Averaging needs both ends of the accumulated salary range; with the option off, either may
    // be empty.
    if (e.promediar && !(e.sueldo_desde.isValid() && e.sueldo_hasta.isValid())) {
        mostrar_error(QStringLiteral("Debe especificar las fechas para el sueldo acumulado"));
        return;
    }
    // Refreshes filas_, which the run below receives, so that it works with the options now on
    // screen and not with those of an earlier list.
    verReporte();
    e.id_proceso = proceso();
    e.proceso = cmbProcesos->currentText();
    e.fecha_inicio = DtpFecha->date();
    e.regreso_colectivo = regreso_colectivo();
    e.dias_promedio = *dias;
    e.sueldo_base = chkSueldoBase->isChecked();

    OpcionesPrenominaVac o;
    o.confirmar_recalculo = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    // Called by the run to show how far it is, for example "3 / 40", with its text in the first
    // panel of the bar. The run holds the window's thread, so processEvents() is what lets the
    // labels repaint meanwhile.
    o.avance = [this](const AvancePrenomina& a) {
        lblProcesar->setText(QString::number(a.actual) + QStringLiteral(" / ") + QString::number(a.total));
        if (auto* panel = Barra->findChildren<QLabel*>().value(0))
            panel->setText(a.texto);
        QApplication::processEvents();
        return true;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The leading :: is needed: inside the class the plain name means this method, which hides the
    // free function that does the work.
    const ResultadoPrenominaVac r = ::procesar_prenomina_vac(conexion(), contexto_sesion(), e, filas_, o);
    // Override cursors are stacked, so each one set needs its own restore; a return added between
    // the two would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    lblProcesar->clear();
    for (QLabel* panel : Barra->findChildren<QLabel*>())
        panel->clear();
    // With nobody marked the receipts' hand-over is made all the same.
    if (avisar_corrida(r, QStringLiteral("Proceso completado con éxito!!!")) ||
        r.guarda == GuardaPrenominaVac::SinMarcados)
        Imprimir();
}

// Asks for the rights and the clerk's confirmation, then confirms the vacations and converts the
// pre-payroll in one call. Unlike the pre-payroll it does not rebuild the list: filas_ goes in
// with the ticks as they stand.
void FrmProVacaciones::convertir_nomina()
{
    if (!puede_escribir(this))
        return;
    if (!confirmar_conversion(Lista->topLevelItemCount() > 0, contar_lista()))
        return;
    const auto entrada = entrada_confirmacion();
    if (!entrada) {
        mostrar_error(entrada.error());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto r = convertir_vacaciones(conexion(), *entrada, filas_, proceso());
    QApplication::restoreOverrideCursor();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // The same start date serves as both ends of the period in the audit text. The entry is
    // written after the conversion has succeeded, as a failure returns above.
    const QString fecha = DtpFecha->date().toString(formato_fecha_vacaciones);
    registrar_auditoria(QStringLiteral("Convirtió  en Nómina la Pre-Nómina ") + cmbProcesos->currentText() +
                            QStringLiteral(" de la nómina ") + titulo_vacaciones_colectivas +
                            QStringLiteral(" del período ") + fecha + QStringLiteral(" al ") + fecha,
                        QString());
    mostrar_informacion(r->mensaje);
}

// Gives the additional-data dialog the figures of the last press on the list. The window name is
// compared without regard to case, and other windows get an empty argument.
ArgumentoVentana FrmProVacaciones::argumento_menu(const QString& ventana) const
{
    if (ventana.compare(QLatin1String("FrmVacDes"), Qt::CaseInsensitive) != 0)
        return ArgumentoVentana();
    return seleccion_menu_;
}
