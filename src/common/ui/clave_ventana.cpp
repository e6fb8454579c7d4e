/*
 * Asks for a key in a small modal window and gives it back as text. clave_ carries the result:
 * accepting stores the typed key there and rejecting empties it, so pedir_clave_autorizacion can
 * read it after exec without looking at how the window was closed.
 */
#include "common/ui/clave_ventana.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/estilo_ventana.h"

FrmClave::FrmClave(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmClave"));
    setWindowTitle(QStringLiteral("Acceso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* etiqueta = new QLabel(QStringLiteral("Clave:"), this);
    txt_clave_ = new QLineEdit(this);
    txt_clave_->setObjectName(QStringLiteral("txtClave"));
    txt_clave_->setEchoMode(QLineEdit::Password);
    cmd_aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmd_aceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmd_salir_ = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir_->setObjectName(QStringLiteral("cmdSalir"));
    // Enter in the box is handled by returnPressed alone, with no button pressed as well.
    for (QPushButton* b : {cmd_aceptar_, cmd_salir_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* linea = new QHBoxLayout;
    linea->addWidget(etiqueta);
    linea->addWidget(txt_clave_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmd_aceptar_);
    botones->addWidget(cmd_salir_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(linea);
    todo->addLayout(botones);
    resize(300, 90);
    setFixedSize(size());

    const auto aceptar = [this] {
        // Stored before accept ends exec, since the caller reads clave_ right after that.
        poner_clave(txt_clave_->text().trimmed());
        accept();
    };
    connect(txt_clave_, &QLineEdit::returnPressed, this, aceptar);
    connect(cmd_aceptar_, &QPushButton::clicked, this, aceptar);
    connect(cmd_salir_, &QPushButton::clicked, this, &FrmClave::reject);

    poner_clave(QString());
    aplicar_estilo(this);
}

void FrmClave::poner_clave(const QString& clave)
{
    clave_ = clave;
}

void FrmClave::reject()
{
    // Escape comes through here as well as "Salir", so each of them leaves an empty key.
    poner_clave(QString());
    QDialog::reject();
}

QString pedir_clave_autorizacion(QWidget* padre)
{
    FrmClave v(padre);
    v.exec();
    return v.clave();
}
