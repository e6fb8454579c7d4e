/*
 * Shows a sheet in a table view and keeps the two in step. Signals from the sheet set pending
 * flags and ask for one sincronizar() on a later turn of the event loop, which fits the widths,
 * copies sizes, hidden sections and merges to the views, and places the three frozen panes. The
 * other way round, dragged headers, the current cell and the selection are written into the sheet.
 * siguiendo_hoja_ is up while one side follows the other, so that a change is not sent back to
 * where it came from. Sheet rows and columns count from 1, those of the model from 0.
 */
#include "hoja/ui/hoja_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "hoja/hoja_modelo.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"

namespace {

// Room on each side of a column's heading.
constexpr int margen_titulo = 6;

// Left edge of a sheet column in the view (hidden columns have no width).
PosicionColumna posiciones(const QTableView* v, const Hoja& h)
{
    // A hidden column takes the left edge of the next visible one or, with none after it, the
    // right edge of the last visible one before it. With three columns and the third hidden, both
    // 3 and 4 give the right edge of column 2, so the column count plus one serves as the sheet's
    // right edge. The function holds the sheet by reference and must not outlive it or the view.
    return [v, &h](int col) -> double {
        const QHeaderView* hh = v->horizontalHeader();
        const int n = h.columnas();
        for (int k = std::max(1, col); k <= n; ++k)
            if (!hh->isSectionHidden(k - 1))
                return hh->sectionViewportPosition(k - 1);
        for (int k = std::min(col, n + 1) - 1; k >= 1; --k)
            if (!hh->isSectionHidden(k - 1))
                return hh->sectionViewportPosition(k - 1) + hh->sectionSize(k - 1);
        return 0;
    };
}

}  // namespace

// --- DelegadoHoja ---

DelegadoHoja::DelegadoHoja(Hoja* hoja, QObject* padre) : QStyledItemDelegate(padre), hoja_(hoja)
{
}

void DelegadoHoja::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const
{
    const auto* vista = qobject_cast<const QTableView*>(opcion.widget);
    if (!vista) {
        // Without a table view there are no column positions to paint by, so the standard painting
        // takes over.
        QStyledItemDelegate::paint(p, opcion, i);
        return;
    }
    p->fillRect(opcion.rect, Qt::white);
    OpcionesPintura o;
    o.marcar_notas = true;
    // The positions come from the view being painted, the grid or a frozen pane, as their
    // horizontal scrolling can differ.
    pintar_celda(*p, *hoja_, i.column() + 1, i.row() + 1, QRectF(opcion.rect), posiciones(vista, *hoja_), o);
    if (opcion.state & QStyle::State_Selected) {
        QColor marca = opcion.palette.color(QPalette::Highlight);
        // Half transparent, so that the painted cell still shows under the selection.
        marca.setAlpha(70);
        p->fillRect(opcion.rect, marca);
    }
    if (opcion.state & QStyle::State_HasFocus) {
        p->save();
        p->setPen(QPen(Qt::black, 2));
        // The pen is 2 wide and runs along the middle of the line, so the frame is drawn 1 inside
        // the cell to stay within it.
        p->drawRect(QRectF(opcion.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }
}

QWidget* DelegadoHoja::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const
{
    const Celda& c = hoja_->ver(i.column() + 1, i.row() + 1);
    if (c.tipo == TipoCelda::Lista) {
        auto* combo = new QComboBox(padre);
        combo->addItems(c.opciones());
        return combo;
    }
    return QStyledItemDelegate::createEditor(padre, opcion, i);
}

void DelegadoHoja::setEditorData(QWidget* editor, const QModelIndex& i) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value that is not among the options gives index -1, and the list starts with nothing
        // chosen.
        combo->setCurrentIndex(combo->findText(i.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
}

void DelegadoHoja::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        modelo->setData(i, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, i);
}

bool DelegadoHoja::editorEvent(QEvent* e, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                               const QModelIndex& i)
{
    // A cell that is not a check box, or cannot be changed, leaves the event to the view. For the
    // others, a left click released inside the cell or the Space or Select key flips the box.
    if (!(modelo->flags(i) & Qt::ItemIsUserCheckable))
        return false;
    bool cambiar = false;
    if (e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        cambiar = m->button() == Qt::LeftButton && opcion.rect.contains(m->position().toPoint());
    } else if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        cambiar = tecla == Qt::Key_Space || tecla == Qt::Key_Select;
    }
    if (!cambiar)
        return false;
    const bool marcada = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return modelo->setData(i, marcada ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// --- GridHoja ---

GridHoja::GridHoja(QWidget* padre)
    : QTableView(padre), hoja_(new Hoja(this)), modelo_(new ModeloHoja(hoja_, this)),
      delegado_(new DelegadoHoja(hoja_, this)), fijas_filas_(new QTableView(this)),
      fijas_columnas_(new QTableView(this)), esquina_(new QTableView(this))
{
    // The initializers run in the order of the members in the header: the sheet must stay declared
    // before the model and the delegate, which take its pointer.
    setModel(modelo_);
    setItemDelegate(delegado_);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // With a minimum of 0 a section can be as narrow as the sheet says; the style's own minimum
    // would widen it.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    for (QTableView* v : {fijas_columnas_, fijas_filas_, esquina_})
        preparar_congelada(v);
    // From bottom to top: the cells, the frozen columns, the frozen rows, the corner. The panes
    // overlap at the top left, where the corner has to cover the other two.
    viewport()->stackUnder(fijas_columnas_);
    fijas_columnas_->stackUnder(fijas_filas_);
    fijas_filas_->stackUnder(esquina_);

    // The frozen rows follow the columns' scrolling, the frozen columns the
    // rows' scrolling.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, fijas_filas_->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Linking both bars to each other does not loop, because a scroll bar signals only when its
    // value really changes.
    connect(fijas_filas_->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fijas_columnas_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fijas_columnas_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // A size the user drags goes into the sheet, also on the headers of the
    // frozen panes, which lie over the grid's own.
    for (QTableView* v : {static_cast<QTableView*>(this), fijas_filas_, fijas_columnas_, esquina_}) {
        // A size equal to the sheet's rounded one is not written back: a width of 64.4 shows as
        // 64, and storing that would lose the fraction. Size 0 is left out because hiding a
        // section reports it too, and the sheet would lose the column's width.
        connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int nuevo) {
            if (!siguiendo_hoja_ && std::lround(hoja_->ancho_columna(i + 1)) != nuevo && nuevo > 0)
                hoja_->poner_ancho_columna(i + 1, nuevo);
        });
        connect(v->verticalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int nuevo) {
            if (!siguiendo_hoja_ && std::lround(hoja_->alto_fila(i + 1)) != nuevo && nuevo > 0)
                hoja_->poner_alto_fila(i + 1, nuevo);
        });
    }

    connect(hoja_, &Hoja::forma_cambiada, this, &GridHoja::pedir_sincronizacion);
    // A sheet cut back to its heading is written again as a new report: it
    // shows from its top.
    connect(hoja_, &Hoja::por_redimensionar, this, [this](int filas, int) {
        // The new row count is compared with the one the sheet still has, so the signal must come
        // before the resize. With 3 frozen rows, a cut from 200 rows to 10 sends the view to the
        // top and a cut to 50 does not; with 12 frozen rows a cut to 12 does as well.
        if (filas < hoja_->filas() && filas <= std::max(10, hoja_->filas_congeladas()))
            volver_arriba_ = true;
    });
    connect(hoja_, &Hoja::redimensionada, this, [this] {
        // A resize may bring columns that were never fitted, so the next synchronization fits them
        // all.
        anchos_pendientes_ = true;
        pedir_sincronizacion();
    });
    connect(hoja_, &Hoja::celdas_cambiadas, this, [this](int col1, int, int col2, int) {
        for (QTableView* v : {fijas_columnas_, fijas_filas_, esquina_})
            if (v->isVisible())
                v->viewport()->update();
        // The columns whose numbers may no longer fit.
        columnas_pendientes_.first = std::min(columnas_pendientes_.first, std::max(1, col1));
        // The pending range starts empty, as its first column lies above its last, and grows to
        // cover every change: columns 5 to 6 and then 2 to 3 leave 2 to 6.
        columnas_pendientes_.second = std::max(columnas_pendientes_.second, col2);
        pedir_sincronizacion();
    });
    // The sheet's current cell moves as it is written; the view follows when
    // the writing is done.
    connect(hoja_, &Hoja::activa_cambiada, this, [this] {
        if (!siguiendo_hoja_) {
            activa_pendiente_ = true;
            pedir_sincronizacion();
        }
    });
    // Run at once, so that the grid has its sizes and panes before the event loop turns.
    sincronizar();
}

GridHoja::~GridHoja()
{
    // The views let go of the model before the model and the sheet go.
    for (QTableView* v : {fijas_columnas_, fijas_filas_, esquina_})
        v->setModel(nullptr);
    setModel(nullptr);
    // The sheet is a child of the grid and goes later, with the base class. The model reads it, so
    // the model is deleted here while the sheet still exists.
    delete modelo_;
    modelo_ = nullptr;
}

void GridHoja::preparar_congelada(QTableView* v)
{
    v->setItemDelegate(delegado_);
    v->setShowGrid(false);
    // The keyboard focus stays in the grid, so keys do not act on a pane; in a pane, editing
    // starts by double click.
    v->setFocusPolicy(Qt::NoFocus);
    v->setEditTriggers(DoubleClicked);
    // The bars are hidden but still hold the position, which the links with the grid's bars set.
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(ScrollPerPixel);
    v->setVerticalScrollMode(ScrollPerPixel);
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->setFrameShape(QFrame::NoFrame);
    v->hide();
}

void GridHoja::pedir_sincronizacion()
{
    // Many changes in one turn lead to a single synchronization. A direct call to sincronizar()
    // clears the flag, and the timer still waiting then finds nothing to do. The timer is tied to
    // the grid and does not fire once it is gone.
    if (sincronizacion_pedida_)
        return;
    sincronizacion_pedida_ = true;
    QTimer::singleShot(0, this, [this] {
        if (sincronizacion_pedida_)
            sincronizar();
    });
}

void GridHoja::aplicar_forma(QTableView* v)
{
    const Hoja& h = *hoja_;
    QHeaderView* hh = v->horizontalHeader();
    QHeaderView* vh = v->verticalHeader();
    // Setting a default size also resizes the visible sections, so it has to come before the loops
    // that give columns and rows their own sizes.
    hh->setDefaultSectionSize(static_cast<int>(std::lround(h.ancho_defecto())));
    vh->setDefaultSectionSize(static_cast<int>(std::lround(h.alto_defecto())));
    for (int c = 1; c <= h.columnas(); ++c) {
        const bool oculta = !h.columna_visible(c);
        if (hh->isSectionHidden(c - 1) != oculta)
            v->setColumnHidden(c - 1, oculta);
        // The heading widens the view's column and not the sheet's: a width of 80 with a heading
        // 90 wide gives 90 + 2 * 6 = 102 on screen. A column of width 0 stays at 0 even with a
        // heading.
        int ancho = static_cast<int>(std::lround(h.ancho_columna(c)));
        // A heading is read whole ("Fecha Ingreso", not "echa Ingres"): on
        // screen its column is at least as wide as it.
        if (const QString titulo = h.titulo_columna(c); !titulo.isEmpty() && ancho > 0)
            ancho = std::max(ancho, hh->fontMetrics().horizontalAdvance(titulo) + 2 * margen_titulo);
        if (!oculta && hh->sectionSize(c - 1) != ancho)
            hh->resizeSection(c - 1, ancho);
    }
    for (int f = 1; f <= h.filas(); ++f) {
        const bool oculta = !h.fila_visible(f);
        if (vh->isSectionHidden(f - 1) != oculta)
            v->setRowHidden(f - 1, oculta);
        const int alto = static_cast<int>(std::lround(h.alto_fila(f)));
        if (!oculta && vh->sectionSize(f - 1) != alto)
            vh->resizeSection(f - 1, alto);
    }
    // Merges are laid out from nothing, as one the sheet has dropped would otherwise stay in the
    // view.
    v->clearSpans();
    for (const UnionCeldas& u : h.uniones())
        v->setSpan(u.fila - 1, u.col - 1, u.filas, u.columnas);
    QPalette pal = v->viewport()->palette();
    pal.setColor(QPalette::Base, h.color_exterior());
    v->viewport()->setPalette(pal);
}

void GridHoja::sincronizar()
{
    // Cleared first, so that a request made while this runs gets a turn of its own.
    sincronizacion_pedida_ = false;
    // From here to its clearing, the header handlers do not write to the sheet, the current cell
    // is not sent back, and scrollTo() leaves the view where it is.
    siguiendo_hoja_ = true;
    // Amount columns hold their widest number, and no text is cut (which
    // may change the sheet's widths: the print follows what the screen
    // shows).
    if (anchos_pendientes_)
        columnas_pendientes_ = {1, hoja_->columnas()};
    anchos_pendientes_ = false;
    if (columnas_pendientes_.first <= columnas_pendientes_.second) {
        const auto [desde, hasta] = columnas_pendientes_;
        // Emptied before the fitting starts, so that columns reported while it runs wait for the
        // next turn and are not lost.
        columnas_pendientes_ = {std::numeric_limits<int>::max(), 0};
        hoja_->ajustar_anchos_numeros(desde, hasta);
        if (ajustar_textos_)
            hoja_->ajustar_anchos_textos(desde, hasta);
    }
    aplicar_forma(this);
    // A frozen pane is a view of the same cells; one not in use has no model,
    // so that it costs nothing while the sheet is written.
    for (QTableView* v : {fijas_columnas_, fijas_filas_, esquina_}) {
        const bool en_uso = v == fijas_filas_      ? hoja_->filas_congeladas() > 0
                            : v == fijas_columnas_ ? hoja_->columnas_congeladas() > 0
                                                   : hoja_->filas_congeladas() > 0 && hoja_->columnas_congeladas() > 0;
        if (en_uso && v->model() != modelo_) {
            v->setModel(modelo_);
            // With the grid's selection model, a click in a pane moves the current cell and
            // selection of the grid itself. It has to come after setModel(), which gives the view
            // a new selection model.
            v->setSelectionModel(selectionModel());
        } else if (!en_uso && v->model()) {
            v->hide();
            v->setModel(nullptr);
        }
        if (en_uso)
            aplicar_forma(v);
    }
    if (activa_pendiente_) {
        activa_pendiente_ = false;
        // An active cell outside the sheet gives an invalid index and is passed over. NoUpdate
        // moves the current cell and leaves the selected block as it was.
        const QModelIndex i = modelo_->index(hoja_->fila_activa() - 1, hoja_->col_activa() - 1);
        if (i.isValid() && i != currentIndex())
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    }
    siguiendo_hoja_ = false;
    // Placed after the sizes are applied, because the extent of the panes is summed from the
    // header sections.
    colocar_congeladas();
    if (volver_arriba_) {
        volver_arriba_ = false;
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    viewport()->update();
}

double GridHoja::alto_congelado() const
{
    // Three frozen rows 20, 20 and 30 high with the second hidden give 50. A frozen count above
    // the sheet's rows stops at the last row.
    double a = 0;
    for (int f = 1; f <= std::min(hoja_->filas_congeladas(), hoja_->filas()); ++f)
        if (!verticalHeader()->isSectionHidden(f - 1))
            a += verticalHeader()->sectionSize(f - 1);
    return a;
}

double GridHoja::ancho_congelado() const
{
    // Summed from the header and not from the sheet, since a heading may have made the column
    // wider on screen.
    double a = 0;
    for (int c = 1; c <= std::min(hoja_->columnas_congeladas(), hoja_->columnas()); ++c)
        if (!horizontalHeader()->isSectionHidden(c - 1))
            a += horizontalHeader()->sectionSize(c - 1);
    return a;
}

void GridHoja::colocar_congeladas()
{
    const int marco = frameWidth();
    const int ancho_enc = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    const int alto_enc = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int alto = static_cast<int>(alto_congelado());
    const int ancho = static_cast<int>(ancho_congelado());
    // Frozen rows that are all hidden have no height, and their pane is then not shown; the same
    // goes for columns.
    const bool filas = hoja_->filas_congeladas() > 0 && alto > 0;
    const bool columnas = hoja_->columnas_congeladas() > 0 && ancho > 0;
    auto colocar = [&](QTableView* v, bool visible, int w, int h) {
        // A pane without a model is not in use and stays hidden whatever its size.
        visible = visible && v->model();
        v->setVisible(visible);
        if (!visible)
            return;
        v->verticalHeader()->setVisible(verticalHeader()->isVisible());
        v->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
        // The pane's headers get the size of the grid's, so that its cells lie exactly over the
        // same cells of the grid.
        v->verticalHeader()->setFixedWidth(ancho_enc);
        v->horizontalHeader()->setFixedHeight(alto_enc);
        v->setGeometry(marco, marco, w, h);
    };
    // The rows' pane spans the whole viewport and the columns' pane its whole height; the corner
    // covers just the frozen part. With a row header 30 wide and frozen columns of 80 and 60, the
    // corner is 170 wide.
    colocar(fijas_filas_, filas, ancho_enc + viewport()->width(), alto_enc + alto);
    colocar(fijas_columnas_, columnas, ancho_enc + ancho, alto_enc + viewport()->height());
    colocar(esquina_, filas && columnas, ancho_enc + ancho, alto_enc + alto);
    fijas_filas_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    // The frozen rows follow the grid sideways but stay at their own top; the frozen columns do
    // the reverse, and the corner does not move.
    fijas_filas_->verticalScrollBar()->setValue(0);
    fijas_columnas_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    fijas_columnas_->horizontalScrollBar()->setValue(0);
    esquina_->horizontalScrollBar()->setValue(0);
    esquina_->verticalScrollBar()->setValue(0);
}

void GridHoja::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    colocar_congeladas();
}

void GridHoja::updateGeometries()
{
    QTableView::updateGeometries();
    // The frozen panes follow once the changes of this turn are done.
    if (fijas_filas_ && (hoja_->filas_congeladas() > 0 || hoja_->columnas_congeladas() > 0))
        pedir_sincronizacion();
}

void GridHoja::scrollTo(const QModelIndex& i, ScrollHint pista)
{
    // The current cell the writing of a report moved is followed without
    // moving the view: a report shows from where the clerk looks.
    if (siguiendo_hoja_)
        return;
    // The base class knows nothing of the panes and may leave the cell beneath them, which the
    // steps below correct.
    QTableView::scrollTo(i, pista);
    if (!i.isValid())
        return;
    // Nothing stays hidden under the frozen rows and columns.
    const int alto = static_cast<int>(alto_congelado());
    // A frozen cell needs no correction, as its pane shows it. For the others, with 60 of frozen
    // height and the cell at 45, the bar goes back by 15 and the cell starts at 60, just below the
    // pane.
    if (i.row() >= hoja_->filas_congeladas() && alto > 0) {
        const int y = rowViewportPosition(i.row());
        if (y >= 0 && y < alto)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - (alto - y));
    }
    const int ancho = static_cast<int>(ancho_congelado());
    if (i.column() >= hoja_->columnas_congeladas() && ancho > 0) {
        const int x = columnViewportPosition(i.column());
        if (x >= 0 && x < ancho)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (ancho - x));
    }
}

void GridHoja::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (actual.isValid() && !siguiendo_hoja_) {
        // Raised so that the sheet's own signal about its active cell does not ask for a
        // synchronization; it is left alone when the move came from the sheet.
        siguiendo_hoja_ = true;
        hoja_->activar(actual.column() + 1, actual.row() + 1);
        siguiendo_hoja_ = false;
    }
    for (QTableView* v : {fijas_columnas_, fijas_filas_, esquina_})
        if (v->isVisible())
            v->viewport()->update();
}

void GridHoja::selectionChanged(const QItemSelection& elegidas, const QItemSelection& quitadas)
{
    QTableView::selectionChanged(elegidas, quitadas);
    RangoCeldas r;
    // The whole selection is read again, because the arguments carry just what was added and
    // removed.
    const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex& i : sel) {
        const int c = i.column() + 1, f = i.row() + 1;
        // Sheet columns start at 1, so a first column of 0 means that no cell has been taken in
        // yet. The result is the rectangle around all selected cells: (2,2) and (4,5) give columns
        // 2 to 4 and rows 2 to 5, with the unselected cells between them. With nothing selected
        // the sheet gets an empty range.
        if (!r.col1) {
            r = RangoCeldas{c, f, c, f};
            continue;
        }
        r.col1 = std::min(r.col1, c);
        r.col2 = std::max(r.col2, c);
        r.fila1 = std::min(r.fila1, f);
        r.fila2 = std::max(r.fila2, f);
    }
    hoja_->poner_seleccion(r);
}

void encabezado_empresa(GridHoja* grid, const QString& titulo, int columnas, QWidget* ventana, bool con_logo,
                        int col_logo, int columnas_logo, int fila_logo, int filas_logo)
{
    if (!grid)
        return;
    // Without a window there is no background to take, and an invalid colour is passed on.
    const QColor fondo = ventana ? ventana->palette().color(ventana->backgroundRole()) : QColor();
    encabezado_empresa(conexion(), sesion().empresa, grid->hoja(), titulo, columnas, fondo, con_logo, col_logo,
                       columnas_logo, fila_logo, filas_logo);
}
