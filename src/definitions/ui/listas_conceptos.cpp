/*
 * Builds flat check-box lists and works on their top-level rows, with the check mark kept in
 * column 0. Rows made by agregar_fila_marcable are what marcar_todos and filas_marcadas expect to
 * find.
 */
#include "definitions/ui/listas_conceptos.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "definitions/ui/colores_conceptos.h"

QTreeWidget* lista_conceptos(QWidget* padre, const char* nombre, const QStringList& titulos, const QString& ayuda)
{
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setRootIsDecorated(false);
    l->setHeaderLabels(titulos);
    l->setColumnWidth(0, 260);
    l->setToolTip(ayuda);
    return l;
}

QTreeWidgetItem* agregar_fila_marcable(QTreeWidget* lista, const QStringList& textos)
{
    auto* item = new QTreeWidgetItem(lista, textos);
    // Setting the flags outright replaces the defaults, which leaves dragging and dropping out.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Qt draws the check box only once a state has been set, so this also makes it appear.
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void colorear_concepto(QTreeWidgetItem* item, ClaseConcepto clase, int columnas)
{
    const QColor color = color_clase_concepto(clase);
    for (int c = 0; c < columnas; ++c)
        item->setForeground(c, color);
}

void marcar_todos(QTreeWidget* lista, bool marcado)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
}

// The positions hold only while the list is unchanged. A caller that removes rows by them has to
// go from last to first, or the later ones shift.
std::vector<int> filas_marcadas(const QTreeWidget* lista)
{
    std::vector<int> r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            r.push_back(i);
    }
    return r;
}

// The layout comes back without a parent, so the caller must place it in another layout or a
// widget.
QVBoxLayout* flechas(QPushButton* agregar, QPushButton* quitar)
{
    auto* l = new QVBoxLayout;
    l->addStretch();
    for (QPushButton* b : {agregar, quitar}) {
        // In a dialog, push buttons are auto-default, and Enter could otherwise press an arrow.
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        l->addWidget(b);
    }
    l->addStretch();
    return l;
}
