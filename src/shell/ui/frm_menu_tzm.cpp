/*
 * Shows and edits the rights one user, given by tipo_ and codigo_, has on a module's menu items.
 * cargar_menu reads the items once and keeps the item code and the stored tick in column 0 of each
 * row; the later reads and writes take their key from there. A tick travels itemChanged, marcado,
 * marcar_item and then releer_derechos, while a double-click goes through FrmPermisoItem and back
 * to releer_derechos when it was accepted. As itemChanged leads to a write, code that changes rows
 * itself first blocks the tree's signals.
 */
#include "shell/ui/frm_menu_tzm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "shell/derechos_menu.h"

namespace {

constexpr int rol_codigo = Qt::UserRole;
// itemChanged also fires for text and data changes; marcado compares the box with this value to
// tell a real tick from those.
constexpr int rol_marcado = Qt::UserRole + 1;  // the tick as last written

// The item's four rights in their columns ("Lectura" to "Eliminar") as
// stored: "Sí" or "No" while the user has the item, empty otherwise.
void mostrar_derechos(QTreeWidgetItem* i, bool tiene, const DerechosItem& d)
{
    // The order is that of the column headings set in the constructor; changing one without the
    // other would show a right under the wrong title.
    const bool banderas[] = {d.lectura, d.incluir, d.modificar, d.eliminar};
    // Columns 0 and 1 hold the text and the code, so k = 0 lands in column 2 ("Lectura") and k = 3
    // in column 5 ("Eliminar").
    for (int k = 0; k < 4; ++k)
        i->setText(2 + k, !tiene ? QString() : banderas[k] ? QStringLiteral("Sí") : QStringLiteral("No"));
}

}  // namespace

FrmMenuTZM::FrmMenuTZM(const QString& modulo, const QString& tipo, const QString& codigo, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      modulo_(modulo), tipo_(tipo), codigo_(codigo)
{
    setObjectName(QStringLiteral("FrmMenuTZM"));
    setWindowTitle(QStringLiteral("Permisologías"));
    setModal(true);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setColumnCount(6);
    Lista->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Código"), QStringLiteral("Lectura"),
                            QStringLiteral("Incluir"), QStringLiteral("Modificar"), QStringLiteral("Eliminar")});
    Lista->setRootIsDecorated(false);
    Lista->header()->resizeSection(0, 340);
    Lista->header()->resizeSection(1, 120);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista);
    resize(720, 480);
    setFixedSize(size());

    // Connected before cargar_menu runs, which is why the loading has to block signals itself.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i) { marcado(i); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { abrir_item(i); });

    aplicar_estilo(this);
    cargar_menu();
}

void FrmMenuTZM::cargar_menu()
{
    // Without the blocker a stored tick would look like a new one: setCheckState would call
    // marcado while rol_marcado is still unset and reads as false, and the item would be written
    // again during loading.
    const QSignalBlocker sin_senales(Lista);
    // Cleared before the read, so a failed read leaves an empty list and not the rows of an
    // earlier load.
    Lista->clear();
    const auto items = items_modulo(conexion(), modulo_, tipo_, codigo_);
    if (!items) {
        mostrar_error(items.error());
        return;
    }
    for (const ItemMenu& m : *items) {
        auto* i = new QTreeWidgetItem(Lista, {m.texto, m.codigo});
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(0, m.marcado ? Qt::Checked : Qt::Unchecked);
        i->setData(0, rol_codigo, m.codigo);
        i->setData(0, rol_marcado, m.marcado);
        mostrar_derechos(i, m.marcado, m.derechos);
        if (m.principal) {
            QFont negrita = i->font(0);
            negrita.setBold(true);
            i->setFont(0, negrita);
        }
    }
}

// Runs for each unblocked change of a row, and goes on to the database only when the box differs
// from rol_marcado.
void FrmMenuTZM::marcado(QTreeWidgetItem* item)
{
    const bool si = item->checkState(0) == Qt::Checked;
    if (si == item->data(0, rol_marcado).toBool())
        return;
    // The tick stays as the user left it, written or not; refused, it goes
    // back to what is stored.
    const QSignalBlocker sin_senales(Lista);
    // On a refusal rol_marcado has not been touched yet, so putting the box back makes the two
    // agree again.
    if (!puede_escribir(this)) {
        item->setCheckState(0, si ? Qt::Unchecked : Qt::Checked);
        return;
    }
    item->setData(0, rol_marcado, si);
    if (const auto r = marcar_item(conexion(), item->data(0, rol_codigo).toString(), tipo_, codigo_, si); !r)
        mostrar_error(r.error());
    // Writing or deleting the row changes the four rights too, so they are read back and not
    // worked out here.
    releer_derechos(item);
}

void FrmMenuTZM::releer_derechos(QTreeWidgetItem* item)
{
    // marcado already holds a blocker when it calls this, and the inner one restores that blocked
    // state on leaving; coming from abrir_item there is none, and each setText would call marcado.
    const QSignalBlocker sin_senales(Lista);
    const auto d = derechos_item(conexion(), item->data(0, rol_codigo).toString(), tipo_, codigo_);
    // On a failed read the columns keep the texts they had.
    if (!d) {
        mostrar_error(d.error());
        return;
    }
    mostrar_derechos(item, item->data(0, rol_marcado).toBool(), *d);
}

void FrmMenuTZM::abrir_item(QTreeWidgetItem* item)
{
    if (!item)
        return;
    FrmPermisoItem v(item->data(0, rol_codigo).toString().trimmed(), item->text(0).trimmed(), tipo_, codigo_, this);
    // exec returns Accepted only through guardar's accept, after a successful write; otherwise
    // nothing was stored and the columns still hold.
    if (v.exec() == QDialog::Accepted)
        releer_derechos(item);
}

FrmPermisoItem::FrmPermisoItem(const QString& menu, const QString& descripcion, const QString& tipo,
                               const QString& codigo, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      menu_(menu), tipo_(tipo), codigo_(codigo)
{
    setObjectName(QStringLiteral("frmPermisoItem"));
    setWindowTitle(QStringLiteral("Permisos Items"));
    setModal(true);
    Label1 = new QLabel(descripcion, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    // Makes one box owned by the window; its object name repeats the member's name, so the box can
    // be found by it.
    auto casilla = [this](const char* nombre, const char* titulo) {
        auto* c = new QCheckBox(QString::fromUtf8(titulo), this);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    chkLeer = casilla("chkLeer", "Solo Lectura");
    chkIncluir = casilla("chkIncluir", "Incluir");
    chkModificar = casilla("chkModificar", "Modificar");
    chkEliminar = casilla("chkEliminar", "Eliminar");
    cmdguardar = new QPushButton(QStringLiteral("Guardar"), this);
    cmdguardar->setObjectName(QStringLiteral("cmdguardar"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    for (QCheckBox* c : {chkLeer, chkIncluir, chkModificar, chkEliminar})
        todo->addWidget(c);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdguardar);
    todo->addLayout(botones);
    // The window takes the size the layout asks for, so a long description widens it and the user
    // cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdguardar, &QPushButton::clicked, this, &FrmPermisoItem::guardar);

    aplicar_estilo(this);
    cargar_permisos_item();
}

void FrmPermisoItem::cargar_permisos_item()
{
    const auto d = derechos_item(conexion(), menu_, tipo_, codigo_);
    if (!d) {
        mostrar_error(d.error());
        return;
    }
    chkLeer->setChecked(d->lectura);
    chkIncluir->setChecked(d->incluir);
    chkModificar->setChecked(d->modificar);
    chkEliminar->setChecked(d->eliminar);
}

// Sends the four boxes together as one DerechosItem, changed or not; a refused permission returns
// before anything is collected and leaves the window open.
void FrmPermisoItem::guardar()
{
    if (!puede_escribir(this))
        return;
    DerechosItem d;
    d.lectura = chkLeer->isChecked();
    d.incluir = chkIncluir->isChecked();
    d.modificar = chkModificar->isChecked();
    d.eliminar = chkEliminar->isChecked();
    if (const auto r = guardar_derechos_item(conexion(), menu_, tipo_, codigo_, d); !r) {
        avisos().mensaje(TipoAviso::Critico, titulos_avisos().advertencia, r.error().mensaje());
        return;
    }
    // Reached only after the write succeeded; this result is what makes abrir_item refresh the
    // row.
    accept();
}
