/*
 * Builds two modal dialogs in their constructors: the about box, whose texts the opener may
 * replace before showing it, and the system information box opened from it. The extra buttons only
 * call public methods, so code can trigger the same actions without a click. The audit row is
 * written on construction, whether or not the box is then shown.
 */
#include "shell/ui/frm_acercade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/auditoria.h"
#include "common/info_sistema.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "shell/ui/frm_splash.h"

// Only returns the text; the about box shows its own description until the opener passes this one
// to poner_textos().
QString descripcion_nomina()
{
    return QStringLiteral(
        "Herramienta que te permite llevar el control de los trabajadores, sus procesos de "
        "nóminas vacaciones y utilidades de una manera rápida y sencilla");
}

// CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
// this box requests no close button, unlike FrmInfoSistema.
FrmAcercade::FrmAcercade(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAcercade"));
    setWindowTitle(QStringLiteral("Acerca de Tazvel Manager"));
    setModal(true);

    lblTitle = new QLabel(nombre_producto(), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont grande = lblTitle->font();
    grande.setBold(true);
    // Relative to the label's current font: a 9-point default gives a 17-point title.
    grande.setPointSize(grande.pointSize() + 8);
    lblTitle->setFont(grande);

    lblDescription = new QLabel(QStringLiteral("Herramienta que te permite llevar control de facturación de ventas "
                                               "y compras, conciliaciones bancarias, impresión de cheques y todos "
                                               "los movimientos contables."),
                                this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setWordWrap(true);
    QFont negrita = lblDescription->font();
    negrita.setBold(true);
    lblDescription->setFont(negrita);

    lblVersion = new QLabel(texto_version(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Info. del sistema..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Push buttons in a dialog are auto-default, and one holding the focus would take Enter away
    // from "Aceptar".
    cmdSysInfo->setAutoDefault(false);
    cmdAyuda = new QPushButton(QStringLiteral("Ventana de Ayuda"), this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setAutoDefault(false);
    segun_ventana(cmdAyuda, QStringLiteral("FrmVentAyuda"));

    auto* g = new QGridLayout(this);
    g->addWidget(lblTitle, 0, 0, 1, 2);
    g->addWidget(lblDescription, 1, 0, 1, 2);
    g->addWidget(lblVersion, 2, 0, 1, 2);
    g->setRowMinimumHeight(3, 12);
    g->addWidget(cmdOK, 4, 1);
    g->addWidget(cmdSysInfo, 5, 1);
    g->addWidget(cmdAyuda, 6, 1);
    g->setColumnStretch(0, 1);
    setFixedWidth(480);

    // Enter and Escape both answer "Aceptar".
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAcercade::info_sistema);
    connect(cmdAyuda, &QPushButton::clicked, this, &FrmAcercade::ayuda);

    // Has to follow setWindowTitle(), whose caption it reads: the row says "Entró a Acerca de
    // Tazvel Manager". poner_textos() changes labels only, so it never alters that text.
    registrar_auditoria(QStringLiteral("Entró a ") + windowTitle(), QStringLiteral("Ayuda"));
}

void FrmAcercade::poner_textos(const QString& titulo, const QString& descripcion)
{
    lblTitle->setText(titulo);
    lblDescription->setText(descripcion);
}

void FrmAcercade::info_sistema()
{
    // exec() blocks until the box closes, so a local object suffices; its destructor also detaches
    // it from the parent, which therefore does not delete it again.
    FrmInfoSistema info(this);
    info.exec();
}

void FrmAcercade::ayuda()
{
    abrir_ventana(QStringLiteral("FrmVentAyuda"), Apertura::Modal);
}

// The information is gathered once, here; a box left open does not refresh.
FrmInfoSistema::FrmInfoSistema(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmInfoSistema"));
    setWindowTitle(QStringLiteral("Información del sistema"));
    setModal(true);
    txtInfo = new QPlainTextEdit(texto_informacion_sistema(informacion_sistema()), this);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setReadOnly(true);
    // Long lines scroll sideways instead of breaking, so each line of the text stays whole.
    txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdOK);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(txtInfo, 1);
    todo->addLayout(botones);
    resize(560, 300);
    aplicar_estilo(this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
