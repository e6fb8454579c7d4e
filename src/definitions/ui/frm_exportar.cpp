/*
 * Copies checked concepts from one payroll process into the process given at construction.
 * listar_conceptos_origen fills the list with old and new codes and remembers which process they
 * came from; importar then works from those rows and that remembered process, not from what the
 * combo box shows at that moment. So a listing has to come before a useful import. The window
 * closes with accept only after a successful copy.
 */
#include "definitions/ui/frm_exportar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/copia_conceptos.h"
#include "definitions/procesos.h"
#include "definitions/traspaso.h"
#include "definitions/ui/listas_conceptos.h"

namespace {

// Columns of the list.
enum ColumnaCopia { copia_descripcion, copia_codigo, copia_codigo_nuevo };

}  // namespace

// Takes the target process from the handover and fills the process list last. Choosing another
// process is not connected to anything, so the rows stay as they are until "Ver" is pressed.
FrmExportar::FrmExportar(const EntregaCopiaConceptos& entrega, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      destino_(entrega.id_proceso)
{
    setObjectName(QStringLiteral("FrmExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    setModal(true);

    cmbNomina = new QComboBox(this);
    cmbNomina->setObjectName(QStringLiteral("cmbNomina"));
    cmbNomina->setMinimumWidth(220);
    cmdVer = new QPushButton(QStringLiteral("Ver"), this);
    cmdVer->setObjectName(QStringLiteral("cmdVer"));
    cmdImportar = new QPushButton(QStringLiteral("Importar"), this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    // Buttons in a dialog are auto-default; turning this off keeps Enter in the prefix box from
    // pressing one of them.
    for (QPushButton* b : {cmdVer, cmdImportar})
        b->setAutoDefault(false);
    txtPrefijo = new QLineEdit(this);
    txtPrefijo->setObjectName(QStringLiteral("txtPrefijo"));
    txtPrefijo->setMaxLength(20);
    marcar_obligatorio(txtPrefijo);
    chkTodos = new QCheckBox(QStringLiteral("Seleccionar Todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    Lista = lista_conceptos(this, "Lista",
                            {QStringLiteral("Descripción"), QStringLiteral("Código"), QStringLiteral("Cod_nvo")});
    Lista->setColumnWidth(copia_codigo, 110);
    Lista->setMinimumSize(520, 280);

    auto* arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Nómina:"), this), 0, 0);
    arriba->addWidget(cmbNomina, 0, 1);
    arriba->addWidget(cmdVer, 0, 2);
    arriba->addWidget(cmdImportar, 0, 3);
    arriba->addWidget(new QLabel(QStringLiteral("Prefijo:"), this), 1, 0);
    arriba->addWidget(txtPrefijo, 1, 1);
    arriba->setColumnStretch(1, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(arriba);
    todo->addWidget(chkTodos);
    todo->addWidget(Lista, 1);

    connect(cmdVer, &QPushButton::clicked, this, &FrmExportar::listar_conceptos_origen);
    connect(cmdImportar, &QPushButton::clicked, this, &FrmExportar::importar);
    // Hands the new state of the box to marcar_todos for the rows listed at that moment.
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool marcado) { marcar_todos(Lista, marcado); });

    mostrar_empresa(this);
    aplicar_estilo(this);
    ListaCombo procesos(cmbNomina);
    llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
    resize(640, 480);
}

// Reads the candidates first and replaces the rows only when that works. After a failure the old
// rows and origen_listado_ remain and still belong together.
void FrmExportar::listar_conceptos_origen()
{
    // With no process selected, -1 goes into the query instead of an id.
    const int origen = cmbNomina->currentIndex() < 0 ? -1 : cmbNomina->currentData().toInt();
    const auto lista = candidatos_copia(conexion(), origen, txtPrefijo->text());
    if (!lista) {
        mostrar_error(lista.error());
        return;
    }
    Lista->clear();
    // Remembered along with the rows: if process 3 is listed and the combo box is then moved to 5,
    // importar still copies from 3.
    origen_listado_ = origen;
    // The texts follow the order of ColumnaCopia, by which importar reads the codes back.
    for (const CandidatoCopia& k : *lista)
        agregar_fila_marcable(Lista, {k.descripcion, k.codigo, k.codigo_nuevo});
}

// Needs write permission and a prefix, then copies the checked rows.
void FrmExportar::importar()
{
    if (!puede_escribir(this))
        return;
    // The prefix only has to be present here. The new codes come from the rows, so a prefix
    // changed after "Ver" has no effect until the concepts are listed again.
    if (txtPrefijo->text().isEmpty()) {
        mostrar_error(QStringLiteral("Los Campos Azules son obligatorios"));
        return;
    }
    std::vector<ConceptoACopiar> copias;
    for (int i : filas_marcadas(Lista)) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        // Pairs the present code with the new one as both were shown in the row.
        copias.push_back({item->text(copia_codigo), item->text(copia_codigo_nuevo)});
    }
    const int destino = destino_;
    // On failure the window stays open with its rows and checks, so the user can change something
    // and try again.
    if (const auto r = copiar_conceptos(conexion(), origen_listado_, destino, copias); !r) {
        mostrar_error(r.error());
        return;
    }
    // Reached only after a successful copy; it closes the dialog with the result Accepted.
    accept();
}
