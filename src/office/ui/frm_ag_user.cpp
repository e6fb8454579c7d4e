/*
 * Builds the dialog in code and moves users between its two tick lists. Both arrows follow one
 * path: the ticked rows become a QStringList, an agenda function writes the change, and
 * cargar_usuarios_agenda reads both lists back from the database. Rows are not moved on the screen
 * by hand, so the widgets hold no state of their own beyond the ticks.
 */
#include "office/ui/frm_ag_user.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "office/agenda.h"

namespace {

QTreeWidget* lista_usuarios(QWidget* padre, const char* nombre, const QString& cabecera, const QString& ayuda)
{
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setRootIsDecorated(false);
    l->setHeaderLabels({cabecera, QStringLiteral("tipo"), QStringLiteral("codigo")});
    l->setToolTip(ayuda);
    return l;
}

// Replaces the rows and their ticks, so a refill starts with nothing ticked. An item built with
// the list as its parent is appended to it and owned by it; clear() therefore deletes the rows,
// and no pointer to one may be kept across a refill.
void llenar(QTreeWidget* lista, const std::vector<UsuarioAgenda>& usuarios)
{
    lista->clear();
    for (const UsuarioAgenda& u : usuarios) {
        auto* fila = new QTreeWidgetItem(lista, {u.nombre, u.login, QString()});
        // Setting a state, even Unchecked, is what gives the row its tick box; an item without one
        // shows none.
        fila->setCheckState(0, Qt::Unchecked);
    }
}

// Collects column 0, which llenar fills with u.nombre, so reordering the columns would change what
// the agenda functions receive. With A and C ticked out of A, B, C it answers {A, C}, in list
// order; with none ticked, an empty list.
QStringList marcados(const QTreeWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            r << lista->topLevelItem(i)->text(0);
    return r;
}

void marcar_todos(QTreeWidget* lista, bool marcar)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

FrmAgUser::FrmAgUser(int id_agenda, QWidget* padre) : QDialog(padre), id_agenda_(id_agenda)
{
    setObjectName(QStringLiteral("FrmAgUser"));
    setWindowTitle(QStringLiteral("Asignar Agendas"));

    auto* Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ListaCd = lista_usuarios(Frame1, "ListaCd", QStringLiteral("Usuario"),
                             QStringLiteral("Seleccione la cuenta contabe a usar"));
    ListaCA = lista_usuarios(Frame1, "ListaCA", QStringLiteral("Cuentas Contables"),
                             QStringLiteral("Seleccione la cuenta contable a liberar"));
    chktcd = crear_casilla(Frame1, "chktcd", QStringLiteral("Marcar Todos"));
    chktca = crear_casilla(Frame1, "chktca", QStringLiteral("Marcar Todos"));
    cmdAgr = crear_boton(Frame1, "cmdAgr", QStringLiteral(">"));
    cmdEli = crear_boton(Frame1, "cmdEli", QStringLiteral("<"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(cmdAgr);
    flechas->addWidget(cmdEli);
    flechas->addStretch();
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral("Cuentas Disponibles"), Frame1), 0, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Cuentas Asignadas"), Frame1), 0, 2);
    rejilla->addWidget(chktcd, 1, 0);
    rejilla->addWidget(chktca, 1, 2);
    rejilla->addWidget(ListaCd, 2, 0);
    rejilla->addLayout(flechas, 2, 1);
    rejilla->addWidget(ListaCA, 2, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1, 1);
    todo->addLayout(fila_botones({cmdSalir}));
    resize(640, 420);

    aplicar_estilo(this);
    connect(chktcd, &QCheckBox::toggled, this, [this](bool si) { marcar_todos(ListaCd, si); });
    connect(chktca, &QCheckBox::toggled, this, [this](bool si) { marcar_todos(ListaCA, si); });
    connect(cmdAgr, &QPushButton::clicked, this, &FrmAgUser::asignar);
    connect(cmdEli, &QPushButton::clicked, this, &FrmAgUser::quitar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    cargar_usuarios_agenda();
}

void FrmAgUser::cargar_usuarios_agenda()
{
    const auto usuarios = usuarios_agenda(conexion(), id_agenda_);
    if (!usuarios) {
        // Both lists are emptied on a failure, so that no rows of an earlier read stay there to be
        // ticked.
        ListaCd->clear();
        ListaCA->clear();
        mostrar_error(usuarios.error());
        return;
    }
    llenar(ListaCd, usuarios->disponibles);
    llenar(ListaCA, usuarios->asignados);
}

void FrmAgUser::asignar()
{
    if (const auto r = asignar_usuarios_agenda(conexion(), id_agenda_, marcados(ListaCd)); !r)
        mostrar_error(r.error());
    // Reads again after a failure too, so that the lists show what the database holds and not what
    // was asked for.
    cargar_usuarios_agenda();
}

void FrmAgUser::quitar()
{
    if (const auto r = quitar_usuarios_agenda(conexion(), id_agenda_, marcados(ListaCA)); !r)
        mostrar_error(r.error());
    cargar_usuarios_agenda();
}
