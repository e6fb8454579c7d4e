/*
 * Lists the accounts with their balances and opens the editor on the row double-clicked. Each
 * refresh rebuilds the whole tree from two separate reads, the accounts and a map of balances by
 * code, joined row by row. The first row is fixed as the entry for a new account, and abrir_cuenta
 * relies on that position.
 */
#include "treasury/ui/frm_cta_detalles.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/ui/frm_ctas_bancarias.h"

namespace {

// The menu command's code, whose rights the editor applies.
const QString menu_cuentas = QStringLiteral("11.004.006");
// Picture numbers count from 1; listar takes 1 off, so 12 is read at index 11.
constexpr int imagen_banco = 12;
constexpr int imagen_caja = 14;

}  // namespace

FrmCtaDetalles::FrmCtaDetalles(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmCtaDetalles"));
    setWindowTitle(QStringLiteral("Cuentas Bancarias"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Cuenta Bancaria"), QStringLiteral("Descripción"), QStringLiteral("Saldo")});
    Lista->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Lista->setToolTip(QStringLiteral("Doble clic para agregar una cuenta o modificar una existente"));
    Lista->setMinimumSize(480, 260);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(Lista, 1);

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir_cuenta(item); });

    asignar_imagenes(Lista);
    aplicar_estilo(this);
    mostrar_empresa(this);
    listar();
    registrar_auditoria(QStringLiteral("Entró ") + windowTitle(), QString());
}

void FrmCtaDetalles::listar()
{
    // Taken as text before clear(), which deletes the items.
    const QString elegida = Lista->currentItem() ? Lista->currentItem()->text(0) : QString();
    Lista->clear();
    // Added before the reads, so a new account can be opened even when the list fails to load.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto cuentas = listar_cuentas_bancarias(conexion());
    if (!cuentas) {
        mostrar_error(cuentas.error());
        return;
    }
    // The balance after every movement recorded, payments included.
    const auto saldos = saldos_cuentas_bancarias(conexion());
    // The accounts are still listed after this failure, with an empty "Saldo" rather than a zero
    // that could pass for a real balance.
    if (!saldos)
        mostrar_error(saldos.error());
    for (const FilaCuentaBancaria& c : *cuentas) {
        QString saldo;
        if (saldos) {
            // The map's keys are trimmed and in upper case, so " b01 " is looked up as "B01". An
            // account missing from the map shows a zero balance.
            const auto s = saldos->find(c.codigo.trimmed().toUpper());
            saldo = formatear_monto(s == saldos->end() ? Decimal() : s->second);
        }
        auto* item = new QTreeWidgetItem(Lista, {c.codigo.toUpper(), c.descripcion.toUpper(), saldo});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(0, imagenes_lista().value((c.caja ? imagen_caja : imagen_banco) - 1));
        if (!elegida.isEmpty() && item->text(0) == elegida)
            Lista->setCurrentItem(item);
    }
}

void FrmCtaDetalles::abrir_cuenta(QTreeWidgetItem* item)
{
    // "(Nuevo)" names no account: the editor opens empty.
    const QString codigo = item && Lista->indexOfTopLevelItem(item) > 0 ? item->text(0) : QString();
    FrmCtasBancarias editor(codigo, menu_cuentas, this);
    editor.exec();
    // Done however the editor was closed. It deletes the rows, so item must not be used after
    // this.
    listar();
}
