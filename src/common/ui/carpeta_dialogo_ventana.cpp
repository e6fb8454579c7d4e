/*
 * Lets the clerk walk the folder tree in a modal window and hands the folder left open to the
 * windows that write files. Each move, whether from the drop-down, a double click or Enter, goes
 * through abrir, which changes the open folder, the path label, the list and the drop-down
 * together. elegir_directorio runs the window once; enlazar_carpeta_destino ties it to a box and
 * its button; ruta_destino turns what the box holds into the path of the file to write.
 */
#include "common/ui/carpeta_dialogo_ventana.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "common/avisos.h"
#include "common/carpeta_dialogo.h"
#include "common/ui/estilo_ventana.h"

namespace {
// abrir adds this row and abrir_item recognises it by its text, so both must use the same
// constant.
const QString subir = QStringLiteral("..");

// The volume that holds the folder: the longest mount point it lies under.
int unidad_de(const QComboBox* unidades, const QString& carpeta)
{
    // Both start at -1, so the first root that matches is taken and a longer one replaces it. When
    // "/" and "/home/ana" both hold "/home/ana/docs", the second wins with 9 characters against 1.
    int mejor = -1;
    int largo = -1;
    for (int i = 0; i < unidades->count(); ++i) {
        const QString raiz = unidades->itemData(i).toString();
        // The equality covers the root itself, the prefix the folders under it.
        const bool dentro = carpeta == raiz || carpeta.startsWith(ruta_en_carpeta(raiz, QString()));
        if (dentro && raiz.size() > largo) {
            mejor = i;
            largo = static_cast<int>(raiz.size());
        }
    }
    return mejor;
}
}  // namespace

FrmDirectorio::FrmDirectorio(const QString& inicial, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmDirectorio"));
    setWindowTitle(QStringLiteral("Directorio"));
    // Only the title is asked for, so the title bar has no close button; the window is left by its
    // two buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive1"));
    // "/" is there from the start, so the list is not empty even if no volume is reported.
    QStringList raices{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady() && !raices.contains(v.rootPath()))
            raices << v.rootPath();
    }
    // The home folder is offered too, though it need not be a mount point.
    const QString casa = QDir::homePath();
    if (!raices.contains(casa))
        raices << casa;
    raices.sort();
    for (const QString& r : raices)
        drive_->addItem(r, r);
    ruta_ = new QLabel(this);
    ruta_->setObjectName(QStringLiteral("lblRuta"));
    ruta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dir_ = new QListWidget(this);
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->installEventFilter(this);
    cmd_aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmd_aceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmd_cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cmd_cancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    // Otherwise Enter, which opens a folder in the list, could press a button and close the
    // window.
    for (QPushButton* b : {cmd_aceptar_, cmd_cancelar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmd_aceptar_);
    botones->addWidget(cmd_cancelar_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(drive_);
    todo->addWidget(ruta_);
    todo->addWidget(dir_, 1);
    todo->addLayout(botones);
    resize(380, 420);
    setFixedSize(size());

    connect(dir_, &QListWidget::itemDoubleClicked, this, [this] { abrir_item(); });
    // activated comes with the user's choice even when the entry is the one already shown, so
    // choosing a volume again goes back to its root.
    connect(drive_, &QComboBox::activated, this, &FrmDirectorio::cambiar_unidad);
    connect(cmd_aceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmd_cancelar_, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // A starting value that is not a readable folder: the current folder.
    if (!abrir(carpeta_inicial(inicial)))
        abrir(carpeta_elegida(QDir::currentPath()));
}

bool FrmDirectorio::abrir(const QString& carpeta)
{
    // The checks come before the first change, so a refused folder leaves the window as it was.
    const QString c = carpeta_elegida(carpeta);
    const QFileInfo f(c);
    if (!f.isDir() || !f.isReadable())
        return false;
    // carpeta_abierta answers this value and abrir_item builds the next path on it, so it must
    // match the rows listed below.
    abierta_ = c;
    ruta_->setText(c);
    dir_->clear();
    if (c != QLatin1String("/"))
        dir_->addItem(subir);
    dir_->addItems(subcarpetas(c));
    const int u = unidad_de(drive_, c);
    // When no root holds the folder, the drop-down keeps its choice.
    if (u >= 0) {
        const QSignalBlocker b(drive_);
        drive_->setCurrentIndex(u);
    }
    return true;
}

void FrmDirectorio::abrir_item()
{
    // A list just filled again may have no current row.
    QListWidgetItem* item = dir_->currentItem();
    if (!item)
        return;
    // Going up from "/a/b" opens "/a".
    if (item->text() == subir) {
        QDir d(abierta_);
        if (d.cdUp())
            abrir(d.absolutePath());
        return;
    }
    abrir(ruta_en_carpeta(abierta_, item->text()));
}

void FrmDirectorio::cambiar_unidad(int indice)
{
    const QString raiz = drive_->itemData(indice).toString();
    if (!abrir(raiz))
        mostrar_error(QStringLiteral("No se puede leer ") + raiz);
}

bool FrmDirectorio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == dir_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            abrir_item();
            // The key ends here, so neither the list nor the dialog acts on it again.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<QString> elegir_directorio(const QString& inicial, QWidget* padre)
{
    FrmDirectorio v(inicial, padre);
    // Escape ends in reject, so it gives no folder, just as "Cancelar" does.
    if (v.exec() != QDialog::Accepted)
        return std::nullopt;
    return v.carpeta_abierta();
}

void enlazar_carpeta_destino(QLineEdit* caja, QPushButton* boton, const AjusteCarpeta& ajuste)
{
    caja->setText(carpeta_recordada(ajuste));
    // The box is the connection's context, so the connection ends with it; the lambda holds its
    // own copy of ajuste.
    QObject::connect(boton, &QPushButton::clicked, caja, [caja, ajuste] {
        const std::optional<QString> elegida = elegir_directorio(carpeta_existente(caja->text()), caja->window());
        if (!elegida || elegida->isEmpty())
            return;
        caja->setText(*elegida);
        recordar_carpeta(ajuste, *elegida);
    });
}

std::optional<QString> ruta_destino(const QLineEdit* caja, const AjusteCarpeta& ajuste, const QString& archivo)
{
    const QString carpeta = caja->text().trimmed();
    if (const auto lista = preparar_carpeta(carpeta); !lista) {
        mostrar_error(lista.error());
        return std::nullopt;
    }
    // Remembered only once preparar_carpeta has accepted it, so a refused folder does not replace
    // the one remembered before.
    recordar_carpeta(ajuste, carpeta);
    return ruta_en_carpeta(carpeta, archivo);
}
