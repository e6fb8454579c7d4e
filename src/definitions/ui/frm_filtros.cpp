/*
 * Maintains named filters, each a set of payroll concepts. A double-click in the upper list opens
 * a filter, or an empty one from row 0, in the panel below, where concepts move between the
 * available and the assigned list. id_filtro_actual_ ties the panel to the stored filter, with 0
 * for a new one. The panel is enabled only from abrir_filtro until a successful save or deletion,
 * after which tras_cambio clears it and reads the filters again.
 */
#include "definitions/ui/frm_filtros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/bases_legales.h"
#include "definitions/filtros.h"
#include "definitions/procesos.h"
#include "definitions/ui/listas_conceptos.h"

namespace {

// Label of row 0; abrir_filtro tells that row by its position, not by this text.
const QString nuevo_filtro = QStringLiteral("(Nuevo)");

}  // namespace

// Builds and connects the controls, then fills them. Since the signals are connected by then, the
// combo boxes are filled and set with their signals blocked.
FrmFiltros::FrmFiltros(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmFiltros"));
    setWindowTitle(QStringLiteral("Filtros"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Descripción"), QStringLiteral("Filtro")});
    Lista->setColumnWidth(0, 60);
    Lista->setColumnWidth(1, 240);
    Lista->setMinimumHeight(140);

    marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    marco->setObjectName(QStringLiteral("marco"));
    cmbProcesos = new QComboBox(marco);
    cmbProcesos->setObjectName(QStringLiteral("cmbProcesos"));
    cmbProcesos->setMinimumWidth(220);
    cmbTipo = new QComboBox(marco);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(tipos_base_legal());
    txtDescrip = new QLineEdit(marco);
    txtDescrip->setObjectName(QStringLiteral("txtDescrip"));
    txtDescrip->setMaxLength(100);
    ListaCd = lista_conceptos(marco, "ListaCd", {QStringLiteral("Conceptos"), QStringLiteral("Código")},
                              QStringLiteral("Seleccione los conceptos de nóminas a asignar"));
    ListaCA = lista_conceptos(marco, "ListaCA", {QStringLiteral("Conceptos"), QStringLiteral("Código")},
                              QStringLiteral("Seleccione los conceptos de nómina a liberar"));
    cmdAgr = crear_boton(marco, "cmdAgr", QStringLiteral(">"),
                         QStringLiteral("Clic para agregar los conceptos de nómina seleccionados"));
    cmdEli = crear_boton(marco, "cmdEli", QStringLiteral("<"),
                         QStringLiteral("Clic para liberar los conceptos de nómina seleccionados"));
    chktca = new QCheckBox(QStringLiteral("Marcar Todos"), marco);
    chktca->setObjectName(QStringLiteral("chktca"));
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Proceso:"), cmbProcesos);
    campos->addRow(QStringLiteral("Tipo:"), cmbTipo);
    campos->addRow(QStringLiteral("Descripción:"), txtDescrip);
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Cuentas Disponibles"), marco), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Cuentas Asignadas"), marco), 0, 2, Qt::AlignLeft);
    listas->addWidget(chktca, 0, 2, Qt::AlignRight);
    listas->addWidget(ListaCd, 1, 0);
    listas->addLayout(flechas(cmdAgr, cmdEli), 1, 1);
    listas->addWidget(ListaCA, 1, 2);
    auto* en_marco = new QVBoxLayout(marco);
    en_marco->addLayout(campos);
    en_marco->addLayout(listas, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAdd);
    botones->addWidget(cmdEliminar);
    botones->addStretch();
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista);
    todo->addWidget(marco, 1);
    todo->addLayout(botones);

    // Process and type together decide which concepts are available, so a change of either one
    // lists them again.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmFiltros::listar_conceptos_filtro);
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &FrmFiltros::listar_conceptos_filtro);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &FrmFiltros::abrir_filtro);
    connect(cmdAgr, &QPushButton::clicked, this, &FrmFiltros::agregar_conceptos);
    connect(cmdEli, &QPushButton::clicked, this, &FrmFiltros::quitar_conceptos);
    // Acts on the assigned list only; the available concepts are checked one by one.
    connect(chktca, &QCheckBox::toggled, this, [this](bool marcado) { marcar_todos(ListaCA, marcado); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmFiltros::guardar_filtro);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmFiltros::eliminar_filtro);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    aplicar_estilo(this);
    {
        // Filling the combo box can change its current entry, which would start a concept query
        // while the window is still being built.
        const QSignalBlocker quieto(cmbProcesos);
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
    }
    listar_filtros();
    {
        // Sets the starting type without listing concepts; the listing waits for the user's
        // choice.
        const QSignalBlocker quieto(cmbTipo);
        cmbTipo->setCurrentIndex(0);
    }
    // Nothing can be edited until a double-click in the upper list opens a filter.
    marco->setEnabled(false);
    resize(720, 560);
}

// Tells whether a concept number is already assigned, by comparing column 1 as text. The result
// runs against habit: 0 means found and -1 means not found, so callers must compare with 0 and not
// use it as a bool.
int FrmFiltros::validar_id(const QString& id) const
{
    for (int i = 0; i < ListaCA->topLevelItemCount(); ++i) {
        if (ListaCA->topLevelItem(i)->text(1) == id)
            return 0;
    }
    return -1;
}

void FrmFiltros::listar_filtros()
{
    Lista->clear();
    // Comes before the query, so a new filter can still be opened when the stored ones cannot be
    // read.
    new QTreeWidgetItem(Lista, {nuevo_filtro});
    // The :: picks the free function over this method of the same name.
    const auto filtros = ::listar_filtros(conexion());
    if (!filtros) {
        mostrar_error(filtros.error());
        return;
    }
    for (const Filtro& f : *filtros)
        new QTreeWidgetItem(Lista, {QString::number(f.id), f.descripcion, f.filtro});
}

// Refills the available concepts for the chosen process and type. The assigned list is not
// touched, so a filter can gather concepts from several processes.
void FrmFiltros::listar_conceptos_filtro()
{
    // Without a process there is nothing to query; this is the state limpiar_filtro leaves behind.
    if (cmbProcesos->currentIndex() < 0)
        return;
    // Cleared before the read, so after a failure the list is empty and does not show concepts of
    // the former choice.
    ListaCd->clear();
    const auto conceptos =
        listar_conceptos_tipo(conexion(), cmbProcesos->currentData().toInt(), cmbTipo->currentText());
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    // Column 1 holds the number as text, the form in which validar_id compares it and
    // guardar_filtro collects it.
    for (const ConceptoBase& k : *conceptos)
        colorear_concepto(agregar_fila_marcable(ListaCd, {k.descripcion, QString::number(k.id)}), k.clase, 2);
}

// Empties the panel and forgets the open filter; the chosen type is kept.
void FrmFiltros::limpiar_filtro()
{
    txtDescrip->clear();
    id_filtro_actual_ = 0;
    {
        const QSignalBlocker quieto(cmbProcesos);
        // Since ListaCd is emptied below, the process goes back to none. Picking the same process
        // again then counts as a change and fills the list anew.
        cmbProcesos->setCurrentIndex(-1);
    }
    ListaCd->clear();
    ListaCA->clear();
}

// Clears the panel before loading, so nothing of the filter opened earlier mixes with this one.
void FrmFiltros::abrir_filtro()
{
    QTreeWidgetItem* item = Lista->currentItem();
    if (!item)
        return;
    limpiar_filtro();
    marco->setEnabled(true);
    // Row 0 is the new filter and needs no loading: id_filtro_actual_ stays 0 and the lists stay
    // empty.
    if (Lista->indexOfTopLevelItem(item) > 0) {
        // Column 2 holds the stored filter text, from which the assigned concepts are worked out.
        const auto conceptos = conceptos_de_filtro(conexion(), item->text(2));
        if (!conceptos) {
            mostrar_error(conceptos.error());
            return;
        }
        // Set only once the concepts have been read, so the id never stands beside an assigned
        // list that failed to load.
        id_filtro_actual_ = item->text(0).toInt();
        txtDescrip->setText(item->text(1));
        for (const ConceptoDeFiltro& k : *conceptos)
            agregar_fila_marcable(ListaCA, {k.descripcion, k.numero});
    }
    txtDescrip->setFocus();
}

// Copies the checked available concepts and skips those already assigned. With 12 assigned and 12
// and 15 checked, only 15 is added. The rows also stay in the available list.
void FrmFiltros::agregar_conceptos()
{
    for (int i : filas_marcadas(ListaCd)) {
        const QTreeWidgetItem* item = ListaCd->topLevelItem(i);
        if (validar_id(item->text(1)) != 0)
            agregar_fila_marcable(ListaCA, {item->text(0), item->text(1)});
    }
}

void FrmFiltros::quitar_conceptos()
{
    const std::vector<int> marcadas = filas_marcadas(ListaCA);
    // Goes backwards because taking a row out moves the later ones up: with rows 1 and 3 checked,
    // removing 1 first would turn 3 into 2. takeTopLevelItem hands the item over to the caller,
    // hence the delete.
    for (auto i = marcadas.rbegin(); i != marcadas.rend(); ++i)
        delete ListaCA->takeTopLevelItem(*i);
}

// Saves the whole assigned list, whether its rows are checked or not; the checks only serve to
// remove rows.
void FrmFiltros::guardar_filtro()
{
    if (!puede_escribir(this))
        return;
    QStringList numeros;
    for (int i = 0; i < ListaCA->topLevelItemCount(); ++i)
        numeros << ListaCA->topLevelItem(i)->text(1);
    if (const auto r = ::guardar_filtro(conexion(), id_filtro_actual_, txtDescrip->text(), numeros); !r) {
        mostrar_error(r.error());
        // Leaves the panel open with its contents, so the user can correct the entry and save
        // again.
        return;
    }
    tras_cambio();
}

void FrmFiltros::eliminar_filtro()
{
    // With id 0 no stored filter is open and nothing happens; the permission is not even asked
    // for, as the first test already decides.
    if (id_filtro_actual_ == 0 || !puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Desea eliminar el filtro ") + txtDescrip->text() + QStringLiteral("?")))
        return;
    // Deletes by the id of the opened filter, so selecting another row in the upper list meanwhile
    // does not change which one goes.
    if (const auto r = ::eliminar_filtro(conexion(), id_filtro_actual_); !r) {
        mostrar_error(r.error());
        return;
    }
    tras_cambio();
}

// Shared ending of a successful save or deletion. Clearing sets the id back to 0, and the fresh
// list shows the stored state; further editing needs another double-click.
void FrmFiltros::tras_cambio()
{
    marco->setEnabled(false);
    limpiar_filtro();
    listar_filtros();
}
