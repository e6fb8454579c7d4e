/*
 * Builds a list of concepts with check boxes and turns the ticked ids into a condition text shared
 * across the program. The constructor creates the widgets, styles them and then loads the rows
 * from the database. Accepting gathers the ids, stores the text through filtro_conceptos_si() and
 * closes the dialog; closing it any other way skips that step.
 */
#include "annual/ui/frm_dconp.h"

#include <QCheckBox>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "annual/conceptos_utilidad.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

// The static is created at the first call and lasts until the program ends, so the text outlives
// each dialog. Returning a reference lets callers assign to it as well as read it.
QString& filtro_conceptos_si()
{
    static QString filtro;
    return filtro;
}

FrmdConp::FrmdConp(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmdConp"));
    setWindowTitle(QStringLiteral("Conceptos"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Concepto")});
    Lista->setColumnWidth(0, 60);
    Lista->setMinimumSize(420, 300);
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Marcar Todos"));
    chkTodos->setChecked(true);
    OKButton = crear_boton(this, "OKButton", QStringLiteral("Aceptar"));

    auto* todo = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    todo->addWidget(Lista);
    todo->addWidget(chkTodos);
    todo->addLayout(fila_botones({OKButton}));

    // This works one way only: unticking a single row leaves chkTodos as it was.
    connect(chkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 0; i < Lista->topLevelItemCount(); ++i)
            Lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    });
    connect(OKButton, &QPushButton::clicked, this, &FrmdConp::aceptar);

    aplicar_estilo(this);
    // The palette is taken after aplicar_estilo so that the highlight colour goes on top of the
    // styling.
    QPalette p = chkTodos->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    chkTodos->setPalette(p);
    cargar_conceptos_utilidad();
}

// Rows are added to those already listed, without clearing. Lista and chkTodos must exist by then,
// which is why the constructor calls this last. A failed query shows its error and adds no rows.
void FrmdConp::cargar_conceptos_utilidad()
{
    const auto conceptos = conceptos_utilidad(conexion());
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    const Qt::CheckState marca = chkTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (const ConceptoUtilidad& c : *conceptos) {
        auto* item = new QTreeWidgetItem(Lista, {QString::number(c.id), c.concepto});
        item->setCheckState(0, marca);
    }
}

void FrmdConp::aceptar()
{
    // Ids are read back from the text of column 0, so that column must keep the plain number.
    std::vector<int> ids;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ids.push_back(item->text(0).toInt());
    }
    filtro_conceptos_si() = filtro_conceptos(ids);
    accept();
}
