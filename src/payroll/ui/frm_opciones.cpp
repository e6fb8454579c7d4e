/*
 * Offers a modal choice of what to do with one worker of a pre-payroll run: recalculate him, or
 * open one of five other windows about him. The caller passes in the run and a shared response,
 * and the outcome goes back through that response's procesada flag. Recalculating is delegated to
 * the open pre-payroll window and closes the dialog, while the other options open their window by
 * name and leave the dialog up for another choice. Leaving through reject clears the flag,
 * whatever was done before.
 */
#include "payroll/ui/frm_opciones.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/ui/frm_vmi.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "workers/nombres_trabajador.h"

namespace {

// The six buttons exclude one another only because they share the parent passed here, so an option
// added under another parent would not join the group.
QRadioButton* opcion_dialogo(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QRadioButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

}  // namespace

// Without a response from the caller the dialog creates its own, so procesar and reject can write
// to respuesta_ without a null check.
FrmOpciones::FrmOpciones(QWidget* padre, EntregaOpciones entrega)
    : QDialog(padre), corrida_(entrega.corrida),
      respuesta_(entrega.respuesta ? std::move(entrega.respuesta) : std::make_shared<RespuestaOpciones>())
{
    setObjectName(QStringLiteral("FrmOpciones"));
    setWindowTitle(QStringLiteral("Opciones Pre-Nómina"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the ways out are the dialog's own buttons and Esc.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblNombre = new QLabel(this);
    lblNombre->setObjectName(QStringLiteral("lblNombre"));
    QFont negrita = lblNombre->font();
    negrita.setBold(true);
    lblNombre->setFont(negrita);
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    OptRecal = opcion_dialogo(marco, "OptRecal", QStringLiteral("Re-Calcular"));
    OptCon = opcion_dialogo(marco, "OptCon", QStringLiteral("Modificar Conceptos"));
    OptVm = opcion_dialogo(marco, "OptVm", QStringLiteral("Valores Manuales"));
    OptPer = opcion_dialogo(marco, "OptPer", QStringLiteral("Permisos y Reposos"));
    OptHe = opcion_dialogo(marco, "OptHe", QStringLiteral("Horas Extras"));
    OptTrab = opcion_dialogo(marco, "OptTrab", QStringLiteral("Ficha del Trabajador"));
    auto* opciones = new QVBoxLayout(marco);
    for (QRadioButton* b : {OptRecal, OptCon, OptVm, OptPer, OptHe, OptTrab})
        opciones->addWidget(b);
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("&Procesar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("&Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lblNombre);
    todo->addWidget(marco);
    todo->addLayout(fila_botones({cmdAgregar, cmdSalir}));

    // An option whose window is not registered yet stays disabled.
    const std::pair<QRadioButton*, const char*> ventanas[] = {{OptCon, "frmAConcepto"},
                                                              {OptVm, "FrmVMI"},
                                                              {OptPer, "FrmPermisos"},
                                                              {OptHe, "FrmHoraExtra"},
                                                              {OptTrab, "frmTrab"}};
    // OptRecal is not in the table because it opens no window by name, so it stays enabled as the
    // default choice.
    for (const auto& [opcion, ventana] : ventanas) {
        if (ventana_registrada(QLatin1String(ventana)).isEmpty()) {
            opcion->setEnabled(false);
            opcion->setToolTip(ventana_no_disponible());
        }
    }

    connect(cmdAgregar, &QPushButton::clicked, this, &FrmOpciones::procesar);
    connect(cmdSalir, &QPushButton::clicked, this, &FrmOpciones::reject);

    aplicar_estilo(this);
    lblNombre->setText(valor_o_aviso(nombre_completo_trabajador(conexion(), corrida_.id_trabajador)).nombre);
    OptRecal->setChecked(true);
}

// A dialog shown again starts from "Re-Calcular" and not from the last option used.
void FrmOpciones::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    OptRecal->setChecked(true);
}

// Esc also arrives here, since QDialog routes it through this virtual, so it answers the same as
// "Salir".
void FrmOpciones::reject()
{
    respuesta_->procesada = false;
    QDialog::reject();
}

void FrmOpciones::procesar()
{
    // The names passed here must match those checked in the constructor, or an option could be
    // enabled for a window that is not registered.
    const auto abrir = [this](const char* ventana, const ArgumentoVentana& argumento = ArgumentoVentana()) {
        abrir_ventana(QLatin1String(ventana), Apertura::Modal, QString(), argumento);
        cmdSalir->setFocus();
    };
    if (OptRecal->isChecked()) {
        // Without write permission the dialog stays open and the response keeps its value.
        if (!puede_escribir(this))
            return;
        // The pre-payroll window shows what failed itself.
        if (FrmPreNomina* prenomina = FrmPreNomina::abierta())
            (void)prenomina->recalcular_trabajador(corrida_.id_trabajador);
        // Set before accept, which does not pass through reject, so the caller finds it true once
        // the dialog closes.
        respuesta_->procesada = true;
        accept();
        return;
    }
    // Each window takes its own argument type: the whole run, worker and process, the worker's id
    // alone, or nothing for "frmTrab".
    if (OptCon->isChecked())
        abrir("frmAConcepto", corrida_);
    else if (OptVm->isChecked())
        abrir("FrmVMI", EntregaValorManual{corrida_.id_trabajador, corrida_.id_proceso});
    else if (OptPer->isChecked())
        abrir("FrmPermisos", corrida_.id_trabajador);
    else if (OptHe->isChecked())
        abrir("FrmHoraExtra", corrida_.id_trabajador);
    else if (OptTrab->isChecked())
        abrir("frmTrab");
    respuesta_->procesada = true;
}
