/*
 * Keeps one working list, filas_, behind a small edit form: the constructor loads it, stored lines
 * first and the caller's pending ones after, and the form adds, replaces or removes entries in it.
 * The tree is redrawn from that list after each change, so a row number in the tree is also an
 * index into filas_. A ren_id above 0 sends a change to the database before the list is touched; a
 * ren_id of 0 keeps it in memory. After a successful change the pending lines are copied back to
 * the caller's vector, with no separate accept step.
 */
#include "liquidation/ui/frm_asig_ded.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/catalogos.h"

namespace {

// Both the starting text of the number boxes and the text agregar compares to tell that no amount
// was entered, so the two uses must stay identical.
const QString cero = QStringLiteral("0,00");

}  // namespace

// Holds `lineas` by reference and rewrites it while open, so the caller's vector must outlive the
// dialog.
FrmAsigDed::FrmAsigDed(int id_liquidacion, std::vector<LineaLiquidacion>& lineas, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      id_liquidacion_(id_liquidacion), lineas_(lineas)
{
    setObjectName(QStringLiteral("FrmAsigDed"));
    setWindowTitle(QStringLiteral("Asignaciones/Deducciones"));
    setModal(true);

    Frame2 = new QGroupBox(QStringLiteral("Otras Asignaciones/Deducciones"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtCC = crear_caja(Frame2, "txtCC");
    txtConcepto = crear_caja(Frame2, "txtConcepto");
    txtCant = crear_caja_numero(Frame2, "txtCant", cero);
    txtMonto = crear_caja_numero(Frame2, "txtMonto", cero);
    cmdAdd = crear_boton(Frame2, "cmdAdd", QStringLiteral("+"));
    Lista = new QTreeWidget(Frame2);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Cuenta Contable"), QStringLiteral("Concepto"), QStringLiteral("Cantidad"),
                            QStringLiteral("Monto"), QStringLiteral("Renglon")});
    Lista->setMinimumSize(640, 260);

    auto* g = new QGridLayout;
    const struct {
        const char* titulo;
        QLineEdit* caja;
        int ancho;
    } cajas[] = {{"Cuenta Contable", txtCC, 130},
                 {"Concepto", txtConcepto, 260},
                 {"Cantidad", txtCant, 90},
                 {"Monto", txtMonto, 110}};
    // Serves as grid column and tree column at once, so each box takes the width of the column it
    // fills. It ends at 4, which places the "+" button after the last box.
    int col = 0;
    for (const auto& k : cajas) {
        g->addWidget(new QLabel(QString::fromUtf8(k.titulo), Frame2), 0, col);
        k.caja->setMinimumWidth(k.ancho);
        g->addWidget(k.caja, 1, col);
        Lista->setColumnWidth(col, k.ancho);
        ++col;
    }
    g->addWidget(cmdAdd, 1, col);
    auto* marco = new QVBoxLayout(Frame2);
    marco->addLayout(g);
    marco->addWidget(Lista);
    auto* todo = new QVBoxLayout(this);
    // Ties the window to its layout's size hint: the clerk cannot resize it, and the minimum sizes
    // set above decide how large it is.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    todo->addWidget(Frame2);

    txtCC->installEventFilter(this);
    Lista->installEventFilter(this);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmAsigDed::agregar);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { editar(Lista->indexOfTopLevelItem(item)); });

    aplicar_estilo(this);
    llenar_lista();
}

// When the stored lines cannot be read, the error is shown and the list holds the pending ones
// alone.
void FrmAsigDed::llenar_lista()
{
    filas_.clear();
    if (id_liquidacion_ != 0) {
        auto guardadas = otras_lineas_guardadas(conexion(), id_liquidacion_);
        if (!guardadas)
            mostrar_error(guardadas.error());
        else
            filas_ = std::move(*guardadas);
    }
    for (const LineaLiquidacion& l : lineas_)
        filas_.push_back({0, l});
    mostrar_lista();
}

// Rebuilds the tree in the order of filas_; editar and eliminar rely on that match to turn a row
// into an index.
void FrmAsigDed::mostrar_lista()
{
    Lista->clear();
    for (const RenglonLiquidacion& f : filas_) {
        auto* item = new QTreeWidgetItem(Lista, {f.linea.cuenta, f.linea.descripcion, numero_en_caja(f.linea.dias),
                                                 numero_en_caja(f.linea.monto), QString::number(f.ren_id)});
        for (int c = 2; c <= 4; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Stored lines are left out because llenar_lista reads them from the database and then appends
// this vector: returned here, they would be listed twice at the next opening.
void FrmAsigDed::devolver_lineas()
{
    lineas_.clear();
    for (const RenglonLiquidacion& f : filas_)
        if (f.ren_id == 0)
            lineas_.push_back(f.linea);
}

// Ends any edit in progress, so the next "+" adds a line. The account stays in its box.
void FrmAsigDed::limpiar()
{
    editando_ = -1;
    txtConcepto->clear();
    txtCant->setText(cero);
    txtMonto->setText(cero);
    txtConcepto->setFocus();
}

void FrmAsigDed::agregar()
{
    if (txtConcepto->text().trimmed().isEmpty()) {
        mostrar_informacion(QStringLiteral("Debe Especificar un concepto"));
        return;
    }
    // A quantity of 0,00 passes; the amount alone is compared with the starting text.
    if (txtMonto->text().trimmed().isEmpty() || txtMonto->text() == cero) {
        mostrar_informacion(QStringLiteral("Debe Especificar un Monto"));
        return;
    }
    const auto cantidad = numero_escrito(txtCant->text());
    const auto monto = numero_escrito(txtMonto->text());
    if (!cantidad || !monto) {
        limpiar();
        // With both boxes unreadable, Cantidad is the one named.
        mostrar_error(QStringLiteral("Debe escribir un número en ") +
                      (cantidad ? QStringLiteral("Monto") : QStringLiteral("Cantidad")));
        return;
    }
    RenglonLiquidacion fila{0, {txtCC->text(), txtConcepto->text(), *cantidad, *monto}};
    // What the liquidation's save could not store is refused as it is typed.
    if (const auto r = verificar_renglon_liquidacion(conexion(), fila.linea); !r) {
        // The boxes and editando_ are left as they are, so the clerk can correct the value and
        // press "+" again on the same line.
        mostrar_error(r.error());
        return;
    }
    const bool editando = editando_ >= 0 && editando_ < static_cast<int>(filas_.size());
    if (editando)
        fila.ren_id = filas_[editando_].ren_id;
    // A line of a saved liquidation is written at once.
    if (fila.ren_id > 0) {
        if (!puede_escribir(this))
            return;
        if (const auto r =
                guardar_renglon_liquidacion(conexion(), id_liquidacion_, fila.ren_id, fila.linea, marca_otra_linea);
            !r) {
            // The write comes before filas_ changes, so on failure the list still shows the line
            // as it was; the edit is dropped.
            limpiar();
            mostrar_error(r.error());
            return;
        }
    }
    if (editando)
        filas_[editando_] = fila;
    else
        filas_.push_back(fila);
    mostrar_lista();
    devolver_lineas();
    limpiar();
}

// Only loads the boxes and remembers the row; nothing changes until agregar runs.
void FrmAsigDed::editar(int i)
{
    if (i < 0 || i >= static_cast<int>(filas_.size()))
        return;
    editando_ = i;
    const LineaLiquidacion& l = filas_[i].linea;
    txtCC->setText(l.cuenta);
    txtConcepto->setText(l.descripcion);
    txtCant->setText(numero_en_caja(l.dias));
    txtMonto->setText(numero_en_caja(l.monto));
}

void FrmAsigDed::eliminar()
{
    // With no current row the index is -1 and the key does nothing.
    const int i = Lista->indexOfTopLevelItem(Lista->currentItem());
    if (i < 0 || i >= static_cast<int>(filas_.size()))
        return;
    // The delete permission is asked for stored lines only; a pending one exists just in memory.
    if (filas_[i].ren_id > 0 && !puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma Eliminar el Concepto adicional?")))
        return;
    // A pending line passes 0 here, which deletes nothing in the database.
    if (const auto r = eliminar_renglon_liquidacion(conexion(), filas_[i].ren_id); !r) {
        mostrar_error(r.error());
        return;
    }
    filas_.erase(filas_.begin() + i);
    // Erasing shifts later rows up: with row 3 being edited and row 1 deleted, index 3 would point
    // at another line.
    editando_ = -1;
    mostrar_lista();
    devolver_lineas();
}

void FrmAsigDed::descripcion_de_cuenta()
{
    if (txtCC->text().isEmpty())
        return;
    // A description already typed is kept; the text NO ESPECIFICADA counts as none and is
    // replaced.
    if (!txtConcepto->text().isEmpty() && txtConcepto->text() != QStringLiteral("NO ESPECIFICADA"))
        return;
    const auto d = descripcion_cuenta(conexion(), txtCC->text());
    if (!d) {
        mostrar_error(d.error());
        return;
    }
    txtConcepto->setText(*d);
}

bool FrmAsigDed::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCC) {
        if (pide_busqueda(evento)) {
            buscar_cuenta_contable(txtCC, this);
            // Taking the focus away from the account box raises its FocusOut, which runs
            // descripcion_de_cuenta on the account found.
            txtConcepto->setFocus();
            return true;
        }
        // The event is not consumed, so the box still does its own focus handling.
        if (evento->type() == QEvent::FocusOut)
            descripcion_de_cuenta();
    }
    if (objeto == Lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
