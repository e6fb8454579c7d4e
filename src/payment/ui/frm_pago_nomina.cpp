/*
 * Lists what is unpaid in a payroll run, lets the user tick rows and pays the ticked ones in one
 * movement or by a sequence of cheques. `ver` fills `filas_` and the tree together, and `filas`
 * joins the two again by position to read the ticks. `pago` gathers the whole window into one
 * value that both ways of paying take. After a payment, `completado` reads the confirmation,
 * resets the window and then shows the message. The total is recomputed from the ticked rows
 * whenever the list or its ticks change.
 */
#include "payment/ui/frm_pago_nomina.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/listas.h"
#include "common/registro.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fechas_qt.h"
#include "payment/ui/cajas_corrida.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "treasury/periodos_sin_pagar.h"
#include "treasury/ui/busqueda_pagado.h"
#include "treasury/ui/lista_formas_pago.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// The columns of the list; the last two are hidden.
enum Columna { col_codigo, col_trabajador, col_concepto, col_monto, col_cuenta, col_cc, col_fila };

// The small picture of every row.
constexpr int imagen_fila = 12;

}  // namespace

// The order of the steps matters: controls first, then the connections, then the lists read from
// the database. The connections that refill the accounts are made at the very end, so filling the
// filters at opening does not read the accounts again.
FrmPagoNomina::FrmPagoNomina(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmPagoNomina"));
    setWindowTitle(QStringLiteral("Procesar Pago"));

    auto* corrida_l = new QGridLayout;
    // Runs again on a change of process, so the periods are read from the database at that moment.
    const CajasCorrida cajas = crear_cajas_corrida(this, corrida_l, [](int id_proceso, ControlLista& periodos) {
        llenar_combo_periodos(conexion(), id_proceso, periodos);
    });
    cmbProceso = cajas.cmbProceso;
    cmbNomina = cajas.cmbNomina;
    cmbProCan = cajas.cmbProCan;
    DTPDesde = cajas.DTPDesde;
    DTPHasta = cajas.DTPHasta;
    cmbCBT = crear_combo(this, "cmbCBT");
    cmbCBT->addItems({QStringLiteral("(Todos)"), QStringLiteral("TR"), QStringLiteral("DP"), QStringLiteral("EF"),
                      QStringLiteral("OT")});
    cmbBanco = crear_combo(this, "cmbBanco");
    ChkResumen = crear_casilla(this, "ChkResumen", QStringLiteral("Resumen"));
    ChkTodos = crear_casilla(this, "ChkTodos", QStringLiteral("Todos"));
    ChkTodos->setChecked(true);
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Trabajador"), QStringLiteral("Concepto"),
                            QStringLiteral("Monto"), QStringLiteral("Cta Contable"), QStringLiteral("idCC"),
                            QStringLiteral("IDROW")});
    Lista->setColumnWidth(col_codigo, 67);
    Lista->setColumnWidth(col_trabajador, 207);
    Lista->setColumnWidth(col_concepto, 187);
    Lista->setColumnWidth(col_monto, 73);
    Lista->setColumnWidth(col_cuenta, 87);
    Lista->setColumnHidden(col_cc, true);
    Lista->setColumnHidden(col_fila, true);
    Lista->headerItem()->setTextAlignment(col_monto, Qt::AlignRight | Qt::AlignVCenter);

    txtTotal = crear_caja(this, "txtTotal", 0, true);
    txtTotal->setAlignment(Qt::AlignRight);
    cmbidcb = crear_combo(this, "cmbidcb");
    dtpFecha = crear_fecha_opcional(this, "dtpFecha");
    cmbFp = crear_combo(this, "cmbFp");
    cmbFp->addItems({QStringLiteral("EF"), QStringLiteral("CH"), QStringLiteral("DP"), QStringLiteral("TR")});
    describir_formas_pago(cmbFp);
    cmbFp->setCurrentIndex(-1);
    txtNroDepCh = crear_caja(this, "txtNroDepCh");
    cmbClasificacion = crear_combo(this, "cmbClasificacion");
    llenar_tipos_pagado(cmbClasificacion, beneficiario_otros);
    lblBeneficiario = etiqueta_enlace(this, QStringLiteral("lblBeneficiario"), QStringLiteral("Beneficiario:"));
    txtcodBenef = crear_caja(this, "txtcodBenef");
    txtDescBenef = crear_caja(this, "txtDescBenef");
    // Takes the three beneficiary controls, so it is created after them, and before the event
    // filters below are installed, because `eventFilter` uses it without a null test.
    pagado_ = std::make_unique<CajasPagado>(cmbClasificacion, txtcodBenef, txtDescBenef, this);
    chkrecargo = crear_casilla(this, "chkrecargo", QStringLiteral("Recargo Comisión"));
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Procesar"));
    cmdSec = crear_boton(this, "cmdSec", QStringLiteral("Secuencia"));
    lblProcesando = new QLabel(QStringLiteral("Espere Procesando...."), this);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    lblProcesando->hide();

    corrida_l->addWidget(new QLabel(QStringLiteral("Modalidad:"), this), 2, 0);
    corrida_l->addWidget(cmbCBT, 2, 1);
    corrida_l->addWidget(cmbBanco, 2, 2, 1, 2);
    auto* ver_l = new QHBoxLayout;
    ver_l->addWidget(ChkResumen);
    ver_l->addWidget(ChkTodos);
    ver_l->addStretch(1);
    ver_l->addWidget(lblProcesando);
    ver_l->addWidget(cmdVer);
    auto* total_l = new QHBoxLayout;
    total_l->addStretch(1);
    total_l->addWidget(new QLabel(QStringLiteral("Total:"), this));
    total_l->addWidget(txtTotal);
    auto* pago_l = new QGridLayout;
    pago_l->addWidget(new QLabel(QStringLiteral("Banco o Caja:"), this), 0, 0);
    pago_l->addWidget(cmbidcb, 0, 1, 1, 3);
    pago_l->addWidget(new QLabel(QStringLiteral("Fecha Pago:"), this), 1, 0);
    pago_l->addWidget(dtpFecha, 1, 1);
    pago_l->addWidget(new QLabel(QStringLiteral("Forma de Pago:"), this), 1, 2);
    pago_l->addWidget(cmbFp, 1, 3);
    pago_l->addWidget(new QLabel(QStringLiteral("Nro. Movimiento:"), this), 2, 0);
    pago_l->addWidget(txtNroDepCh, 2, 1);
    pago_l->addWidget(chkrecargo, 2, 2, 1, 2);
    pago_l->addWidget(lblBeneficiario, 3, 0);
    pago_l->addWidget(cmbClasificacion, 3, 1);
    pago_l->addWidget(txtcodBenef, 3, 2);
    pago_l->addWidget(txtDescBenef, 3, 3);
    auto* l = new QVBoxLayout(this);
    l->addSpacing(18);  // the company label
    l->addLayout(corrida_l);
    l->addLayout(ver_l);
    l->addWidget(Lista, 1);
    l->addLayout(total_l);
    l->addLayout(pago_l);
    l->addLayout(fila_botones({cmdProcesar, cmdSec}));
    resize(720, 600);

    // `clicked` answers to the user and not to setChecked(), so ticking the box from code leaves
    // the rows alone.
    connect(ChkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        {
            // One total for the whole list, not one per row.
            const QSignalBlocker bloqueo(Lista);
            // With 300 rows, an unblocked list would recompute the total up to 300 times. The
            // inner braces end the blocking before the total is shown.
            for (int i = 0; i < Lista->topLevelItemCount(); ++i)
                Lista->topLevelItem(i)->setCheckState(col_codigo, marcado ? Qt::Checked : Qt::Unchecked);
        }
        mostrar_total();
    });
    // "Total:" follows the ticks: it is what "Procesar" pays.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int columna) {
        // The signal comes for changes in other columns as well; the tick lives in the code
        // column.
        if (columna == col_codigo)
            mostrar_total();
    });
    connect(cmdVer, &QPushButton::clicked, this, &FrmPagoNomina::ver);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmPagoNomina::procesar);
    // The cheque sequence makes sense for form "CH" alone, so the button follows the chosen text.
    connect(cmbFp, &QComboBox::currentTextChanged, this,
            [this](const QString& forma) { cmdSec->setEnabled(forma == QLatin1String("CH")); });
    connect(cmdSec, &QPushButton::clicked, this, &FrmPagoNomina::secuencia);
    txtcodBenef->installEventFilter(this);
    txtDescBenef->installEventFilter(this);
    connect(lblBeneficiario, &QLabel::linkActivated, this, [this] { pagado_->buscar(); });
    // Another kind: the code and name of the one before name nobody of it.
    connect(cmbClasificacion, &QComboBox::currentIndexChanged, this, [this] {
        txtcodBenef->clear();
        txtDescBenef->clear();
    });

    // Opening.
    mostrar_empresa(this);
    asignar_imagenes(Lista);
    if (sesion().empresa.empresa_nomina == conexion().dialecto().valor_verdadero) {
        // Such a company always pays by ledger account.
        ChkResumen->setChecked(true);
        // A disabled box keeps its tick, and `ver` and `pago` read the tick, so the summary stays
        // in force.
        ChkResumen->setEnabled(false);
    }
    aplicar_estilo(this);
    ListaCombo cuentas(cmbidcb);
    llenar_cuentas_pago(conexion(), cuentas);
    ListaCombo bancos(cmbBanco);
    llenar_bancos_pago(conexion(), bancos);
    // Filled after crear_cajas_corrida has tied the controls, so that choosing the process can
    // carry on to the periods and dates.
    llenar_cajas_corrida(cajas);
    vaciar_fecha(dtpFecha);
    cmbCBT->setCurrentIndex(0);
    // Set by hand: the form of payment was cleared before its signal was connected, so the handler
    // has not run yet.
    cmdSec->setEnabled(false);
    mostrar_total();
    // The account follows the workers shown: none chosen for another
    // filter stays.
    connect(cmbCBT, &QComboBox::currentIndexChanged, this, &FrmPagoNomina::refrescar_cuentas);
    connect(cmbBanco, &QComboBox::currentIndexChanged, this, &FrmPagoNomina::refrescar_cuentas);
}

// The first bank entry and no choice at all both give 0, as the test is for an index above 0.
FiltroCuentasTrabajadores FrmPagoNomina::filtro() const
{
    const qint64 banco = cmbBanco->currentIndex() > 0 ? cmbBanco->currentData().toLongLong() : 0;
    return filtro_trabajador(cmbCBT->currentText(), banco);
}

// Both filter boxes lead here, since the bank used is the one in the combined filter and not
// simply the one in `cmbBanco`.
void FrmPagoNomina::refrescar_cuentas()
{
    ListaCombo cuentas(cmbidcb);
    llenar_cuentas_pago(conexion(), cuentas, filtro().id_banco);
}

// Shared by `ver` and `procesar`: first the refusal, then the offer to void the movements that
// paid the run.
void FrmPagoNomina::rechazar_pagada(const std::vector<PagoCorrida>& pagos,
                                    const std::vector<CobroCorrida>& por_pagar_fuera)
{
    mostrar_error(aviso_corrida_pagada(pagos, por_pagar_fuera));
    ofrecer_anular_egresos(movimientos_de_pagos(pagos), this);
}

// The members must go in the order CajasCorrida declares them; the three combos have the same
// type, so a swap would compile.
CorridaPago FrmPagoNomina::corrida() const
{
    return corrida_elegida({cmbProceso, cmbNomina, cmbProCan, DTPDesde, DTPHasta});
}

// Goes through `filas`, so the sum uses the stored amounts with the current ticks and not the
// formatted text in the list.
void FrmPagoNomina::mostrar_total()
{
    txtTotal->setText(formatear_monto(total_marcado(filas())));
}

// Adds to the list without clearing it. Items must stand in the order of `filas_`, because `filas`
// pairs them by index.
void FrmPagoNomina::mostrar_filas(const std::vector<FilaPago>& filas)
{
    // Setting the flags, tick and icon would each raise itemChanged and recompute a total on a
    // half-filled list; the caller shows it once at the end.
    const QSignalBlocker bloqueo(Lista);
    for (const FilaPago& f : filas) {
        auto* item = new QTreeWidgetItem(Lista, {f.codigo, f.trabajador, f.concepto, formatear_monto(f.monto), f.cuenta,
                                                 f.id_cc, QString::number(f.id_row)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(col_codigo, f.marcada ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(col_monto, Qt::AlignRight | Qt::AlignVCenter);
        // The picture number counts from 1, so 12 is index 11. With fewer than 12 pictures the row
        // goes without an icon.
        if (imagen_fila - 1 < imagenes_lista().size())
            item->setIcon(col_codigo, imagenes_lista().at(imagen_fila - 1));
    }
    // The amounts are read whole: the column grows to the widest.
    const int ancho = Lista->columnWidth(col_monto);
    // Fitting to the contents may also narrow the column, so the earlier width acts as a floor:
    // from 73, contents of 60 leave 73 and contents of 95 give 95.
    Lista->resizeColumnToContents(col_monto);
    if (Lista->columnWidth(col_monto) < ancho)
        Lista->setColumnWidth(col_monto, ancho);
}

void FrmPagoNomina::ver()
{
    // Rows and list are emptied together before reading, so rows of an earlier run cannot be paid
    // if the new read fails.
    Lista->clear();
    filas_.clear();
    mostrar_total();
    cmdVer->setEnabled(false);
    lblProcesando->show();
    // Lets the label be painted before the long read. The button is disabled beforehand, as clicks
    // are handled here too.
    QApplication::processEvents();

    OpcionesListadoPago o;
    o.corrida = corrida();
    o.filtro = filtro();
    // With the first worker type chosen the concept shown is the process name; with another one it
    // is the name of that type.
    o.concepto_corrida = cmbNomina->currentIndex() == 0 ? cmbProceso->currentText() : cmbNomina->currentText();
    o.marcar = ChkTodos->isChecked();
    // The run is left in the session before the reads below, and stays there even if they fail.
    Sesion& s = sesion();
    s.id_proceso_actual = o.corrida.id_proceso;
    s.id_nomina_actual = o.corrida.id_nomina;
    s.fecha_desde_actual = o.corrida.desde;
    s.fecha_hasta_actual = o.corrida.hasta;

    // Called on both ways out and before the message boxes, so the window is not left waiting
    // behind a message.
    auto terminar = [this] {
        cmdVer->setEnabled(true);
        lblProcesando->hide();
        QApplication::processEvents();
    };
    const bool resumen = ChkResumen->isChecked();
    const ListadoPagos l = resumen ? listar_pagos_cuenta(conexion(), o) : listar_pagos_trabajador(conexion(), o);
    // Rows that came with a failed listing are shown as well; the failure is reported further
    // down.
    filas_ = l.filas;
    mostrar_filas(filas_);
    // The total is the sum of the ticked rows, as the payment records them.
    mostrar_total();
    // Nothing left to pay: refused as paid, naming the movements.
    // With a filter, what remains unpaid outside it too.
    std::vector<PagoCorrida> pagos;
    std::vector<CobroCorrida> fuera;
    // Fills `pagos` and `fuera` only when both reads succeed, so a failure in the second does not
    // leave half an answer. A run without payments returns early and leaves `pagos` empty, which
    // means no refusal.
    const auto leer_pagada = [&]() -> Resultado<void> {
        auto leidos = pagos_de_corrida(conexion(), o);
        if (!leidos)
            return leidos.error();
        if (leidos->empty())
            return {};
        auto por_pagar = por_pagar_fuera_del_filtro(conexion(), o);
        if (!por_pagar)
            return por_pagar.error();
        pagos = std::move(*leidos);
        fuera = std::move(*por_pagar);
        return {};
    };
    // An empty list proves nothing when the read failed, so `estado` is tested first.
    if (l.estado && filas_.empty()) {
        if (auto r = leer_pagada(); !r) {
            terminar();
            mostrar_error(r.error());
            return;
        }
    }
    terminar();
    if (!l.estado)
        mostrar_error(l.estado.error());
    else if (!pagos.empty())
        rechazar_pagada(pagos, fuera);
    // Who is left unpaid, and why.
    if (l.estado && !l.sin_cobro.empty())
        mostrar_informacion(aviso_sin_cobro(l.sin_cobro, resumen));
}

// Returns a copy of `filas_` in which the tick alone comes from the screen; amounts and line ids
// stay as they were read. The double bound covers a moment when list and rows differ in length,
// and a row without an item keeps its own mark.
std::vector<FilaPago> FrmPagoNomina::filas() const
{
    std::vector<FilaPago> r = filas_;
    for (size_t i = 0; i < r.size() && static_cast<int>(i) < Lista->topLevelItemCount(); ++i)
        r[i].marcada = Lista->topLevelItem(static_cast<int>(i))->checkState(col_codigo) == Qt::Checked;
    return r;
}

bool FrmPagoNomina::validar_trabajador(qint64 id_trabajador) const
{
    // The `::` is needed: the member of the same name hides the free function inside the class.
    return ::validar_trabajador(filas(), id_trabajador);
}

QDate FrmPagoNomina::fecha_pago() const
{
    return fecha_opcional(dtpFecha);
}

void FrmPagoNomina::poner_fecha_pago(const QDate& fecha)
{
    poner_fecha_opcional(dtpFecha, fecha);
}

// A snapshot of the window. `procesar` passes the same one to the check, the question and the
// payment, so what was confirmed is what gets paid.
PagoNomina FrmPagoNomina::pago() const
{
    PagoNomina p;
    // Without a chosen account both texts stay empty.
    p.cuenta = cmbidcb->currentIndex() >= 0 ? cmbidcb->currentData().toString().trimmed() : QString();
    p.texto_cuenta = cmbidcb->currentIndex() >= 0 ? cmbidcb->currentText().trimmed() : QString();
    p.forma_pago = cmbFp->currentText();
    p.fecha = fecha_pago();
    p.numero = txtNroDepCh->text();
    // The kind travels as the position in the combo, so reordering its entries would change its
    // meaning; no choice is -1.
    p.tipo_beneficiario = cmbClasificacion->currentIndex();
    p.codigo_beneficiario = txtcodBenef->text().trimmed();
    p.beneficiario = txtDescBenef->text();
    p.recargo = chkrecargo->isChecked();
    p.resumen = ChkResumen->isChecked();
    p.corrida = corrida();
    p.filtro = filtro();
    p.texto_proceso = cmbProceso->currentText();
    p.texto_nomina = cmbNomina->currentText();
    p.filas = filas();
    return p;
}

// Check, refuse if already paid, ask, pay, report. Up to the question a return leaves the window
// as the user filled it, so the data can be corrected and tried again.
void FrmPagoNomina::procesar()
{
    const PagoNomina p = pago();
    const auto antes = verificar_pago_nomina(conexion(), contexto_sesion(), p);
    if (!antes) {
        mostrar_rechazo_pago(antes.error(), this);
        return;
    }
    if (!antes->pagada.empty()) {
        rechazar_pagada(antes->pagada, antes->por_pagar_fuera);
        return;
    }
    if (!preguntar_no(pregunta_pago_nomina(p, *antes)))
        return;
    // Disabled before events are handled, so a second click cannot start the same payment again.
    cmdProcesar->setEnabled(false);
    lblProcesando->show();
    QApplication::processEvents();
    OpcionesPagoNomina o;
    o.usuario = sesion().usuario_actual;
    // A bank charge that fails is left out and the payment goes on: said
    // once it is committed. A payment that fails leaves no charge either,
    // and its failure alone is said (a lost connection, once).
    std::vector<Fallo> cargos;
    // Captures `cargos` by reference, so the vector has to outlive the payment call that uses the
    // options.
    o.al_fallar_cargo = [&cargos](const Fallo& fallo) {
        cargos.push_back(fallo);
    };
    const auto pagado = procesar_pago(conexion(), p, o);
    cmdProcesar->setEnabled(true);
    lblProcesando->hide();
    QApplication::processEvents();
    // On failure the window is not reset: the rows and the payment data remain for another try.
    if (!pagado) {
        mostrar_rechazo_pago(pagado.error(), this);
        return;
    }
    for (const Fallo& f : cargos)
        mostrar_error(f);
    // One movement wrapped in a list, because `completado` also serves the cheque sequence, which
    // has several.
    completado({*pagado});
}

void FrmPagoNomina::completado(const std::vector<qint64>& movimientos)
{
    // Read back before the window is reset: a connection lost since the
    // commit is said once, in the confirmation.
    const QString aviso = aviso_nomina_pagada(conexion(), movimientos);
    reiniciar();
    mostrar_informacion(aviso);
}

// The two callbacks leave the asking to the window, while pago_secuencia_cheques decides when to
// ask for the first number and for the confirmation.
void FrmPagoNomina::secuencia()
{
    OpcionesSecuenciaCheques o;
    o.cheque_inicial = [] {
        return avisos().entrada(QStringLiteral("Cheques"), QStringLiteral("Especifique el nro de cheque inicial"),
                                QStringLiteral("0"));
    };
    o.confirmar = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    const auto pagado = pago_secuencia_cheques(conexion(), contexto_sesion(), pago(), o);
    if (!pagado) {
        mostrar_rechazo_pago(pagado.error(), this);
        return;
    }
    // Succeeded without writing: no message is shown and the window keeps its contents.
    if (!pagado->escrita)
        return;
    std::vector<qint64> movimientos;
    // One movement for each cheque, in the order of the result.
    for (const ChequeTrabajador& ch : pagado->cheques)
        movimientos.push_back(ch.id_mov);
    completado(movimientos);
}

// Clears what belongs to the payment just made; process, worker type, filters, account and
// beneficiary stay for the next one.
void FrmPagoNomina::reiniciar()
{
    // The periods left to pay; a failure to read them is the log's, the
    // confirmation says what was paid.
    ListaEnMemoria periodos;
    // Read into memory instead of straight into the combo, so that failures can go to the log
    // without a message box.
    llenar_combo_periodos(conexion(), item_data_combo(ListaCombo(cmbProceso)), periodos);
    for (const Fallo& f : periodos.fallos)
        qCWarning(registro_datos).noquote() << f.mensaje() << "|" << f.detalle();
    // Changing this combo also runs the connection that sets the two dates, so they follow the new
    // list.
    cmbProCan->clear();
    for (const ListaEnMemoria::Entrada& e : periodos.entradas)
        cmbProCan->addItem(e.texto, e.dato);
    vaciar_fecha(dtpFecha);
    // Leaves the text empty, which through its signal disables the sequence button.
    cmbFp->setCurrentIndex(-1);
    txtNroDepCh->clear();
    Lista->clear();
    // Without this the rows just paid would still be offered by `filas` to a second payment.
    filas_.clear();
    // The total goes with its list.
    mostrar_total();
}

bool FrmPagoNomina::eventFilter(QObject* objeto, QEvent* evento)
{
    // The beneficiary boxes get the event first; true stops it there, and what they do not handle
    // goes on to the dialog.
    if (pagado_->filtrar(objeto, evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}
