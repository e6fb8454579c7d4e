/*
 * Edits one stored document through a form: the constructor builds the widgets, connects the
 * buttons and finally loads the record of id_ into the boxes. Saving gathers the boxes into one
 * DocumentoPersonalizado, which is validated, confirmed and then written. A failed read, check or
 * write is shown and leaves the window open with the boxes as they are. Saving and deleting end in
 * accept() and "Salir" in reject(), so the caller can tell them apart by the dialog's result.
 */
#include "office/ui/frm_documentos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "office/documentos_personalizados.h"

FrmDocumentos::FrmDocumentos(int id_documento, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_(id_documento)
{
    setObjectName(QStringLiteral("FrmDocumentos"));
    setWindowTitle(QStringLiteral("Documentos Personalizados"));

    txtId = crear_caja(this, "txtId", 0, true);
    txtReferencia = crear_caja(this, "txtReferencia", 255);
    txtDocumento = crear_caja(this, "txtDocumento", 255);
    cmdBuscar = crear_boton(this, "cmdBuscar", QStringLiteral("..."));
    txtObservacion = new QPlainTextEdit(this);
    txtObservacion->setObjectName(QStringLiteral("txtObservacion"));
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* documento = new QHBoxLayout;
    documento->addWidget(txtDocumento, 1);
    documento->addWidget(cmdBuscar);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("ID:"), txtId);
    campos->addRow(QStringLiteral("Título:"), txtReferencia);
    campos->addRow(QStringLiteral("Documento:"), documento);
    campos->addRow(QStringLiteral("Observación:"), txtObservacion);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos, 1);
    todo->addLayout(fila_botones({cmdAdd, cmdEliminar, cmdSalir}));
    resize(520, 300);
    // Takes the size just set, 520 by 300, as both minimum and maximum.
    setFixedSize(size());

    aplicar_estilo(this);
    connect(cmdBuscar, &QPushButton::clicked, this, &FrmDocumentos::buscar);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmDocumentos::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmDocumentos::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it writes into boxes that must already exist.
    cargar_documento();
}

void FrmDocumentos::cargar_documento()
{
    txtId->setText(QString::number(id_));
    const auto d = leer_documento(conexion(), id_);
    if (!d) {
        mostrar_error(d.error());
        return;
    }
    // The outer result tells whether the query worked, the inner one whether the record exists. A
    // record that is not there is no error: only the id is shown.
    if (!*d)
        return;
    txtReferencia->setText((*d)->referencia);
    txtDocumento->setText((*d)->ruta);
    txtObservacion->setPlainText((*d)->observacion);
}

void FrmDocumentos::buscar()
{
    const QString ruta = elegir_archivo(QStringLiteral("Documentos de Word (*.docx)|*.docx"), this);
    // An empty answer keeps the path already in the box.
    if (!ruta.isEmpty())
        txtDocumento->setText(ruta);
}

void FrmDocumentos::guardar()
{
    if (!puede_escribir(this))
        return;
    // One constant copy serves both the check and the write, so what was validated is exactly what
    // is stored.
    const DocumentoPersonalizado d{id_, txtReferencia->text(), txtDocumento->text(), txtObservacion->toPlainText()};
    // Checked before the question, so nobody confirms data that would then be refused.
    if (auto r = validar_documento(conexion(), d); !r) {
        mostrar_error(r.error().mensaje());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma guardar los datos seleccionados?")))
        return;
    const auto r = guardar_documento(conexion(), d, tipo_documento_sel);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmDocumentos::eliminar()
{
    // Id 0 is tested first, so a record not yet stored never reaches the permission check.
    if (id_ == 0 || !puede_escribir(this, permiso_eliminar))
        return;
    if (preguntar_no(QStringLiteral("¿Confirma eliminar el documento?"))) {
        // Only a failed deletion returns here and keeps the window open.
        if (auto r = eliminar_documento(conexion(), id_); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    accept();
}
