/*
 * Writes a sheet to an .xlsx workbook through libxlsxwriter and runs the export around it.
 * exportar_excel() settles the authorization, the folder and the print settings, then calls
 * escribir_xlsx(). That one recalculates the sheet, sets column widths and row heights, merges the
 * spans, writes the cells one by one and closes the workbook. Formatos lends the cells their
 * formats, one per distinct look. The formats belong to the workbook and the picture bytes to a
 * local vector, and both have to last until the workbook is closed.
 */
#include "hoja/exportar.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImage>
#include <xlsxwriter.h>

#include <cmath>
#include <vector>

#include "common/auditoria.h"
#include "common/carpeta_dialogo.h"
#include "common/carpetas.h"
#include "common/clave.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"

namespace {

lxw_color_t color_xlsx(const QColor& c)
{
    // Packs the color as 0xRRGGBB and drops its alpha: 255, 128, 0 gives 0xFF8000.
    return static_cast<lxw_color_t>((c.red() << 16) | (c.green() << 8) | c.blue());
}

uint8_t borde_xlsx(Qt::PenStyle estilo)
{
    switch (estilo) {
        case Qt::NoPen:
            return LXW_BORDER_NONE;
        case Qt::DashLine:
            return LXW_BORDER_DASHED;
        case Qt::DotLine:
            return LXW_BORDER_DOTTED;
        case Qt::DashDotLine:
            return LXW_BORDER_DASH_DOT;
        case Qt::DashDotDotLine:
            return LXW_BORDER_DASH_DOT_DOT;
        default:
            return LXW_BORDER_THIN;
    }
}

bool es_numero(const QVariant& v)
{
    // Goes by the stored type, not the content: the text 007 is no number here and keeps its
    // zeros.
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// The formats of one workbook, one per distinct look of a cell.
class Formatos {
public:
    explicit Formatos(lxw_workbook* libro) : libro_(libro) {}

    lxw_format* de(const Hoja& hoja, int col, int fila, bool numero)
    {
        const Celda& c = hoja.ver(col, fila);
        const QFont fuente = hoja.fuente_celda(col, fila);
        // The cell's own pattern wins over the sheet's; a cell not written as a number gets none.
        const QString patron = numero ? (c.formato.isEmpty() ? hoja.formato_numero() : c.formato) : QString();
        // Everything applied to the format further down has to be in this key, or cells that look
        // different would share one format. Bold counts 1 and strikeout 2, so 3 is both.
        QString clave = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(fuente.family())
                            .arg(fuente.pointSizeF())
                            .arg((fuente.bold() ? 1 : 0) + (fuente.strikeOut() ? 2 : 0))
                            .arg(static_cast<int>(c.alineacion_h))
                            .arg(static_cast<int>(c.alineacion_v))
                            .arg(c.ajustar ? 1 : 0)
                            .arg(c.fondo.isValid() ? c.fondo.name() : QString())
                            .arg(c.letra.isValid() ? c.letra.name() : QString())
                            .arg(patron);
        LineaBorde bordes[4];
        const LadoCelda lados[4] = {LadoIzquierdo, LadoDerecho, LadoSuperior, LadoInferior};
        for (int i = 0; i < 4; ++i) {
            bordes[i] = c.borde(lados[i]);
            clave += QStringLiteral("|%1:%2").arg(static_cast<int>(bordes[i].estilo)).arg(bordes[i].color.name());
        }
        if (lxw_format* f = cache_.value(clave))
            return f;

        lxw_format* f = workbook_add_format(libro_);
        format_set_font_name(f, fuente.family().toUtf8().constData());
        // A font sized in pixels reports -1 here, and the library's default size is kept.
        if (fuente.pointSizeF() > 0)
            format_set_font_size(f, fuente.pointSizeF());
        if (fuente.bold())
            format_set_bold(f);
        if (fuente.strikeOut())
            format_set_font_strikeout(f);
        switch (c.alineacion_h) {
            case AlineacionH::Izquierda:
                format_set_align(f, LXW_ALIGN_LEFT);
                break;
            case AlineacionH::Centro:
                format_set_align(f, LXW_ALIGN_CENTER);
                break;
            case AlineacionH::Derecha:
                format_set_align(f, LXW_ALIGN_RIGHT);
                break;
            case AlineacionH::General:
                break;
        }
        switch (c.alineacion_v) {
            case AlineacionV::Arriba:
                format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
                break;
            case AlineacionV::Centro:
                format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
                break;
            case AlineacionV::Abajo:
                format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
                break;
        }
        if (c.ajustar)
            format_set_text_wrap(f);
        if (c.fondo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, color_xlsx(c.fondo));
        }
        if (c.letra.isValid())
            format_set_font_color(f, color_xlsx(c.letra));
        if (!patron.isEmpty())
            format_set_num_format(f, patron.toUtf8().constData());
        using Poner = void (*)(lxw_format*, uint8_t);
        using Color = void (*)(lxw_format*, lxw_color_t);
        // Both tables follow the order of lados (left, right, top, bottom), because one index
        // picks the border, its setter and its color.
        const Poner poner[4] = {format_set_left, format_set_right, format_set_top, format_set_bottom};
        const Color color[4] = {format_set_left_color, format_set_right_color, format_set_top_color,
                                format_set_bottom_color};
        for (int i = 0; i < 4; ++i) {
            if (bordes[i].estilo == Qt::NoPen)
                continue;
            poner[i](f, borde_xlsx(bordes[i].estilo));
            if (bordes[i].color.isValid())
                color[i](f, color_xlsx(bordes[i].color));
        }
        cache_.insert(clave, f);
        return f;
    }

private:
    // Not owned. workbook_close() frees it along with its formats, so the cached pointers are void
    // after that.
    lxw_workbook* libro_;
    QHash<QString, lxw_format*> cache_;
};

// A worksheet name as spreadsheet programs take it.
QString nombre_de_hoja(const QString& nombre)
{
    // Drops the characters that spreadsheet programs refuse in a sheet name and cuts it to their
    // limit of 31: Ventas 1/2 becomes Ventas 12.
    QString n = nombre;
    for (const QChar ch : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        n.remove(ch);
    n = n.trimmed().left(31);
    return n.isEmpty() ? QStringLiteral("Hoja1") : n;
}

// Writes the cell's value (the format in any case).
lxw_error escribir_celda(lxw_worksheet* hoja_xlsx, Formatos& formatos, const Hoja& hoja, int col, int fila,
                         std::vector<QByteArray>& imagenes)
{
    const Celda& c = hoja.ver(col, fila);
    // Hoja counts rows and columns from 1, libxlsxwriter from 0.
    const lxw_row_t r = static_cast<lxw_row_t>(fila - 1);
    const lxw_col_t k = static_cast<lxw_col_t>(col - 1);
    const QString formula = sin_rangos_vacios(c.formula().trimmed());
    if (!formula.isEmpty()) {
        const QString texto = formula.startsWith(QLatin1Char('=')) ? formula : QLatin1Char('=') + formula;
        // The result is stored beside the formula for programs that open the file without
        // recalculating; infinity and NaN have no numeric form in the file and are stored as 0.
        const double v = hoja.numero(col, fila);
        return worksheet_write_formula_num(hoja_xlsx, r, k, texto.toUtf8().constData(),
                                           formatos.de(hoja, col, fila, true), std::isfinite(v) ? v : 0);
    }
    switch (c.tipo) {
        case TipoCelda::Casilla:
            return worksheet_write_boolean(hoja_xlsx, r, k, hoja.marcada(col, fila) ? 1 : 0,
                                           formatos.de(hoja, col, fila, false));
        case TipoCelda::Imagen: {
            const QImage imagen = c.imagen();
            // Leaves the switch, so a cell without a picture is still written as a plain value or
            // a blank, with its format.
            if (imagen.isNull())
                break;
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            imagen.save(&b, "PNG");
            // The buffer must live until the workbook is closed.
            imagenes.push_back(png);
            const QByteArray& guardada = imagenes.back();
            return worksheet_insert_image_buffer(hoja_xlsx, r, k,
                                                 reinterpret_cast<const unsigned char*>(guardada.constData()),
                                                 static_cast<size_t>(guardada.size()));
        }
        case TipoCelda::Lista:
            return worksheet_write_string(hoja_xlsx, r, k, hoja.texto(col, fila).toUtf8().constData(),
                                          formatos.de(hoja, col, fila, false));
        default:
            break;
    }
    // A NaN or infinite value is not written as a number; it falls through to its text.
    if (es_numero(c.valor) && std::isfinite(c.valor.toDouble()))
        return worksheet_write_number(hoja_xlsx, r, k, c.valor.toDouble(), formatos.de(hoja, col, fila, true));
    const QString texto = c.valor.toString();
    if (!texto.isEmpty())
        return worksheet_write_string(hoja_xlsx, r, k, texto.toUtf8().constData(), formatos.de(hoja, col, fila, false));
    // A blank still carries borders and fill. In a numeric cell it also takes the number pattern,
    // ready for a figure typed in later.
    return worksheet_write_blank(hoja_xlsx, r, k, formatos.de(hoja, col, fila, c.tipo == TipoCelda::Numero));
}

}  // namespace

QString nombre_reporte(const QString& ventana)
{
    QString n = ventana;
    // FrmVentas becomes ReporteVentas; every occurrence is replaced, and frm in small letters is
    // left alone.
    return n.replace(QStringLiteral("Frm"), QStringLiteral("Reporte"), Qt::CaseSensitive);
}

QString archivo_excel_reporte(const QString& carpeta, const QString& ventana, const QDateTime& momento)
{
    return ruta_en_carpeta(carpeta, nombre_reporte(ventana) + momento.toString(QStringLiteral("yyyyMMddHHmmss")));
}

Resultado<void> escribir_xlsx(const Hoja& hoja, const QString& archivo, const QString& nombre_hoja)
{
    // The stored formula results come from hoja.numero(), so they have to be current before
    // anything is written.
    hoja.recalcular();
    const QByteArray ruta = QFile::encodeName(archivo);
    lxw_workbook* libro = workbook_new(ruta.constData());
    if (!libro)
        return Fallo(QStringLiteral("No se pudo crear el libro ") + archivo, TipoFallo::BaseDatos);
    // From here to workbook_close() there is no early return: that call frees the workbook, so
    // failures are noted in error and the work goes on.
    lxw_worksheet* h = workbook_add_worksheet(libro, nombre_de_hoja(nombre_hoja).toUtf8().constData());
    Formatos formatos(libro);
    std::vector<QByteArray> imagenes;
    // Only a starting size: when the vector grows it moves the QByteArray objects, not their
    // bytes, so the pointers given to the library stay valid.
    imagenes.reserve(16);

    const int ultima_columna = hoja.ultima_columna_usada();
    const int ultima_fila = hoja.ultima_fila_usada();
    for (int col = 1; col <= ultima_columna; ++col) {
        // A hidden column is written with its contents and only flagged, so formulas that refer to
        // it still work.
        lxw_row_col_options opciones{};
        opciones.hidden = hoja.columna_visible(col) ? 0 : 1;
        worksheet_set_column_pixels_opt(h, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                                        static_cast<uint32_t>(std::lround(std::max(0.0, hoja.ancho_columna(col)))),
                                        nullptr, &opciones);
    }
    for (int fila = 1; fila <= ultima_fila; ++fila) {
        lxw_row_col_options opciones{};
        opciones.hidden = hoja.fila_visible(fila) ? 0 : 1;
        worksheet_set_row_pixels_opt(h, static_cast<lxw_row_t>(fila - 1),
                                     static_cast<uint32_t>(std::lround(std::max(0.0, hoja.alto_fila(fila)))), nullptr,
                                     &opciones);
    }

    lxw_error error = LXW_NO_ERROR;
    // Spans first: the cells they cover take the anchor's look and no value.
    for (const UnionCeldas& u : hoja.uniones()) {
        // libxlsxwriter refuses to merge a single cell, and spans that start outside the used area
        // are left out.
        if ((u.columnas <= 1 && u.filas <= 1) || u.fila > ultima_fila || u.col > ultima_columna)
            continue;
        // The end is cut to the sheet's size and made zero-based: a span from row 2 over 3 rows
        // covers rows 1 to 3 for the library. The empty text is replaced when the loop below
        // writes the anchor.
        const lxw_error e =
            worksheet_merge_range(h, static_cast<lxw_row_t>(u.fila - 1), static_cast<lxw_col_t>(u.col - 1),
                                  static_cast<lxw_row_t>(std::min(u.fila + u.filas - 1, hoja.filas()) - 1),
                                  static_cast<lxw_col_t>(std::min(u.col + u.columnas - 1, hoja.columnas()) - 1), "",
                                  formatos.de(hoja, u.col, u.fila, hoja.ver(u.col, u.fila).tipo == TipoCelda::Numero));
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    }
    for (int fila = 1; fila <= ultima_fila; ++fila) {
        for (int col = 1; col <= ultima_columna; ++col) {
            // A cell under a span keeps only its formula, which other
            // formulas may read.
            const UnionCeldas* u = hoja.union_en(col, fila);
            if (u && (u->col != col || u->fila != fila) && hoja.ver(col, fila).formula().isEmpty())
                continue;
            const Celda& c = hoja.ver(col, fila);
            // An empty cell is still written when it has a fill, an extra or a span.
            if (c.vacia() && !c.fondo.isValid() && !c.extra && !u)
                continue;
            const lxw_error e = escribir_celda(h, formatos, hoja, col, fila, imagenes);
            if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
                error = e;
        }
    }
    if (hoja.filas_congeladas() > 0 || hoja.columnas_congeladas() > 0)
        worksheet_freeze_panes(h, static_cast<lxw_row_t>(hoja.filas_congeladas()),
                               static_cast<lxw_col_t>(hoja.columnas_congeladas()));
    const ConfigImpresion& imp = hoja.impresion();
    // Gridlines stay visible on screen either way; cuadricula decides only whether they are
    // printed.
    worksheet_gridlines(h, imp.cuadricula ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    // The file has one setting for both kinds of heading, so either flag turns both on.
    if (imp.encabezados_fila || imp.encabezados_columna)
        worksheet_print_row_col_headers(h);
    if (imp.pagina.orientation() == QPageLayout::Landscape)
        worksheet_set_landscape(h);
    // The library takes the code in 8 bits; a size without a code leaves its default paper.
    const int papel = imp.pagina.pageSize().windowsId();
    if (papel > 0 && papel <= 255)
        worksheet_set_paper(h, static_cast<uint8_t>(papel));

    // The file is put together and saved here, so a full disk or a bad path shows up only now. It
    // runs even after an earlier error, which is then the one reported.
    const lxw_error cierre = workbook_close(libro);
    if (error == LXW_NO_ERROR)
        error = cierre;
    if (error != LXW_NO_ERROR)
        return Fallo(QStringLiteral("No se pudo escribir ") + archivo + QStringLiteral(": ") +
                         QString::fromUtf8(lxw_strerror(error)),
                     TipoFallo::BaseDatos);
    return {};
}

Resultado<std::optional<QString>> exportar_excel(Conexion& c, const Contexto& contexto, Hoja& hoja,
                                                 const QString& ventana, const QString& titulo, const QString& modulo,
                                                 DialogosExportacion& dialogos, const QDateTime& momento)
{
    // When the company's setting is on, a valid authorization password has to be given before the
    // folder is asked for.
    const auto con_clave = empresa_logico(c, QStringLiteral("excel"));
    if (!con_clave)
        return con_clave.error();
    if (*con_clave) {
        const auto nombre = validar_clave_autorizacion(c, dialogos.pedir_clave());
        if (!nombre)
            return nombre.error();
        // Recorded at once, so the approval is registered even if the folder choice is then
        // cancelled.
        registrar_auditoria(c, contexto,
                            QStringLiteral("El usuario ") + *nombre +
                                QStringLiteral(" Aprobó exportar a excel en reporte de ") + titulo,
                            modulo, momento);
    }
    const auto carpeta = dialogos.elegir_carpeta(carpeta_datos());
    // Cancelling is not a failure: the result is a success without a path.
    if (!carpeta || carpeta->trimmed().isEmpty())
        return std::optional<QString>();
    const QString archivo = archivo_excel_reporte(*carpeta, ventana, momento);

    // This is a reference into the caller's sheet, so these settings remain after the export.
    // escribir_xlsx() takes gridlines and headings from them.
    ConfigImpresion& imp = hoja.impresion();
    imp.encabezados_fila = false;
    imp.cuadricula = true;
    imp.encabezados_columna = false;
    imp.borde = true;
    imp.color = true;

    const QString libro = archivo + QStringLiteral(".xlsx");
    if (const auto escrito = escribir_xlsx(hoja, libro, nombre_reporte(ventana)); !escrito)
        return escrito.error();
    registrar_auditoria(c, contexto, QStringLiteral("Exportó archivo de excel en ") + titulo, modulo, momento);
    return std::optional<QString>(libro);
}
