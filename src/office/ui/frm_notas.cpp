/*
 * Shows a note for editing or reading, and lets its owner share it with other users. FrmNotas
 * works on id_nota_, which is 0 until a new note is first saved; deleting and sharing need a
 * stored id. When the loaded note belongs to someone else, the window turns read-only and offers a
 * "read" box in place of the buttons for changing it. FrmCompartir lists the users with a tick
 * each and writes every change at once, so it has no save button. In both windows a tick that
 * could not be stored is put back.
 */
#include "office/ui/frm_notas.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "office/notas.h"

namespace {

const QString ventana_compartir = QStringLiteral("FrmCompartir");

}  // namespace

// A negative id is taken as 0, so the rest of the class has a single value for a note not yet
// stored.
FrmNotas::FrmNotas(int id_nota, const QString& login, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      id_nota_(id_nota > 0 ? id_nota : 0), login_(login)
{
    setObjectName(QStringLiteral("FrmNotas"));
    setWindowTitle(QStringLiteral("Notas"));

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the white set for the Window role below; the Base
    // role does the same for the editor inside it.
    marco->setAutoFillBackground(true);
    QPalette blanco = marco->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    blanco.setColor(QPalette::Base, Qt::white);
    marco->setPalette(blanco);
    txtNota = new QPlainTextEdit(marco);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->setFrameShape(QFrame::NoFrame);
    auto* dentro = new QVBoxLayout(marco);
    dentro->addWidget(txtNota);

    cmdCompartir = new QLabel(QStringLiteral("<a href=\"#\">Compartir Con...</a>"), this);
    cmdCompartir->setObjectName(QStringLiteral("cmdCompartir"));
    // The keyboard flag lets the link be reached and activated without the mouse.
    cmdCompartir->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    ChkDejar = crear_casilla(this, "ChkDejar", QStringLiteral("Leído"));
    // Stays hidden for a new note and for the user's own; cargar_nota shows it for a note of
    // someone else.
    ChkDejar->setVisible(false);
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* pie = new QHBoxLayout;
    pie->addWidget(cmdCompartir);
    pie->addWidget(ChkDejar);
    pie->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco, 1);
    todo->addLayout(pie);
    todo->addLayout(fila_botones({cmdAdd, cmdEliminar, cmdSalir}));
    setFixedSize(380, 300);

    aplicar_estilo(this);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmNotas::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmNotas::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCompartir, &QLabel::linkActivated, this, &FrmNotas::compartir);
    // Uses clicked, so the setChecked call in cargar_nota does not write the mark back to the
    // database.
    connect(ChkDejar, &QCheckBox::clicked, this, &FrmNotas::dejar);

    cargar_nota();
}

void FrmNotas::cargar_nota()
{
    if (id_nota_ <= 0)
        return;
    const auto n = leer_nota_escritorio(conexion(), id_nota_, login_);
    if (!n) {
        mostrar_error(n.error());
        return;
    }
    // A note that is not found raises no message and leaves the editor empty.
    if (!n->hallada)
        return;
    txtNota->setPlainText(n->texto);
    // The owner keeps the window as built; what follows is only for a reader.
    if (n->propia)
        return;
    // Another user's note: he reads it and may mark it as read.
    cmdCompartir->setVisible(false);
    cmdAdd->setVisible(false);
    cmdEliminar->setVisible(false);
    txtNota->setReadOnly(true);
    ChkDejar->setVisible(true);
    ChkDejar->setChecked(n->leida);
}

void FrmNotas::guardar()
{
    // The window stays open after saving, so the note can be saved again or shared.
    const auto id = guardar_nota_escritorio(conexion(), id_nota_, txtNota->toPlainText(), login_, QDate::currentDate());
    if (!id) {
        mostrar_error(id.error());
        return;
    }
    // Takes over the new id. If the first save starts from 0 and returns 12, the second one sends
    // 12 and so refers to the same note, and deleting and sharing become possible.
    if (id_nota_ == 0)
        id_nota_ = *id;
}

void FrmNotas::eliminar()
{
    if (id_nota_ == 0) {
        mostrar_error(QStringLiteral("No hay información que eliminar"));
        return;
    }
    if (const auto r = eliminar_nota_escritorio(conexion(), id_nota_); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmNotas::compartir()
{
    // Sharing refers to the note by its id, and an unsaved note has none.
    if (id_nota_ == 0) {
        mostrar_error(QStringLiteral("Debe guardar la nota para continuar"));
        return;
    }
    abrir_ventana(ventana_compartir, Apertura::Modal, QString(), ArgumentoVentana(id_nota_));
}

void FrmNotas::dejar(bool leida)
{
    if (const auto r = marcar_nota_leida(conexion(), id_nota_, login_, leida); !r) {
        mostrar_error(r.error());
        // Holds the box's signals until the end of this block while the tick goes back to its
        // state before the click.
        const QSignalBlocker quieto(ChkDejar);
        ChkDejar->setChecked(!leida);
    }
}

// Unlike the note window, this one has a close button in the title bar, as it has no buttons of
// its own.
FrmCompartir::FrmCompartir(int id_nota, const QString& login, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      id_nota_(id_nota), login_(login)
{
    setObjectName(QStringLiteral("FrmCompartir"));
    setWindowTitle(QStringLiteral("Compartir Nota"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Usuario"), QStringLiteral("login")});
    Lista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista);
    setFixedSize(360, 280);

    aplicar_estilo(this);
    // itemChanged also fires when the code sets a tick, so cargando_ tells those changes from the
    // user's. Only column 0 has the box.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int columna) {
        if (columna == 0 && !cargando_)
            marcar(item);
    });

    cargar_usuarios_nota();
}

void FrmCompartir::cargar_usuarios_nota()
{
    // Must be back to false on every way out, the error return included; if it stayed true, later
    // ticks by the user would be ignored.
    cargando_ = true;
    Lista->clear();
    const auto usuarios = usuarios_nota(conexion(), id_nota_, login_);
    if (!usuarios) {
        cargando_ = false;
        mostrar_error(usuarios.error());
        return;
    }
    for (const UsuarioNota& u : *usuarios) {
        // The row joins the tree as it is created, so setting its tick already emits itemChanged.
        // Without the flag, loading would write each user's state back.
        auto* item = new QTreeWidgetItem(Lista, {u.nombre, u.login});
        item->setCheckState(0, u.compartida ? Qt::Checked : Qt::Unchecked);
    }
    cargando_ = false;
}

void FrmCompartir::marcar(QTreeWidgetItem* item)
{
    // The signal comes after the change, so this is the state the user wants. The login in column
    // 1 says whom it applies to.
    const bool compartir = item->checkState(0) == Qt::Checked;
    if (const auto r = compartir_nota(conexion(), id_nota_, item->text(1), compartir); !r) {
        mostrar_error(r.error());
        // The box shows what the database holds.
        cargando_ = true;
        // Under the flag, because otherwise this correction would call marcar again and try to
        // store the opposite state.
        item->setCheckState(0, compartir ? Qt::Unchecked : Qt::Checked);
        cargando_ = false;
    }
}
