/*
 * Shows a read-only, two-column table of the merge variables, filled once on construction from the
 * rows of a fresh VariablesDocumento, so that no worker and no database query of its own is
 * involved.
 */
#include "office/ui/frm_variables.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "office/variables_documento.h"

FrmVariables::FrmVariables(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmVariables"));
    setWindowTitle(QStringLiteral("Variables del Sistema"));

    fpVariable = new QTableWidget(0, 2, this);
    fpVariable->setObjectName(QStringLiteral("fpVariable"));
    fpVariable->setHorizontalHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Variable")});
    // Switches off editing in the cells; they can still be selected.
    fpVariable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fpVariable->verticalHeader()->setVisible(false);
    fpVariable->horizontalHeader()->resizeSection(0, 280);
    fpVariable->horizontalHeader()->setStretchLastSection(true);
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fpVariable, 1);
    todo->addLayout(fila_botones({cmdSalir}));
    // The size is set first and then frozen, so the 520 x 480 here is the one place to change it.
    resize(520, 480);
    setFixedSize(size());

    aplicar_estilo(this);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    cargar_descripcion();
}

void FrmVariables::cargar_descripcion()
{
    // Emptying the table first lets the method be called again without doubling the rows.
    fpVariable->setRowCount(0);
    const VariablesDocumento variables;
    for (const VariableDocumento& v : variables.filas()) {
        // The row count before the insertion is the index of the new last row, which keeps the
        // order of filas().
        const int fila = fpVariable->rowCount();
        fpVariable->insertRow(fila);
        fpVariable->setItem(fila, 0, new QTableWidgetItem(v.descripcion));
        fpVariable->setItem(fila, 1, new QTableWidgetItem(v.nombre));
    }
}
