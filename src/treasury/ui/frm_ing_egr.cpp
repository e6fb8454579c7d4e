/*
 * Runs the window where an income or expense of a bank or cash account is made, and where a
 * recorded one is updated, corrected, annulled, deleted or printed again. Everything turns on
 * modelo_: abrir fills it, mostrar_modelo copies it into the controls, and leer_controles copies
 * the controls back before an operation hands it to the treasury functions that check and write.
 * The lines and the notes are changed in modelo_ directly. The first failure while opening stays
 * in fallo_apertura_ and blocks saving, removing and correcting. A refused write goes to
 * mostrar_rechazo, which may replace modelo_ with the movement as it is stored now.
 */
#include "treasury/ui/frm_ing_egr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/clave.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/clave_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "hoja/impresion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "treasury/actualizacion_movimiento.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/registro_egreso.h"
#include "treasury/registro_ingreso.h"
#include "treasury/reimpresion.h"
#include "treasury/ui/cheque_impresion.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/ui/busqueda_pagado.h"
#include "treasury/ui/frm_c_ing_egr.h"
#include "treasury/ui/frm_conc_adi.h"
#include "treasury/ui/frm_i_conf.h"
#include "treasury/ui/frm_mm.h"
#include "treasury/formas_pago.h"
#include "treasury/movimiento_guardado.h"
#include "treasury/ui/lista_formas_pago.h"
#include "treasury/ui/movimiento_tesoreria.h"
#include "treasury/verificaciones.h"
#include "common/ui/fallos.h"
#include "treasury/configuracion_cheque.h"
#include "treasury/cuentas_bancarias.h"
#include "common/registro.h"

namespace {

// The payment forms, in list order.

// The selection dialog's bank accounts.
constexpr int seleccion_cuentas = 5;

// Columns of the line list.
enum ColumnaLinea {
    // The order here is also the order of the header labels and of the texts mostrar_lineas gives
    // each row; a column added in one place must be added in all three.
    col_cuenta,
    col_descripcion,
    col_monto,
    // The six columns from here to col_id_trab are hidden and must stay together: editar_linea
    // copies them by offset into six hidden boxes. Offset 3, for example, is col_numero and goes
    // to txtNumdoc.
    col_id_registro,
    col_id_mov,
    col_tipo_doc,
    col_numero,
    col_codprov,
    col_id_trab,
    col_centro_costo,
};

// Whether a focus that went away is the user's leaving the control (a
// message over the window is none).
bool se_fue(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    // A drop-down list or context menu gives the popup reason, another window coming to the front
    // the active-window one. Counting those as leaving would run the look-ups while the clerk is
    // still in the control, and again when a failed look-up shows its message.
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

bool es_tecla(const QEvent* evento, int tecla)
{
    return evento->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(evento)->key() == tecla;
}

}  // namespace

// Builds and wires the controls but opens no movement. The two other constructors delegate to this
// one and then call abrir, which needs each control to exist already.
FrmIngEgr::FrmIngEgr(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmIngEgr"));
    setWindowTitle(QStringLiteral("Ingreso/Egreso"));
    setModal(true);
    // Whoever opens it, it works under its own menu, and so do the windows
    // it opens (payees, currency amounts).
    fijar_menu_ventana(this, menu_movimientos);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // "act" must stay first and "sal" last: they are connected by position below, and
    // mostrar_estado also takes the first action for the saving one. The others are found by their
    // key, which becomes the object name. The image number counts from 1, so 8 is index 7 of the
    // list.
    const struct {
        const char* titulo;
        const char* clave;
        const char* ayuda;
        int imagen;
    } botones[] = {
        {"Actualizar", "act", "Guarda la información en los bancos", 8},
        {"Anular", "anu", "Anula el movimiento del banco", 7},
        {"Eliminar", "eli", "Elimina el movimiento del banco", 11},
        {"Imprimir", "imp", "Imprime el comprobante", 4},
        {"Ver IGTF", "igtf", "Visualiza el IGTF", 2},
        {"Salir", "sal", "Cierra el formulario de bancos", 6},
    };
    const QList<QIcon>& imagenes = imagenes_menu();
    for (const auto& b : botones) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(b.titulo));
        a->setObjectName(QLatin1String(b.clave));
        a->setToolTip(QString::fromUtf8(b.ayuda));
        // With fewer images than the number asks for, the button keeps its text and has no icon.
        if (b.imagen - 1 < imagenes.size())
            a->setIcon(imagenes.at(b.imagen - 1));
        // The actions on a recorded movement wait for one to be opened.
        a->setEnabled(QLatin1String(b.clave) == QLatin1String("sal") || QLatin1String(b.clave) == QLatin1String("act"));
    }
    connect(Toolbar1->actions().first(), &QAction::triggered, this, &FrmIngEgr::grabar_movimiento);
    connect(Toolbar1->actions().last(), &QAction::triggered, this, &QDialog::reject);
    connect(Toolbar1->findChild<QAction*>(QStringLiteral("anu")), &QAction::triggered, this,
            &FrmIngEgr::anular_registro);
    connect(Toolbar1->findChild<QAction*>(QStringLiteral("eli")), &QAction::triggered, this,
            &FrmIngEgr::eliminar_registro);
    connect(Toolbar1->findChild<QAction*>(QStringLiteral("imp")), &QAction::triggered, this,
            &FrmIngEgr::reimprimir_documento);
    connect(Toolbar1->findChild<QAction*>(QStringLiteral("igtf")), &QAction::triggered, this,
            &FrmIngEgr::ver_detalle_igtf);

    // Each account list is a pair: names in the visible combo, codes in the hidden one at the same
    // position. seleccionar_cuenta and cuenta_elegida depend on that match, so neither combo may
    // be sorted or filled alone.
    cmbBancoE = crear_combo(this, "cmbBancoE");
    cmbBancoEID = crear_combo(this, "cmbBancoEID");
    cmbBancoI = crear_combo(this, "cmbBancoI");
    cmbBancoIID = crear_combo(this, "cmbBancoIID");
    cmbBancoEID->hide();
    cmbBancoIID->hide();
    Label1 = etiqueta_enlace(this, QStringLiteral("Label1"), QStringLiteral("Banco/Caja:"));
    Label2 = etiqueta_enlace(this, QStringLiteral("Label2"), QStringLiteral("Banco/Caja:"));
    cmbFp = crear_combo(this, "cmbFp");
    cmbFp->addItems(codigos_forma_pago());
    describir_formas_pago(cmbFp);
    // Filling a combo selects its first entry; -1 takes that away, so that a movement that brings
    // no form of its own starts with none chosen.
    cmbFp->setCurrentIndex(-1);
    txtNroDepCh = crear_caja(this, "txtNroDepCh");
    DtpFecha = crear_fecha_opcional(this, "DtpFecha");
    cmbClasificacion = crear_combo(this, "cmbClasificacion");
    llenar_tipos_pagado(cmbClasificacion, beneficiario_cliente);
    txtcodBenef = crear_caja(this, "txtcodBenef");
    txtDescBenef = crear_caja(this, "txtDescBenef");
    Label8 = etiqueta_enlace(this, QStringLiteral("Label8"), QStringLiteral("Beneficiario:"));
    pagado_ = std::make_unique<CajasPagado>(cmbClasificacion, txtcodBenef, txtDescBenef, this);
    pagado_->vaciar_sin_eleccion = true;
    // Once a payee is chosen the clerk goes on to the concept, past the name box.
    pagado_->al_elegir = [this] {
        txtConcepto->setFocus();
    };
    txtConcepto = crear_caja(this, "txtConcepto");
    Label7 = etiqueta_enlace(this, QStringLiteral("Label7"), QStringLiteral("Concepto:"));
    txtCompEgr = crear_caja(this, "txtCompEgr", 0, true);
    Label11 = etiqueta_enlace(this, QStringLiteral("Label11"), QStringLiteral("Comprobante:"));
    txtMonto = crear_caja(this, "txtMonto", 0, true);
    txtMonto->setAlignment(Qt::AlignRight);
    Label5 = etiqueta_enlace(this, QStringLiteral("Label5"), QStringLiteral("Total:"));
    lblid = new QLabel(this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblCC = new QLabel(this);
    lblCC->setObjectName(QStringLiteral("lblCC"));
    CmbObras = crear_combo(this, "CmbObras");
    chkDiferido = crear_casilla(this, "chkDiferido", QStringLiteral("Diferido"));
    chkrecargo = crear_casilla(this, "chkrecargo", QStringLiteral("Recargo Comisión"));
    chkendosable = crear_casilla(this, "chkendosable", QStringLiteral("No Endosable"));
    ChkValidar = crear_casilla(this, "ChkValidar", QStringLiteral("Validar"));
    ChkValidar->hide();
    txtCodigo = crear_caja(this, "txtCodigo");
    txtDescrip = crear_caja(this, "txtDescrip");
    txtDebe = crear_caja(this, "txtDebe");
    txtDebe->setAlignment(Qt::AlignRight);
    cmbCC = crear_combo(this, "cmbCC");
    cmdaddl = crear_boton(this, "cmdaddl", QStringLiteral("+"));
    txtidReg = crear_caja(this, "txtidReg");
    txtidMov = crear_caja(this, "txtidMov");
    txtTd = crear_caja(this, "txtTd");
    txtNumdoc = crear_caja(this, "txtNumdoc");
    txtCodprov = crear_caja(this, "txtCodprov");
    txtidTrab = crear_caja(this, "txtidTrab");
    // These boxes belong to no layout, and a child widget appears with its dialog unless hidden,
    // so without this they would show over the other controls. They hold the hidden columns of the
    // line being edited.
    for (QLineEdit* oculta : {txtidReg, txtidMov, txtTd, txtNumdoc, txtCodprov, txtidTrab})
        oculta->hide();
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Cod. Contable"), QStringLiteral("Concepto "), QStringLiteral("Monto"),
                            QStringLiteral("id_registro"), QStringLiteral("id_asi"), QStringLiteral("Td"),
                            QStringLiteral("Numero"), QStringLiteral("codprov"), QStringLiteral("id_trab"),
                            QStringLiteral("Centro de Costo")});
    for (int col = col_id_registro; col <= col_id_trab; ++col)
        Lista->setColumnHidden(col, true);
    Barra = new QStatusBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setSizeGripEnabled(false);
    pagado_->mostrar_ayuda = [this](const QString& ayuda) {
        Barra->showMessage(ayuda);
    };
    for (QLineEdit* obligatorio : {txtNroDepCh, txtcodBenef, txtDescBenef, txtConcepto, txtCodigo, txtDescrip, txtDebe})
        marcar_obligatorio(obligatorio);

    auto* cabecera = new QGridLayout;
    int fila = 0;
    // Captures fila by reference, so a pair lands on the row the last increment left: the payment
    // form on row 1, the date on row 2.
    const auto par = [&](QWidget* rotulo, QWidget* control, int columna) {
        cabecera->addWidget(rotulo, fila, columna);
        cabecera->addWidget(control, fila, columna + 1);
    };
    // The expense and income labels share one cell, and so do their combos in the next one. abrir
    // shows only the pair of the movement's side, so the window looks the same for both.
    auto* cuentas = new QHBoxLayout;
    cuentas->addWidget(Label1);
    cuentas->addWidget(Label2);
    cabecera->addLayout(cuentas, fila, 0);
    auto* combos_cuenta = new QHBoxLayout;
    combos_cuenta->addWidget(cmbBancoE, 1);
    combos_cuenta->addWidget(cmbBancoI, 1);
    cabecera->addLayout(combos_cuenta, fila, 1, 1, 3);
    ++fila;
    par(new QLabel(QStringLiteral("Forma de Pago:"), this), cmbFp, 0);
    par(new QLabel(QStringLiteral("Nro. Movimiento:"), this), txtNroDepCh, 2);
    ++fila;
    par(new QLabel(QStringLiteral("Fecha:"), this), DtpFecha, 0);
    par(new QLabel(QStringLiteral("Clasificación:"), this), cmbClasificacion, 2);
    ++fila;
    auto* beneficiario = new QHBoxLayout;
    beneficiario->addWidget(txtcodBenef);
    beneficiario->addWidget(txtDescBenef, 2);
    cabecera->addWidget(Label8, fila, 0);
    cabecera->addLayout(beneficiario, fila, 1, 1, 3);
    ++fila;
    cabecera->addWidget(Label7, fila, 0);
    cabecera->addWidget(txtConcepto, fila, 1, 1, 3);
    ++fila;
    par(Label11, txtCompEgr, 0);
    par(new QLabel(QStringLiteral("Obras:"), this), CmbObras, 2);
    ++fila;
    auto* casillas = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkDiferido, chkrecargo, chkendosable, lblid, lblCC})
        casillas->addWidget(w);
    cabecera->addLayout(casillas, fila, 0, 1, 4);
    auto* entrada = new QHBoxLayout;
    entrada->addWidget(txtCodigo, 1);
    entrada->addWidget(txtDescrip, 3);
    entrada->addWidget(txtDebe, 1);
    entrada->addWidget(cmbCC, 2);
    entrada->addWidget(cmdaddl);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(Label5);
    total->addWidget(txtMonto);
    auto* todo = new QVBoxLayout(this);
    todo->setMenuBar(Toolbar1);
    todo->addLayout(cabecera);
    todo->addLayout(entrada);
    todo->addWidget(Lista, 1);
    todo->addLayout(total);
    todo->addWidget(Barra);
    resize(760, 560);

    const QList<QWidget*> orden{cmbBancoE,  cmbFp,   txtNroDepCh, cmbClasificacion, txtcodBenef, txtConcepto, txtCodigo,
                                txtDescrip, txtDebe, cmbCC,       cmdaddl,          cmbBancoI};
    // Each control is chained to the one before it. Enter follows the same chain, since
    // eventFilter turns it into focusNextChild: from txtDescrip it goes to txtDebe. A new entry
    // control has to be placed in this list to be reached in its turn.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
    // The filter goes on the widgets that exist at this moment, the labels, buttons and inner
    // parts of combos included. A control created after this loop would miss the handling of Enter
    // and of leaving a box.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != Lista)
            w->installEventFilter(this);
    Lista->installEventFilter(this);

    connect(Label1, &QLabel::linkActivated, this, &FrmIngEgr::corregir_cuenta_movimiento);
    connect(Label2, &QLabel::linkActivated, this, &FrmIngEgr::corregir_cuenta_movimiento);
    connect(Label11, &QLabel::linkActivated, this, &FrmIngEgr::corregir_comprobante_movimiento);
    // The link chooses the payee of a movement being made and corrects that
    // of a recorded one.
    connect(Label8, &QLabel::linkActivated, this, [this] {
        if (modelo_.registrado)
            corregir_beneficiario_movimiento();
        else
            buscar_beneficiario();
    });
    connect(Label7, &QLabel::linkActivated, this, &FrmIngEgr::editar_notas);
    connect(Label5, &QLabel::linkActivated, this, &FrmIngEgr::ver_monedas);
    connect(cmdaddl, &QPushButton::clicked, this, &FrmIngEgr::agregar_linea);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar_linea(item); });
    // The choice is kept as a setting and read back by abrir for the next movement. It hangs on
    // clicked, which only the user's action emits, so the setChecked in abrir does not write the
    // setting again.
    connect(chkendosable, &QCheckBox::clicked, this, [](bool si) {
        guardar_ajuste(QStringLiteral("SistFPW"), QStringLiteral("PRO"), QStringLiteral("Ne"),
                       si ? QStringLiteral("1") : QStringLiteral("0"));
    });
    aplicar_estilo(this);
}

// Makes the movement another window asks for. al_registrar_ is handed on to registrar_ingreso or
// registrar_egreso when the movement is confirmed, and solicitado_ leaves the notice of its bank
// charges to the window that asked.
FrmIngEgr::FrmIngEgr(const SolicitudMovimiento& solicitud, QWidget* padre) : FrmIngEgr(padre)
{
    al_registrar_ = solicitud.al_registrar;
    solicitado_ = true;
    abrir(nuevo_movimiento(conexion(), solicitud));
}

// Opens a recorded movement. The side is needed with the id, because an income and an expense may
// carry the same number.
FrmIngEgr::FrmIngEgr(LadoMovimiento lado, qint64 id_mov, QWidget* padre) : FrmIngEgr(padre)
{
    abrir(abrir_movimiento_registrado(conexion(), lado, id_mov));
}

// Fills the window from a model, new or recorded. The order matters: the lists are filled before
// mostrar_modelo, which selects entries by text, and both forma_fija_ and fallo_apertura_ are
// settled before mostrar_estado, which decides from them what is enabled. Failures are gathered on
// the way instead of stopping it, so the window always comes up, if only to say what went wrong.
void FrmIngEgr::abrir(ModeloMovimiento modelo)
{
    modelo_ = std::move(modelo);
    Conexion& c = conexion();
    // Whatever fails while the window opens (a lost connection fails every
    // read) is said once, in the words of what it was opening; the rest
    // goes to the log.
    std::vector<Fallo> fallos;
    // The movement's own read failure goes in first, ahead of those of the lists, because the
    // front of this vector is the one the user is told.
    if (modelo_.fallo_lectura)
        fallos.push_back(*modelo_.fallo_lectura);
    {
        const OperacionEnCurso abriendo(c, operacion_apertura(modelo_));
        ListaCombo obras(CmbObras, &fallos);
        llenar_obras_movimiento(c, obras);
        ListaCombo centros(cmbCC, &fallos);
        if (const auto r = llenar_centros_costo_movimiento(c, centros); !r)
            fallos.push_back(r.error());
        // One call fills both combos of a pair, which is what keeps the names and codes at equal
        // positions.
        for (auto [visible, oculta] : {std::pair{cmbBancoE, cmbBancoEID}, std::pair{cmbBancoI, cmbBancoIID}}) {
            ListaCombo nombres(visible, &fallos);
            ListaCombo codigos(oculta, &fallos);
            if (const auto r = llenar_combo_bancos(c, nombres, codigos, 1, false); !r)
                fallos.push_back(r.error());
        }
        vaciar_fecha(DtpFecha);
        mostrar_modelo(fallos);
        if (auto r = leer_forma_fija(); !r)
            fallos.push_back(r.error());
    }
    chkendosable->setChecked(
        leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("PRO"), QStringLiteral("Ne"), QStringLiteral("0"))
            .toInt() != 0);
    setWindowTitle(modelo_.titulo());
    const bool ingreso = modelo_.es_ingreso();
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBancoE, Label1})
        w->setVisible(!ingreso);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBancoI, Label2})
        w->setVisible(ingreso);
    // The account of a recorded movement is not chosen from the list any more. It changes only
    // through the link on its label, which checks, asks and writes at once.
    if (modelo_.registrado) {
        cmbBancoE->setEnabled(false);
        cmbBancoI->setEnabled(false);
    }
    // Of three failures the first is kept and shown and the other two go to the log. The kept one
    // is never cleared here: apertura_fallida repeats it at each try to save, remove or correct.
    if (!fallos.empty())
        fallo_apertura_ = fallos.front();
    for (std::size_t i = 1; i < fallos.size(); ++i)
        qCWarning(registro_ventanas) << "FrmIngEgr:" << fallos[i].mensaje() << fallos[i].detalle();
    mostrar_estado();
    registrar_auditoria(QStringLiteral("Entró ") + windowTitle(), modulo_movimientos);
    // Comes after mostrar_estado, which may have put the annulled notice in the status bar; the
    // failure takes its place.
    if (fallo_apertura_) {
        Barra->showMessage(fallo_apertura_->mensaje());
        mostrar_error(*fallo_apertura_);
    }
}

// Asks whether the movement pays something that fixes its payment form. When the question fails
// forma_fija_ keeps its earlier value and the caller decides how the failure is told.
Resultado<void> FrmIngEgr::leer_forma_fija()
{
    const auto fija = guarda_lo_pagado(conexion(), modelo_);
    if (!fija)
        return fija.error();
    forma_fija_ = *fija;
    return {};
}

// Derives what is enabled from modelo_, forma_fija_ and fallo_apertura_, so it has to be called
// again after any of them changes. It reads no control and no table.
void FrmIngEgr::mostrar_estado()
{
    // A recorded movement that was read is updated, annulled, deleted and
    // printed again; an expense's tax is shown. One that could not be read,
    // or a window whose lists failed, enables none of them.
    const bool abierta = !fallo_apertura_;
    const bool hallado = modelo_.registrado && modelo_.encontrado && abierta;
    // A new movement can be saved as soon as the window opened without failures. A recorded one
    // must also have been found: with registrado true and encontrado false the button is off, like
    // the rest of the actions on a recorded movement.
    Toolbar1->actions().first()->setEnabled(abierta && (!modelo_.registrado || hallado));
    // An annulled one is annulled or deleted no more from here.
    for (const QString& clave : {QStringLiteral("anu"), QStringLiteral("eli")})
        Toolbar1->findChild<QAction*>(clave)->setEnabled(hallado && !modelo_.anulado());
    Toolbar1->findChild<QAction*>(QStringLiteral("imp"))->setEnabled(hallado);
    Toolbar1->findChild<QAction*>(QStringLiteral("igtf"))->setEnabled(hallado && !modelo_.es_ingreso());
    // An annulled movement is read only: it takes no update and no amount,
    // said in the status bar ("Actualizar" or "+" reached another way
    // refuse the same).
    const auto anulado = rechazo_anulado(modelo_, QString());
    // The result is ok when the movement is not annulled, so ok() is what enables the boxes,
    // despite the variable's name.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNroDepCh, DtpFecha, cmbClasificacion, txtcodBenef,
                                                      txtDescBenef, txtConcepto, CmbObras, chkDiferido, chkrecargo,
                                                      txtCodigo, txtDescrip, txtDebe, cmbCC, cmdaddl})
        w->setEnabled(anulado.ok());
    // A payment keeps its form as it keeps its account: annulled and paid
    // again to change it.
    cmbFp->setEnabled(anulado.ok() && !forma_fija_);
    // Overrides what was set above: an annulled movement is recorded and found, and would
    // otherwise keep "Actualizar" enabled.
    if (!anulado) {
        Toolbar1->actions().first()->setEnabled(false);
        Barra->showMessage(anulado.error().mensaje());
    }
}

// Tells the clerk why a write was refused and brings the window into line with the store. A busy
// company or a duplicate key changes nothing here. A movement changed by someone else is read
// again and, if the clerk agrees to lose what he typed, replaces modelo_ and the boxes. One that
// is gone leaves the window with its actions off. Any other refusal is only shown.
void FrmIngEgr::mostrar_rechazo(const Fallo& rechazo)
{
    // Another clerk holds the company, or wrote the same key first: the
    // movement did not change, nothing was written and what the clerk
    // typed stays, to try again.
    if (rechazo.tipo() == TipoFallo::Ocupada || rechazo.tipo() == TipoFallo::Duplicado) {
        QString texto = rechazo.mensaje().trimmed();
        // The final dots go so that the sentence can be continued: "Ocupado." becomes "Ocupado;
        // intente de nuevo. No se escribió nada; ...". A message that already asks to try again
        // does not get the words twice.
        while (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
        if (!texto.contains(QStringLiteral("intente de nuevo"), Qt::CaseInsensitive))
            texto += QStringLiteral("; intente de nuevo");
        mostrar_error(rechazo.con_mensaje(texto + QStringLiteral(". No se escribió nada; lo escrito en esta ventana "
                                                                 "sigue en ella.")));
        return;
    }
    // Only a change to a recorded movement with an id can be answered by reading it again; for the
    // rest the message is all there is to do.
    if (rechazo.tipo() != TipoFallo::Cambio || !modelo_.registrado || modelo_.mov_actual <= 0) {
        mostrar_error(rechazo);
        return;
    }
    // Another clerk changed the movement since the window read it: it is
    // shown as it now stands.
    ModeloMovimiento ahora = abrir_movimiento_registrado(conexion(), modelo_.lado, modelo_.mov_actual);
    // Without a fresh copy there is nothing to show in place of the old one, so modelo_ stays and
    // both reasons are said together.
    if (ahora.fallo_lectura) {
        mostrar_error(rechazo.mensaje() + QLatin1Char(' ') + ahora.fallo_lectura->mensaje());
        return;
    }
    // The comparison needs the movement as it was read, and modelo_ takes in what the clerk types,
    // so the kept copy is preferred when there is one. This is a reference into modelo_: it must
    // not be used after modelo_ is replaced further down.
    const ModeloMovimiento& leido = modelo_.guardado ? *modelo_.guardado : modelo_;
    if (!ahora.encontrado || ahora.alta != leido.alta) {
        // Gone (its id another movement's now): nothing of it can be
        // written any more.
        modelo_.encontrado = false;
        mostrar_estado();
        Barra->showMessage(rechazo.mensaje());
        mostrar_error(rechazo);
        return;
    }
    // Annulled since: shown with the amounts it had (the store keeps its
    // lines at 0), read only.
    const bool anulado_desde = ahora.anulado() && !leido.anulado();
    // What the clerk typed goes only when he says so.
    leer_controles();
    // Goes after leer_controles, so that the model compared holds what the boxes say. The line
    // entry boxes are looked at apart because the model does not carry them until "+" is pressed.
    bool escrito = cambios_sin_guardar(modelo_);
    for (const QLineEdit* caja : {txtCodigo, txtDescrip, txtDebe})
        escrito = escrito || !caja->text().trimmed().isEmpty();
    if (escrito) {
        if (!preguntar_no(rechazo.mensaje() +
                          QStringLiteral(" ¿Desea verlo como quedó? Lo escrito en esta ventana se descarta."))) {
            // Kept, but an annulled movement takes none of it.
            if (anulado_desde) {
                // Only the state is taken over: the texts stay for the clerk to read or copy,
                // while mostrar_estado turns the boxes off.
                modelo_.estado = ahora.estado;
                mostrar_estado();
            }
            return;
        }
    } else {
        mostrar_error(rechazo.mensaje() + (anulado_desde ? QStringLiteral(" La ventana lo muestra ahora anulado, con "
                                                                          "los montos que tenía.")
                                                         : QStringLiteral(" La ventana lo muestra ahora como quedó.")));
    }
    // Has to be done before modelo_ is replaced, since leido lives inside it. Without it the list
    // of a movement just annulled would show its lines at 0.
    if (anulado_desde && leido.encontrado)
        ahora.lineas = leido.lineas;
    // These two are carried over from the old model, which the assignment below replaces as a
    // whole.
    ahora.cuenta_inicial = modelo_.cuenta_inicial;
    ahora.operacion = modelo_.operacion;
    modelo_ = std::move(ahora);
    // What was being entered belonged to a line of the old copy, and the hidden boxes held that
    // line's ids, so all of them are emptied.
    for (QLineEdit* caja :
         {txtCodigo, txtDescrip, txtDebe, txtidReg, txtidMov, txtTd, txtNumdoc, txtCodprov, txtidTrab})
        caja->clear();
    cmbCC->setCurrentIndex(0);
    Barra->clearMessage();
    std::vector<Fallo> fallos;
    mostrar_modelo(fallos);
    if (auto r = leer_forma_fija(); !r)
        fallos.push_back(r.error());
    mostrar_estado();
    // Only the first failure is said. It does not become fallo_apertura_, so it does not block the
    // window as a failed opening does.
    if (!fallos.empty())
        mostrar_error(fallos.front());
}

// Guard for the operations that need a complete window: it says the opening failure again and
// returns true, and the caller stops there.
bool FrmIngEgr::apertura_fallida()
{
    if (!fallo_apertura_)
        return false;
    mostrar_error(*fallo_apertura_);
    return true;
}

void FrmIngEgr::combo_cc()
{
    ListaCombo lista(cmbCC);
    if (const auto r = llenar_centros_costo_movimiento(conexion(), lista); !r)
        mostrar_error(r.error());
}

QDate FrmIngEgr::fecha() const
{
    return fecha_opcional(DtpFecha);
}

// Finds the code in the hidden combo and selects the same position in the visible one: with the
// codes 01, 02 and 03, code 02 selects position 1 in both. An empty code leaves the selection as
// it is; a code not in the list gives -1 and leaves both without selection.
void FrmIngEgr::seleccionar_cuenta(QComboBox* visible, QComboBox* oculta, const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    oculta->setCurrentIndex(oculta->findText(codigo));
    visible->setCurrentIndex(oculta->currentIndex());
}

// Goes by the position of the visible combo, the only one the clerk moves. The hidden one keeps
// whatever position it was last given, so its own current text may be another account's. No
// selection gives an empty code.
QString FrmIngEgr::cuenta_elegida(const QComboBox* visible, const QComboBox* oculta)
{
    return visible->currentIndex() >= 0 ? oculta->itemText(visible->currentIndex()) : QString();
}

// Copies the controls into modelo_ and is called before anything that checks or writes. The lines,
// the notes and the ids are not read here, because they have no control of their own or are
// changed in the model directly.
void FrmIngEgr::leer_controles()
{
    ModeloMovimiento& m = modelo_;
    const QString egreso = cuenta_elegida(cmbBancoE, cmbBancoEID);
    const QString ingreso = cuenta_elegida(cmbBancoI, cmbBancoIID);
    // banco is the account of the movement's own side and banco_otro that of the opposite side, so
    // an income takes its account from cmbBancoI and an expense from cmbBancoE.
    m.banco = m.es_ingreso() ? ingreso : egreso;
    m.banco_otro = m.es_ingreso() ? egreso : ingreso;
    m.forma_pago = cmbFp->currentText();
    m.numero = txtNroDepCh->text();
    m.fecha = fecha();
    // The position in the list is itself the kind of payee, so the order of its entries carries
    // meaning.
    m.tipo_beneficiario = cmbClasificacion->currentIndex();
    m.codigo_beneficiario = txtcodBenef->text();
    m.nombre_beneficiario = txtDescBenef->text();
    m.concepto = txtConcepto->text();
    m.comprobante = txtCompEgr->text();
    m.diferido = chkDiferido->isChecked();
    m.recargo = chkrecargo->isChecked();
    // Position 0 and no selection both mean no work, stored as 0; from position 1 on the entry's
    // data is the id.
    m.id_obra = CmbObras->currentIndex() > 0 ? CmbObras->currentData().toLongLong() : 0;
}

// The reverse of leer_controles: modelo_ goes into the controls. The combos must be filled
// already. Failures are added to the caller's vector, not shown, so that an opening can tell them
// as one.
void FrmIngEgr::mostrar_modelo(std::vector<Fallo>& fallos)
{
    const ModeloMovimiento& m = modelo_;
    const bool ingreso = m.es_ingreso();
    seleccionar_cuenta(ingreso ? cmbBancoI : cmbBancoE, ingreso ? cmbBancoIID : cmbBancoEID, m.banco);
    seleccionar_cuenta(ingreso ? cmbBancoE : cmbBancoI, ingreso ? cmbBancoEID : cmbBancoIID, m.banco_otro);
    // A model without a form leaves the combo alone, while a form that is not in the list leaves
    // it with none selected.
    if (!m.forma_pago.isEmpty())
        cmbFp->setCurrentIndex(cmbFp->findText(m.forma_pago));
    txtNroDepCh->setText(m.numero);
    poner_fecha_opcional(DtpFecha, m.fecha);
    cmbClasificacion->setCurrentIndex(m.tipo_beneficiario);
    txtcodBenef->setText(m.codigo_beneficiario);
    txtDescBenef->setText(m.nombre_beneficiario);
    txtConcepto->setText(m.concepto);
    txtCompEgr->setText(m.comprobante);
    lblCC->setText(m.nro_asi.isEmpty() ? QString() : QStringLiteral("Comprobante # ") + m.nro_asi);
    lblid->setText(m.texto_id());
    chkDiferido->setChecked(m.diferido);
    chkrecargo->setChecked(m.recargo);
    if (m.id_obra > 0) {
        ListaCombo obras(CmbObras, &fallos);
        if (const auto r = seleccionar_obra_movimiento(conexion(), obras, m.id_obra); !r)
            fallos.push_back(r.error());
    } else {
        // Shows the first entry, which leer_controles reads back as no work; an empty list can
        // only have -1.
        CmbObras->setCurrentIndex(CmbObras->count() > 0 ? 0 : -1);
    }
    mostrar_lineas();
}

// Rebuilds the whole list, so that row n is element n of modelo_.lineas. editar_linea and
// borrar_linea go from row to line by that position, so each change of the lines must be followed
// by this call, which also renews the total.
void FrmIngEgr::mostrar_lineas()
{
    Lista->clear();
    for (const LineaMovimiento& l : modelo_.lineas) {
        auto* item = new QTreeWidgetItem(Lista, {l.cuenta, l.descripcion, l.monto, l.id_registro, l.id_mov, l.tipo_doc,
                                                 l.numero, l.codprov, l.id_trab, l.centro_costo});
        item->setTextAlignment(col_monto, Qt::AlignRight | Qt::AlignVCenter);
        // The image number counts from 1 and 0 means none. With 12 images, 12 takes index 11 and
        // 13 is passed over.
        if (l.imagen > 0 && l.imagen <= imagenes_lista().size())
            item->setIcon(0, imagenes_lista().at(l.imagen - 1));
        item->setData(0, Qt::UserRole, l.imagen);
    }
    txtMonto->setText(modelo_.texto_total());
}

// Reads the controls first, so the caller sees what is typed now. The reference is to the live
// model and changes with the next reading.
const ModeloMovimiento& FrmIngEgr::modelo()
{
    leer_controles();
    return modelo_;
}

// Works out the movement number when the payment form is left. "EF" is treated only when a number
// is there; "CH" only for an expense, also with the number empty, and with its account. A failed
// look-up leaves the number as typed.
void FrmIngEgr::salir_forma_pago()
{
    leer_controles();
    if (modelo_.forma_pago == QLatin1String("EF") && !modelo_.numero.isEmpty()) {
        const auto numero = numero_efectivo(conexion(), modelo_.numero);
        if (!numero)
            mostrar_error(numero.error());
        else
            txtNroDepCh->setText(*numero);
    }
    if (modelo_.forma_pago == QLatin1String("CH") && !modelo_.es_ingreso()) {
        const auto numero = numero_cheque(conexion(), modelo_.banco, modelo_.numero);
        if (!numero)
            mostrar_error(numero.error());
        else
            txtNroDepCh->setText(*numero);
    }
    // Read again because the number box may just have changed; modelo_ would otherwise keep the
    // number from before.
    leer_controles();
}

// Checks the number when its box is left. A refusal brings the focus back to the box after the
// message closes, so the clerk can correct it at once; the value tells the caller whether the
// number passed.
bool FrmIngEgr::salir_numero()
{
    leer_controles();
    const auto verificado = verificar_numero_cheque(conexion(), modelo_);
    if (verificado)
        return true;
    mostrar_error(verificado.error());
    txtNroDepCh->setFocus();
    return false;
}

void FrmIngEgr::buscar_beneficiario()
{
    pagado_->buscar();
}

void FrmIngEgr::salir_beneficiario()
{
    // A code that cannot be looked up keeps the name there was.
    nombrar_pagado(cmbClasificacion->currentIndex(), txtcodBenef, txtDescBenef);
}

void FrmIngEgr::salir_cuenta_linea()
{
    const QString codigo = txtCodigo->text();
    if (codigo.trimmed().isEmpty())
        return;
    const auto descripcion = descripcion_cuenta_movimiento(conexion(), codigo);
    if (!descripcion) {
        mostrar_error(descripcion.error());
        return;
    }
    // Two levels: a failed look-up was told above, and an empty optional means there is no
    // description for that code. Then the one typed stays.
    if (*descripcion)
        txtDescrip->setText(**descripcion);
}

void FrmIngEgr::salir_monto()
{
    // An emptied box is 0 and a number shows as a box shows it; what is no
    // number stays as typed, for the line to refuse naming the amount.
    if (txtDebe->text().trimmed().isEmpty())
        txtDebe->setText(numero_en_caja(Decimal()));
    else if (const auto monto = numero_escrito(txtDebe->text()))
        txtDebe->setText(numero_en_caja(*monto));
}

// The common gate of the three corrections. The controls are read before asking, so the refusal is
// judged on what the window holds, and it is shown here: the caller only has to stop on false.
bool FrmIngEgr::puede_corregir(Correccion que)
{
    if (apertura_fallida())
        return false;
    leer_controles();
    const auto rechazo = rechazo_correccion(conexion(), contexto_sesion(), modelo_, que);
    if (!rechazo)
        mostrar_error(rechazo.error());
    return rechazo.ok();
}

// Shared course of the three corrections: previsto is the outcome of the check, made before the
// call, and corregir does the writing. It runs only after a check that passed, a real change and a
// Yes. It is called before this method returns, so the callers may capture their locals by
// reference.
void FrmIngEgr::corregir_movimiento(const Resultado<CambioCorreccion>& previsto,
                                    const std::function<Resultado<CambioCorreccion>()>& corregir)
{
    if (!previsto) {
        mostrar_error(previsto.error());
        return;
    }
    if (previsto->sin_cambio) {
        mostrar_informacion(aviso_correccion(modelo_, *previsto));
        return;
    }
    if (!preguntar_no(pregunta_correccion(modelo_, *previsto)))
        return;
    // A correction refused at the write may mean that someone changed the movement while the
    // question was open, hence mostrar_rechazo and not a plain message.
    const auto hecho = corregir();
    if (!hecho) {
        mostrar_rechazo(hecho.error());
        return;
    }
    // The corrected value as stored now; the other boxes keep what they hold.
    const ModeloMovimiento& m = modelo_;
    // Only the boxes of the corrected value are set, from modelo_. Showing the whole model would
    // wipe out what the clerk typed elsewhere and has not saved.
    switch (hecho->que) {
        case Correccion::Cuenta:
            if (m.es_ingreso())
                seleccionar_cuenta(cmbBancoI, cmbBancoIID, m.banco);
            else
                seleccionar_cuenta(cmbBancoE, cmbBancoEID, m.banco);
            break;
        case Correccion::Comprobante:
            txtCompEgr->setText(m.comprobante);
            break;
        case Correccion::Beneficiario:
            cmbClasificacion->setCurrentIndex(m.tipo_beneficiario);
            txtcodBenef->setText(m.codigo_beneficiario);
            txtDescBenef->setText(m.nombre_beneficiario);
            break;
    }
    mostrar_informacion(aviso_correccion(modelo_, *hecho));
}

void FrmIngEgr::corregir_cuenta_movimiento()
{
    if (!puede_corregir(Correccion::Cuenta))
        return;
    Conexion& c = conexion();
    PeticionSeleccion peticion;
    peticion.modo = seleccion_cuentas;
    // A dialog closed without a choice becomes an empty text through the empty QVariant, so one
    // test covers both that and a blank code.
    const QString cuenta = elegir_seleccion(peticion, this).value_or(QVariant()).toString().trimmed();
    if (cuenta.isEmpty())
        return;
    corregir_movimiento(verificar_correccion_cuenta(c, contexto_sesion(), modelo_, cuenta),
                        [&] { return corregir_cuenta(c, contexto_sesion(), modelo_, cuenta); });
}

void FrmIngEgr::corregir_comprobante_movimiento()
{
    // An income has no expense voucher to correct, so for it the link does nothing and says
    // nothing.
    if (modelo_.es_ingreso() || !puede_corregir(Correccion::Comprobante))
        return;
    const auto numero = avisos().entrada(QStringLiteral("Comprobante de Egreso"),
                                         QStringLiteral("Introduzca el nro de comprobante"), txtCompEgr->text());
    // Cancelling and accepting a blank number both leave the voucher as it is.
    if (!numero || numero->trimmed().isEmpty())
        return;
    Conexion& c = conexion();
    corregir_movimiento(verificar_correccion_comprobante(c, contexto_sesion(), modelo_, *numero),
                        [&] { return corregir_comprobante(c, contexto_sesion(), modelo_, *numero); });
}

void FrmIngEgr::corregir_beneficiario_movimiento()
{
    if (!puede_corregir(Correccion::Beneficiario))
        return;
    // The search starts from the text typed in the code box, or from every
    // payee of the kind when the box holds the movement's own code.
    const int tipo = cmbClasificacion->currentIndex();
    const QString escrito = txtcodBenef->text().trimmed();
    // puede_corregir has just read the box into modelo_, whose code therefore equals what is
    // typed. The movement's own code has to come from leido, the copy as read; compared with
    // modelo_ alone, a typed text would always look like the movement's own and be dropped from
    // the search.
    const QString propio = (modelo_.leido ? *modelo_.leido : modelo_).codigo_beneficiario.trimmed();
    const auto elegido = elegir_pagado(tipo, escrito == propio ? QString() : escrito, this);
    if (!elegido || elegido->trimmed().isEmpty())
        return;
    // The boxes show the payee once he is stored; the name is his record's.
    Conexion& c = conexion();
    corregir_movimiento(verificar_correccion_beneficiario(c, contexto_sesion(), modelo_, tipo, *elegido),
                        [&] { return corregir_beneficiario(c, contexto_sesion(), modelo_, tipo, *elegido); });
}

// Opens the second payee and the notes, which takes an authorisation key. The access is registered
// before the dialog appears, so it counts even when nothing is changed. On acceptance the three
// texts go into modelo_ only; this method does not write the movement.
void FrmIngEgr::editar_notas()
{
    leer_controles();
    const auto usuario = validar_clave_autorizacion(conexion(), pedir_clave_autorizacion(this));
    if (!usuario) {
        mostrar_error(usuario.error());
        return;
    }
    registrar_acceso_notas(conexion(), contexto_sesion(), modelo_, *usuario);
    const auto informacion = editar_informacion_movimiento(
        {modelo_.beneficiario_codigo, modelo_.beneficiario_descripcion, modelo_.concepto_movimiento}, this);
    if (!informacion)
        return;
    modelo_.beneficiario_codigo = informacion->codigo;
    modelo_.beneficiario_descripcion = informacion->descripcion;
    modelo_.concepto_movimiento = informacion->concepto;
}

void FrmIngEgr::ver_monedas()
{
    leer_controles();
    // The amounts window is opened on a key made from the model, and a movement without a date is
    // turned away before that key is built.
    if (!modelo_.fecha.isValid()) {
        mostrar_error(QStringLiteral("Debe seleccionar una fecha"));
        return;
    }
    FrmMM monedas(clave_monedas_movimiento(modelo_), this);
    monedas.exec();
}

// Loads a line into the entry boxes to be changed. The line itself stays in the list until "+" is
// pressed.
void FrmIngEgr::editar_linea(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Counted from 1, because 0 stands for no line being edited: a double click on the first row
    // gives 1, and the line is then read at index 0.
    modelo_.linea_editada = Lista->indexOfTopLevelItem(item) + 1;
    txtCodigo->setText(item->text(col_cuenta));
    txtDescrip->setText(item->text(col_descripcion));
    const auto monto = numero_escrito(item->text(col_monto));
    // A text that is no number is shown as zero, which "+" then refuses, instead of going on as a
    // wrong amount.
    txtDebe->setText(formatear_numero(monto.value_or(Decimal()), QStringLiteral("#.00")));
    QLineEdit* const ocultas[] = {txtidReg, txtidMov, txtTd, txtNumdoc, txtCodprov, txtidTrab};
    for (int i = 0; i < 6; ++i)
        ocultas[i]->setText(item->text(col_id_registro + i));
    // The line's cost centre by the id it was stored with (renamed since,
    // the list shows its name now), else by its name.
    const LineaMovimiento& linea = modelo_.lineas.at(static_cast<std::size_t>(modelo_.linea_editada - 1));
    // The name gives a first position and a match by id in the loop replaces it. The loop starts
    // at 1, so the first entry never counts as a match by id.
    int centro = item->text(col_centro_costo).isEmpty() ? -1 : cmbCC->findText(item->text(col_centro_costo));
    for (int i = 1; i < cmbCC->count() && !linea.id_centro_costo.isEmpty(); ++i)
        if (cmbCC->itemData(i).toString() == linea.id_centro_costo.trimmed())
            centro = i;
    // A centre that has a name but is in the list by neither id nor name leaves the combo without
    // selection, not on another line's centre. A line without centre leaves the combo where it
    // was.
    if (centro >= 0 || !item->text(col_centro_costo).isEmpty())
        cmbCC->setCurrentIndex(centro);
}

// Takes the current row out of the model and rebuilds the list. The store is not touched here.
// With no current row the index is -1 and nothing happens.
void FrmIngEgr::borrar_linea()
{
    const int indice = Lista->indexOfTopLevelItem(Lista->currentItem());
    if (indice < 0)
        return;
    if (auto a = rechazo_anulado(modelo_, QStringLiteral(" No se quitó la línea.")); !a) {
        mostrar_error(a.error());
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Desea eliminar el Movimiento?")))
        return;
    modelo_.linea_editada = 0;
    modelo_.lineas.erase(modelo_.lineas.begin() + indice);
    mostrar_lineas();
}

// Takes the entry boxes as a new line or in place of the one being edited. The checks that need
// only the window come first and the database is asked last. Refusals before that point keep
// everything typed and put the focus on the box to correct, where there is one.
void FrmIngEgr::agregar_linea()
{
    // An annulled movement takes no amount, said at once.
    if (auto a = rechazo_anulado(modelo_, QStringLiteral(" No se tomó el monto.")); !a) {
        mostrar_error(a.error());
        return;
    }
    const QString obligatorios = QStringLiteral("Los Campos En Azules son Obligatorios");
    if (txtDescrip->text().trimmed().isEmpty()) {
        mostrar_error(obligatorios);
        txtDescrip->setFocus();
        return;
    }
    // Named by the line it becomes: the one being edited, or the next.
    const int numero = modelo_.linea_editada > 0 && modelo_.linea_editada <= static_cast<int>(modelo_.lineas.size())
                           ? modelo_.linea_editada
                           : static_cast<int>(modelo_.lineas.size()) + 1;
    // An empty box is read as 0, so it meets the notice for required fields below and not the one
    // for a wrong number. The line number goes into the refusal: with 3 lines it is 2 while
    // editing the second, and 4 for a new one.
    const auto monto = txtDebe->text().trimmed().isEmpty()
                           ? Resultado<Decimal>(Decimal())
                           : leer_monto_tecleado(campo_monto_linea(numero), txtDebe->text());
    if (!monto) {
        mostrar_error(monto.error());
        txtDebe->setFocus();
        return;
    }
    if (monto->es_cero()) {
        mostrar_error(obligatorios);
        txtDebe->setFocus();
        return;
    }
    // Nor one another clerk annulled (or deleted, or accounted) since the
    // window read it: it is shown as it stands.
    if (auto v = verificar_vigente(conexion(), modelo_, QStringLiteral(": no se tomó el monto.")); !v) {
        mostrar_rechazo(v.error());
        return;
    }
    // The text and the number of the same amount travel together: monto is what the list shows,
    // importe the value already parsed above.
    LineaMovimiento l;
    l.cuenta = txtCodigo->text();
    l.descripcion = txtDescrip->text();
    l.monto = txtDebe->text();
    l.importe = *monto;
    l.centro_costo = cmbCC->currentText();
    modelo_.poner_linea(l);
    // Emptied only now that the model holds the line. The hidden boxes go too, so that the next
    // line does not start with the ids of this one.
    for (QLineEdit* caja :
         {txtCodigo, txtDescrip, txtDebe, txtidReg, txtidMov, txtTd, txtNumdoc, txtCodprov, txtidTrab})
        caja->clear();
    cmbCC->setCurrentIndex(0);
    txtCodigo->setFocus();
    mostrar_lineas();
}

// Entry of "Actualizar" for both kinds of movement. After the common checks mov_actual decides: 0
// is a movement not recorded yet, which is confirmed, and any other value one to update.
void FrmIngEgr::grabar_movimiento()
{
    if (apertura_fallida())
        return;
    leer_controles();
    const auto rechazo = rechazo_grabar(conexion(), contexto_sesion(), modelo_);
    if (!rechazo) {
        mostrar_error(rechazo.error());
        return;
    }
    if (modelo_.mov_actual != 0)
        actualizar_registrado();
    else
        confirmar_movimiento();
}

// Writes the changes of a recorded movement. With nothing changed it stops before any write.
// Unlike a confirmation, a successful update leaves the window open.
void FrmIngEgr::actualizar_registrado()
{
    if (movimiento_sin_cambios(modelo_)) {
        mostrar_informacion(aviso_sin_cambios);
        return;
    }
    // The update asks and warns through these two functions while it runs, so the questions come
    // up in the middle of the call below and their answers steer it.
    PreguntasActualizacion preguntas;
    preguntas.confirmar = [](const QString& pregunta) {
        return preguntar(pregunta);
    };
    preguntas.avisar = [](const Fallo& fallo) {
        mostrar_error(fallo);
    };
    const auto r = actualizar_movimiento(conexion(), contexto_sesion(), modelo_, {}, preguntas);
    // The box shows the voucher written, or the one there was when nothing was.
    txtCompEgr->setText(modelo_.comprobante);
    if (r)
        mostrar_informacion(aviso_proceso_completado);
    else
        mostrar_rechazo(r.error());
}

// Records a new movement: required fields, repeated number, the question, the write, and for an
// expense the notices and the printing. The checks up to the question write nothing, so leaving at
// any of them keeps the window as it was. After the write the window closes whatever happens with
// the paper.
void FrmIngEgr::confirmar_movimiento()
{
    const QString falta = falta_campo_obligatorio(modelo_);
    if (!falta.isEmpty()) {
        mostrar_error(falta);
        return;
    }
    // An income account already holding an income of that number: go on
    // only when the user says so.
    const QString cuenta_ingreso = cuenta_elegida(cmbBancoI, cmbBancoIID);
    // The income combo is read for an expense too: it then holds the account on the other side, if
    // there is one, and that account is checked in the same way.
    if (!cuenta_ingreso.isEmpty()) {
        const auto repetido = movimiento_duplicado(conexion(), modelo_.numero, cuenta_ingreso);
        if (!repetido) {
            mostrar_error(repetido.error());
            return;
        }
        // The outer level is the success of the look-up; the inner one holds the question, and
        // only when the number is repeated.
        if (*repetido && !preguntar_no(**repetido))
            return;
    }
    // The account named by its kind: a cash account is no bank.
    const auto cuenta = leer_cuenta_bancaria(conexion(), modelo_.banco);
    if (!cuenta) {
        mostrar_error(cuenta.error());
        return;
    }
    // An account that is not found counts as no cash account; only a failed read stops the
    // confirmation.
    const bool caja = *cuenta && (*cuenta)->caja;
    // An expense's question names the bank charges it will record too.
    const auto pregunta =
        pregunta_egreso(conexion(), modelo_, (modelo_.es_ingreso() ? cmbBancoI : cmbBancoE)->currentText(), caja);
    if (!pregunta) {
        mostrar_error(pregunta.error());
        return;
    }
    if (!preguntar_no(*pregunta))
        return;
    // An income prints nothing.
    if (modelo_.es_ingreso()) {
        const auto id = registrar_ingreso(conexion(), modelo_, sesion().usuario_actual, al_registrar_);
        if (!id) {
            mostrar_error(id.error());
            return;
        }
        // The id goes into modelo_ before the audit text is made from it. id_registrado_ keeps it
        // as well.
        modelo_.mov_actual = *id;
        id_registrado_ = *id;
        registrar_auditoria(auditoria_confirmacion(modelo_), modulo_movimientos);
        accept();
        return;
    }
    // A charge of a transfer that fails is said as it fails.
    const auto registrado = registrar_egreso(conexion(), contexto_sesion(), modelo_, al_registrar_,
                                             [](const Fallo& fallo) { mostrar_error(fallo); });
    if (!registrado) {
        // Another clerk may have paid the same thing meanwhile: the
        // refusal names his movement and offers to open it.
        mostrar_rechazo_pago(registrado.error(), this);
        return;
    }
    // Set before any printing, because imprimir_cheques takes the movement's id from modelo_. From
    // here on the expense is recorded, and no later failure or refusal undoes it.
    modelo_.mov_actual = registrado->id_mov;
    id_registrado_ = registrado->id_mov;
    // Its bank charges, said here unless the paying window that asked for
    // it says them with the rest.
    if (!solicitado_ && !registrado->cargos.empty()) {
        const auto cargos = aviso_cargos_registrados(conexion(), {registrado->id_mov});
        if (cargos)
            mostrar_informacion(*cargos);
        else
            mostrar_error(cargos.error());
    }
    // A cheque prints with its own voucher; other forms offer the voucher sheet.
    if (modelo_.forma_pago == QLatin1String("CH")) {
        if (preguntar(QStringLiteral("¿Desea imprimir comprobante de egreso?"))) {
            QString pagado = modelo_.nombre_beneficiario;
            // For kind 1 the name is looked up by nombre_proveedor. If that fails the name in the
            // window is printed, since the payment is already made and should not wait for it.
            if (modelo_.tipo_beneficiario == 1) {
                const auto proveedor = nombre_proveedor(conexion(), modelo_.codigo_beneficiario);
                if (proveedor)
                    pagado = *proveedor;
            }
            // Marked only when the copies came out: after a cancelled or failed print the next one
            // does not ask whether to print "again".
            if (imprimir_cheques(registrado->comprobante, QStringLiteral("CH"), pagado))
                marcar_impreso(registrado->id_mov);
        }
    } else {
        ofrecer_comprobante_egreso(registrado->id_mov, modelo_.forma_pago, this);
    }
    registrar_auditoria(auditoria_confirmacion(modelo_), modulo_movimientos);
    accept();
}

void FrmIngEgr::anular_registro()
{
    quitar_registro(true);
}

void FrmIngEgr::eliminar_registro()
{
    quitar_registro(false);
}

// Common course of annulling and deleting. The two differ only in the function called; questions,
// refusals and the closing of the window are the same.
void FrmIngEgr::quitar_registro(bool anular)
{
    if (apertura_fallida())
        return;
    leer_controles();
    MovimientoAnulable m;
    m.lado = modelo_.lado;
    // The id is passed only for a movement that was recorded and found. Otherwise 0 goes, so an id
    // left in a model whose movement is gone is not acted on.
    m.id_mov = modelo_.registrado && modelo_.encontrado ? modelo_.mov_actual : 0;
    m.fecha = modelo_.fecha;
    m.texto_cuenta = (modelo_.es_ingreso() ? cmbBancoI : cmbBancoE)->currentText();
    m.beneficiario = txtDescBenef->text();
    // The questions are asked from inside the call below. A No comes back as an outcome other than
    // Hecho, not as a failure, so no error is shown for it.
    PreguntasAnulacion preguntas;
    preguntas.confirmar = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    preguntas.confirmar_enlazado = [](const QString& pregunta) {
        return avisos().pregunta_no(QStringLiteral("Tazvel Manager"), pregunta);
    };
    // It carries what the window read: another clerk's change since refuses it.
    const auto r = anular ? anular_movimiento(conexion(), contexto_sesion(), m, preguntas, modelo_.guardado)
                          : eliminar_movimiento(conexion(), contexto_sesion(), m, preguntas, modelo_.guardado);
    if (!r) {
        // Changed by another clerk since it was read: shown as it stands.
        mostrar_rechazo(r.error());
        return;
    }
    // Answered No, the clerk goes on with the movement.
    if (r->desenlace == DesenlaceAnulacion::Hecho) {
        // What it put back: the payroll lines unpaid, a worker's condition.
        if (!r->aviso.isEmpty())
            mostrar_informacion(r->aviso);
        accept();
    }
}

// Prints the cheque of the movement in modelo_ after the printer dialog, and returns true only
// when the copies asked for came out. Both callers use it for expenses alone, which is why the
// account name comes from cmbBancoE. mov_actual must be set before the call.
bool FrmIngEgr::imprimir_cheques(const QString& comprobante, const QString& tipo_documento, const QString& pagado)
{
    // This is shared printing state, not the window's own: the document type is set before the
    // dialog, and the dialog's cancelling is read back from the same place.
    valores_impresion().tipo_doc_impresion = tipo_documento;
    dialogo_impresora(this);
    if (valores_impresion().impresora_cancelada == 1) {
        mostrar_error(QStringLiteral("Impresión Cancelada"));
        return false;
    }
    DatosCheque datos;
    datos.codigo_cuenta = modelo_.banco;
    datos.monto_cheque = modelo_.total();
    datos.beneficiario_cheque = modelo_.nombre_beneficiario;
    datos.fecha_cheque = modelo_.fecha;
    datos.id_movimiento = modelo_.mov_actual;
    datos.numero_cheque = modelo_.numero;
    datos.texto_cuenta = cmbBancoE->currentText();
    datos.numero_comprobante = comprobante;
    datos.no_endosable = chkendosable->isChecked();
    datos.concepto_cheque = modelo_.concepto;
    datos.codigo_beneficiario = modelo_.codigo_beneficiario;
    datos.nombre_pagado = pagado;
    // One job per copy, each of one copy.
    QPrinter& impresora = impresora_plataforma();
    // With 3 copies chosen the loop runs three times with the printer at 1; left at 3, each job
    // would print three and nine would come out. A count below 1 is taken as 1.
    const int copias = std::max(1, impresora.copyCount());
    impresora.setCopyCount(1);
    bool impresos = true;
    // The first copy that fails ends the loop, so its error is said once and not again for each
    // copy left.
    for (int copia = 1; copia <= copias && impresos; ++copia) {
        QString error;
        impresos = imprimir_documento_cheque(datos, error);
        if (!impresos)
            mostrar_error(error);
    }
    // Given back after a failure too, since the printer object is shared and the next document
    // would otherwise inherit the count of 1.
    impresora.setCopyCount(copias);
    return impresos;
}

// Prints the voucher of a recorded movement. An expense paid by "CH" prints its cheque again; an
// income or any other form goes to the voucher window, and nothing is marked or audited here for
// those.
void FrmIngEgr::reimprimir_documento()
{
    const TipoComprobante tipo = modelo_.es_ingreso() ? TipoComprobante::Ingreso : TipoComprobante::Egreso;
    // Only a voucher that went out already is printed "again".
    const auto impreso = comprobante_impreso(conexion(), tipo, modelo_.mov_actual);
    if (!impreso) {
        mostrar_error(impreso.error());
        return;
    }
    if (*impreso && !preguntar(QStringLiteral("¿Desea Re-Imprimir el Documento?")))
        return;
    // From here the controls count, so the payment form that picks the kind of print is the one
    // shown in the window.
    leer_controles();
    if (modelo_.es_ingreso() || modelo_.forma_pago != QLatin1String("CH")) {
        mostrar_comprobante_movimiento(modelo_.mov_actual, tipo, this);
        return;
    }
    const auto pagado = nombre_pagado_reimpresion(conexion(), modelo_);
    if (!pagado) {
        mostrar_error(pagado.error());
        return;
    }
    // Goes with an empty document type, where the first print passes "CH". The mark and the audit
    // entry wait for a print that succeeded.
    if (imprimir_cheques(modelo_.comprobante, QString(), *pagado)) {
        marcar_impreso(modelo_.mov_actual);
        registrar_auditoria(QStringLiteral("imprimió ") + windowTitle(), modulo_movimientos);
    }
}

// Marks the id as an expense without asking its side: the two callers get here only with the
// cheque of an expense.
void FrmIngEgr::marcar_impreso(qint64 id_mov)
{
    // What a print leaves behind: a failure costs only the question the
    // next print would ask, and goes to the log.
    if (const auto r = marcar_comprobante_impreso(conexion(), TipoComprobante::Egreso, id_mov); !r)
        qCWarning(registro_datos).noquote()
            << "no se marcó impreso el egreso" << id_mov << r.error().mensaje() << r.error().detalle();
}

void FrmIngEgr::ver_detalle_igtf()
{
    // Only an expense is taxed: an income's id may be some expense's too.
    if (modelo_.es_ingreso() || modelo_.mov_actual <= 0)
        return;
    const auto detalle = detalle_igtf(conexion(), modelo_.mov_actual);
    if (!detalle) {
        mostrar_error(detalle.error());
        return;
    }
    // An empty text is an answer, not a failure: the expense has no such charge, and the clerk is
    // told so instead of seeing an empty window.
    if (detalle->isEmpty()) {
        mostrar_informacion(QStringLiteral("El egreso ") + modelo_.texto_id() +
                            QStringLiteral(" no tiene movimiento de IGTF (impuesto a las grandes transacciones "
                                           "financieras)"));
        return;
    }
    // What the dialog hands back does not reach the movement's notes.
    mostrar_informacion_texto(*detalle, this);
}

// Handles the keys and the leaving of boxes for the whole window. The order of the tests is the
// rule: the list first, then the payee boxes, then the account code, and only what is left gets
// the general treatment of Enter. Returning true ends the event there; focus events are passed on
// so that the controls still see them.
bool FrmIngEgr::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Lista) {
        // The list is dealt with completely in this branch, so Enter on a row does not jump to the
        // next control.
        if (es_tecla(evento, Qt::Key_Delete)) {
            borrar_linea();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (pagado_->filtrar(objeto, evento))
        return true;
    // The payee code has had its turn in pagado_. Stopping here keeps the general rule below from
    // turning its Enter into a move to the next control.
    if (objeto == txtcodBenef)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == txtCodigo) {
        if (pide_busqueda(evento)) {
            buscar_cuenta_contable(txtCodigo, this);
            // Moving the focus also takes it away from txtCodigo, and that focus-out runs
            // salir_cuenta_linea, which fills in the description of the code the box then holds.
            txtDescrip->setFocus();
            return true;
        }
        if (se_fue(evento))
            salir_cuenta_linea();
        return QDialog::eventFilter(objeto, evento);
    }
    // Enter anywhere else moves on to the next control.
    if (es_tecla(evento, Qt::Key_Return) || es_tecla(evento, Qt::Key_Enter)) {
        // The key is swallowed so that it does not reach QDialog, where it could press a default
        // button. This holds for buttons as well: Enter on "+" moves on, and the line is added
        // with a click or the space bar.
        focusNextChild();
        return true;
    }
    // The old amount is selected on arrival, so typing replaces it.
    if (objeto == txtDebe && evento->type() == QEvent::FocusIn)
        seleccionar_texto(txtDebe);
    // These run after the control has lost the focus and do not consume the event. salir_numero
    // may take the focus back to its box.
    if (se_fue(evento)) {
        if (objeto == cmbFp)
            salir_forma_pago();
        else if (objeto == txtNroDepCh)
            salir_numero();
        else if (objeto == txtDebe)
            salir_monto();
    }
    return QDialog::eventFilter(objeto, evento);
}
