/*
 * Presents a sheet as a Qt table model, so that views can show and edit its cells. Qt counts rows
 * and columns from 0 and the sheet from 1, so positions are shifted by one at each crossing. Edits
 * go to the sheet, and its signals come back here to be passed on to the views. A resize is
 * announced in two halves, before and after the sheet changes, while cell changes are gathered
 * into one block and sent together from the event loop.
 */
#include "hoja/hoja_modelo.h"

#include "hoja/hoja_pintura.h"

#include <QTimer>

#include <algorithm>

#include "common/formato.h"

ModeloHoja::ModeloHoja(Hoja* hoja, QObject* padre) : QAbstractTableModel(padre), hoja_(hoja)
{
    connect(hoja, &Hoja::por_redimensionar, this, &ModeloHoja::antes_de_redimensionar);
    connect(hoja, &Hoja::redimensionada, this, &ModeloHoja::tras_redimensionar);
    connect(hoja, &Hoja::celdas_cambiadas, this, &ModeloHoja::celdas_cambiadas);
    connect(hoja, &Hoja::forma_cambiada, this, [this] {
        // With no columns the last section would be -1, so nothing is announced.
        if (hoja_ && hoja_->columnas() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, hoja_->columnas() - 1);
    });
    // The reset makes views ask for the counts again, and both are 0 once hoja_ is null.
    connect(hoja, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ModeloHoja::rowCount(const QModelIndex& padre) const
{
    // Cells of a table have no children, so any valid parent has 0 rows.
    return padre.isValid() || !hoja_ ? 0 : hoja_->filas();
}

int ModeloHoja::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() || !hoja_ ? 0 : hoja_->columnas();
}

bool ModeloHoja::editable(const Celda& c)
{
    if (c.bloqueada)
        return false;
    return c.tipo == TipoCelda::Edicion || c.tipo == TipoCelda::Numero || c.tipo == TipoCelda::Lista ||
           c.tipo == TipoCelda::Casilla;
}

QVariant ModeloHoja::data(const QModelIndex& i, int rol) const
{
    if (!hoja_ || !i.isValid())
        return {};
    const int col = i.column() + 1;
    const int fila = i.row() + 1;
    const Celda& c = hoja_->ver(col, fila);
    switch (rol) {
        case Qt::DisplayRole:
            return hoja_->texto(col, fila);
        case Qt::EditRole:
            // The editor gets the number itself and not the text shown in the cell. A value held
            // as text, or none at all, is handed over as it is.
            if (c.tipo == TipoCelda::Numero) {
                if (c.valor.typeId() == QMetaType::QString || !c.valor.isValid())
                    return c.valor.toString();
                return Hoja::texto_numero(c.valor.toDouble(), QStringLiteral("0.##########"));
            }
            return hoja_->texto(col, fila);
        case Qt::FontRole:
            return hoja_->fuente_celda(col, fila);
        case Qt::BackgroundRole:
            // An empty answer leaves the view its own colours; the same goes for the letter colour
            // below.
            return c.fondo.isValid() ? QVariant(c.fondo) : QVariant();
        case Qt::ForegroundRole:
            return c.letra.isValid() ? QVariant(c.letra) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alineacion_de(c));
        case Qt::CheckStateRole:
            if (c.tipo == TipoCelda::Casilla)
                return c.valor.toBool() ? Qt::Checked : Qt::Unchecked;
            // Views draw a check box for any cell that answers this role with a value, so other
            // types must answer with none.
            return {};
        case Qt::DecorationRole:
            return c.tipo == TipoCelda::Imagen && !c.imagen().isNull() ? QVariant(c.imagen()) : QVariant();
        case Qt::ToolTipRole:
            return c.nota().isEmpty() ? QVariant() : QVariant(c.nota());
        default:
            return {};
    }
}

bool ModeloHoja::setData(const QModelIndex& i, const QVariant& valor, int rol)
{
    if (!hoja_ || !i.isValid())
        return false;
    const int col = i.column() + 1;
    const int fila = i.row() + 1;
    // A copy and not a reference, because the old value is needed after the cell has been written,
    // to put it back when a number is refused.
    const Celda c = hoja_->ver(col, fila);
    if (!editable(c))
        return false;
    if (rol == Qt::CheckStateRole && c.tipo == TipoCelda::Casilla) {
        hoja_->celda(col, fila).casilla(valor.toInt() == Qt::Checked);
        return true;
    }
    if (rol != Qt::EditRole)
        return false;
    switch (c.tipo) {
        case TipoCelda::Casilla:
            hoja_->celda(col, fila).casilla(valor.toBool());
            return true;
        case TipoCelda::Lista: {
            const QString t = valor.toString();
            // Empty text is let through even when it is not an option, so a choice can be cleared.
            if (!t.isEmpty() && !c.opciones().contains(t))
                return false;
            hoja_->celda(col, fila).valor(t);
            return true;
        }
        case TipoCelda::Numero: {
            const QString t = valor.toString();
            hoja_->celda(col, fila).texto(t);
            const Celda& n = hoja_->ver(col, fila);
            // The sheet does the conversion, and the check looks at what it stored: text that did
            // not become a double is undone and refused. Blank text passes, which lets the user
            // empty the cell.
            if (!t.trimmed().isEmpty() && n.valor.typeId() != QMetaType::Double) {
                hoja_->celda(col, fila).valor(c.valor);
                return false;
            }
            return true;
        }
        default:
            hoja_->celda(col, fila).texto(valor.toString());
            return true;
    }
}

Qt::ItemFlags ModeloHoja::flags(const QModelIndex& i) const
{
    if (!hoja_ || !i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Celda& c = hoja_->ver(i.column() + 1, i.row() + 1);
    if (editable(c))
        f |= c.tipo == TipoCelda::Casilla ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant ModeloHoja::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, o, rol);
    if (o != Qt::Horizontal)
        return seccion + 1;
    const QString titulo = hoja_ ? hoja_->titulo_columna(seccion + 1) : QString();
    // A column without a title shows its letters, such as "C" for section 2.
    return titulo.isEmpty() ? letra_columna(seccion + 1) : titulo;
}

// Must run while the sheet still has its old size, since Qt wants the begin call before the data
// changes. Growing from 5 rows to 8 announces the insertion of rows 5 to 7, and shrinking from 8
// to 5 the removal of the same rows.
void ModeloHoja::antes_de_redimensionar(int filas, int columnas)
{
    filas_antes_ = hoja_->filas();
    columnas_antes_ = hoja_->columnas();
    const bool cambian_filas = filas != filas_antes_;
    const bool cambian_columnas = columnas != columnas_antes_;
    // One insertion or removal covers rows or columns but not both, so a change of the two is sent
    // as a reset.
    if (cambian_filas && cambian_columnas) {
        cambio_ = Cambio::Todo;
        beginResetModel();
    } else if (cambian_filas) {
        cambio_ = Cambio::Filas;
        if (filas > filas_antes_)
            beginInsertRows(QModelIndex(), filas_antes_, filas - 1);
        else
            beginRemoveRows(QModelIndex(), filas, filas_antes_ - 1);
    } else if (cambian_columnas) {
        cambio_ = Cambio::Columnas;
        if (columnas > columnas_antes_)
            beginInsertColumns(QModelIndex(), columnas_antes_, columnas - 1);
        else
            beginRemoveColumns(QModelIndex(), columnas, columnas_antes_ - 1);
    } else {
        cambio_ = Cambio::Ninguno;
    }
}

// Closes whatever antes_de_redimensionar opened. cambio_ and the old counts choose the end call,
// which has to match the begin call made earlier.
void ModeloHoja::tras_redimensionar()
{
    switch (cambio_) {
        case Cambio::Todo:
            endResetModel();
            break;
        case Cambio::Filas:
            if (hoja_->filas() > filas_antes_)
                endInsertRows();
            else
                endRemoveRows();
            break;
        case Cambio::Columnas:
            if (hoja_->columnas() > columnas_antes_)
                endInsertColumns();
            else
                endRemoveColumns();
            break;
        case Cambio::Ninguno:
            break;
    }
    cambio_ = Cambio::Ninguno;
}

void ModeloHoja::celdas_cambiadas(int col1, int fila1, int col2, int fila2)
{
    if (col2 < col1 || fila2 < fila1)
        return;
    if (!pendiente_.valido()) {
        pendiente_ = RangoCeldas{col1, fila1, col2, fila2};
    } else {
        // The block grows to hold both changes: cell B3 followed by E1 gives B1:E3. Cells in
        // between are announced without having changed, which costs only a repaint.
        pendiente_.col1 = std::min(pendiente_.col1, col1);
        pendiente_.fila1 = std::min(pendiente_.fila1, fila1);
        pendiente_.col2 = std::max(pendiente_.col2, col2);
        pendiente_.fila2 = std::max(pendiente_.fila2, fila2);
    }
    // One call is queued however many changes arrive before the event loop runs. Passing `this` as
    // context drops the call if the model is destroyed first.
    if (!aviso_pedido_) {
        aviso_pedido_ = true;
        QTimer::singleShot(0, this, &ModeloHoja::avisar_cambios);
    }
}

void ModeloHoja::avisar_cambios()
{
    // Cleared before recalcular, so that a change signalled from then on can queue another call.
    aviso_pedido_ = false;
    if (!hoja_)
        return;
    // Formulas that read the cells take their new value first.
    hoja_->recalcular();
    // Taken after recalcular, so cells it may signal are included in this block. A later call that
    // finds nothing pending gets an empty range, which valido turns away.
    const RangoCeldas r = pendiente_;
    pendiente_ = RangoCeldas();
    // The sheet may have shrunk since the change was noted. Rows 3 to 9 pending on a sheet now 5
    // rows long become 3 to 5; with only 2 rows left, nothing is sent.
    const int col2 = std::min(r.col2, hoja_->columnas());
    const int fila2 = std::min(r.fila2, hoja_->filas());
    if (r.valido() && col2 >= r.col1 && fila2 >= r.fila1)
        emit dataChanged(index(r.fila1 - 1, r.col1 - 1), index(fila2 - 1, col2 - 1));
}
