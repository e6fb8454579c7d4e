/*
 * Runs a small modal form over one accumulator record. The constructor builds the widgets and then
 * loads the record into them; from then on guardar() and eliminar() read what they need back from
 * the boxes. The hidden txtid carries the record's id from loading to saving or deleting. A failed
 * step shows its error and leaves the dialog open, while success ends it with accept(), so its
 * result differs from that of a plain exit.
 */
#include "definitions/ui/frm_acum.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/estilo_ventana.h"
#include "definitions/acumuladores.h"
#include "definitions/traspaso.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"

FrmAcum::FrmAcum(const EntregaConcepto& entrega, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_concepto_(entrega.id_concepto)
{
    setObjectName(QStringLiteral("FrmAcum"));
    setWindowTitle(QStringLiteral("Variable Acumuladora"));
    setModal(true);

    txtCod = new QLineEdit(this);
    txtCod->setObjectName(QStringLiteral("txtCod"));
    txtCod->setMaxLength(10);
    txtdes = new QLineEdit(this);
    txtdes->setObjectName(QStringLiteral("txtdes"));
    txtdes->setMaxLength(50);
    // The "0" makes toInt() give id 0 as long as no record has been loaded.
    txtid = new QLineEdit(QStringLiteral("0"), this);
    txtid->setObjectName(QStringLiteral("txtid"));
    txtid->setReadOnly(true);
    txtid->hide();
    marcar_obligatorio(txtCod);
    marcar_obligatorio(txtdes);

    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código:"), txtCod);
    campos->addRow(QStringLiteral("Descripción:"), txtdes);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(fila_botones({cmdGuardar, cmdEliminar, cmdSalir}));
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdGuardar, &QPushButton::clicked, this, &FrmAcum::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmAcum::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    aplicar_estilo(this);
    cargar_acumulador();
}

void FrmAcum::cargar_acumulador()
{
    const auto a = acumulador_de_concepto(conexion(), id_concepto_);
    // On failure the boxes stay as they were, which at opening means empty with id 0.
    if (!a) {
        mostrar_error(a.error());
        return;
    }
    txtid->setText(QString::number(a->id));
    txtCod->setText(a->codigo);
    txtdes->setText(a->descripcion);
}

void FrmAcum::guardar()
{
    // The permission comes first, so a user who may not write is never asked to confirm.
    if (!puede_escribir(this))
        return;
    Acumulador a;
    a.id = txtid->text().toInt();
    a.codigo = txtCod->text();
    a.descripcion = txtdes->text();
    // The concept comes from the opening and not from a box, so the user cannot change it here.
    a.id_concepto = id_concepto_;
    // What is wrong is said before the question.
    if (const auto valido = validar_acumulador(conexion(), a); !valido) {
        mostrar_error(valido.error());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma guardar el registro?")))
        return;
    if (const auto r = guardar_acumulador(conexion(), a); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmAcum::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el registro?")))
        return;
    // Only the loaded id decides what is deleted; edits to the code or description play no part.
    if (const auto r = eliminar_acumulador(conexion(), txtid->text().toInt()); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}
