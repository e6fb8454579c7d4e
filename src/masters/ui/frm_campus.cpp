/*
 * Edits the company's branches with one list and one set of boxes. The hidden id box links the
 * two: listar() sets it to the mark for a new branch, editar() copies a row into it and the other
 * boxes, and guardar() turns it back into a number to decide what is saved. A successful save
 * lists again, which empties the boxes. A refusal or a "no" leaves them as the user typed them.
 */
#include "masters/ui/frm_campus.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/campus.h"

namespace {
// Serves both as the id text of the first row and as the value of txtCamId, so guardar() can
// recognise a new branch by comparing with this same constant.
const QString nuevo = QStringLiteral("(Nuevo)");
}

FrmCampus::FrmCampus(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmCampus"));
    setWindowTitle(QStringLiteral("Campus"));
    setModal(true);

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    // The limit holds for setText() too: with 12, a longer stored text would be cut on its way
    // into the box and saved short. Keep the limits at least as wide as the stored data.
    auto caja = [marco](const char* nombre, int largo) {
        auto* e = new QLineEdit(marco);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(largo);
        return e;
    };
    txtCamDes = caja("txtCamDes", 200);
    txtCamDir = caja("txtCamDir", 250);
    txtCamTel1 = caja("txtCamTel1", 12);
    txtCamTel2 = caja("txtCamTel2", 12);
    txtCamCorreo = caja("txtCamCorreo", 200);
    // 20 characters hold a 64-bit id with its sign, and also the 7 of "(Nuevo)".
    txtCamId = caja("txtCamId", 20);
    txtCamId->hide();
    marcar_obligatorio(txtCamDes);
    marcar_obligatorio(txtCamDir);
    ListCampus = new QTreeWidget(marco);
    ListCampus->setObjectName(QStringLiteral("ListCampus"));
    ListCampus->setRootIsDecorated(false);
    ListCampus->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Dirección"),
                                 QStringLiteral("Tel1"), QStringLiteral("Tel2"), QStringLiteral("Correo")});
    // The phones and the mail (columns 3 to 5) are hidden but still filled, because editar() takes
    // them from the row without a new query.
    for (int col = 3; col < 6; ++col)
        ListCampus->setColumnHidden(col, true);
    ListCampus->setMinimumSize(420, 200);

    auto* telefonos = new QHBoxLayout;
    telefonos->addWidget(txtCamTel1);
    telefonos->addWidget(txtCamTel2);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Razón Social:"), txtCamDes);
    campos->addRow(QStringLiteral("Dirección:"), txtCamDir);
    campos->addRow(QStringLiteral("Teléfonos:"), telefonos);
    campos->addRow(QStringLiteral("Correo:"), txtCamCorreo);
    auto* dentro = new QVBoxLayout(marco);
    dentro->addLayout(campos);
    dentro->addWidget(ListCampus, 1);

    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    QHBoxLayout* botones = fila_botones({cmdAceptar, cmdSalir});
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco, 1);
    todo->addLayout(botones);

    connect(ListCampus, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar(item); });
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmCampus::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    listar();
}

void FrmCampus::listar()
{
    ListCampus->clear();
    // The reset comes before the query, so even if reading fails, the next save cannot land on the
    // branch edited before.
    txtCamId->setText(nuevo);
    for (QLineEdit* e : {txtCamDes, txtCamDir, txtCamTel1, txtCamTel2, txtCamCorreo})
        e->clear();
    // The first row has the mark as its id and empty texts elsewhere. A double-click on it
    // therefore empties the boxes through editar() with no case of its own.
    new QTreeWidgetItem(ListCampus, {nuevo, QString(), QString(), QString(), QString(), QString()});
    const auto sedes = listar_campus(conexion());
    if (!sedes) {
        mostrar_error(sedes.error());
        return;
    }
    for (const Campus& c : *sedes)
        new QTreeWidgetItem(ListCampus,
                            {QString::number(c.id), c.nombre, c.direccion, c.telefono1, c.telefono2, c.correo});
}

// The column numbers follow the order in which listar() fills a row: id, name, address, two
// phones, mail. Change both together.
void FrmCampus::editar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    txtCamId->setText(item->text(0));
    txtCamDes->setText(item->text(1));
    txtCamDir->setText(item->text(2));
    txtCamTel1->setText(item->text(3));
    txtCamTel2->setText(item->text(4));
    txtCamCorreo->setText(item->text(5));
    txtCamDes->setFocus();
}

void FrmCampus::guardar()
{
    if (!puede_escribir(this))
        return;
    Campus c;
    // A new branch goes out with id 0: "(Nuevo)" gives 0, "17" gives 17.
    c.id = txtCamId->text() == nuevo ? 0 : txtCamId->text().toLongLong();
    c.nombre = txtCamDes->text();
    c.direccion = txtCamDir->text();
    c.telefono1 = txtCamTel1->text();
    c.telefono2 = txtCamTel2->text();
    c.correo = txtCamCorreo->text();
    // Checked before the question, so that the user is not asked to confirm data that would then
    // be refused.
    if (const auto v = verificar_campus(c); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirmar registrar la información?")))
        return;
    const auto r = guardar_campus(conexion(), c);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Reads back what is stored and sets the id box to new, so pressing "Aceptar" again does not
    // save the same branch a second time.
    listar();
}
