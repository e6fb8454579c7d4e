/*
 * Paints a sheet with QPainter, either cell by cell (pintar_celda) or page by page
 * (PaginadorHoja::pintar), from the same helpers for backgrounds, contents, grid and borders. The
 * paginator's constructor works out the cell range, the usable area, the orientation, the shrink
 * factor and the pages in sheet pixels; pintar later multiplies them by the device's pixels per
 * sheet pixel. The paginator keeps a reference to the sheet, which must outlive it. imprimir_hoja
 * builds a paginator from the device's layout, chooses page numbers, gives the device the
 * resulting layout and only then starts painting; exportar_pdf does this on a QPdfWriter.
 */
#include "hoja/hoja_pintura.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <set>

namespace {

// Sheet pixels per twip.
constexpr double kPxPorTwip = 96.0 / 1440.0;
// Sheet pixels per typographic point.
constexpr double kPxPorPunto = 96.0 / 72.0;

void linea_borde(QPainter& p, const LineaBorde& b, const QPointF& a, const QPointF& z, double ancho, bool color)
{
    if (b.estilo == Qt::NoPen)
        return;
    // Black stands in both for printing without colour and for a border with no colour of its own.
    // The flat cap ends the line at its end points, so it does not stick out past the cell's
    // corner.
    QPen pen(color && b.color.isValid() ? b.color : QColor(Qt::black), ancho, b.estilo, Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(a, z);
}

void pintar_casilla(QPainter& p, const QRectF& r, Qt::Alignment a, bool marcada, double escala)
{
    // The side is 11 sheet pixels at most and leaves one free on each side in a smaller cell: one
    // 8 pixels high at scale 1 gets a box of 6.
    const double lado = std::min({11.0 * escala, r.width() - 2 * escala, r.height() - 2 * escala});
    // A cell two sheet pixels wide or high, or less, has no room for a box.
    if (lado <= 0)
        return;
    double x = r.center().x() - lado / 2;
    if (a & Qt::AlignLeft)
        x = r.left() + 2 * escala;
    else if (a & Qt::AlignRight)
        x = r.right() - 2 * escala - lado;
    // Only the horizontal alignment moves the box; vertically it is centred whatever the cell
    // says.
    const QRectF caja(x, r.center().y() - lado / 2, lado, lado);
    p.setPen(QPen(Qt::black, std::max(1.0, escala * 0.75)));
    p.setBrush(Qt::white);
    p.drawRect(caja);
    if (marcada) {
        // The tick's points are fractions of the side, so it keeps its shape at any size.
        QPainterPath v;
        v.moveTo(caja.left() + lado * 0.2, caja.top() + lado * 0.5);
        v.lineTo(caja.left() + lado * 0.42, caja.top() + lado * 0.75);
        v.lineTo(caja.left() + lado * 0.8, caja.top() + lado * 0.25);
        p.setPen(QPen(Qt::black, std::max(1.0, escala * 1.5)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(v);
    }
    // Without this the white brush would stay on the painter, and the page border that
    // PaginadorHoja::pintar draws with drawRect would fill the page in white over its cells.
    p.setBrush(Qt::NoBrush);
}

}  // namespace

Qt::Alignment alineacion_de(const Celda& c)
{
    Qt::Alignment a;
    switch (c.alineacion_h) {
        case AlineacionH::Izquierda:
            a = Qt::AlignLeft;
            break;
        case AlineacionH::Centro:
            a = Qt::AlignHCenter;
            break;
        case AlineacionH::Derecha:
            a = Qt::AlignRight;
            break;
        default:
            a = c.tipo == TipoCelda::Numero    ? Qt::AlignRight
                : c.tipo == TipoCelda::Casilla ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
    }
    // Added to the horizontal flag, so the result holds one of each and can go straight to
    // drawText.
    switch (c.alineacion_v) {
        case AlineacionV::Arriba:
            a |= Qt::AlignTop;
            break;
        case AlineacionV::Abajo:
            a |= Qt::AlignBottom;
            break;
        default:
            a |= Qt::AlignVCenter;
    }
    return a;
}

namespace {

// A number never shows part of itself: one wider than its cell shows as
// "###" across the cell, as a spreadsheet does, until the column is widened.
QString numero_visible(const QPainter& p, const QString& s, const QRectF& caja)
{
    // Measured for the painter's device, because the width of a font set in points depends on its
    // resolution, and the box is in device pixels.
    const QFontMetricsF m(p.font(), p.device());
    // The half pixel keeps a number that fits exactly from turning into marks through rounding.
    if (m.horizontalAdvance(s) <= caja.width() + 0.5)
        return s;
    const double almohadilla = std::max(1.0, m.horizontalAdvance(QLatin1Char('#')));
    // Whole marks only, and at least one however narrow the cell: a box of 30 pixels with marks 8
    // wide shows three.
    return QString(std::max(1, static_cast<int>(caja.width() / almohadilla)), QLatin1Char('#'));
}

// The cell's background.
void pintar_fondo(QPainter& p, const Celda& c, const QRectF& rect, const OpcionesPintura& o)
{
    if (o.color && c.fondo.isValid())
        p.fillRect(rect, c.fondo);
}

// The text box of a run of text in the row of `rect`: the cells the run
// covers, or, for centred text, as wide on both sides of its own cell's
// centre as the run's wider side.
QRectF caja_tramo(const Hoja& h, int fila, const TramoTexto& t, Qt::Alignment al, const QRectF& rect,
                  const PosicionColumna& x_col)
{
    // Top and bottom come from the cell's row; only the sides are those of the run.
    QRectF caja = rect;
    caja.setLeft(x_col(t.desde));
    caja.setRight(x_col(t.hasta + 1));
    if (al & Qt::AlignHCenter) {
        // Centred on its own cell (or span), over the neighbours on both
        // sides.
        const UnionCeldas* u = h.union_en(t.ancla, fila);
        // The first column after the text's own cell or span: a span of three columns anchored at
        // 2 gives 5.
        const int fin = u && u->col == t.ancla ? u->col + u->columnas : t.ancla + 1;
        const double centro = (x_col(t.ancla) + x_col(fin)) / 2;
        // For a run from x 0 to 100 whose own cell lies from 20 to 40, the centre is 30 and the
        // wider side 70, so the box goes from -40 to 100 and the text stays centred on 30. The box
        // can therefore reach beyond the run, and the callers' clipping cuts what lies outside.
        const double medio = std::max(centro - caja.left(), caja.right() - centro);
        caja.setLeft(centro - medio);
        caja.setRight(centro + medio);
    }
    return caja;
}

// The text of cell `ancla` of the row in `caja` (before its padding).
// QPainter::drawText clips a text to its box when it does not fit in it.
void pintar_texto(QPainter& p, const Hoja& h, int ancla, int fila, QRectF caja, const OpcionesPintura& o)
{
    // Text, font, colour and alignment are all those of the anchor, even when another cell of the
    // run is being painted.
    const QString s = h.texto(ancla, fila);
    if (s.isEmpty())
        return;
    const Celda& a = h.ver(ancla, fila);
    QFont f = h.fuente_celda(ancla, fila);
    // Points already grow with the device's resolution, so the letters take only escala_letra;
    // using o.escala here would count the resolution twice on a printed page.
    f.setPointSizeF(f.pointSizeF() * o.escala_letra);
    p.setFont(f);
    p.setPen(o.color && a.letra.isValid() ? a.letra : QColor(Qt::black));
    const Qt::Alignment al = alineacion_de(a);
    // Two sheet pixels are left free at each side and one above and below.
    const double relleno = 2 * o.escala;
    caja.adjust(relleno, o.escala, -relleno, -o.escala);
    if (a.ajustar)
        p.drawText(caja, s, Hoja::opcion_ajuste(al));
    else
        p.drawText(caja, static_cast<int>(al), a.tipo == TipoCelda::Numero ? numero_visible(p, s, caja) : s);
}

// What the cell shows inside `rect`: its picture, its check box or its
// text (the part of a neighbour's text that runs over it included).
void pintar_contenido(QPainter& p, const Hoja& h, int col, int fila, const QRectF& rect, const PosicionColumna& x_col,
                      const OpcionesPintura& o, const TramoTexto& t)
{
    const Celda& c = h.ver(col, fila);
    // A picture cell without a picture goes on to the text branches below.
    if (c.tipo == TipoCelda::Imagen && !c.imagen().isNull()) {
        const QImage img = c.imagen();
        QSizeF tam = img.size();
        // The picture is shrunk or enlarged to fill the cell less one sheet pixel on each side,
        // keeping its proportions: one of 200 by 100 in a cell of 52 by 52 at scale 1 is drawn 50
        // by 25.
        tam.scale(rect.size() - QSizeF(2 * o.escala, 2 * o.escala), Qt::KeepAspectRatio);
        const QRectF destino(rect.center().x() - tam.width() / 2, rect.center().y() - tam.height() / 2, tam.width(),
                             tam.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(destino, img);
    } else if (c.tipo == TipoCelda::Casilla) {
        // Tested before the run, so a check box is drawn even where a neighbour's text would run
        // over the cell.
        pintar_casilla(p, rect, alineacion_de(c), c.valor.toBool(), o.escala);
    } else if (t.ancla) {
        // The box is placed by the anchor's alignment, not by that of the cell being painted, so
        // each cell of the run places the text at the same spot.
        pintar_texto(p, h, t.ancla, fila, caja_tramo(h, fila, t, alineacion_de(h.ver(t.ancla, fila)), rect, x_col), o);
    } else {
        pintar_texto(p, h, col, fila, rect, o);
    }
}

// The grid lines of the cell, right and bottom (none between two cells of
// one run of text), as lines to draw.
void lineas_cuadricula(const Hoja& h, int col, int fila, const QRectF& rect, const TramoTexto& t, double ancho_linea,
                       std::vector<QLineF>& lineas)
{
    // Moves the line inwards by half its width, so that all of it lies inside the cell. The width
    // passed in must be that of the pen that later draws the lines.
    const double m = ancho_linea / 2;
    const UnionCeldas* u = h.union_en(col, fila);
    // For a span, the column at its right edge is the one to compare with the end of the run.
    const int ultima = u ? u->col + u->columnas - 1 : col;
    // In a run from column 2 to 4, cells 2 and 3 get no right line and cell 4 does. The bottom
    // line is drawn in every case.
    if (!(t.ancla && ultima < t.hasta))
        lineas.emplace_back(QPointF(rect.right() - m, rect.top()), QPointF(rect.right() - m, rect.bottom()));
    lineas.emplace_back(QPointF(rect.left(), rect.bottom() - m), QPointF(rect.right(), rect.bottom() - m));
}

// Shared by the cell painter and the page painter so that both draw the same grid. The line is
// half a sheet pixel wide but not under one device pixel, which keeps it visible on a shrunken
// page.
QPen pluma_cuadricula(const OpcionesPintura& o)
{
    QPen pen(o.color_cuadricula, std::max(1.0, o.escala * 0.5));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The cell's borders and, on screen, the mark of its note.
void pintar_bordes(QPainter& p, const Celda& c, const QRectF& rect, const OpcionesPintura& o)
{
    // Without `extra` there are neither borders nor a note to draw.
    if (!c.extra)
        return;
    const double b = std::max(1.0, o.escala);
    // As with the grid, half the width inwards keeps each border inside its own cell, where
    // clipping does not cut it.
    const double m = b / 2;
    linea_borde(p, c.borde(LadoIzquierdo), {rect.left() + m, rect.top()}, {rect.left() + m, rect.bottom()}, b, o.color);
    linea_borde(p, c.borde(LadoDerecho), {rect.right() - m, rect.top()}, {rect.right() - m, rect.bottom()}, b, o.color);
    linea_borde(p, c.borde(LadoSuperior), {rect.left(), rect.top() + m}, {rect.right(), rect.top() + m}, b, o.color);
    linea_borde(p, c.borde(LadoInferior), {rect.left(), rect.bottom() - m}, {rect.right(), rect.bottom() - m}, b,
                o.color);
    // The mark is red even when o.color is off; marcar_notas alone decides whether it shows.
    if (o.marcar_notas && !c.nota().isEmpty()) {
        const double lado = 5 * o.escala;
        QPainterPath tri;
        tri.moveTo(rect.right() - lado, rect.top());
        tri.lineTo(rect.right(), rect.top());
        tri.lineTo(rect.right(), rect.top() + lado);
        tri.closeSubpath();
        p.fillPath(tri, Qt::red);
    }
}

// The lines joined where one begins where the one before ends on the same
// line: the grid of a page drawn as its long lines. The points of two
// neighbouring cells' edges are the same but for a rounding.
std::vector<QLineF> lineas_unidas(const std::vector<QLineF>& lineas)
{
    constexpr double tolerancia = 1e-6;
    std::vector<QLineF> r;
    for (const bool horizontal : {true, false}) {
        // Each line as (position across, from, to) along its direction.
        struct Tramo {
            double cruce;
            double desde;
            double hasta;
        };
        std::vector<Tramo> tramos;
        for (const QLineF& l : lineas) {
            // An exact comparison is enough here, because lineas_cuadricula gives both ends of a
            // horizontal line the same y.
            if ((l.y1() == l.y2()) != horizontal)
                continue;
            if (horizontal)
                tramos.push_back({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else
                tramos.push_back({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
        }
        std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) {
            return a.cruce != b.cruce ? a.cruce < b.cruce : a.desde < b.desde;
        });
        std::vector<Tramo> unidos;
        for (const Tramo& t : tramos) {
            if (!unidos.empty() && std::abs(unidos.back().cruce - t.cruce) <= tolerancia &&
                t.desde <= unidos.back().hasta + tolerancia) {
                // Keeps the farther end, since a line may lie wholly within the one before: 0 to
                // 60, 20 to 50 and 60 to 110 at one height become a single line from 0 to 110.
                unidos.back().hasta = std::max(unidos.back().hasta, t.hasta);
                continue;
            }
            unidos.push_back(t);
        }
        for (const Tramo& t : unidos)
            r.push_back(horizontal ? QLineF(t.desde, t.cruce, t.hasta, t.cruce)
                                   : QLineF(t.cruce, t.desde, t.cruce, t.hasta));
    }
    return r;
}

}  // namespace

void pintar_celda(QPainter& p, const Hoja& h, int col, int fila, const QRectF& rect, const PosicionColumna& x_col,
                  const OpcionesPintura& o)
{
    const Celda& c = h.ver(col, fila);
    // Font, pen, brush and clip are changed below; the caller gets its painter back as it was.
    p.save();
    // Intersecting keeps any clip the caller has set. The text box of a run is wider than the
    // cell, and this clip is what leaves only the part that falls in it.
    p.setClipRect(rect, Qt::IntersectClip);
    pintar_fondo(p, c, rect, o);
    const TramoTexto t = h.tramo(col, fila);
    pintar_contenido(p, h, col, fila, rect, x_col, o, t);
    if (o.cuadricula) {
        std::vector<QLineF> lineas;
        // The inset of the lines is taken from the same pen that draws them on the next lines.
        lineas_cuadricula(h, col, fila, rect, t, pluma_cuadricula(o).widthF(), lineas);
        p.setPen(pluma_cuadricula(o));
        p.drawLines(lineas.data(), static_cast<int>(lineas.size()));
    }
    // Painted last, so that the cell's own borders cover the grid lines on the same edges.
    pintar_bordes(p, c, rect, o);
    p.restore();
}

// --- Paginator ---

PaginadorHoja::PaginadorHoja(const Hoja& h, const QPageLayout& diseno) : h_(h), diseno_(diseno)
{
    // The pages are fixed here, but pintar reads widths, heights, cells and settings from the
    // sheet again. The sheet must not change between the two, or the pages would no longer match
    // what is painted.
    paginar();
}

// Each step needs the one before: the range gives the total width, the width decides the
// orientation, the orientation gives the area, the area gives the shrink factor, and the bands are
// cut with area and factor.
void PaginadorHoja::paginar()
{
    const ConfigImpresion& cfg = h_.impresion();
    if (cfg.tipo == TipoImpresion::Rango) {
        // A range is cut to the sheet; one that lies wholly outside ends before it begins and
        // gives no pages.
        col_ini_ = std::max(1, cfg.rango.col1);
        fila_ini_ = std::max(1, cfg.rango.fila1);
        col_fin_ = std::min(h_.columnas(), cfg.rango.col2);
        fila_fin_ = std::min(h_.filas(), cfg.rango.fila2);
    } else {
        col_ini_ = fila_ini_ = 1;
        col_fin_ = h_.ultima_columna_usada();
        fila_fin_ = h_.ultima_fila_usada();
    }

    // The unscaled width of all visible columns. Page breaks between columns do not count here, so
    // the fit rule tries to bring the whole width onto one page.
    double ancho_total = 0;
    for (int c = col_ini_; c <= col_fin_; ++c)
        if (h_.columna_visible(c))
            ancho_total += h_.ancho_columna(c);

    // A lambda because it runs a second time if the page is turned: both area_ and area_pie_
    // depend on the orientation.
    auto calcular_area = [&] {
        const QRectF imprimible = diseno_.paintRect(QPageLayout::Point);
        // From points to sheet pixels: a printable width of 540 points is 720 pixels.
        const QRectF util(0, 0, imprimible.width() * kPxPorPunto, imprimible.height() * kPxPorPunto);
        // The sheet's margins, in twips (1440 are 96 pixels), come on top of those of the page
        // layout, which paintRect has already taken off.
        QRectF a = util.adjusted(cfg.margen_izq * kPxPorTwip, cfg.margen_sup * kPxPorTwip, -cfg.margen_der * kPxPorTwip,
                                 -cfg.margen_inf * kPxPorTwip);
        // Margins larger than the page would give a zero or negative size; the minimum keeps the
        // shrink factor above zero.
        if (a.width() < 10)
            a.setWidth(10);
        if (a.height() < 10)
            a.setHeight(10);
        area_pie_ = QRectF();
        if (!cfg.pie.isEmpty()) {
            // The footer takes its strip from the bottom of the cell area, its height measured in
            // the sheet's font without the page shrink, as pintar draws it.
            const double alto_pie = QFontMetricsF(h_.fuente()).height() * 1.0 + 6;
            area_pie_ = QRectF(a.left(), a.bottom() - alto_pie, a.width(), alto_pie);
            a.setBottom(std::max(a.top() + 10, a.bottom() - alto_pie));
        }
        area_ = a;
    };
    calcular_area();
    // Turning the page is tried before shrinking, and only from portrait; a layout that is already
    // landscape goes straight to the shrink.
    if (cfg.ajustar_pagina && ancho_total > area_.width() && diseno_.orientation() == QPageLayout::Portrait) {
        diseno_.setOrientation(QPageLayout::Landscape);
        calcular_area();
    }
    ajuste_ = 1;
    // Columns 1200 pixels wide on an area of 960 give 0.8. Rows shrink by the same factor, so more
    // of them fit on a page; a narrower sheet is not enlarged.
    if (cfg.ajustar_pagina && ancho_total > area_.width())
        ajuste_ = area_.width() / ancho_total;

    paginas_.clear();
    // With nothing to lay out total() stays 0, and imprimir_hoja then returns 0 without starting
    // the device.
    if (col_fin_ < col_ini_ || fila_fin_ < fila_ini_)
        return;

    // Bands of columns across the page and of rows down it.
    auto bandas = [&](int ini, int fin, double disponible, auto visible, auto medida, auto salto) {
        std::vector<std::pair<int, int>> r;
        // Zero in `desde` means that no band is open, which works because rows and columns count
        // from 1.
        int desde = 0, hasta = 0;
        double usado = 0;
        for (int k = ini; k <= fin; ++k) {
            // A hidden row or column takes no space and neither begins nor ends a band; a page
            // break set on it has no effect.
            if (!visible(k))
                continue;
            const double m = medida(k) * ajuste_;
            // The band is closed before k when k does not fit or carries a page break. With 100
            // available, three rows of 40 give bands 1-2 and 3-3. The first of a band is taken
            // without this test, so one larger than the page still gets a page. The 0.01 absorbs
            // rounding when columns shrunk to the area add up to its width.
            if (desde && (usado + m > disponible + 0.01 || salto(k))) {
                r.emplace_back(desde, hasta);
                desde = 0;
                usado = 0;
            }
            if (!desde)
                desde = k;
            hasta = k;
            usado += m;
        }
        if (desde)
            r.emplace_back(desde, hasta);
        return r;
    };
    const auto cols = bandas(
        col_ini_, col_fin_, area_.width(), [&](int c) { return h_.columna_visible(c); },
        [&](int c) { return h_.ancho_columna(c); }, [&](int c) { return h_.salto_columna(c); });
    const auto filas = bandas(
        fila_ini_, fila_fin_, area_.height(), [&](int f) { return h_.fila_visible(f); },
        [&](int f) { return h_.alto_fila(f); }, [&](int f) { return h_.salto_fila(f); });
    // This order gives the page numbers: with two bands of columns and three of rows, page 4 is
    // the top of the second band of columns.
    for (const auto& [c1, c2] : cols)
        for (const auto& [f1, f2] : filas)
            paginas_.push_back(PaginaHoja{c1, c2, f1, f2});
}

int PaginadorHoja::pagina_de(int col, int fila) const
{
    for (size_t i = 0; i < paginas_.size(); ++i) {
        const PaginaHoja& p = paginas_[i];
        if (col >= p.col1 && col <= p.col2 && fila >= p.fila1 && fila <= p.fila2)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Also answers for columns before the page's first, which pintar needs for spans and runs that
// begin on an earlier page. If the page starts at column 4 and columns 2 and 3 are 80 wide, column
// 2 lies 160 to the left of the area at factor 1.
double PaginadorHoja::x_columna(const PaginaHoja& pg, int col) const
{
    auto ancho = [&](int c) {
        return h_.columna_visible(c) ? h_.ancho_columna(c) * ajuste_ : 0.0;
    };
    double x = area_.left();
    if (col >= pg.col1) {
        for (int c = pg.col1; c < col; ++c)
            x += ancho(c);
    } else {
        for (int c = col; c < pg.col1; ++c)
            x -= ancho(c);
    }
    return x;
}

// The same down the rows; a span anchored above the page gets a top edge above the area.
double PaginadorHoja::y_fila(const PaginaHoja& pg, int fila) const
{
    auto alto = [&](int f) {
        return h_.fila_visible(f) ? h_.alto_fila(f) * ajuste_ : 0.0;
    };
    double y = area_.top();
    if (fila >= pg.fila1) {
        for (int f = pg.fila1; f < fila; ++f)
            y += alto(f);
    } else {
        for (int f = fila; f < pg.fila1; ++f)
            y -= alto(f);
    }
    return y;
}

QStringList PaginadorHoja::pie_de_pagina(const QString& pie, int n, int total)
{
    QString texto = pie;
    // The longer code goes first: replacing "/p" before it would turn "/pc" on page 3 into "3c".
    texto.replace(QStringLiteral("/pc"), QString::number(total));
    texto.replace(QStringLiteral("/p"), QString::number(n));
    QStringList partes(3);
    // Text before any position code goes to the left part.
    int lugar = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('/') && i + 1 < texto.size()) {
            const QChar k = texto[i + 1];
            if (k == QLatin1Char('l') || k == QLatin1Char('c') || k == QLatin1Char('r')) {
                // A position code sends the text that follows to its part, and a repeated one adds
                // to what is there. On page 2, "/lA/p/rB" gives "A2", an empty centre and "B". A
                // slash before any other letter stays in the text.
                lugar = k == QLatin1Char('l') ? 0 : k == QLatin1Char('c') ? 1 : 2;
                ++i;
                continue;
            }
        }
        partes[lugar] += texto[i];
    }
    return partes;
}

void PaginadorHoja::pintar(QPainter& p, int n) const
{
    if (n < 1 || n > total())
        return;
    const PaginaHoja& pg = paginas_[static_cast<size_t>(n - 1)];
    const ConfigImpresion& cfg = h_.impresion();
    // Device pixels per sheet pixel: 6.25 at 600 dpi, and 1 in a PDF written at 96.
    const double e = p.device() ? p.device()->logicalDpiX() / 96.0 : 1.0;

    OpcionesPintura o;
    o.escala = e * ajuste_;
    // Without the factor e, since the font's points already bring in the device's resolution.
    o.escala_letra = ajuste_;
    o.cuadricula = cfg.cuadricula;
    o.color = cfg.color;

    // The edges of the page's columns and rows, added up once as
    // x_columna and y_fila add them.
    std::vector<double> xs, ys;
    double borde = area_.left();
    // One edge more than there are columns, so that x(col + 1) also answers for the right edge of
    // the last one.
    for (int col = pg.col1; col <= pg.col2 + 1; ++col) {
        xs.push_back(borde * e);
        borde += h_.columna_visible(col) ? h_.ancho_columna(col) * ajuste_ : 0.0;
    }
    borde = area_.top();
    for (int fila = pg.fila1; fila <= pg.fila2 + 1; ++fila) {
        ys.push_back(borde * e);
        borde += h_.fila_visible(fila) ? h_.alto_fila(fila) * ajuste_ : 0.0;
    }
    // Columns outside the page come up only through spans and runs that cross its sides; their
    // edges are added up when asked for.
    auto x = [&](int col) {
        return col >= pg.col1 && col <= pg.col2 + 1 ? xs[static_cast<size_t>(col - pg.col1)] : x_columna(pg, col) * e;
    };
    auto y = [&](int fila) {
        return fila >= pg.fila1 && fila <= pg.fila2 + 1 ? ys[static_cast<size_t>(fila - pg.fila1)]
                                                        : y_fila(pg, fila) * e;
    };
    const QRectF area(area_.left() * e, area_.top() * e, area_.width() * e, area_.height() * e);

    p.save();
    // Straight lines stay sharp without smoothing, while letters keep theirs.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Spans and runs from other pages have rectangles that go past the area; this clip cuts them
    // at its edge. The footer lies outside it and is therefore painted after the restore.
    p.setClipRect(area);

    // The cells of the page, each span once from its anchor (even when the
    // anchor lies on an earlier page), with their rectangles.
    struct CeldaPagina {
        int col;
        int fila;
        QRectF rect;
        TramoTexto tramo;
    };
    std::vector<CeldaPagina> celdas;
    // Kept for one page only, so that a span crossing a page break is painted on each page it
    // touches.
    std::set<std::pair<int, int>> anclas_pintadas;
    double derecha = area.left();
    double abajo = area.top();
    for (int fila = pg.fila1; fila <= pg.fila2; ++fila) {
        if (!h_.fila_visible(fila))
            continue;
        for (int col = pg.col1; col <= pg.col2; ++col) {
            if (!h_.columna_visible(col))
                continue;
            QRectF r(x(col), y(fila), x(col + 1) - x(col), y(fila + 1) - y(fila));
            int cc = col, ff = fila;
            if (const UnionCeldas* u = h_.union_en(col, fila)) {
                if (anclas_pintadas.count({u->col, u->fila}))
                    continue;
                anclas_pintadas.insert({u->col, u->fila});
                cc = u->col;
                ff = u->fila;
                // The rectangle of the whole span, even the part on other pages, so that its
                // content keeps its place and each page shows its own piece.
                r = QRectF(QPointF(x(u->col), y(u->fila)), QPointF(x(u->col + u->columnas), y(u->fila + u->filas)));
            }
            celdas.push_back({cc, ff, r, h_.tramo(cc, ff)});
            derecha = std::max(derecha, x(col + 1));
            abajo = std::max(abajo, y(fila + 1));
        }
    }

    // What each cell paints stays inside its rectangle, so the page is
    // painted as each cell would paint itself, a layer at a time: the
    // backgrounds, what the cells show, the grid, the borders. Nothing is
    // clipped cell by cell (a text is clipped to its box when it does not
    // fit in it), which keeps a page of a PDF file short: a run of text
    // over empty neighbours is written once, clipped to the cells it
    // covers on the page.
    for (const CeldaPagina& k : celdas)
        pintar_fondo(p, h_.ver(k.col, k.fila), k.rect, o);
    // Keyed by row and anchor column, as each row can hold several runs.
    std::set<std::pair<int, int>> tramos_pintados;
    for (const CeldaPagina& k : celdas) {
        const TramoTexto& t = k.tramo;
        if (!t.ancla) {
            pintar_contenido(p, h_, k.col, k.fila, k.rect, x, o, t);
            continue;
        }
        // A run at the first of its cells on the page.
        if (!tramos_pintados.insert({k.fila, t.ancla}).second)
            continue;
        p.save();
        // A centred text's box can be wider than its run, so without this clip the text could
        // spill over neighbours outside it. The run is also limited to the page's columns.
        p.setClipRect(QRectF(QPointF(x(std::max(t.desde, pg.col1)), k.rect.top()),
                             QPointF(x(std::min(t.hasta, pg.col2) + 1), k.rect.bottom())),
                      Qt::IntersectClip);
        // k may be a cell other than the anchor; the box is worked out from the run, so the text
        // lands where it would from the anchor.
        pintar_contenido(p, h_, k.col, k.fila, k.rect, x, o, t);
        p.restore();
    }
    if (o.cuadricula) {
        const QPen pluma = pluma_cuadricula(o);
        std::vector<QLineF> lineas;
        for (const CeldaPagina& k : celdas)
            lineas_cuadricula(h_, k.col, k.fila, k.rect, k.tramo, pluma.widthF(), lineas);
        lineas = lineas_unidas(lineas);
        p.setPen(pluma);
        p.drawLines(lineas.data(), static_cast<int>(lineas.size()));
    }
    // After the grid, so that a cell's border is not hidden by a grid line.
    for (const CeldaPagina& k : celdas)
        pintar_bordes(p, h_.ver(k.col, k.fila), k.rect, o);
    const double linea = std::max(1.0, o.escala * 0.5);
    if (cfg.cuadricula) {
        p.setPen(QPen(o.color_cuadricula, linea));
        // The cells draw only right and bottom lines, so the outer left and top lines of the grid
        // are added here, as far as the cells painted.
        p.drawLine(QPointF(area.left() + linea / 2, area.top()), QPointF(area.left() + linea / 2, abajo));
        p.drawLine(QPointF(area.left(), area.top() + linea / 2), QPointF(derecha, area.top() + linea / 2));
    }
    if (cfg.borde) {
        p.setPen(QPen(Qt::black, std::max(1.0, o.escala)));
        p.drawRect(QRectF(QPointF(area.left(), area.top()), QPointF(derecha, abajo)));
    }
    p.restore();

    if (!cfg.pie.isEmpty() && !area_pie_.isEmpty()) {
        const QStringList partes = pie_de_pagina(cfg.pie, n, total());
        const QRectF r(area_pie_.left() * e, area_pie_.top() * e, area_pie_.width() * e, area_pie_.height() * e);
        p.save();
        // The sheet's own font without the page shrink, which matches the strip reserved in
        // paginar.
        p.setFont(h_.fuente());
        p.setPen(Qt::black);
        // In the order in which pie_de_pagina returns its parts.
        const Qt::Alignment lugares[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < 3; ++i)
            if (!partes[i].trimmed().isEmpty())
                p.drawText(r, static_cast<int>(lugares[i] | Qt::AlignBottom), partes[i]);
        p.restore();
    }
}

// --- Printing ---

namespace {

// Returns numbers from 1 to total() in printing order, possibly none. A cell range needs no case
// of its own, because the paginator has already laid out only that range.
std::vector<int> paginas_pedidas(const Hoja& h, const PaginadorHoja& pg)
{
    const ConfigImpresion& cfg = h.impresion();
    std::vector<int> r;
    const int total = pg.total();
    switch (cfg.tipo) {
        case TipoImpresion::PaginaActual:
            // If the active cell is on no page, the list stays empty and nothing is printed.
            if (const int n = pg.pagina_de(h.col_activa(), h.fila_activa()))
                r.push_back(n);
            break;
        case TipoImpresion::Paginas: {
            // A range typed backwards prints the same pages as the right way round.
            const int desde = std::max(1, std::min(cfg.pagina_desde, cfg.pagina_hasta));
            // From 5 to 2 on a sheet of four pages gives pages 2, 3 and 4.
            const int hasta = std::min(total, std::max(cfg.pagina_desde, cfg.pagina_hasta));
            for (int n = desde; n <= hasta; ++n)
                r.push_back(n);
            break;
        }
        default:
            for (int n = 1; n <= total; ++n)
                r.push_back(n);
    }
    return r;
}

}  // namespace

int imprimir_hoja(const Hoja& h, QPagedPaintDevice& d, int copias)
{
    const PaginadorHoja pg(h, d.pageLayout());
    const std::vector<int> paginas = paginas_pedidas(h, pg);
    if (paginas.empty() || copias < 1)
        return 0;
    // Set before painting begins, so that the first page already has the orientation the paginator
    // chose.
    d.setPageLayout(pg.diseno());
    QPainter p;
    if (!p.begin(&d))
        return -1;
    int pintadas = 0;
    for (int copia = 0; copia < copias; ++copia) {
        for (int n : paginas) {
            // begin opens the first page itself; asking for a new one before it would leave a
            // blank page in front.
            if (pintadas)
                d.newPage();
            pg.pintar(p, n);
            ++pintadas;
        }
    }
    p.end();
    // Counts all copies: three pages twice over return 6, painted as 1, 2, 3, 1, 2, 3.
    return pintadas;
}

bool exportar_pdf(const Hoja& h, const QString& ruta, int copias)
{
    QPdfWriter pdf(ruta);
    // Sheet pixels are 1/96 inch: the PDF keeps that unit (its drawing is
    // vector, so nothing is lost).
    pdf.setResolution(96);
    // Must come before imprimir_hoja, which reads the page layout back from the device to lay out
    // the sheet.
    pdf.setPageLayout(h.impresion().pagina);
    pdf.setCreator(QCoreApplication::organizationName());
    pdf.setTitle(h.impresion().nombre_trabajo);
    // Having no pages to print and failing to start the file both answer false.
    return imprimir_hoja(h, pdf, copias) > 0;
}
