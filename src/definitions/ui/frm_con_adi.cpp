/*
 * Moves concepts between an unmarked and a marked list, storing the mark first and changing the
 * rows afterwards. The constructor fills the process combo silently and then loads both lists
 * itself; later a change of process reloads only the left one. Both lists share one row layout, id
 * in column 0 and description in column 1, which lets mover() work in either direction with the
 * same code. After a successful move the rows are carried across without another query, while a
 * failure reloads both lists from the database.
 */
#include "definitions/ui/frm_con_adi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/adicionales.h"
#include "definitions/procesos.h"
#include "definitions/ui/listas_conceptos.h"

namespace {

// The header is hidden, so the narrow first column holds the ids and the rest is left to the
// description.
QTreeWidget* lista(QWidget* padre, const char* nombre)
{
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setRootIsDecorated(false);
    l->setColumnCount(2);
    l->header()->hide();
    l->setColumnWidth(0, 60);
    l->setMinimumSize(300, 300);
    return l;
}

void llenar(QTreeWidget* l, const Resultado<std::vector<ConceptoBase>>& conceptos)
{
    // Cleared before the result is tested, so a failed query leaves an empty list and not rows of
    // the previous process.
    l->clear();
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    // mover() reads the id from column 0, so this order of columns must not change.
    for (const ConceptoBase& k : *conceptos)
        agregar_fila_marcable(l, {QString::number(k.id), k.descripcion});
}

}  // namespace

FrmConAdi::FrmConAdi(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmConAdi"));
    setWindowTitle(QStringLiteral("Conceptos Adicionales"));
    setModal(true);

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbProceso = new QComboBox(marco);
    cmbProceso->setObjectName(QStringLiteral("cmbProceso"));
    cmbProceso->setMinimumWidth(220);
    ListaD = lista(marco, "ListaD");
    ListaV = lista(marco, "ListaV");
    cmdAgr = new QPushButton(QStringLiteral(">"), marco);
    cmdAgr->setObjectName(QStringLiteral("cmdAgr"));
    cmdEli = new QPushButton(QStringLiteral("<"), marco);
    cmdEli->setObjectName(QStringLiteral("cmdEli"));
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setAutoDefault(false);

    auto* proceso = new QHBoxLayout;
    proceso->addWidget(new QLabel(QStringLiteral("Proceso:"), marco));
    proceso->addWidget(cmbProceso, 1);
    auto* listas = new QHBoxLayout;
    listas->addWidget(ListaD, 1);
    listas->addLayout(flechas(cmdAgr, cmdEli));
    listas->addWidget(ListaV, 1);
    auto* en_marco = new QVBoxLayout(marco);
    en_marco->addLayout(proceso);
    en_marco->addLayout(listas, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(CmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco, 1);
    todo->addLayout(abajo);

    connect(cmbProceso, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 when the combo is emptied, and then there is no process to list.
        if (i >= 0)
            listar_disponibles(cmbProceso->currentData().toInt());
    });
    connect(cmdAgr, &QPushButton::clicked, this, [this] { mover(true); });
    connect(cmdEli, &QPushButton::clicked, this, [this] { mover(false); });
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);

    aplicar_estilo(this);
    {
        // Without the block, filling the combo would run listar_disponibles() through the
        // connection above, before the explicit calls below.
        const QSignalBlocker quieto(cmbProceso);
        ListaCombo procesos(cmbProceso);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    }
    listar_disponibles(0);
    listar_adicionales();
}

void FrmConAdi::listar_disponibles(int id_proceso)
{
    llenar(ListaD, conceptos_no_adicionales(conexion(), id_proceso));
}

void FrmConAdi::listar_adicionales()
{
    llenar(ListaV, conceptos_adicionales(conexion()));
}

void FrmConAdi::mover(bool marcar)
{
    QTreeWidget* desde = marcar ? ListaD : ListaV;
    QTreeWidget* hacia = marcar ? ListaV : ListaD;
    // These are row numbers of the source list, valid only until a row is removed from it.
    const std::vector<int> filas = filas_marcadas(desde);
    std::vector<int> conceptos;
    for (int i : filas)
        conceptos.push_back(desde->topLevelItem(i)->text(0).toInt());
    if (conceptos.empty() || !puede_escribir(this))
        return;
    if (const auto r = marcar_adicionales(conexion(), conceptos, marcar); !r) {
        mostrar_error(r.error());
        // With no process chosen currentData() means nothing, so 0 asks for every process.
        listar_disponibles(cmbProceso->currentIndex() < 0 ? 0 : cmbProceso->currentData().toInt());
        listar_adicionales();
        return;
    }
    // All copies are made before any removal, while the row numbers still point at the right rows.
    for (int i : filas)
        agregar_fila_marcable(hacia, {desde->topLevelItem(i)->text(0), desde->topLevelItem(i)->text(1)});
    // Removal goes from the last row to the first, relying on ascending row numbers. With rows 1
    // and 3 checked, taking 1 first would shift row 3 to 2 and the next step would remove the
    // wrong one. takeTopLevelItem() hands over ownership, hence the delete.
    for (auto i = filas.rbegin(); i != filas.rend(); ++i)
        delete desde->takeTopLevelItem(*i);
}
