/*
 * Edits the ledger accounts linked to one payroll concept, whose id is fixed at construction. Row
 * 0 of Lista is always "(Nuevo)" and the saved accounts follow, so the code tells them apart by
 * position. txtCC starts disabled and a click on a row enables it; guardar and eliminar write to
 * the database, then call limpiar, which disables it again, and reload the list. buscando_ stops
 * the search from triggering the look-up that leaving the box makes.
 */
#include "accounting/ui/frmconppto.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/partidas_concepto.h"
#include "accounting/ui/caja_cuenta.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"

namespace {

const QString nuevo = QStringLiteral("(Nuevo)");

// The search dialog's kind for ledger accounts that take postings and are
// linked to a cost centre.
constexpr int busqueda_cuentas_centro = 11;

}  // namespace

Frmconppto::Frmconppto(int id_concepto, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_concepto_(id_concepto)
{
    setObjectName(QStringLiteral("Frmconppto"));
    setWindowTitle(QStringLiteral("Presupuesto"));
    setModal(true);

    txtCC = crear_caja(this, "txtCC", 50);
    txtCC->setStyleSheet(QStringLiteral("background-color: white"));
    lblC1 = crear_caja(this, "lblC1", 0, true);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Cuenta Contable"), QStringLiteral("Descripción")});
    Lista->setColumnWidth(0, 140);
    Lista->setMinimumSize(420, 220);
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* cuenta = new QGridLayout;
    cuenta->addWidget(new QLabel(QStringLiteral("Cuenta Contable:"), this), 0, 0);
    cuenta->addWidget(txtCC, 0, 1);
    cuenta->addWidget(lblC1, 1, 0, 1, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuenta);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdAgregar, cmdSalir}));

    txtCC->installEventFilter(this);
    Lista->installEventFilter(this);
    // itemClicked comes from the mouse, so moving through the rows with the arrow keys does not
    // fill the boxes.
    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { elegir_fila(item); });
    connect(cmdAgregar, &QPushButton::clicked, this, &Frmconppto::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    aplicar_estilo(this);
    // Nothing can be typed until a row is clicked, be it "(Nuevo)" or a saved account.
    txtCC->setEnabled(false);
    cargar_partidas();
}

void Frmconppto::cargar_partidas()
{
    Lista->clear();
    // The tree owns the items created on it, and clear() deletes them. "(Nuevo)" goes in before
    // the query so that it is there even when the query fails.
    new QTreeWidgetItem(Lista, {nuevo});
    const auto partidas = partidas_concepto(conexion(), id_concepto_);
    if (!partidas) {
        mostrar_error(partidas.error());
        return;
    }
    for (const PartidaConcepto& p : *partidas)
        new QTreeWidgetItem(Lista, {p.codigo, p.descripcion});
}

void Frmconppto::elegir_fila(QTreeWidgetItem* item)
{
    txtCC->setEnabled(true);
    if (!item)
        return;
    // Row 0 carries no account, so its text must not be copied into the code box; it just gives
    // the box the focus.
    if (Lista->indexOfTopLevelItem(item) == 0) {
        txtCC->setFocus();
        return;
    }
    txtCC->setText(item->text(0));
    lblC1->setText(item->text(1));
}

void Frmconppto::limpiar()
{
    // Emptying comes before disabling: if txtCC has the focus, disabling it sends a FocusOut, and
    // the empty code then causes no look-up.
    txtCC->clear();
    lblC1->clear();
    txtCC->setEnabled(false);
}

void Frmconppto::guardar()
{
    if (!puede_escribir(this))
        return;
    // A failure returns before limpiar, so the typed code stays in the box to be corrected.
    if (const auto r = guardar_partida(conexion(), id_concepto_, txtCC->text()); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar();
    cargar_partidas();
}

void Frmconppto::eliminar()
{
    // Deletion follows the tree's current row, which the arrow keys can move, and not the code
    // shown in txtCC.
    QTreeWidgetItem* item = Lista->currentItem();
    // "(Nuevo)" is no item: nothing to delete.
    if (!item || Lista->indexOfTopLevelItem(item) <= 0 || !puede_escribir(this, permiso_eliminar))
        return;
    // Taken from the row before cargar_partidas deletes its item.
    const QString codigo = item->text(0);
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la partida ") + codigo + QStringLiteral("?")))
        return;
    if (const auto r = eliminar_partida(conexion(), id_concepto_, codigo); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar();
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!"));
    cargar_partidas();
}

void Frmconppto::buscar_cuenta()
{
    buscando_ = true;
    const auto eleccion = elegir_busqueda(busqueda_cuentas_centro, txtCC->text(), this);
    // Closing the search without a choice empties the code.
    txtCC->setText(eleccion ? eleccion->codigo : QString());
    // The focus moves while buscando_ is still set, so the FocusOut of txtCC is not handled as
    // leaving the box; the description is looked up once, below.
    cmdAgregar->setFocus();
    buscando_ = false;
    mostrar_descripcion_cuenta(txtCC, lblC1);
}

bool Frmconppto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCC && !buscando_) {
        if (pide_busqueda(evento)) {
            buscar_cuenta();
            return true;
        }
        // The event is not consumed here: it goes on to the base class so that the box still
        // handles its own loss of focus.
        if (deja_la_caja(evento))
            mostrar_descripcion_cuenta(txtCC, lblC1);
    }
    // Delete acts only while the list has the focus; in txtCC it keeps its editing meaning.
    if (objeto == Lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
