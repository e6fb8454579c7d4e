/*
 * Keeps a list of profit-sharing percentages and an editor frame in step. The list's texts feed
 * the editor, so a double-click copies a row into the frame without another read of the database.
 * Saving and deleting take their values from the frame and treat its enabled state as the sign
 * that a row is being edited. A refusal or an error leaves the frame as it was, while success
 * reloads the list, which also closes the editor.
 */
#include "annual/ui/frm_ut_te.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annual/utilidades_tipo.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"

namespace {

// Shown both as the list's first row and in the id box of a new entry. It is not a number, so
// toLongLong() turns it into 0: guardar() passes id 0 for a new row and eliminar() refuses it.
const QString texto_nuevo_tipo = QStringLiteral("(Nuevo)");
const QString tipos_empleado = QStringLiteral("select id_tipo_e,descripcion from trab_tipo_empleado");

// List columns.
enum { col_id, col_fecha, col_tipo, col_utilidad, col_id_te };

}  // namespace

FrmUtTE::FrmUtTE(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmUtTE"));
    setWindowTitle(QStringLiteral("Utilidades por Tipo de Empleado"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Tipo Empleado"),
                            QStringLiteral("Utilidad"), QStringLiteral("id_te")});
    // The hidden column carries the worker type's id, which lets editar() pick the combo entry by
    // id and not by its description.
    Lista->setColumnHidden(col_id_te, true);
    Lista->setColumnWidth(col_tipo, 200);
    Lista->setMinimumSize(460, 220);

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = crear_caja(Frame1, "txtId", 0, true);
    DtpFecha = crear_fecha(Frame1, "DtpFecha");
    CmbTe = crear_combo(Frame1, "CmbTe");
    txtUt = crear_caja(Frame1, "txtUt");
    txtUt->setAlignment(Qt::AlignRight);
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("ID:"), txtId);
    campos->addRow(QStringLiteral("Fecha:"), DtpFecha);
    campos->addRow(QStringLiteral("Tipo Empleado:"), CmbTe);
    campos->addRow(QStringLiteral("Utilidad (%):"), txtUt);

    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdEli = crear_boton(this, "cmdEli", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->setSizeConstraint(QLayout::SetFixedSize);
    todo->addWidget(Lista);
    todo->addWidget(Frame1);
    todo->addLayout(fila_botones({cmdAdd, cmdEli, cmdSalir}));

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmUtTE::guardar);
    connect(cmdEli, &QPushButton::clicked, this, &FrmUtTE::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    {
        ListaCombo tipos(CmbTe);
        llenar_combo(conexion(), QStringLiteral("(Seleccione)"), tipos, tipos_empleado);
    }
    // Comes after the combo is filled, because closing the editor selects entry 0, which must
    // already exist.
    cargar_utilidades_tipo();
}

void FrmUtTE::preparar_edicion(bool habilitado)
{
    Frame1->setEnabled(habilitado);
    txtId->setText(texto_nuevo_tipo);
    // An empty combo, as after a failed fill, has no entry 0, so nothing is selected.
    CmbTe->setCurrentIndex(CmbTe->count() > 0 ? 0 : -1);
    DtpFecha->setDate(QDate::currentDate());
    txtUt->setText(QStringLiteral("0"));
    if (habilitado)
        CmbTe->setFocus();
}

void FrmUtTE::cargar_utilidades_tipo()
{
    Lista->clear();
    // Added before the read, so it is at index 0, where editar() looks for it, and is there even
    // when the read fails.
    new QTreeWidgetItem(Lista, {texto_nuevo_tipo});
    preparar_edicion(false);
    const auto filas = listar_utilidades_tipo(conexion());
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    for (const UtilidadTipo& f : *filas) {
        // The texts must follow the order of the column enum, since editar() reads them back by
        // those positions.
        auto* item = new QTreeWidgetItem(Lista, {QString::number(f.id), fecha_visible(f.fecha), f.tipo,
                                                 numero_en_caja(f.monto), QString::number(f.id_tipo_empleado)});
        item->setTextAlignment(col_utilidad, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmUtTE::editar(QTreeWidgetItem* item)
{
    // The defaults go in first: "(Nuevo)" stops right after them, and a stored row overwrites each
    // of them.
    preparar_edicion(true);
    if (!item || Lista->indexOfTopLevelItem(item) == 0)
        return;
    txtId->setText(item->text(col_id));
    DtpFecha->setDate(leer_fecha_visible(item->text(col_fecha)));
    // findData() gives -1 for a type that is not in the combo. The combo then shows no choice, and
    // guardar() would send type 0.
    CmbTe->setCurrentIndex(CmbTe->findData(item->text(col_id_te).toInt()));
    txtUt->setText(item->text(col_utilidad));
}

void FrmUtTE::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!Frame1->isEnabled()) {
        mostrar_error(QStringLiteral("No hay información que guardar!!!"));
        return;
    }
    UtilidadTipo u;
    u.id = txtId->text().toLongLong();
    u.fecha = DtpFecha->date();
    // Entry 0 is the "(Seleccione)" prompt, so both 0 and -1 count as no type chosen.
    u.id_tipo_empleado = CmbTe->currentIndex() > 0 ? CmbTe->currentData().toInt() : 0;
    u.tipo = CmbTe->currentText();
    // The percentage travels as typed, without being parsed here. On an error the return skips the
    // reload, so the entries stay in the frame for correction.
    if (const auto r = guardar_utilidad_tipo(conexion(), contexto_sesion(), u, txtUt->text()); !r) {
        mostrar_error(r.error());
        return;
    }
    cargar_utilidades_tipo();
}

void FrmUtTE::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    UtilidadTipo u;
    u.id = txtId->text().toLongLong();
    // Both tests are needed: an open editor on "(Nuevo)" has id 0, and a closed frame means no row
    // was picked.
    if (u.id <= 0 || !Frame1->isEnabled()) {
        mostrar_error(QStringLiteral("No hay información que eliminar!!!"));
        return;
    }
    if (!avisos().pregunta_no(titulos_avisos().decision,
                              QStringLiteral("¿Confirma eliminar el registro seleccionado?")))
        return;
    u.fecha = DtpFecha->date();
    u.tipo = CmbTe->currentText();
    if (const auto r = eliminar_utilidad_tipo(conexion(), contexto_sesion(), u, txtUt->text()); !r) {
        mostrar_error(r.error());
        return;
    }
    avisos().mensaje(TipoAviso::Informacion, titulos_avisos().decision,
                     QStringLiteral("Proceso realizado con Éxito!!!"));
    cargar_utilidades_tipo();
}
