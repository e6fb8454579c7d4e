/*
 * Keeps the list of dollar rates and one entry frame in step. The constructor builds the widgets
 * and ends with listar, which empties the tree, puts "(Nuevo)" first, adds the stored rates and
 * closes the frame. A double-click runs editar, which fills the frame from the row; guardar and
 * eliminar then work from the frame and call listar again only when they succeed. The hidden txtId
 * ties these steps together: 0 stands for a new rate, another number for the row being corrected.
 */
#include "masters/ui/frm_dolar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/formato.h"
#include "common/ui/estilo_ventana.h"
#include "masters/dolar.h"

FrmDolar::FrmDolar(const QString& codigo_menu, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      codigo_menu_(codigo_menu)
{
    setObjectName(QStringLiteral("FrmDolar"));
    setWindowTitle(QStringLiteral("Dólar $"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("ID")});
    // Hidden from the user but still filled: editar takes the row's id from this column.
    Lista->setColumnHidden(2, true);
    Lista->setMinimumSize(260, 240);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DtpFecha = crear_fecha(Frame1, "DtpFecha");
    txtMonto = new QLineEdit(QStringLiteral("0"), Frame1);
    txtMonto->setObjectName(QStringLiteral("txtMonto"));
    txtMonto->setAlignment(Qt::AlignRight);
    txtId = new QLineEdit(QStringLiteral("0"), Frame1);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->hide();
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("Fecha"), DtpFecha);
    campos->addRow(QStringLiteral("Monto"), txtMonto);

    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    QHBoxLayout* botones = fila_botones({cmdAdd, cmdEliminar, cmdSalir});
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista, 1);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmDolar::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmDolar::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Last, because listar writes to the tree, the frame and the inputs created above.
    listar();
}

void FrmDolar::listar()
{
    Lista->clear();
    txtId->setText(QStringLiteral("0"));
    txtMonto->setText(QStringLiteral("0"));
    DtpFecha->setDate(QDate::currentDate());
    Frame1->setEnabled(false);
    // Added before the rates are read, so it is there even when the read fails, and always at
    // index 0, which is how editar recognises it.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)"), QString(), QStringLiteral("0")});
    const auto tasas = listar_tasas_dolar(conexion());
    if (!tasas) {
        mostrar_error(tasas.error());
        return;
    }
    for (const TasaDolar& t : *tasas) {
        auto* item =
            new QTreeWidgetItem(Lista, {fecha_visible(t.fecha), formatear_tasa_dolar(t.valor), QString::number(t.id)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmDolar::editar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    Frame1->setEnabled(true);
    if (Lista->indexOfTopLevelItem(item) == 0) {
        txtId->setText(QStringLiteral("0"));
        txtMonto->setText(QStringLiteral("0"));
        DtpFecha->setDate(QDate::currentDate());
        return;
    }
    // Everything comes from the row's own texts, with no new read, so the column order set in
    // listar (date, amount, id) must match the indexes used here.
    txtId->setText(item->text(2));
    txtMonto->setText(item->text(1));
    DtpFecha->setDate(leer_fecha_visible(item->text(0)));
}

void FrmDolar::guardar()
{
    const auto valor = leer_numero_escrito(txtMonto->text());
    if (!valor) {
        mostrar_error(valor.error());
        return;
    }
    // The amount goes in twice, as the parsed number and as the text typed.
    const auto r = guardar_tasa_dolar(conexion(), contexto_sesion(), codigo_menu_,
                                      {txtId->text().toLongLong(), DtpFecha->date(), *valor}, txtMonto->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Reached only after a successful save; on an error the frame keeps what was typed, so it can
    // be corrected and sent again.
    listar();
}

void FrmDolar::eliminar()
{
    // The right is checked before the id, so a user without it gets the error even with no rate
    // picked.
    if (const auto derecho = verificar_eliminacion_tasa_dolar(conexion(), contexto_sesion(), codigo_menu_); !derecho) {
        mostrar_error(derecho.error());
        return;
    }
    // The amount box is not parsed for a delete: the value is a plain 0, and the box's text is
    // handed over separately below.
    const TasaDolar tasa{txtId->text().toLongLong(), DtpFecha->date(), Decimal(0)};
    // Nothing picked: nothing to do, nothing said.
    if (tasa.id <= 0)
        return;
    if (!avisos().pregunta_no(titulos_avisos().informacion, QStringLiteral("¿confirma eliminar el registro?")))
        return;
    const auto r = eliminar_tasa_dolar(conexion(), contexto_sesion(), codigo_menu_, tasa, txtMonto->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    listar();
}
