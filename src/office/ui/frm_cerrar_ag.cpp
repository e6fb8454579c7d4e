/*
 * Shows one occurrence of an agenda entry and lets the user close or release it. The constructor
 * builds the controls and calls cargar_ocurrencia, which fills them and decides what the single
 * action button does. A click then runs cerrar or liberar; on success either one reports it and
 * ends the dialog with accept(), while a failure or a declined question leaves it open as it was.
 */
#include "office/ui/frm_cerrar_ag.h"

#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "office/agenda.h"

namespace {

// Doubles as the button's state: a click compares the caption with this text and runs cerrar on a
// match, liberar otherwise. Changing the caption elsewhere, even by adding a shortcut mark, would
// change the action.
const QString guardar = QStringLiteral("Guardar");

}  // namespace

FrmCerrarAg::FrmCerrarAg(int id_agenda, const QDate& fecha, QWidget* padre)
    : QDialog(padre), id_agenda_(id_agenda), fecha_(fecha)
{
    setObjectName(QStringLiteral("FrmCerrarAg"));
    setWindowTitle(QStringLiteral("Finalizar Agenda"));

    auto* Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtNota = new QPlainTextEdit(Frame1);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->setEnabled(false);
    txtNota->setFrameShape(QFrame::NoFrame);
    DTPFecha = crear_fecha_opcional(Frame1, "DTPFecha");
    txtObser = new QPlainTextEdit(Frame1);
    txtObser->setObjectName(QStringLiteral("txtObser"));
    lblProcesado = new QLabel(Frame1);
    lblProcesado->setObjectName(QStringLiteral("lblProcesado"));
    QFont negrita = lblProcesado->font();
    negrita.setBold(true);
    lblProcesado->setFont(negrita);
    cmdAdd = crear_boton(this, "cmdAdd", guardar);
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QFormLayout(Frame1);
    campos->addRow(txtNota);
    campos->addRow(QStringLiteral("Realizado:"), DTPFecha);
    campos->addRow(txtObser);
    campos->addRow(lblProcesado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1, 1);
    todo->addLayout(fila_botones({cmdAdd, cmdSalir}));
    resize(420, 360);

    aplicar_estilo(this);
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        if (cmdAdd->text() == guardar)
            cerrar();
        else
            liberar();
    });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    cargar_ocurrencia();
}

// Fills the dialog in stages, each return leaving the later controls as the constructor made them.
// Not found: nothing is filled. Found but without a valid realizada: only the note and tipo_. With
// that date but no procesado_por: date and observation too, and the button still says "Guardar".
// It never resets a control, so it suits one call on a fresh dialog.
void FrmCerrarAg::cargar_ocurrencia()
{
    const QString usuario = sesion().usuario_actual;
    const auto o = ocurrencia_agenda(conexion(), id_agenda_, fecha_, usuario);
    if (!o) {
        mostrar_error(o.error());
        return;
    }
    if (!o->hallada)
        return;
    txtNota->setPlainText(o->nota);
    tipo_ = o->tipo;
    if (!o->realizada.isValid())
        return;
    poner_fecha_opcional(DTPFecha, o->realizada);
    txtObser->setPlainText(o->observacion);
    if (o->procesado_por.isEmpty())
        return;
    lblProcesado->setText(QStringLiteral("Procesado por:") + o->procesado_por);
    if (o->propietario == usuario)
        cmdAdd->setText(QStringLiteral("Liberar"));
    else
        cmdAdd->setEnabled(false);
}

// Checks the date first, then the observation, and asks only when both are present, so the user
// never confirms something that is then refused for a blank field. An observation of spaces alone
// passes, as the text is not trimmed.
void FrmCerrarAg::cerrar()
{
    const QString tipo = nombre_tipo_agenda(tipo_);
    const QDate realizada = fecha_opcional(DTPFecha);
    if (!realizada.isValid()) {
        mostrar_error(QStringLiteral("Debe seleccionar la fecha en que se procesó la ") + tipo);
        return;
    }
    if (txtObser->toPlainText().isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar una observación ") + tipo);
        txtObser->setFocus();
        return;
    }
    if (!preguntar(QStringLiteral("Este proceso es irreversible,¿Desea Continuar?")))
        return;
    const auto r = cerrar_agenda(conexion(), contexto_sesion(), id_agenda_, fecha_, realizada, txtObser->toPlainText(),
                                 sesion().usuario_actual, QDate::currentDate());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado con Éxito!!"));
    // Ends exec() with Accepted, where "Salir" ends it with Rejected, so a caller can tell whether
    // anything was changed.
    accept();
}

// Reached only while the caption is "Liberar", which cargar_ocurrencia sets just for the owner of
// a processed date; the method does not check the owner again.
void FrmCerrarAg::liberar()
{
    if (!preguntar_no(QStringLiteral("Este proceso es irreversible,¿Desea liberar la agenda?")))
        return;
    if (const auto r = liberar_agenda(conexion(), id_agenda_, fecha_, QDate::currentDate()); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado con Éxito!!"));
    accept();
}
