/*
 * Builds the modal dialog that edits one worker's vacation or profit-sharing extras. The
 * constructor creates both groups of boxes whatever the mode, then fills them from the selection
 * it receives or, in profit-sharing mode, through cargar_datos_utilidad. The flag utilidades_, set
 * once from modo_datos_adic, makes that choice and later goes out with the save. Guardar gathers
 * the boxes of both groups into one DatosAdicionales for the data layer, and the dialog closes as
 * accepted only if that call succeeds.
 */
#include "annual/ui/frm_vac_des.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "annual/datos_adicionales.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "workers/nombres_trabajador.h"

FrmVacDes::FrmVacDes(const SeleccionDatosAdicionales& seleccion, int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_trabajador_(id_trabajador),
      utilidades_(seleccion.modo_datos_adic != 0)
{
    setObjectName(QStringLiteral("FrmVacDes"));
    setWindowTitle(QStringLiteral("Datos Adicionales"));
    setModal(true);

    lblTrab = new QLabel(this);
    lblTrab->setObjectName(QStringLiteral("lblTrab"));
    QFont negrita = lblTrab->font();
    negrita.setBold(true);
    lblTrab->setFont(negrita);

    auto* vacaciones = new QGroupBox(QStringLiteral("Vacaciones"), this);
    txtDias = crear_caja_numero(vacaciones, "txtDias");
    txtPend = crear_caja_numero(vacaciones, "txtPend", QStringLiteral("0"), true);
    txtSueldoV = crear_caja_numero(vacaciones, "txtSueldoV");
    lblPend = new QLabel(QStringLiteral("Días Adicionales:"), vacaciones);
    lblPend->setObjectName(QStringLiteral("lblPend"));
    auto* marco_vac = new QFormLayout(vacaciones);
    marco_vac->addRow(QStringLiteral("Días Disfrutados:"), txtDias);
    marco_vac->addRow(lblPend, txtPend);
    marco_vac->addRow(QStringLiteral("Sueldo Ajustado:"), txtSueldoV);

    auto* utilidades = new QGroupBox(QStringLiteral("Utilidades"), this);
    txtDdu = crear_caja_numero(utilidades, "txtDdu");
    txtSueldoU = crear_caja_numero(utilidades, "txtSueldoU");
    chkRM = crear_casilla(utilidades, "chkRM", QStringLiteral("Considerar el monto solo el cobrado"));
    ChkRU = crear_casilla(utilidades, "ChkRU", QStringLiteral("Se encuentra en reposo"));
    auto* marco_util = new QFormLayout(utilidades);
    marco_util->addRow(QStringLiteral("Días a Descontar:"), txtDdu);
    marco_util->addRow(QStringLiteral("Sueldo Ajustado:"), txtSueldoU);
    marco_util->addRow(chkRM);
    marco_util->addRow(ChkRU);

    // Saving reads the boxes of both groups, so the group that the current mode does not fill
    // needs a starting value too. In vacation mode, for instance, txtDdu and txtSueldoU are still
    // "0" when they are sent, unless the user typed in them.
    for (QLineEdit* e : {txtDias, txtPend, txtSueldoV, txtDdu, txtSueldoU})
        e->setText(QStringLiteral("0"));
    txtObser = new QPlainTextEdit(QStringLiteral("."), this);
    txtObser->setObjectName(QStringLiteral("txtObser"));
    txtObser->setTabChangesFocus(true);
    txtObser->setFixedHeight(70);

    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* todo = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it adapts by
    // itself when a label gets a longer text.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    todo->addWidget(lblTrab);
    todo->addWidget(vacaciones);
    todo->addWidget(utilidades);
    todo->addWidget(new QLabel(QStringLiteral("Observación:"), this));
    todo->addWidget(txtObser);
    todo->addLayout(fila_botones({cmdGuardar, cmdSalir}));

    connect(cmdGuardar, &QPushButton::clicked, this, &FrmVacDes::guardar_datos_adicionales);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Profit-sharing mode leaves the constructor here, so the figures of the selected row are not
    // used; the worker's name comes with the load instead of from the look-up further down.
    if (utilidades_) {
        cargar_datos_utilidad();
        return;
    }
    txtDias->setText(seleccion.dias_disfrutados_sel);
    txtObser->setPlainText(seleccion.observacion_sel);
    txtPend->setText(numero_en_caja(seleccion.dias_pendientes_sel));
    txtSueldoV->setText(numero_en_caja(seleccion.sueldo_ajustado_sel));
    // The name is looked up by id because the selection is not its source here. If the look-up
    // fails, the error is shown and the dialog still opens, with lblTrab empty.
    if (const auto nombre = nombre_completo_trabajador(conexion(), id_trabajador_); nombre)
        lblTrab->setText(nombre->nombre);
    else
        mostrar_error(nombre.error());
    // This text is more than a caption: guardar_datos_adicionales reads it back as the name of the
    // pending-days field, so rewording it changes what is passed to the save.
    if (seleccion.solo_dia_adicional)
        lblPend->setText(QStringLiteral("Días Cancelados"));
}

void FrmVacDes::cargar_datos_utilidad()
{
    // The leading :: is required. Without it the name would resolve to this member function, which
    // takes no arguments, and not to the free function of the data layer.
    const auto datos = ::cargar_datos_utilidad(conexion(), id_trabajador_);
    if (!datos) {
        mostrar_error(datos.error());
        return;
    }
    // No such worker: the boxes keep what they show.
    if (!*datos)
        return;
    // Two layers are removed here: the result, which tells failure from success, and the optional
    // value inside it, which is empty when there is no row. Both were tested above.
    const DatosUtilidadTrabajador& d = **datos;
    lblTrab->setText(d.nombre);
    txtDdu->setText(numero_en_caja(d.dias_dctou));
    txtSueldoU->setText(numero_en_caja(d.sueldou));
    txtObser->setPlainText(d.observacion);
    chkRM->setChecked(d.sdomesu);
    ChkRU->setChecked(d.sdomrep);
}

void FrmVacDes::guardar_datos_adicionales()
{
    if (!puede_escribir(this))
        return;
    // The figures travel as typed, with no parsing in the dialog; utilidades tells the data layer
    // which mode they were entered in.
    DatosAdicionales d;
    d.id_trabajador = id_trabajador_;
    d.utilidades = utilidades_;
    d.dias_disfrutados = txtDias->text();
    d.observacion = txtObser->toPlainText();
    d.dias_pendientes = txtPend->text();
    // Takes the field name from the visible label, without its colon: "Días Adicionales:" becomes
    // "Días Adicionales", while "Días Cancelados" has none and passes unchanged.
    d.campo_pendientes = lblPend->text().remove(QLatin1Char(':')).trimmed();
    d.sueldo_vacacion = txtSueldoV->text();
    d.dias_descontar = txtDdu->text();
    d.sueldo_utilidad = txtSueldoU->text();
    d.solo_cobrado = chkRM->isChecked();
    d.en_reposo = ChkRU->isChecked();
    if (const auto r = ::guardar_datos_adicionales(conexion(), d); !r) {
        mostrar_error(r.error());
        return;
    }
    // Reached only after a successful save, so an Accepted result tells the caller that the data
    // was stored; Salir ends in reject().
    accept();
}
