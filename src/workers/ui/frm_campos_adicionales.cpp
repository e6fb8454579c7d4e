/*
 * Two dialogs that each add, change or delete one record: a worker field with key, description and
 * kind, or an additional ledger account with description and account code. Each constructor builds
 * the widgets, wires the buttons and, when it was given an id, reads the record into the boxes.
 * nuevo_ in the first and id_ in the second remember whether a stored record stands behind them.
 * Saving and deleting go through the right to write, the checks, a question where there is one,
 * then the database call. A failure is shown and leaves the dialog open as typed; success ends in
 * accept().
 */
#include "workers/ui/frm_campos_adicionales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "workers/cuentas_trabajador.h"
#include "workers/datos_adicionales.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// The name the salary history dialog is looked up and opened by. This code does not include that
// dialog's header, so the text has to stay equal to the name it is registered under.
const QString ventana_historial_campo = QStringLiteral("FrmHistSdo");

// Called from the constructors, before the dialog is shown: setWindowFlags hides a widget that is
// already visible, so a later call would need a new show().
void ventana_fija(QDialog* d, const QString& titulo)
{
    d->setWindowTitle(titulo);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

}  // namespace

FrmAdicTrab::FrmAdicTrab(const QString& id, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmAdicTrab"));
    ventana_fija(this, QStringLiteral("Campos Adicionales"));
    txtCodigo = crear_caja(this, "txtCodigo", 20);
    txtdescripcion = crear_caja(this, "txtdescripcion", 255);
    cmbtipo = new QComboBox(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // The order matters: the stored kind is the index plus one, so "Númerico" is 1 and "Fecha" is
    // 4. A new kind goes at the end, and the range check where the record is loaded grows with it.
    cmbtipo->addItems(
        {QStringLiteral("Númerico"), QStringLiteral("Texto"), QStringLiteral("Si/No"), QStringLiteral("Fecha")});
    // No kind is chosen beforehand, so validar_campos refuses a new field until the user picks
    // one.
    cmbtipo->setCurrentIndex(-1);
    chkSdo = new QCheckBox(QStringLiteral("Sueldo Mensual"), this);
    chkSdo->setObjectName(QStringLiteral("chkSdo"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("&Ver"));
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("&Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("&Eliminar"));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Clave"), txtCodigo);
    formulario->addRow(QStringLiteral("Descripción:"), txtdescripcion);
    formulario->addRow(QStringLiteral("Tipo:"), cmbtipo);
    formulario->addRow(QString(), chkSdo);
    auto* l = new QVBoxLayout(this);
    l->addSpacing(18);  // the company label
    l->addLayout(formulario);
    l->addLayout(fila_botones({cmdVer, cmdAgregar, cmdEliminar}));
    // The same three entries validar_campos requires; a new required entry has to be added in both
    // places.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtdescripcion, cmbtipo})
        marcar_obligatorio(w);

    connect(cmdAgregar, &QPushButton::clicked, this, &FrmAdicTrab::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmAdicTrab::eliminar);
    connect(cmdVer, &QPushButton::clicked, this, &FrmAdicTrab::ver);
    // ver() opens the history through the window registry, so the button is enabled just when
    // something is registered under that name.
    cmdVer->setEnabled(!ventana_registrada(ventana_historial_campo).isEmpty());

    aplicar_estilo(this);
    mostrar_empresa(this);
    if (!id.isEmpty()) {
        const auto leido = leer_campo_adicional(conexion(), id);
        if (!leido)
            mostrar_error(leido.error());
        else if (const std::optional<CampoAdicional>& campo = *leido) {
            // Reached when a row was found. After a failed read or an id with no row the dialog
            // stays in its new-field state, with empty boxes and the key open to typing.
            nuevo_ = false;
            txtCodigo->setText(campo->id);
            // The key tells the save and the delete which row is meant, so it is locked once the
            // row exists.
            txtCodigo->setEnabled(false);
            txtdescripcion->setText(campo->descripcion);
            // Back from the stored kind to the index: 4 gives 3, "Fecha". A value outside 1 to 4,
            // such as 0, gives -1, and the field cannot be saved until a kind is chosen.
            cmbtipo->setCurrentIndex(campo->tipo >= 1 && campo->tipo <= 4 ? campo->tipo - 1 : -1);
            chkSdo->setChecked(campo->sueldo);
        }
    }
    registrar_auditoria(QStringLiteral("Entró al formulario variables adicionales trabajadores "), QString());
}

bool FrmAdicTrab::validar_campos() const
{
    return !txtCodigo->text().isEmpty() && !txtdescripcion->text().isEmpty() && cmbtipo->currentIndex() >= 0;
}

void FrmAdicTrab::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!validar_campos()) {
        mostrar_error(QStringLiteral("Los Campos Azules son obligatorios"));
        // In an existing field the key box is disabled and cannot take the focus.
        if (txtCodigo->isEnabled())
            txtCodigo->setFocus();
        return;
    }
    // nuevo_ tells the save whether the key is a new one or names the row that was loaded.
    const auto r = guardar_campo_adicional(conexion(), contexto_sesion(), txtCodigo->text(), txtdescripcion->text(),
                                           cmbtipo->currentIndex() + 1, chkSdo->isChecked(), nuevo_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmAdicTrab::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // A field the concepts' formulas name is refused before the question.
    if (const auto v = verificar_eliminacion_campo_adicional(conexion(), txtCodigo->text()); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!avisos().pregunta_no(titulos_avisos().decision,
                              QStringLiteral("¿Confirma Eliminar la Variable ") + txtCodigo->text() + QLatin1Char('?')))
        return;
    if (const auto r = eliminar_campo_adicional(conexion(), txtCodigo->text()); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

// Opens the salary history of the session's current worker for this field. Nothing is saved first:
// the description passed on is the one in the box at that moment.
void FrmAdicTrab::ver()
{
    // A new field's key is still raw typed text, so id_campo_adicional turns it into the field's
    // id; a loaded key is already that id and is just trimmed.
    const QString adicional = nuevo_ ? id_campo_adicional(txtCodigo->text()) : txtCodigo->text().trimmed();
    abrir_ventana(ventana_historial_campo, Apertura::Modal, QString(),
                  PedidoHistorialSueldo{sesion().id_trabajador_actual, adicional, txtdescripcion->text()});
}

FrmCtasAdic::FrmCtasAdic(int id, QWidget* padre) : QDialog(padre), id_(id)
{
    setObjectName(QStringLiteral("FrmCtasAdic"));
    ventana_fija(this, QStringLiteral("Cuentas Adicionales"));
    txtCodigo = crear_caja(this, "txtCodigo", 0, true);
    txtCodigo->setText(QString::number(id));
    txtdescripcion = crear_caja(this, "txtdescripcion", 100);
    txtCxP = crear_caja(this, "txtCxP", 50);
    // Without this the eventFilter below would not see the keys typed in the account box.
    txtCxP->installEventFilter(this);
    lblC1 = new QLabel(this);
    lblC1->setObjectName(QStringLiteral("lblC1"));
    lblC1->setFrameShape(QFrame::StyledPanel);
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("&Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("&Eliminar"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("&Salir"));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("ID:"), txtCodigo);
    formulario->addRow(QStringLiteral("Descripción:"), txtdescripcion);
    formulario->addRow(QStringLiteral("Cta Cble:"), txtCxP);
    formulario->addRow(QString(), lblC1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(formulario);
    l->addLayout(fila_botones({cmdAgregar, cmdEliminar, cmdVer}));
    marcar_obligatorio(txtdescripcion);

    connect(cmdAgregar, &QPushButton::clicked, this, &FrmCtasAdic::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmCtasAdic::eliminar);
    connect(cmdVer, &QPushButton::clicked, this, &QDialog::reject);
    // Looks up the account's description when the user finishes with the box. setText does not
    // emit editingFinished, so code that fills the box sets the label itself.
    connect(txtCxP, &QLineEdit::editingFinished, this, [this] {
        if (!txtCxP->text().isEmpty())
            lblC1->setText(valor_o_aviso(descripcion_cuenta(conexion(), txtCxP->text())));
    });

    aplicar_estilo(this);
    // With id 0 there is nothing to read and the boxes stay empty.
    if (id_ > 0) {
        const auto leida = leer_cuenta_adicional(conexion(), id_);
        if (!leida)
            mostrar_error(leida.error());
        else if (const std::optional<CuentaAdicional>& cuenta = *leida) {
            txtdescripcion->setText(cuenta->descripcion);
            txtCxP->setText(cuenta->cuenta);
            lblC1->setText(valor_o_aviso(descripcion_cuenta(conexion(), cuenta->cuenta)));
        }
    }
}

// Enter on its press, or F4 on its release, in the account box opens the account search. Returning
// true stops the key there, so neither the box nor the dialog also treats it as its own; other
// events go on to QDialog.
bool FrmCtasAdic::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCxP) {
        const bool enter =
            evento->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return ||
                                                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Enter);
        const bool f4 = evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4;
        if (enter || f4) {
            buscar_cuenta();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCtasAdic::buscar_cuenta()
{
    const auto eleccion = elegir_busqueda(0, txtCxP->text(), this);
    txtCxP->setText(eleccion ? eleccion->codigo : QString());
    lblC1->setText(valor_o_aviso(descripcion_cuenta(conexion(), txtCxP->text())));
}

void FrmCtasAdic::guardar()
{
    if (!puede_escribir(this))
        return;
    if (txtdescripcion->text().isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar una descripción"));
        return;
    }
    if (!avisos().pregunta(titulos_avisos().decision, QStringLiteral("¿Confirmar guardar la cuenta adicional?")))
        return;
    // The second question is asked just when there is an account to copy. Its answer travels as a
    // flag, so the record and the copy to the workers are one call; answering no still saves the
    // record.
    const bool copiar =
        !txtCxP->text().isEmpty() &&
        avisos().pregunta_no(titulos_avisos().decision,
                             QStringLiteral("La cuenta adicional tiene asignada una cuenta contable¿desea actualizar a "
                                            "todos los trabajadores?"));
    const auto r = guardar_cuenta_adicional(conexion(), {id_, txtdescripcion->text(), txtCxP->text()}, copiar);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    id_ = *r;
    accept();
}

void FrmCtasAdic::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // id_ is 0 until the account has been saved, so there is no row to delete.
    if (id_ <= 0) {
        mostrar_error(QStringLiteral("No hay información que eliminar"));
        return;
    }
    if (!avisos().pregunta_no(titulos_avisos().decision, QStringLiteral("¿Confirmar eliminar la cuenta adicional?")))
        return;
    if (const auto r = eliminar_cuenta_adicional(conexion(), id_); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}
