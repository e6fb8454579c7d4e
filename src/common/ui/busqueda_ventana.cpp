/*
 * Runs a search, lists the rows found and hands back the one picked. Each change of text or tick
 * box goes through llenar_busqueda, which keeps the rows in filas_ and mirrors them in the tree;
 * each tree item stores its row's index. aceptar follows that index back to the row, saves the
 * choice in eleccion_ and closes the dialog. The free functions wrap this for callers:
 * elegir_busqueda runs the window modally and buscar_cuenta_contable ties it to a text box.
 */
#include "common/ui/busqueda_ventana.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/estilo_ventana.h"

FrmBusAsi::FrmBusAsi(int tipo, const QString& texto, QWidget* padre, const OpcionesBusqueda& opciones)
    : QDialog(padre), tipo_(tipo)
{
    setObjectName(QStringLiteral("FrmBusAsi"));
    setWindowTitle(QStringLiteral("Buscar"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    chk_ver_ = new QCheckBox(QStringLiteral("Ver Código"), this);
    chk_ver_->setObjectName(QStringLiteral("chkVer"));
    chk_ver_->setChecked(true);
    txt_buscar_ = new QLineEdit(this);
    txt_buscar_->setObjectName(QStringLiteral("txtBuscar"));
    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setColumnCount(2);
    lista_->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("tipo")});
    lista_->setRootIsDecorated(false);
    // The second column holds the row's type and carries its index as data; it is hidden because
    // the user needs neither.
    lista_->setColumnHidden(1, true);
    lista_->header()->setStretchLastSection(false);
    lista_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The filter lets Enter on the list choose the current row.
    lista_->installEventFilter(this);
    chk_trab_ = new QCheckBox(QStringLiteral("Todos los Trabajadores"), this);
    chk_trab_->setObjectName(QStringLiteral("ChkTrab"));
    cmd_aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmd_aceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmd_salir_ = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir_->setObjectName(QStringLiteral("CmdSalir"));
    // With no default button, Enter in the search box runs the search without also pressing a
    // button.
    for (QPushButton* b : {cmd_aceptar_, cmd_salir_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(chk_ver_);
    arriba->addWidget(txt_buscar_, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(chk_trab_);
    abajo->addStretch(1);
    abajo->addWidget(cmd_aceptar_);
    abajo->addWidget(cmd_salir_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(lista_, 1);
    todo->addLayout(abajo);
    resize(520, 380);
    setFixedSize(size());

    connect(txt_buscar_, &QLineEdit::returnPressed, this, &FrmBusAsi::llenar_busqueda);
    connect(chk_ver_, &QCheckBox::clicked, this, &FrmBusAsi::llenar_busqueda);
    // Saved for the next searches, and the list follows it at once.
    connect(chk_trab_, &QCheckBox::clicked, this, [this](bool si) {
        guardar_todos_los_trabajadores(si);
        llenar_busqueda();
    });
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { aceptar(); });
    connect(cmd_aceptar_, &QPushButton::clicked, this, &FrmBusAsi::aceptar);
    connect(cmd_salir_, &QPushButton::clicked, this, &QDialog::reject);

    // The handler above listens to clicked, which setChecked does not emit, so setting the box
    // here neither saves the choice nor starts a search.
    if (opciones.todos_trabajadores) {
        // Fixed for this opening: a click would save it for every search.
        chk_trab_->setChecked(true);
        chk_trab_->setEnabled(false);
    } else {
        chk_trab_->setChecked(todos_los_trabajadores());
    }
    aplicar_estilo(this);
    // The text and the ticks must be in place before the first fill, which reads them; the window
    // thus opens with its results already listed.
    txt_buscar_->setText(texto);
    llenar_busqueda();
}

// Queries again with the current text and ticks. The rows and the tree are emptied together,
// before the result is checked, so a failed query leaves both empty and no item can point at a row
// of an earlier search.
void FrmBusAsi::llenar_busqueda()
{
    auto filas = filas_busqueda(conexion(), tipo_, txt_buscar_->text(), chk_trab_->isChecked());
    filas_.clear();
    lista_->clear();
    if (!filas) {
        mostrar_error(fallo_sql(filas.error()));
        return;
    }
    filas_ = std::move(*filas);
    const bool ver = chk_ver_->isChecked();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(filas_.size()));
    for (size_t i = 0; i < filas_.size(); ++i) {
        auto* item = new QTreeWidgetItem({texto_fila_busqueda(filas_[i], ver), filas_[i].tipo});
        item->setData(0, Qt::UserRole, QStringLiteral("R") + filas_[i].codigo);
        // The position in filas_, which aceptar reads back; the tree and the vector must be
        // refilled together for it to hold.
        item->setData(1, Qt::UserRole, static_cast<int>(i));
        items << item;
    }
    lista_->addTopLevelItems(items);
    // The first row is made current so that Enter or "Aceptar" can take it at once.
    if (!items.isEmpty())
        lista_->setCurrentItem(items.first());
}

// Reached from the button, a double click and Enter on the list. With nothing selected it returns
// and the window stays open.
void FrmBusAsi::aceptar()
{
    QTreeWidgetItem* item = lista_->currentItem();
    if (lista_->topLevelItemCount() == 0 || !item)
        return;
    const int i = item->data(1, Qt::UserRole).toInt();
    // Guards the vector access: an index outside the current rows chooses nothing.
    if (i < 0 || i >= static_cast<int>(filas_.size()))
        return;
    eleccion_ = elegir_fila_busqueda(filas_[static_cast<size_t>(i)]);
    accept();
}

bool FrmBusAsi::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lista_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            aceptar();
            // The key is consumed here, so neither the list nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<EleccionBusqueda> elegir_busqueda(int tipo, const QString& texto, QWidget* padre,
                                                const OpcionesBusqueda& opciones)
{
    FrmBusAsi v(tipo, texto, padre, opciones);
    if (v.exec() != QDialog::Accepted)
        return std::nullopt;
    // Returned by value, since the window and its own copy end with this function.
    return v.eleccion();
}

bool pide_busqueda(const QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the type check above. Return is the main key, Enter the one on
    // the numeric pad.
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F4;
}

void buscar_cuenta_contable(QLineEdit* caja, QWidget* padre)
{
    const auto eleccion = elegir_busqueda(0, caja->text(), padre);
    // setText does not emit textEdited, so only listeners of textChanged hear of the new code.
    caja->setText(eleccion ? eleccion->codigo : QString());
}
