#pragma once
// The grid that shows a report sheet in a window (named "fpReporte" in the
// report windows). It owns its sheet: the window writes into hoja() and the
// grid follows, cells painted by the same painter that prints them. Frozen
// rows and columns stay in view while the rest scrolls; unlocked cells can
// be edited (lists as drop-downs, check boxes by a click); the current cell
// and the selected block are kept in the sheet. A column never shows part of
// a number: amount columns grow to their widest number (a number still too
// wide shows "###"); a column in which a caption, heading or name would be
// cut grows to hold it; and the clerk may widen any column by its header.
#include <QStyledItemDelegate>
#include <QTableView>
#include <limits>
#include <utility>

#include "hoja/hoja.h"

class ModeloHoja;
class QWidget;

class DelegadoHoja : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoHoja(Hoja* hoja, QObject* padre = nullptr);

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override;

protected:
    bool editorEvent(QEvent* e, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                     const QModelIndex& i) override;

private:
    Hoja* hoja_;
};

class GridHoja : public QTableView {
    Q_OBJECT
public:
    explicit GridHoja(QWidget* padre = nullptr);
    ~GridHoja() override;

    Hoja& hoja() { return *hoja_; }
    const Hoja& hoja() const { return *hoja_; }
    ModeloHoja* modelo() const { return modelo_; }

    // Applies at once what the sheet changed in its shape (otherwise done
    // when the window next handles its events).
    void sincronizar();
    // Whether a column in which a text would be cut grows to hold it (on
    // by default; a grid that shares its width out itself turns it off).
    void poner_ajustar_textos(bool si) { ajustar_textos_ = si; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollTo(const QModelIndex& i, ScrollHint pista = EnsureVisible) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void selectionChanged(const QItemSelection& elegidas, const QItemSelection& quitadas) override;
    void updateGeometries() override;

private:
    void pedir_sincronizacion();
    void colocar_congeladas();
    void preparar_congelada(QTableView* v);
    void aplicar_forma(QTableView* v);
    double alto_congelado() const;
    double ancho_congelado() const;

    Hoja* hoja_;
    ModeloHoja* modelo_;
    DelegadoHoja* delegado_;
    QTableView* fijas_filas_;
    QTableView* fijas_columnas_;
    QTableView* esquina_;
    bool sincronizacion_pedida_ = false;
    bool siguiendo_hoja_ = false;
    bool activa_pendiente_ = false;
    bool volver_arriba_ = false;
    // Columns to fit to their numbers at the next synchronization.
    bool anchos_pendientes_ = true;
    bool ajustar_textos_ = true;
    std::pair<int, int> columnas_pendientes_{std::numeric_limits<int>::max(), 0};
};

// The company heading on a window's grid: the area outside the cells takes
// the window's background colour.
void encabezado_empresa(GridHoja* grid, const QString& titulo, int columnas, QWidget* ventana, bool con_logo,
                        int col_logo = 1, int columnas_logo = 1, int fila_logo = 2, int filas_logo = 3);
