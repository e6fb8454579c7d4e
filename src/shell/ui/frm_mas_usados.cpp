/*
 * Fills an icon list once, in the constructor, and hands back a choice. Each item carries the
 * window's name and mode in its data roles, elegir() rebuilds a UsoVentana from them, and the
 * caller reads elegida() after the dialog closes. No chosen window is opened here.
 */
#include "shell/ui/frm_mas_usados.h"

#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/registro.h"

namespace {

constexpr int rol_formulario = Qt::UserRole;
constexpr int rol_modal = Qt::UserRole + 1;

}  // namespace

FrmMasUsados::FrmMasUsados(const QString& login, QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmMasUsados"));
    setWindowTitle(QStringLiteral("Más Usados"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 128, 0));
    setPalette(pal);
    setFixedSize(512, 258);

    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setViewMode(QListView::IconMode);
    Lista->setResizeMode(QListView::Adjust);
    Lista->setMovement(QListView::Static);
    Lista->setWordWrap(true);
    // Four names to a row, each whole over up to four lines.
    Lista->setIconSize(QSize(32, 32));
    // Four cells take 4 x 122 = 488 of the 508 pixels left inside the margins (512 - 4); the other
    // 20 remain for the list's frame and a scroll bar.
    Lista->setGridSize(QSize(122, 104));
    Lista->setTextElideMode(Qt::ElideNone);
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setAutoDefault(false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(Lista, 1);
    v->addWidget(cmdSalir, 0, Qt::AlignHCenter);

    // Picture 1 a child window, picture 2 a modal one.
    const QIcon hija = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    const QIcon modal = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const auto usos = ventanas_mas_usadas(conexion(), login);
    // A list that cannot be read stays empty on purpose (it only offers
    // shortcuts); the log keeps why.
    if (!usos)
        qCWarning(registro_ventanas).noquote() << "ventanas más usadas:" << usos.error().mensaje();
    // The conditional yields a temporary vector that lives for the whole loop; on a failed read it
    // is empty, so the body never runs.
    for (const UsoVentana& u : usos ? *usos : std::vector<UsoVentana>()) {
        // Giving Lista as parent adds the item and makes the list its owner. Any mode other than 1
        // gets the child window's picture.
        auto* item = new QListWidgetItem(u.modal == 1 ? modal : hija, u.nombre, Lista);
        item->setToolTip(u.nombre);
        item->setData(rol_formulario, u.formulario);
        item->setData(rol_modal, u.modal);
    }

    connect(Lista, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Lista->setToolTip(item->toolTip()); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, &FrmMasUsados::elegir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// The choice is stored before accept() so that it is ready when the caller resumes. A null item
// closes the list without setting a choice.
void FrmMasUsados::elegir(QListWidgetItem* item)
{
    if (item)
        elegida_ = UsoVentana{item->data(rol_formulario).toString(), item->toolTip(), item->data(rol_modal).toInt()};
    accept();
}
