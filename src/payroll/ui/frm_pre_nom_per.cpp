/*
 * Edits one stored list of workers, the one named by lista_, by letting the clerk tick people in a
 * tree. The path runs in a fixed order: choose a type, list its workers, change the ticks, save.
 * Listing fills the tree and notes the type in tipo_listado_; saving reads both back, so the ticks
 * are written under the type they were listed for, whatever the combo shows by then. The dialog is
 * accepted only after a save that succeeded.
 */
#include "payroll/ui/frm_pre_nom_per.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/catalogos.h"

namespace {

// The list as the clerk knows it.
QString nombre_lista(ListaPersonalizada lista)
{
    switch (lista) {
        case ListaPersonalizada::Vacaciones:
            return QStringLiteral("la lista de vacaciones colectivas");
        case ListaPersonalizada::Prestamos:
            return QStringLiteral("la lista de préstamos");
        case ListaPersonalizada::Nomina:
            break;
    }
    // Nomina leaves the switch by its break and gets its text here, so every list has a name to
    // put in a message.
    return QStringLiteral("la nómina personalizada");
}

}  // namespace

FrmPreNomPer::FrmPreNomPer(QWidget* padre, ListaPersonalizada lista) : QDialog(padre), lista_(lista)
{
    setObjectName(QStringLiteral("FrmPreNomPer"));
    setWindowTitle(QStringLiteral("Nómina Personalizada"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbNomina = crear_combo(this, "cmbNomina");
    cmbNomina->setStyleSheet(QStringLiteral("QComboBox { background-color: yellow; }"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Procesar"));
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Todos"));
    chkVac = crear_casilla(this, "chkVac", QStringLiteral("Incluir Trabajadores en Vacaciones"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setColumnCount(1);
    Lista->setHeaderLabels({QStringLiteral("Trabajador")});
    Lista->setRootIsDecorated(false);
    Lista->header()->setStretchLastSection(true);
    Lista->setMinimumSize(420, 320);

    auto* Label16 = new QLabel(QStringLiteral("Tipo:"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Label16);
    arriba->addWidget(cmbNomina, 1);
    arriba->addWidget(cmdVer);
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(chkTodos);
    casillas->addWidget(chkVac);
    casillas->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(casillas);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdProcesar}));

    chkTodos->setChecked(true);
    chkVac->setChecked(true);
    aplicar_estilo(this);
    ListaCombo tipos(cmbNomina);
    llenar_combo_tipo_empleado(conexion(), tipos, false);
    // Qt selects the first entry when an empty combo is filled; taking the selection away makes
    // the clerk choose a type before anything is listed.
    cmbNomina->setCurrentIndex(-1);
    registrar_auditoria(QStringLiteral("Entró al formulario nómina personalizada "), QString());

    connect(cmdVer, &QPushButton::clicked, this, &FrmPreNomPer::listar_trabajadores);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmPreNomPer::procesar);
    // Tied to clicked, which only the user's own click sends, so setChecked() above touches no
    // rows. The box starts ticked while the rows take their ticks from the stored list; the first
    // click therefore unticks it and clears every row.
    connect(chkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 0; i < Lista->topLevelItemCount(); ++i)
            Lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    });
}

void FrmPreNomPer::listar_trabajadores()
{
    const int tipo = item_data_combo(ListaCombo(cmbNomina));
    // Old rows go before the type is checked: pressing «Ver» with no type leaves an empty tree and
    // a tipo_listado_ of 0 or less, which procesar() refuses.
    Lista->clear();
    tipo_listado_ = tipo;
    if (tipo <= 0) {
        mostrar_error(QStringLiteral("Elija en «Tipo:» el tipo de trabajador que quiere listar y pulse «Ver»."));
        return;
    }
    const auto trabajadores = trabajadores_lista(conexion(), lista_, tipo, chkVac->isChecked());
    if (!trabajadores) {
        mostrar_error(trabajadores.error());
        return;
    }
    for (const TrabajadorLista& t : *trabajadores) {
        auto* item = new QTreeWidgetItem(Lista, {t.texto});
        // The id travels with the row, so procesar() needs only the ticked rows and never has to
        // read an id out of the displayed text.
        item->setData(0, Qt::UserRole, t.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, t.en_lista ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmPreNomPer::procesar()
{
    if (!puede_escribir(this))
        return;
    // No type listed: nothing would be saved; said, and the window stays.
    if (tipo_listado_ <= 0) {
        mostrar_error(QStringLiteral("No hay trabajadores listados: elija en «Tipo:» el tipo de trabajador, pulse "
                                     "«Ver», marque los que van en ") +
                      nombre_lista(lista_) + QStringLiteral(" y pulse «Procesar»."));
        return;
    }
    // Rows listed but none ticked is not refused: the vector stays empty and is handed on to be
    // saved like any other choice.
    std::vector<int> marcados;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            marcados.push_back(item->data(0, Qt::UserRole).toInt());
    }
    // The list of the type shown: a type chosen afterwards and not listed
    // is not the one whose rows the ticks stand for.
    if (const auto r = guardar_lista_personalizada(conexion(), lista_, tipo_listado_, marcados); !r) {
        // The dialog stays open with its ticks in place, so the clerk can press «Procesar» again
        // without marking everybody anew.
        mostrar_error(r.error());
        return;
    }
    accept();
}
