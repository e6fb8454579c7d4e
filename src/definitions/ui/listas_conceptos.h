#pragma once
// The check-box lists the definition windows move concepts between (the
// statutory bases, the filters, the additional concepts, the concept copy):
// a list with its columns, rows that can be checked, all checked or none,
// the checked rows, and the ">" "<" buttons between two lists.
#include <QString>
#include <QStringList>
#include <vector>

#include "definitions/conceptos.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

// A flat list with those column titles, the first column 260 wide.
QTreeWidget* lista_conceptos(QWidget* padre, const char* nombre, const QStringList& titulos,
                             const QString& ayuda = QString());
// A row at the end, unchecked, with the texts of its columns.
QTreeWidgetItem* agregar_fila_marcable(QTreeWidget* lista, const QStringList& textos);
// The row's first `columnas` columns in the colour of the concept's class
// (colores_conceptos.h).
void colorear_concepto(QTreeWidgetItem* item, ClaseConcepto clase, int columnas);
// Every row checked, or none.
void marcar_todos(QTreeWidget* lista, bool marcado);
// The positions of the checked rows, first to last.
std::vector<int> filas_marcadas(const QTreeWidget* lista);
// The ">" and "<" buttons, 40 wide, stacked in the middle of a column.
QVBoxLayout* flechas(QPushButton* agregar, QPushButton* quitar);
