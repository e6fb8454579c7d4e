/*
 * Two dialogs over a worker's salary history: a list of the changes with the worker's minimum
 * salary below it, and an editor for one change. The list opens the editor on a double click and
 * reads everything again when it closes, so the editor hands nothing back and the database is the
 * one source of what is shown. The variable and description the list was opened with go on to the
 * editor and from there into the saved entry. Writes first ask puede_escribir, and deletes ask it
 * for the delete right.
 */
#include "workers/ui/frm_hist_sdo.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/sesion_ventanas.h"
#include "workers/historial_salarios.h"
#include "workers/nombres_trabajador.h"

namespace {

// The order of the cells in each row: the header labels and the texts built in
// cargar_historial_sueldo follow it. The last three columns are hidden and carry what the editor
// and the delete need to know about the row.
enum ColumnaHistorial { ColActual, ColAnterior, ColFecha, ColId, ColVariable, ColDescripcion };

// There is no close button in the title bar; the dialog is left by its own buttons or by Escape,
// which QDialog takes as a reject.
void dialogo_fijo(QDialog* d, const QString& titulo)
{
    d->setWindowTitle(titulo);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
}

// An amount cell: empty reads 0, anything else must be a number.
std::optional<Decimal> monto_celda(const QLineEdit* caja)
{
    if (caja->text().trimmed().isEmpty())
        return Decimal();
    // A text that is no number comes back as nullopt and is not reported here: it goes into the
    // entry as it is, for verificar_historial to judge.
    return numero_escrito(caja->text());
}

}  // namespace

// Keeps the request's worker, variable and description, since each reload of the list and each
// editor opened from it needs them again. The variable is trimmed once here so that reads and
// saves use the same text.
FrmHistSdo::FrmHistSdo(const PedidoHistorialSueldo& historial, QWidget* padre)
    : QDialog(padre), id_trabajador_(historial.id_trabajador), variable_(historial.adicional.trimmed()),
      descripcion_(historial.descripcion)
{
    setObjectName(QStringLiteral("FrmHistSdo"));
    dialogo_fijo(this, QStringLiteral("Variación de Sueldos"));
    fpReporte = new QTreeWidget(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    fpReporte->setRootIsDecorated(false);
    fpReporte->setHeaderLabels({QStringLiteral("Sdo Actual"), QStringLiteral("Sdo Anterior"), QStringLiteral("Fecha"),
                                QString(), QString(), QString()});
    for (int col : {ColId, ColVariable, ColDescripcion})
        fpReporte->setColumnHidden(col, true);
    // Lets eventFilter catch the Delete key while the list has the focus.
    fpReporte->installEventFilter(this);
    txtSal = crear_caja(this, "txtSal");
    txtSal->setAlignment(Qt::AlignRight);
    // Stays when the history cannot be read or the worker does not exist; otherwise the load below
    // replaces it.
    txtSal->setText(QStringLiteral("0,00"));
    cmdAct = crear_boton(this, "cmdAct", QStringLiteral("Actualizar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* minimo = new QFormLayout;
    minimo->addRow(QStringLiteral("Salario Mínimo"), txtSal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fpReporte, 1);
    l->addLayout(minimo);
    l->addLayout(fila_botones({cmdAct, cmdSalir}));

    connect(fpReporte, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { editar_fila(fpReporte->indexOfTopLevelItem(item)); });
    connect(cmdAct, &QPushButton::clicked, this, &FrmHistSdo::actualizar_minimo);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    cargar_historial_sueldo();
}

// Rebuilds the whole list. clear() destroys the old items, so no QTreeWidgetItem pointer may be
// kept across a call.
void FrmHistSdo::cargar_historial_sueldo()
{
    fpReporte->clear();
    // Added before the read, so a change can be entered even when the history is empty or fails to
    // load. It has text in its first cell alone; editar_fila and eliminar_fila recognise it by its
    // empty id.
    new QTreeWidgetItem(fpReporte, {QStringLiteral("(Nuevo)")});
    const auto leido = leer_historial(conexion(), id_trabajador_, variable_);
    if (!leido) {
        mostrar_error(leido.error());
        return;
    }
    // No such worker: nothing to show.
    if (!*leido)
        return;
    const HistorialSueldo& h = **leido;
    // Each reload puts the stored minimum back in the box, in place of whatever was typed there.
    txtSal->setText(formatear_monto(h.salario_minimo));
    for (const FilaHistorial& f : h.filas)
        new QTreeWidgetItem(fpReporte, {formatear_monto(f.actual), formatear_monto(f.anterior), fecha_visible(f.fecha),
                                        QString::number(f.id), f.variable, f.descripcion});
}

// Opens the editor on a row. For "(Nuevo)" the id cell is empty, toInt gives 0 and the editor
// starts a new change; a row whose id cell is "15" opens change 15.
void FrmHistSdo::editar_fila(int fila)
{
    QTreeWidgetItem* item = fpReporte->topLevelItem(fila);
    if (!item)
        return;
    // A stored row's own variable and description win; the ones the window was opened with fill in
    // where the row has none, as in "(Nuevo)".
    const QString variable = item->text(ColVariable).isEmpty() ? variable_ : item->text(ColVariable);
    const QString descripcion = item->text(ColDescripcion).isEmpty() ? descripcion_ : item->text(ColDescripcion);
    FrmHSEmp editor(id_trabajador_, item->text(ColId).toInt(), variable, descripcion, this);
    editor.exec();
    // Done whatever exec() answered. The item is not used after this point, as the reload has
    // destroyed it.
    cargar_historial_sueldo();
}

void FrmHistSdo::eliminar_fila()
{
    QTreeWidgetItem* item = fpReporte->currentItem();
    bool es_numero = false;
    const int id = item ? item->text(ColId).toInt(&es_numero) : 0;
    // An empty id cell does not convert, so with "(Nuevo)" or no current row the key does nothing,
    // and the right to delete is not even asked.
    if (!es_numero || !puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el historico?")))
        return;
    // The last argument is where this delete differs from the editor's, which passes true.
    if (const auto r = eliminar_historial(conexion(), contexto_sesion(), id_trabajador_, id, false); !r)
        mostrar_error(r.error());
    // Also after a failure, so the list goes back to what is on file.
    cargar_historial_sueldo();
}

void FrmHistSdo::actualizar_minimo()
{
    if (!puede_escribir(this))
        return;
    // Read without monto_celda's rule that an empty box counts as 0: the text goes to
    // numero_escrito as typed, and nullopt is refused before the question.
    const std::optional<Decimal> monto = numero_escrito(txtSal->text());
    if (!monto) {
        mostrar_error(QStringLiteral("Debe especificar solo números"));
        return;
    }
    if (preguntar(QStringLiteral("¿Confirma actualizar el salario minimo al trabajador?"))) {
        if (const auto r = guardar_salario_minimo(conexion(), id_trabajador_, *monto); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    mostrar_informacion(QStringLiteral("Proceso completado con Éxito!!"));
    accept();
}

bool FrmHistSdo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == fpReporte && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar_fila();
        // The key has been dealt with, so the tree must not handle it as well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// id_fila is the change to edit, 0 for a new one. It is kept unchanged for the life of the dialog
// and decides what the save writes and whether there is anything to delete.
FrmHSEmp::FrmHSEmp(int id_trabajador, int id_fila, const QString& variable, const QString& descripcion, QWidget* padre)
    : QDialog(padre), id_trabajador_(id_trabajador), id_fila_(id_fila), variable_(variable), descripcion_(descripcion)
{
    setObjectName(QStringLiteral("FrmHSEmp"));
    dialogo_fijo(this, QStringLiteral("Histórico de Sueldo"));
    lblCodigo = new QLabel(QString::number(id_trabajador), this);
    lblDescripcion = new QLabel(valor_o_aviso(nombre_completo_trabajador(conexion(), id_trabajador)).nombre, this);
    txtFecha = crear_caja(this, "txtFecha", 10);
    txtNuevo = crear_caja(this, "txtNuevo");
    txtAnterior = crear_caja(this, "txtAnterior");
    for (QLineEdit* e : {txtNuevo, txtAnterior})
        e->setAlignment(Qt::AlignRight);
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Actualizar"));
    cmdEli = crear_boton(this, "cmdEli", QStringLiteral("Eliminar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));

    auto* hoja = new QFormLayout;
    hoja->addRow(QStringLiteral("Código"), lblCodigo);
    hoja->addRow(QStringLiteral("Descripción"), lblDescripcion);
    hoja->addRow(new QLabel(this));
    hoja->addRow(QStringLiteral("Fecha de Variación"), txtFecha);
    hoja->addRow(QStringLiteral("Sueldo Nuevo"), txtNuevo);
    hoja->addRow(QStringLiteral("Sueldo Anterior"), txtAnterior);
    auto* l = new QVBoxLayout(this);
    l->addLayout(hoja);
    l->addLayout(fila_botones({cmdAdd, cmdEli, CmdSalir}));

    // Enter goes down to the next cell.
    connect(txtFecha, &QLineEdit::returnPressed, txtNuevo, qOverload<>(&QWidget::setFocus));
    // qOverload<>() picks the setFocus() without arguments; the bare name would be ambiguous, as
    // QWidget has another that takes a focus reason.
    connect(txtNuevo, &QLineEdit::returnPressed, txtAnterior, qOverload<>(&QWidget::setFocus));
    connect(cmdAdd, &QPushButton::clicked, this, &FrmHSEmp::actualizar);
    connect(cmdEli, &QPushButton::clicked, this, &FrmHSEmp::eliminar);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Asked for a new change too, with id 0. When no row comes back the three boxes stay empty.
    const auto fila = leer_fila_historial(conexion(), id_trabajador_, id_fila_);
    if (!fila)
        mostrar_error(fila.error());
    else if (const std::optional<FilaHistorial>& f = *fila) {
        txtFecha->setText(fecha_visible(f->fecha));
        // On saving, this text is read back by monto_celda, so it must stay in a form
        // numero_escrito accepts.
        txtNuevo->setText(numero_en_caja(f->actual));
        txtAnterior->setText(numero_en_caja(f->anterior));
    }
}

// Gathers the boxes into one entry that both the check and the save receive, so what is written is
// exactly what was checked.
void FrmHSEmp::actualizar()
{
    if (!puede_escribir(this))
        return;
    EntradaHistorial e;
    e.id_trabajador = id_trabajador_;
    e.id_fila = id_fila_;
    e.fecha = leer_fecha_visible(txtFecha->text().trimmed());
    e.nuevo = monto_celda(txtNuevo);
    e.anterior = monto_celda(txtAnterior);
    e.variable = variable_;
    e.descripcion = descripcion_;
    // Comes before the question, so the user is not asked to confirm an entry that would be
    // refused.
    if (const auto v = verificar_historial(conexion(), e); !v) {
        mostrar_error(v.error());
        return;
    }
    if (preguntar(QStringLiteral("¿Confirma guardar la información suministrada?"))) {
        if (const auto r = guardar_historial(conexion(), contexto_sesion(), e); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    accept();
}

void FrmHSEmp::eliminar()
{
    // A new change has no row yet, so the button does nothing, without a message.
    if (id_fila_ <= 0 || !puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma Eliminar el Registro?")))
        return;
    if (const auto r = eliminar_historial(conexion(), contexto_sesion(), id_trabajador_, id_fila_, true); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}
