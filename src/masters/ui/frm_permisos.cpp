/*
 * Edits one worker's absences through a list whose hidden columns hold what the visible ones do
 * not, so loading a row needs no query. The constructor puts the worker's id into txtcodigo, and
 * later reads and saves take it from that box. id_editado_ links the steps: elegir sets it from
 * the row, guardar and eliminar act on it, and reiniciar_entradas puts it back to -1. Each
 * successful save or delete goes through listar_permisos, which resets the inputs before it reads
 * the rows.
 */
#include "masters/ui/frm_permisos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/fallos.h"
#include "masters/nombre_trabajador.h"
#include "masters/permisos_trabajador.h"

namespace {

// The list's columns: four shown, then the row's id, note and hours kept
// out of sight.
enum ColumnaPermiso { col_desde, col_hasta, col_tipo, col_procesar, col_id_permiso, col_nota, col_horas };

// The hours box is handled as text throughout, so its starting value is text too, shared by the
// constructor and the reset.
const QString hora_cero = QStringLiteral("0,00");

}  // namespace

FrmPermisos::FrmPermisos(int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmPermisos"));
    setWindowTitle(QStringLiteral("Permisos / Reposos / Faltas"));
    setModal(true);

    // Read-only because this box is the only place the dialog keeps the worker's id; a changed
    // text would list and save for another worker.
    txtcodigo = crear_caja(this, "txtcodigo", 0, true);
    txtcodigo->setMaximumWidth(80);
    txtnombre = crear_caja(this, "txtnombre", 0, true);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // This entry takes index 0, so the names from tipos_permiso start at 1 and the index itself is
    // the type number guardar sends: the third name is type 3. Another entry ahead of them, or a
    // sorted combo, would shift the types saved.
    cmbTipo->addItem(QStringLiteral("(Seleccione)"));
    cmbTipo->addItems(tipos_permiso());
    DTPDesde = crear_fecha(this, "DTPDesde");
    DTPHasta = crear_fecha(this, "DTPHasta");
    txthoras = new QLineEdit(hora_cero, this);
    txthoras->setObjectName(QStringLiteral("txthoras"));
    txthoras->setAlignment(Qt::AlignRight);
    txthoras->setMaximumWidth(100);
    chkNomina = new QCheckBox(QStringLiteral("Procesar:"), this);
    chkNomina->setObjectName(QStringLiteral("chkNomina"));
    DTPNomina = crear_fecha(this, "DTPNomina");
    txtNota = new QPlainTextEdit(this);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->setMaximumHeight(60);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Tipo"),
                            QStringLiteral("Procesar"), QString(), QString(), QString()});
    Lista->headerItem()->setTextAlignment(col_procesar, Qt::AlignRight);
    // These cells are the only copy of the id, note and hours that elegir can load, so they are
    // hidden and not left out.
    for (int col : {col_id_permiso, col_nota, col_horas})
        Lista->setColumnHidden(col, true);
    Lista->setMinimumSize(420, 200);

    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* fechas = new QHBoxLayout;
    fechas->addWidget(DTPDesde);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta:"), this));
    fechas->addWidget(DTPHasta);
    fechas->addStretch();
    auto* horas = new QHBoxLayout;
    horas->addWidget(txthoras);
    horas->addSpacing(12);
    horas->addWidget(chkNomina);
    horas->addWidget(DTPNomina);
    horas->addStretch();
    auto* trabajador = new QHBoxLayout;
    trabajador->addWidget(txtcodigo);
    trabajador->addWidget(txtnombre, 1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Trabajdor:"), trabajador);
    campos->addRow(QStringLiteral("Tipo:"), cmbTipo);
    campos->addRow(QStringLiteral("Desde:"), fechas);
    campos->addRow(QStringLiteral("Horas:"), horas);
    campos->addRow(QStringLiteral("Nota:"), txtNota);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdGuardar, cmdEliminar, cmdSalir}));

    // Covers the user's clicks; code that sets the box also sets DTPNomina itself, because toggled
    // stays silent when the state does not change.
    connect(chkNomina, &QCheckBox::toggled, DTPNomina, &QWidget::setEnabled);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { elegir(item); });
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmPermisos::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmPermisos::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    const int trabajador_actual = id_trabajador;
    txtcodigo->setText(QString::number(trabajador_actual));
    txtnombre->setText(valor_o_aviso(nombre_trabajador(conexion(), trabajador_actual)));
    // Must come after txtcodigo is set, since the query reads the worker from it. It also gives
    // the inputs their first values.
    listar_permisos();
}

void FrmPermisos::reiniciar_entradas()
{
    id_editado_ = -1;
    chkNomina->setChecked(false);
    DTPNomina->setDate(QDate::currentDate());
    // Needed on the first run: chkNomina is already unticked then, so no toggled signal comes and
    // the date would stay enabled.
    DTPNomina->setEnabled(false);
    DTPDesde->setDate(QDate::currentDate());
    DTPHasta->setDate(QDate::currentDate());
    cmbTipo->setCurrentIndex(0);
    txthoras->setText(hora_cero);
    txtNota->clear();
}

void FrmPermisos::listar_permisos()
{
    // Done before the read, so even when the query fails the inputs describe a new row and no id
    // of a vanished row is left in id_editado_.
    reiniciar_entradas();
    Lista->clear();
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    // The leading :: reaches the free function; without it the name would find this method, which
    // takes no arguments.
    const auto filas = ::listar_permisos(conexion(), txtcodigo->text().toInt());
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    const QIcon icono = imagenes_lista().value(1);
    for (const PermisoTrabajador& p : *filas) {
        // The texts must follow the order of ColumnaPermiso. A row without a processing date gets
        // an empty cell, which elegir reads back as an unticked box.
        auto* item =
            new QTreeWidgetItem(Lista, {fecha_visible(p.desde), fecha_visible(p.hasta), nombre_tipo_permiso(p.tipo),
                                        p.proceso ? fecha_visible(*p.proceso) : QString(), QString::number(p.id),
                                        p.nota, formatear_monto(p.horas)});
        item->setIcon(col_desde, icono);
        item->setTextAlignment(col_procesar, Qt::AlignRight);
    }
}

void FrmPermisos::elegir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // "(Nuevo)" is known by being the first row, so nothing may be inserted above it and the list
    // must not be sorted.
    if (Lista->indexOfTopLevelItem(item) == 0) {
        reiniciar_entradas();
        return;
    }
    DTPDesde->setDate(leer_fecha_visible(item->text(col_desde)));
    DTPHasta->setDate(leer_fecha_visible(item->text(col_hasta)));
    // Matched by name, so nombre_tipo_permiso has to give the same words as tipos_permiso; a name
    // not in the combo gives -1 and leaves no type selected.
    cmbTipo->setCurrentIndex(cmbTipo->findText(item->text(col_tipo)));
    const QDate proceso = leer_fecha_visible(item->text(col_procesar));
    chkNomina->setChecked(proceso.isValid());
    DTPNomina->setEnabled(proceso.isValid());
    // Without a processing date the disabled box keeps whatever date it had; guardar ignores it
    // while chkNomina is unticked.
    if (proceso.isValid())
        DTPNomina->setDate(proceso);
    id_editado_ = item->text(col_id_permiso).toLongLong();
    txtNota->setPlainText(item->text(col_nota));
    txthoras->setText(item->text(col_horas));
}

void FrmPermisos::guardar()
{
    if (!puede_escribir(this))
        return;
    EntradaPermiso e;
    // -1 here tells a new row from a loaded one, whose id is sent back as it was read.
    e.id = id_editado_;
    e.trabajador = txtcodigo->text().toInt();
    e.tipo = cmbTipo->currentIndex();
    e.desde = DTPDesde->date();
    e.hasta = DTPHasta->date();
    if (chkNomina->isChecked())
        e.proceso = DTPNomina->date();
    // Sent as typed, not converted here: whatever guardar_permiso refuses comes back as an error,
    // and the inputs then stay as they were for correction.
    e.horas = txthoras->text();
    e.nota = txtNota->toPlainText();
    const auto r = guardar_permiso(conexion(), e);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    listar_permisos();
}

void FrmPermisos::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // With no stored row loaded there is nothing to confirm, so the question is skipped and the
    // call is made for the error it may return. The list is not read again.
    if (id_editado_ <= 0) {
        if (const auto r = eliminar_permiso(conexion(), id_editado_); !r)
            mostrar_error(r.error());
        return;
    }
    // The combo and the name only word the question; the delete goes by id_editado_ alone.
    if (!preguntar_no(QStringLiteral("¿Confirma Eliminar ") + cmbTipo->currentText() +
                      QStringLiteral(" al trabajador ") + txtnombre->text() + QStringLiteral("?")))
        return;
    const auto r = eliminar_permiso(conexion(), id_editado_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Besides removing the row from view, this sets id_editado_ back to -1, so a second press
    // cannot repeat the delete with the same id.
    listar_permisos();
}
