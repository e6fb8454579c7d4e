/*
 * Edits the concepts of one payroll process: a list on one side and a form for a single concept on
 * the other. listar_conceptos() reads the process's concepts into conceptos_ and builds one row
 * for each in the same order, so a row number is also an index there. A click copies the selected
 * concept into the form, datos() gathers the form back into a Concepto, and saving or deleting
 * clears the form and lists again. cta_adic_ and ccg_asi_ hold the account types, which have no
 * box of their own. Formulas, copies, budget accounts and accumulators are handled by windows
 * opened from here.
 */
#include "definitions/ui/frm_conceptos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/traspaso.h"
#include "definitions/ui/colores_conceptos.h"

namespace {

// The check boxes of the flags, in the order of MarcaConcepto.
struct Casilla {
    // Becomes the check box's object name, read as Latin-1.
    const char* nombre;
    // The visible label, read as UTF-8 because some labels carry accents.
    const char* texto;
};
// The position is the link between box and flag: entry i becomes marcas[i] in the window and is
// loaded from and saved to Concepto::marcas[i]. Moving an entry without moving its MarcaConcepto
// value would store a tick under another flag.
constexpr Casilla casillas[cantidad_marcas] = {
    {"chkManual", "Valor Manual"},
    {"chksueldoi", "Sueldo Integral"},
    {"chkRecibo", "Aparece en Recibo"},
    {"chkPrestaciones", "Bonos/Comisión"},
    {"chkPrestamo", "Préstamo"},
    {"chkVacaciones", "Vacaciones"},
    {"chkAportes", "Concepto Especial"},
    {"chkAnt", "Anticipo"},
    {"chkIslr", "I.S.L.R"},
    {"chkInt", "Intereses"},
    {"ChkHe", "Horas Extras"},
    {"ChkOt", "O. Asignación"},
    {"chkBislr", "Base para ISLR"},
    {"chkBIvss", "Base para IVSS"},
    {"chkBFaov", "Base para FAOV"},
    {"chkInces", "Excluir INCES"},
    {"Chkdct", "Deduce Cesta Tickets"},
};

// The windows this one opens by name.
const QString ventana_formula = QStringLiteral("FrmFormula");
const QString ventana_copia = QStringLiteral("FrmExportar");
const QString ventana_presupuesto = QStringLiteral("Frmconppto");
const QString ventana_acumulador = QStringLiteral("FrmAcum");

}  // namespace

FrmConceptos::FrmConceptos(const EntregaConceptos& entrega, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmConceptos"));
    setWindowTitle(QStringLiteral("Conceptos"));
    setModal(true);

    cmbNomina = new QComboBox(this);
    cmbNomina->setObjectName(QStringLiteral("cmbNomina"));
    cmbNomina->setMinimumWidth(220);
    txtId = crear_caja(this, "txtId");
    // Shows the id of the concept loaded and cannot be typed in; 0 stands for a concept not yet
    // stored. The budget and accumulator buttons take their concept from here.
    txtId->setEnabled(false);
    txtId->setMaximumWidth(70);
    cmbVer = new QComboBox(this);
    cmbVer->setObjectName(QStringLiteral("cmbVer"));
    cmbVer->addItems(
        {QStringLiteral("(Todos)"), QStringLiteral("Cantidad"), QStringLiteral("Monto"), QStringLiteral("Total")});

    txtCodigo = crear_caja(this, "txtCodigo");
    txtCodigo->setMaxLength(19);
    cmdCodigo = crear_boton(this, "cmdCodigo", QStringLiteral("..."));
    cmdCodigo->setMaximumWidth(30);
    txtDescripcion = crear_caja(this, "txtDescripcion");
    txtDescripcion->setMaxLength(150);
    cmbConcepto = new QComboBox(this);
    cmbConcepto->setObjectName(QStringLiteral("cmbConcepto"));
    cmbConcepto->addItems(tipos_concepto());
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(tipos_movimiento());
    cmdSubir = crear_boton(this, "cmdSubir", QStringLiteral("Subir"));
    cmdBajar = crear_boton(this, "cmdBajar", QStringLiteral("Bajar"));
    txtFormula = new QPlainTextEdit(this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setReadOnly(true);
    txtFormula->setMaximumHeight(60);

    lblCuenta = etiqueta_enlace(this, QStringLiteral("lblCuenta"), QStringLiteral("Cuenta Contable:"));
    txtCc = crear_caja(this, "txtCc");
    cmdCC = crear_boton(this, "cmdCC", QStringLiteral(">>"));
    cmdCC->setMaximumWidth(30);
    panelGasto = new QWidget(this);
    panelGasto->setObjectName(QStringLiteral("panelGasto"));
    lblGasto = etiqueta_enlace(panelGasto, QStringLiteral("lblGasto"), QStringLiteral("C.C. Gasto:"));
    txtCCG = crear_caja(panelGasto, "txtCCG");
    auto* en_panel = new QHBoxLayout(panelGasto);
    en_panel->setContentsMargins(0, 0, 0, 0);
    en_panel->addWidget(lblGasto);
    en_panel->addWidget(txtCCG);
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a braced list cannot deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtDescripcion, cmbConcepto, cmbTipo, txtCc, txtCCG})
        marcar_obligatorio(w);

    auto* marco_marcas = new QGroupBox(this);
    auto* rejilla_marcas = new QGridLayout(marco_marcas);
    for (int i = 0; i < cantidad_marcas; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(casillas[i].texto), marco_marcas);
        c->setObjectName(QLatin1String(casillas[i].nombre));
        marcas[static_cast<size_t>(i)] = c;
        // Fills columns of six from top to bottom: flag 7 lands in row 1 of column 1, since 7 % 6
        // is 1 and 7 / 6 is 1.
        rejilla_marcas->addWidget(c, i % 6, i / 6);
    }

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Concepto"), QStringLiteral("Tipo")});
    Lista->setColumnWidth(0, 110);
    Lista->setColumnWidth(1, 280);
    Lista->setMinimumSize(560, 220);

    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdLimpiar = crear_boton(this, "cmdLimpiar", QStringLiteral("Limpiar"));
    cmdImportar = crear_boton(this, "cmdImportar", QStringLiteral("Importar"));
    cmdPresupuesto = crear_boton(this, "cmdPresupuesto", QStringLiteral("Presupuesto"));
    cmdPersonalizar = crear_boton(this, "cmdPersonalizar", QStringLiteral("Personalizar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    // Layout: the process and the filter, the fields, the flags, the list
    // and the buttons.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Proceso:"), this));
    arriba->addWidget(cmbNomina, 1);
    arriba->addWidget(txtId);
    arriba->addSpacing(12);
    arriba->addWidget(new QLabel(QStringLiteral("Ver Solo:"), this));
    arriba->addWidget(cmbVer);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtCodigo, 1);
    codigo->addWidget(cmdCodigo);
    auto* prioridad = new QHBoxLayout;
    prioridad->addWidget(cmdSubir);
    prioridad->addWidget(cmdBajar);
    prioridad->addStretch();
    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(txtCc, 1);
    cuenta->addWidget(cmdCC);
    cuenta->addWidget(panelGasto, 1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código:"), codigo);
    campos->addRow(QStringLiteral("Descripción:"), txtDescripcion);
    campos->addRow(QStringLiteral("Concepto:"), cmbConcepto);
    campos->addRow(QStringLiteral("Tipo:"), cmbTipo);
    campos->addRow(QStringLiteral("Prioridad:"), prioridad);
    campos->addRow(QStringLiteral("Fórmula:"), txtFormula);
    campos->addRow(lblCuenta, cuenta);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdGuardar, cmdEliminar, cmdLimpiar, cmdImportar, cmdPresupuesto, cmdPersonalizar})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(arriba);
    todo->addLayout(campos);
    todo->addWidget(marco_marcas);
    todo->addWidget(Lista, 1);
    todo->addLayout(botones);

    // An index of -1 means that no process is chosen, and the list is left alone.
    connect(cmbNomina, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            listar_conceptos();
    });
    connect(cmbVer, &QComboBox::currentIndexChanged, this, [this] { listar_conceptos(); });
    // Only a click loads the whole form. Moving with the keyboard changes the selection but not
    // the boxes, so the selected concept and the one in the form can differ.
    connect(Lista, &QTreeWidget::itemClicked, this, [this] { cargar_concepto(); });
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this] {
        // Moving through the list shows each concept's formula only.
        if (const Concepto* k = seleccionado())
            txtFormula->setPlainText(k->formula);
    });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { abrir_formula(); });
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmConceptos::guardar_concepto);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmConceptos::eliminar_concepto);
    connect(cmdLimpiar, &QPushButton::clicked, this, [this] {
        limpiar_concepto();
        listar_conceptos();
    });
    connect(cmdSubir, &QPushButton::clicked, this, [this] { mover(true); });
    connect(cmdBajar, &QPushButton::clicked, this, [this] { mover(false); });
    connect(cmdCodigo, &QPushButton::clicked, this, &FrmConceptos::cambiar_codigo);
    connect(cmdImportar, &QPushButton::clicked, this, &FrmConceptos::importar);
    connect(cmdPresupuesto, &QPushButton::clicked, this, &FrmConceptos::abrir_presupuesto);
    connect(cmdPersonalizar, &QPushButton::clicked, this, &FrmConceptos::personalizar);
    connect(lblCuenta, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(false); });
    connect(lblGasto, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(true); });
    connect(cmdCC, &QPushButton::clicked, this, &FrmConceptos::alternar_panel);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // Lets eventFilter() see the keys of both account boxes before the boxes do.
    txtCc->installEventFilter(this);
    txtCCG->installEventFilter(this);

    segun_ventana(cmdImportar, ventana_copia);
    segun_ventana(cmdPresupuesto, ventana_presupuesto);
    segun_ventana(cmdPersonalizar, ventana_acumulador);

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    mostrar_empresa(this);
    registrar_auditoria(QStringLiteral("Entró al Formulario conceptos de nómina "), QString());
    {
        // Filling the combo and choosing the process handed over would each list the concepts;
        // blocked, they leave that to the single call at the end of the constructor.
        const QSignalBlocker quieto(cmbNomina);
        ListaCombo procesos(cmbNomina);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
        const QString elegido = entrega.proceso;
        // A name that is not in the combo gives -1 from findText(), which leaves no process
        // chosen, and the listing that follows then does nothing.
        if (!elegido.isEmpty() && elegido != QLatin1String("(Nuevo)"))
            cmbNomina->setCurrentIndex(cmbNomina->findText(elegido));
    }
    limpiar_concepto();
    listar_conceptos();
}

// Gives -1 when no process is chosen, which listar_conceptos() takes as nothing to do.
int FrmConceptos::proceso() const
{
    return cmbNomina->currentIndex() < 0 ? -1 : cmbNomina->currentData().toInt();
}

// Turns the current row into an element of conceptos_, or null when no row is current or the index
// falls outside. The pointer is good only until the next listar_conceptos(), which replaces the
// vector; copy what must live longer.
const Concepto* FrmConceptos::seleccionado() const
{
    const int i = Lista->indexOfTopLevelItem(Lista->currentItem());
    if (i < 0 || i >= static_cast<int>(conceptos_.size()))
        return nullptr;
    return &conceptos_[static_cast<size_t>(i)];
}

void FrmConceptos::seleccionar_posicion(int posicion)
{
    // A position outside the list gives no item, and the selection stays as it is.
    if (QTreeWidgetItem* item = Lista->topLevelItem(posicion))
        Lista->setCurrentItem(item);
}

// Reads the concepts of the process under the "Ver Solo:" filter and rebuilds the rows. With
// avisar false a failure goes to the log instead of a message box. In both cases the old rows and
// conceptos_ stay together, since nothing is cleared until the query has succeeded.
void FrmConceptos::listar_conceptos(bool avisar)
{
    if (proceso() < 0)
        return;
    const auto lista = ::listar_conceptos(conexion(), proceso(), cmbVer->currentText());
    if (!lista) {
        if (avisar)
            mostrar_error(lista.error());
        else
            qCWarning(registro_datos).noquote()
                << "conceptos del proceso" << proceso() << ":" << lista.error().mensaje();
        return;
    }
    // The concept selected stays selected.
    const Concepto* antes = seleccionado();
    // Copied as text because antes points into conceptos_, which is replaced a few lines below.
    const QString elegido = antes ? antes->codigo : QString();
    // clear() and setCurrentItem() would otherwise fire currentItemChanged, whose handler looks
    // rows up in conceptos_ while the two are out of step. The formula box is therefore not
    // touched by a relisting.
    const QSignalBlocker quieto(Lista);
    Lista->clear();
    conceptos_ = *lista;
    const QIcon icono = imagenes_lista().value(9);
    // Each item is appended to Lista on construction, which keeps row i equal to conceptos_[i], as
    // seleccionado() requires.
    for (const Concepto& k : conceptos_) {
        auto* item = new QTreeWidgetItem(Lista, {k.codigo, k.descripcion, k.tipo_concepto, k.tipo_movimiento});
        item->setIcon(0, icono);
        // The class depends on the "Concepto Especial" flag as well as on the type, so ticking
        // that flag can change the row's colour.
        const QColor color = color_clase_concepto(clase_concepto(k.tipo_concepto, k.marcas[marca_aportes]));
        for (int c = 0; c < 4; ++c)
            item->setForeground(c, color);
        // Matched by code and not by position, so the selection follows a concept whose row has
        // moved. If the code is gone, no row is selected here.
        if (!elegido.isEmpty() && k.codigo == elegido)
            Lista->setCurrentItem(item);
    }
}

// Puts the form in the state for a new concept: the code can be typed and the id is 0. The account
// types must be reset by hand because no box shows them; otherwise those of the last concept would
// be saved with the next.
void FrmConceptos::limpiar_concepto()
{
    cta_adic_.reset();
    ccg_asi_.reset();
    txtCodigo->setEnabled(true);
    txtCodigo->clear();
    txtCodigo->setFocus();
    txtDescripcion->clear();
    // -1 leaves the combo's text empty, so datos() passes on no type until the user picks one.
    cmbConcepto->setCurrentIndex(-1);
    cmbTipo->setCurrentIndex(-1);
    for (QCheckBox* c : marcas)
        c->setChecked(false);
    txtCc->clear();
    txtCCG->clear();
    // The expense panel closes together with its button's arrow, as alternar_panel() keeps them.
    panelGasto->hide();
    cmdCC->setText(QStringLiteral(">>"));
    txtId->setText(QStringLiteral("0"));
}

// Copies the selected concept into the form, including its two account types, so that saving
// without touching them keeps their values. Nothing happens when no row is selected.
void FrmConceptos::cargar_concepto()
{
    const Concepto* k = seleccionado();
    if (!k)
        return;
    txtCodigo->setText(k->codigo);
    // The code of a stored concept is locked here; cambiar_codigo() is the way to change it,
    // because formulas may name it.
    txtCodigo->setEnabled(false);
    txtDescripcion->setText(k->descripcion);
    // A stored type that the combo does not list gives -1, which shows as an empty choice.
    cmbConcepto->setCurrentIndex(cmbConcepto->findText(k->tipo_concepto));
    cmbTipo->setCurrentIndex(cmbTipo->findText(k->tipo_movimiento));
    for (int i = 0; i < cantidad_marcas; ++i)
        marcas[static_cast<size_t>(i)]->setChecked(k->marcas[static_cast<size_t>(i)]);
    txtFormula->setPlainText(k->formula);
    txtCc->setText(k->cc_pasivo);
    txtCCG->setText(k->cc_gasto);
    txtId->setText(QString::number(k->id));
    cta_adic_ = k->cta_adic;
    ccg_asi_ = k->ccg_asi;
}

// Gathers the form into a Concepto for checking and saving. The formula is not among the fields
// copied: its box is read-only and FrmFormula edits it.
Concepto FrmConceptos::datos() const
{
    Concepto k;
    k.id_proceso = proceso();
    k.codigo = txtCodigo->text();
    k.id = txtId->text().toInt();
    k.descripcion = txtDescripcion->text();
    k.tipo_concepto = cmbConcepto->currentText();
    k.tipo_movimiento = cmbTipo->currentText();
    k.cc_pasivo = txtCc->text();
    k.cc_gasto = txtCCG->text();
    k.cta_adic = cta_adic_;
    k.ccg_asi = ccg_asi_;
    for (int i = 0; i < cantidad_marcas; ++i)
        k.marcas[static_cast<size_t>(i)] = marcas[static_cast<size_t>(i)]->isChecked();
    return k;
}

bool FrmConceptos::validar_campos() const
{
    return concepto_completo(datos());
}

void FrmConceptos::guardar_concepto()
{
    if (!puede_escribir(this))
        return;
    // An incomplete form keeps what was typed; only the list is read again.
    if (!validar_campos()) {
        mostrar_error(QStringLiteral("Los Campos Azules son obligatorios"));
        listar_conceptos();
        return;
    }
    // The :: calls the free function that this method hides. A failure returns before the form is
    // cleared, so the user can correct the data and try again.
    if (const auto r = ::guardar_concepto(conexion(), contexto_sesion(), datos(), cmbNomina->currentText()); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_concepto();
    listar_conceptos();
}

void FrmConceptos::eliminar_concepto()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), QStringLiteral("¿Desea Eliminar el Concepto?")))
        return;
    // Read after the answer, because closing the question can reactivate this window and relist,
    // which would leave an earlier pointer dangling.
    const Concepto* k = seleccionado();
    if (!k)
        return;
    // The concept deleted is the one selected in the list, whatever the form holds.
    if (const auto r = ::eliminar_concepto(conexion(), proceso(), k->codigo); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_concepto();
    listar_conceptos();
}

void FrmConceptos::mover(bool subir)
{
    const Concepto* k = seleccionado();
    if (!k || !puede_escribir(this))
        return;
    // The filter goes along so that the move is made among the rows on view, and the position
    // returned can be used as a row of this same list.
    const auto r = mover_concepto(conexion(), proceso(), cmbVer->currentText(), k->codigo, subir);
    if (!r) {
        avisos().mensaje(TipoAviso::Critico, titulos_avisos().advertencia, r.error().mensaje());
        return;
    }
    // A move that changed nothing needs no new listing, and the selection is left alone.
    if (!r->movido)
        return;
    listar_conceptos();
    // Done after the listing, because the position refers to the new order of rows.
    seleccionar_posicion(r->posicion);
    // Gives the list the focus back from the button, so the arrow keys work on it again.
    Lista->setFocus();
}

// Changes a concept's code in up to three dialogs: the new code, the confirmation and, when other
// formulas name the old one, whether to rewrite them. An empty answer or a cancelled input ends it
// with the form intact; after that point every path clears the form and lists again, even a
// refusal or a failure.
void FrmConceptos::cambiar_codigo()
{
    if (!puede_escribir(this))
        return;
    const auto respuesta =
        avisos().entrada(QStringLiteral("Concpetos"), QStringLiteral("Indroduzca el nuevo código"), QString());
    if (!respuesta || respuesta->trimmed().isEmpty()) {
        avisos().mensaje(TipoAviso::Advertencia, QStringLiteral("Advertencia"),
                         QStringLiteral("Proceso cancelado por el usuario"));
        return;
    }
    // Copied before the form is cleared; the old code is the one in the box, not the list's
    // selection.
    const QString viejo = txtCodigo->text();
    const QString nuevo = *respuesta;
    if (preguntar(QStringLiteral("¿Confirma el cambio del código ") + viejo + QStringLiteral(" por ") + nuevo +
                  QStringLiteral("?"))) {
        // Asked before anything is changed, so a failure here leaves the code and the formulas as
        // they were.
        const auto nombran = formulas_que_nombran(conexion(), proceso(), viejo);
        if (!nombran) {
            mostrar_error(fallo_sql(nombran.error()));
        } else {
            // The second question is put only when some formula names the code. If A and B do,
            // they are listed as "A, B"; answering no still changes the code but passes false, so
            // their formulas are not to be rewritten.
            const bool reescribir =
                !nombran->isEmpty() &&
                preguntar(QStringLiteral("Las fórmulas de ") + nombran->join(QStringLiteral(", ")) +
                          QStringLiteral(" nombran el código ") + viejo +
                          QStringLiteral(". ¿Desea cambiarlo también en ellas por ") + nuevo + QStringLiteral("?"));
            if (const auto r = cambiar_codigo_concepto(conexion(), proceso(), viejo, nuevo, reescribir))
                mostrar_informacion(QStringLiteral("Proceso completado con Éxito!!"));
            else
                mostrar_error(r.error());
        }
    }
    limpiar_concepto();
    listar_conceptos();
}

void FrmConceptos::elegir_tipo_cuenta(bool gasto)
{
    // A reference to the member itself, so one body serves both accounts: cta_adic_ for the main
    // one and ccg_asi_ for the expense one. datos() picks the members up at the next save.
    std::optional<int>& valor = gasto ? ccg_asi_ : cta_adic_;
    // A non-empty text is the reason why no account type can be chosen for the current movement
    // type, and it stops the choice.
    const QString motivo = motivo_sin_tipo_cuenta(valor, cmbTipo->currentText());
    if (!motivo.isEmpty()) {
        mostrar_error(motivo);
        return;
    }
    ::elegir_tipo_cuenta(valor, this);
}

void FrmConceptos::buscar_cuenta(QLineEdit* caja)
{
    buscar_cuenta_contable(caja, this);
    // Moves the focus on to the first flag once the search is over, whether or not an account was
    // picked.
    marcas[marca_valor_manual]->setFocus();
}

void FrmConceptos::alternar_panel()
{
    // isHidden() tells whether the panel itself was hidden, whereas isVisible() would also be
    // false while the dialog is not on screen.
    const bool abrir = panelGasto->isHidden();
    panelGasto->setVisible(abrir);
    cmdCC->setText(abrir ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void FrmConceptos::abrir_formula()
{
    const Concepto* k = seleccionado();
    if (!k)
        return;
    // The code is copied into the hand-over, so the listing that follows can replace conceptos_
    // without harm.
    abrir_ventana(ventana_formula, Apertura::Modal, QString(), EntregaFormula{k->codigo, proceso()});
    listar_conceptos();
}

void FrmConceptos::importar()
{
    abrir_ventana(ventana_copia, Apertura::Modal, QString(), EntregaCopiaConceptos{proceso()});
    // Copied concepts go into the process on view, so the list is read again after the window
    // closes.
    listar_conceptos();
}

void FrmConceptos::abrir_presupuesto()
{
    const int id = txtId->text().toInt();
    // The id is 0 until a click loads a concept, so merely moving to a row with the keyboard does
    // not get past this check.
    if (id == 0) {
        mostrar_error(QStringLiteral("No hay información que visualizar, seleccione un concepto"));
        return;
    }
    abrir_ventana(ventana_presupuesto, Apertura::Modal, QString(), EntregaConcepto{id});
}

void FrmConceptos::personalizar()
{
    const int id = txtId->text().toInt();
    // Unlike the budget button, this one does nothing, without a message, when no stored concept
    // is in the form.
    if (id <= 0)
        return;
    abrir_ventana(ventana_acumulador, Apertura::Modal, QString(), EntregaConcepto{id});
}

bool FrmConceptos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The cast below holds because this test lets only the two line edits through. Returning true
    // keeps the event from the box, while other events follow the normal path.
    if ((objeto == txtCc || objeto == txtCCG) && pide_busqueda(evento)) {
        buscar_cuenta(static_cast<QLineEdit*>(objeto));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmConceptos::changeEvent(QEvent* evento)
{
    // The base class handles the event first. ActivationChange arrives on losing activation as
    // well as on gaining it, and isActiveWindow() limits the listing to the gain.
    QDialog::changeEvent(evento);
    // Back from a window opened over this one (or from elsewhere): the list
    // shows what those windows changed. A failure here is only logged: its
    // box would bring the window back and fail again.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        listar_conceptos(false);
}
