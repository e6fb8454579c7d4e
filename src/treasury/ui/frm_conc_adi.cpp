/*
 * Shows a text in an editable multi-line box and hands back its contents, with the dialog's result
 * code telling an accepted text from a dismissal.
 */
#include "treasury/ui/frm_conc_adi.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

FrmConcAdi::FrmConcAdi(const QString& texto, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmConcAdi"));
    setWindowTitle(QStringLiteral("Información"));
    setModal(true);
    txtConcepto = new QPlainTextEdit(this);
    txtConcepto->setObjectName(QStringLiteral("txtConcepto"));
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(txtConcepto, 1);
    todo->addLayout(fila_botones({cmdAceptar, CmdSalir}));
    setFixedSize(390, 320);

    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    txtConcepto->setPlainText(texto);
}

QString FrmConcAdi::texto() const
{
    // Lines come back separated by "\n", whatever the platform.
    return txtConcepto->toPlainText();
}

std::optional<QString> mostrar_informacion_texto(const QString& texto, QWidget* padre)
{
    FrmConcAdi dialogo(texto, padre);
    // "Salir" and Esc both end as Rejected and give nullopt. A box emptied and then accepted gives
    // an empty string instead, so callers must not treat the two alike.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.texto();
}
