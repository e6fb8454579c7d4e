#pragma once
// The report sheet as a Qt item model, for the grid widget and any view:
// one item per cell (row and column from 0 for Qt, from 1 in the sheet).
// Views are told of changed cells when the event loop next turns; data()
// always answers what the sheet holds.
#include <QAbstractTableModel>
#include <QPointer>

#include "hoja/hoja.h"

class ModeloHoja : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloHoja(Hoja* hoja, QObject* padre = nullptr);

    Hoja* hoja() const { return hoja_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // Whether the user may change the cell: not locked, and of a kind that
    // takes input (edit, number, list, check box).
    static bool editable(const Celda& c);

private:
    void antes_de_redimensionar(int filas, int columnas);
    void tras_redimensionar();
    void celdas_cambiadas(int col1, int fila1, int col2, int fila2);
    void avisar_cambios();

    QPointer<Hoja> hoja_;
    enum class Cambio { Ninguno, Filas, Columnas, Todo } cambio_ = Cambio::Ninguno;
    int filas_antes_ = 0;
    int columnas_antes_ = 0;
    // Cells changed since the views were last told, told once the changes
    // of this turn of the event loop are done (a report writes thousands).
    RangoCeldas pendiente_;
    bool aviso_pedido_ = false;
};
