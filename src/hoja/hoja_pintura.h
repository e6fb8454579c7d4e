#pragma once
// Painting the report sheet: one cell painter that the grid widget and the
// page renderer share, the paginator that lays the sheet out on pages, and
// printing on any paged device (a printer, a PDF file) page by page.
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "hoja/hoja.h"

class QPagedPaintDevice;
class QPainter;

struct OpcionesPintura {
    double escala = 1;        // device pixels per sheet pixel (96 dpi)
    double escala_letra = 1;  // fonts shrunk with a page fitted to its width
    bool cuadricula = true;
    bool color = true;
    bool marcar_notas = false;  // red corner on cells with a note (screen)
    QColor color_cuadricula = QColor(192, 192, 192);
};

// Left edge of a column on the surface; for columnas() + 1 the right edge of
// the last column. Hidden columns have no width.
using PosicionColumna = std::function<double(int col)>;

// Paints the cell (the whole span when it anchors one) into `rect`: its
// background, picture, check box or text (the part of a neighbour's text
// that runs over it included), its right and bottom grid lines and its
// borders. Nothing is painted outside `rect`.
// Where a cell's content stands in it: its own alignment, or by default
// numbers right, check boxes centred, the rest left; vertically centred
// unless it says otherwise.
Qt::Alignment alineacion_de(const Celda& c);

void pintar_celda(QPainter& p, const Hoja& h, int col, int fila, const QRectF& rect, const PosicionColumna& x_col,
                  const OpcionesPintura& o);

// Rows and columns of one printed page.
struct PaginaHoja {
    int col1 = 0;
    int col2 = 0;
    int fila1 = 0;
    int fila2 = 0;
};

// The sheet's print area laid out on pages of a layout, with the sheet's
// print settings (margins, fit rule, cell range, footer). Pages run down
// the rows first, then across the columns; page breaks of rows and columns
// start a new page.
class PaginadorHoja {
public:
    PaginadorHoja(const Hoja& h, const QPageLayout& diseno);

    int total() const { return static_cast<int>(paginas_.size()); }
    const std::vector<PaginaHoja>& paginas() const { return paginas_; }
    // The page that shows the cell; 0 when it is not printed.
    int pagina_de(int col, int fila) const;
    // The layout to print on: the given one, turned to landscape when the
    // fit rule asks for it.
    const QPageLayout& diseno() const { return diseno_; }
    double escala_ajuste() const { return ajuste_; }

    // Paints page n (from 1) with the footer. The painter's origin is the top
    // left corner of the page's printable area, as on a paged device.
    void pintar(QPainter& p, int n) const;

    // The footer text of page n of `total` with its codes replaced, by
    // position: left, centre, right.
    static QStringList pie_de_pagina(const QString& pie, int n, int total);

private:
    void paginar();
    double x_columna(const PaginaHoja& pg, int col) const;
    double y_fila(const PaginaHoja& pg, int fila) const;

    const Hoja& h_;
    QPageLayout diseno_;
    double ajuste_ = 1;
    QRectF area_;      // cells, in sheet pixels from the printable area's corner
    QRectF area_pie_;  // footer
    int col_ini_ = 0, col_fin_ = 0, fila_ini_ = 0, fila_fin_ = 0;
    std::vector<PaginaHoja> paginas_;
};

// Prints the sheet on the device as its print settings say (print type,
// pages, footer), `copias` times over. The device's page layout is used and
// turned to landscape when the fit rule asks for it. Returns the pages
// painted; 0 when there was nothing to print (the device is not started)
// and -1 when the device could not be started.
int imprimir_hoja(const Hoja& h, QPagedPaintDevice& d, int copias = 1);

// The same into a PDF file, on the sheet's own page layout.
bool exportar_pdf(const Hoja& h, const QString& ruta, int copias = 1);
