/*
 * Shows two checkable lists of concepts for the legal base chosen and moves concepts between them
 * by writing to the database and reading both lists again. The three combos only select: a change
 * in one empties the lists, and ver() fills them through listar_conceptos_base(). The arrows take
 * the checked rows of one list, read the concept ids from the second column and pass them to the
 * free asignar_base(). No row is moved by hand, so what is shown after an arrow is what the
 * database holds.
 */
#include "definitions/ui/frm_cac.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/bases_legales.h"
#include "definitions/procesos.h"
#include "definitions/ui/listas_conceptos.h"

namespace {

// Column 1 must hold the id, because FrmCAC::asignar_base() reads it back from there.
// codigo_en_color passes 2 instead of 1 to colorear_concepto().
void llenar(QTreeWidget* lista, const std::vector<ConceptoBase>& conceptos, bool codigo_en_color)
{
    lista->clear();
    for (const ConceptoBase& k : conceptos)
        colorear_concepto(agregar_fila_marcable(lista, {k.descripcion, QString::number(k.id)}), k.clase,
                          codigo_en_color ? 2 : 1);
}

}  // namespace

FrmCAC::FrmCAC(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCAC"));
    setWindowTitle(QStringLiteral("Configuración Avanzada de Conceptos"));
    setModal(true);

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbProcesos = new QComboBox(marco);
    cmbProcesos->setObjectName(QStringLiteral("cmbProcesos"));
    cmbProcesos->setMinimumWidth(200);
    cmbTipo = new QComboBox(marco);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(tipos_base_legal());
    CmbSeleccione = new QComboBox(marco);
    CmbSeleccione->setObjectName(QStringLiteral("CmbSeleccione"));
    CmbSeleccione->addItems(opciones_base_legal());
    cmdVer = new QPushButton(QStringLiteral("Ver"), marco);
    cmdVer->setObjectName(QStringLiteral("cmdVer"));
    cmdVer->setAutoDefault(false);
    auto* filtros = new QHBoxLayout(marco);
    filtros->addWidget(new QLabel(QStringLiteral("Proceso:"), marco));
    filtros->addWidget(cmbProcesos, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo:"), marco));
    filtros->addWidget(cmbTipo);
    filtros->addWidget(new QLabel(QStringLiteral("Asignar a:"), marco));
    filtros->addWidget(CmbSeleccione);
    filtros->addWidget(cmdVer);

    ListaCd = lista_conceptos(this, "ListaCd", {QStringLiteral("Conceptos"), QStringLiteral("Código")},
                              QStringLiteral("Seleccione la cuenta contable a usar"));
    ListaCA = lista_conceptos(this, "ListaCA", {QStringLiteral("Conceptos"), QStringLiteral("Código")},
                              QStringLiteral("Seleccione la cuenta contable a liberar"));
    cmdAgr = new QPushButton(QStringLiteral(">"), this);
    cmdAgr->setObjectName(QStringLiteral("cmdAgr"));
    cmdAgr->setToolTip(QStringLiteral("Asigna los conceptos seleccionados"));
    cmdEli = new QPushButton(QStringLiteral("<"), this);
    cmdEli->setObjectName(QStringLiteral("cmdEli"));
    cmdEli->setToolTip(QStringLiteral("Quita los conceptos seleccionados"));
    chktca = new QCheckBox(QStringLiteral("Marcar Todos"), this);
    chktca->setObjectName(QStringLiteral("chktca"));

    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Cuentas Disponibles"), this), 0, 0);
    listas->addWidget(chktca, 0, 2, Qt::AlignRight);
    listas->addWidget(ListaCd, 1, 0);
    listas->addLayout(flechas(cmdAgr, cmdEli), 1, 1);
    listas->addWidget(new QLabel(QStringLiteral("Cuentas Asignadas"), this), 0, 2, Qt::AlignLeft);
    listas->addWidget(ListaCA, 1, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(listas, 1);

    // Connected before the constructor fills cmbProcesos, which is why that filling blocks the
    // combo's signals.
    for (QComboBox* c : {cmbProcesos, cmbTipo, CmbSeleccione})
        connect(c, &QComboBox::currentIndexChanged, this, &FrmCAC::vaciar_listas);
    connect(cmdVer, &QPushButton::clicked, this, &FrmCAC::ver);
    connect(cmdAgr, &QPushButton::clicked, this, [this] { asignar_base(ListaCd, true); });
    connect(cmdEli, &QPushButton::clicked, this, [this] { asignar_base(ListaCA, false); });
    // The box acts on the assigned list only; the available list has no such shortcut.
    connect(chktca, &QCheckBox::toggled, this, [this](bool marcado) { marcar_todos(ListaCA, marcado); });

    aplicar_estilo(this);
    {
        // The block keeps the filling from running vaciar_listas() for each index change; it ends
        // with the braces, so later choices are heard.
        const QSignalBlocker quieto(cmbProcesos);
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    }
    cmbTipo->setCurrentIndex(0);
    CmbSeleccione->setCurrentIndex(0);
    resize(720, 460);
}

void FrmCAC::vaciar_listas()
{
    ListaCd->clear();
    ListaCA->clear();
}

void FrmCAC::ver()
{
    // Index 0 is the entry that names no base and -1 is an empty combo, so real bases start at 1.
    if (CmbSeleccione->currentIndex() <= 0) {
        mostrar_error(QStringLiteral("Debe seleccionar una opción en **asignar a** para poder continuar"));
        return;
    }
    listar_conceptos_base();
}

void FrmCAC::listar_conceptos_base()
{
    // Without a process text there is nothing to list, and the lists stay as they are.
    if (cmbProcesos->currentText().isEmpty())
        return;
    // The :: is needed because the member of the same name hides the free function. The combo's
    // index is cast straight to BaseLegal, so opciones_base_legal() must keep the order of the
    // enum's values: the entry at index 2 is taken as the base whose value is 2.
    const auto listas = ::listar_conceptos_base(conexion(), cmbProcesos->currentData().toInt(), cmbTipo->currentText(),
                                                static_cast<BaseLegal>(CmbSeleccione->currentIndex()));
    // Both lists come from one call, so a failure leaves both untouched rather than one new and
    // one old.
    if (!listas) {
        mostrar_error(listas.error());
        return;
    }
    llenar(ListaCd, listas->disponibles, true);
    llenar(ListaCA, listas->asignados, false);
}

void FrmCAC::asignar_base(QTreeWidget* lista, bool cuenta)
{
    std::vector<int> marcados;
    for (int i : filas_marcadas(lista))
        marcados.push_back(lista->topLevelItem(i)->text(1).toInt());
    // With nothing checked the method ends before the permission is even looked at.
    if (marcados.empty() || !puede_escribir(this))
        return;
    if (const auto r =
            ::asignar_base(conexion(), marcados, static_cast<BaseLegal>(CmbSeleccione->currentIndex()), cuenta);
        !r)
        mostrar_error(r.error());
    // Runs after a failure too, so the lists show the stored state whatever the update achieved.
    listar_conceptos_base();
}
