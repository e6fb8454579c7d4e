/*
 * Lets the clerk see and change three texts of a movement (a payee code, the payee's name and the
 * notes) and hands them back without storing anything. editar_informacion_movimiento is the whole
 * cycle: the constructor fills the boxes, exec waits, and informacion reads them again on
 * acceptance. The event filter on the code box drives the payee search, the payees editor and the
 * look-up of the name, which goes through nombrar_beneficiario, a free function that works on the
 * two boxes it is given.
 */
#include "treasury/ui/frm_i_conf.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/ui/frm_bancos.h"

namespace {

// The search kind of the payees of `beneficiarios`.
constexpr int busqueda_beneficiarios = 5;

}  // namespace

FrmIConf::FrmIConf(const InformacionMovimiento& informacion, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmIConf"));
    setWindowTitle(QStringLiteral("Información "));
    setModal(true);
    txtcodBenef = crear_caja(this, "txtcodBenef");
    txtcodBenef->setMaximumWidth(110);
    txtDescBenef = crear_caja(this, "txtDescBenef");
    txtConcepto = new QPlainTextEdit(this);
    txtConcepto->setObjectName(QStringLiteral("txtConcepto"));
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));
    for (QLineEdit* caja : {txtcodBenef, txtDescBenef})
        marcar_obligatorio(caja);

    auto* beneficiario = new QHBoxLayout;
    beneficiario->addWidget(new QLabel(QStringLiteral("Beneficiario:"), this));
    beneficiario->addWidget(txtcodBenef);
    beneficiario->addWidget(txtDescBenef, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(beneficiario);
    todo->addWidget(txtConcepto, 1);
    todo->addLayout(fila_botones({cmdAceptar, CmdSalir}));
    resize(520, 300);

    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    txtcodBenef->installEventFilter(this);

    aplicar_estilo(this);
    txtcodBenef->setText(informacion.codigo);
    txtDescBenef->setText(informacion.descripcion);
    txtConcepto->setPlainText(informacion.concepto);
}

InformacionMovimiento FrmIConf::informacion() const
{
    return {txtcodBenef->text(), txtDescBenef->text(), txtConcepto->toPlainText()};
}

// A search left without a choice empties the code box. The name box is not touched here: it
// follows when the focus leaves a numeric code.
void FrmIConf::buscar_beneficiario()
{
    const auto eleccion = elegir_busqueda(busqueda_beneficiarios, txtcodBenef->text(), this);
    txtcodBenef->setText(eleccion ? eleccion->codigo : QString());
}

// The code is trimmed before the conversion, so " 12 " looks up 12, while an empty box or "A12" is
// no number and returns before the database is asked.
void nombrar_beneficiario(const QLineEdit* codigo, QLineEdit* nombre, bool conservar_escrito)
{
    bool numero = false;
    const qint64 id = codigo->text().trimmed().toLongLong(&numero);
    if (!numero)
        return;
    const auto r = nombre_beneficiario(conexion(), id);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    if (r->isEmpty() && conservar_escrito)
        return;
    nombre->setText(*r);
}

void FrmIConf::salir_codigo()
{
    nombrar_beneficiario(txtcodBenef, txtDescBenef);
}

bool FrmIConf::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtcodBenef) {
        // Returning true swallows the key: an Enter passed on to QDialog could press its default
        // button and close the window instead of searching.
        if (pide_busqueda(evento)) {
            buscar_beneficiario();
            return true;
        }
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
            // A payee registered there is the one chosen.
            if (const auto registrado = abrir_editor_beneficiarios()) {
                txtcodBenef->setText(QString::number(*registrado));
                salir_codigo();
            }
            return true;
        }
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Opening a context menu or going to another window also takes the focus away, but the
            // clerk has not finished with the code then, so no look-up runs.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                salir_codigo();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<InformacionMovimiento> editar_informacion_movimiento(const InformacionMovimiento& informacion,
                                                                   QWidget* padre)
{
    FrmIConf dialogo(informacion, padre);
    // "Salir" and Esc both end in reject, so the caller gets nullopt and can tell a cancelled edit
    // from one accepted with empty texts.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.informacion();
}
