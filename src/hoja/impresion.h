#pragma once
// Laying a report out on its sheet and printing it: the row being written
// and the print margins (program-wide values), the company heading, the row and lock helpers, the cell writers
// and the page set-up, and the print command of the preview.
//
// A report window: sets fila_actual; preparar_hoja(h, fila_actual, columns);
// encabezado_empresa(h, title, ...); writes its titles and rows (agregar_fila
// for each); bloquear_hoja(h); for printing configurar_impresion(h) and the
// preview (hoja/ui/vista_previa.h).
#include <QColor>
#include <QString>

#include "bd/resultado.h"
#include "hoja/hoja.h"

class Conexion;
class QPagedPaintDevice;
struct Contexto;
struct DatosEmpresa;

// Program-wide values of the report sheets: the row being written, the
// print margins (twips) and the printer dialog's document type and answer.
// The sheet to print is no value of these: each print is handed its own.
struct ValoresImpresion {
    int fila_actual = 0;
    int margen_izq = 0;
    int margen_der = 0;
    int margen_sup = 0;
    int margen_inf = 0;
    // Printer dialog: the document type whose paper size it presets, and 1
    // when the user cancelled it (0 when the settings were applied).
    QString tipo_doc_impresion;
    int impresora_cancelada = 0;
};

ValoresImpresion& valores_impresion();
void reiniciar_valores_impresion();

// Text may run on into empty neighbours; the column count, then the row count.
void preparar_hoja(Hoja& h, int filas, int columnas);

// The company heading in rows 2 to 4: the company's tax id and name, fiscal
// address and the title, bold, left-aligned and locked, in column 1 or after
// the logo. The area outside the cells takes the window's background colour.
// With `con_logo` the company logo (read on `c`) fills the block of cells
// given (nothing when the company has none). Rows 2 to 4 must exist.
void encabezado_empresa(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo, int columnas,
                        const QColor& fondo_ventana, bool con_logo, int col_logo = 1, int columnas_logo = 1,
                        int fila_logo = 2, int filas_logo = 3);

// Width of a column of that many digits (fractions too) in the sheet's
// font: the unit in which report designs give their column widths.
double ancho_digitos(const Hoja& h, double digitos);

// One more row, which becomes the current row; fila_actual is not changed.
void agregar_fila(Hoja& h);
// Locks every cell of the sheet.
void bloquear_hoja(Hoja& h);
// Gives the sheet the margins and the fixed print options: no row or column headers, grid lines, no border,
// colours, the page rule, every page.
void configurar_impresion(Hoja& h);
// What the margins dialog applies after the margins changed: the margins and
// the fixed options, every page.
void aplicar_margenes(Hoja& h);

// One text cell: the current cell becomes (col, fila); with `ajustar` the
// text wraps and the row takes the height its tallest text needs plus 0.5
// (size below 10) or 1; centred vertically, and horizontally when asked;
// the 3D-light colour when shaded.
void escribir_celda(Hoja& h, int col, int fila, const QString& texto, bool negrita, double tamano, bool bloqueada,
                    bool ajustar, bool centrado, bool sombreado);
// One number cell with thousands separators.
void formato_celda_numero(Hoja& h, int col, int fila, const Decimal& valor, bool negrita, double tamano, bool bloqueada,
                          bool centrado);

// Fixed colours for the system's 3D-light and grey-text colours.
QColor color_luz_3d();
// The grey of the designed heading rows (red, green and blue 192).
QColor gris_encabezado();
QColor color_texto_gris();

// The page footer ("/l Página /p de /pc") and the one with today's date and
// the user's name after it.
QString pie_pagina();
QString pie_con_fecha_usuario(const QString& usuario);

// A page number typed by the user, as a 16-bit integer; refused with "«x»
// no es un número de página" (no whole number; blank: "Escriba el número
// de la página") or "La página 40000 está
// fuera del rango de páginas (hasta 32767)".
Resultado<int> leer_numero_pagina(const QString& texto);

// Sets the sheet to print what the print dialog's choice says: every page,
// the selected cells, one page (`pagina` > 0: that page of the preview; 0:
// the sheet's current page) or the pages typed from `desde` to `hasta`.
// Fails as leer_numero_pagina when a page number cannot be read.
enum class AlcanceImpresion { Todas, Seleccion, PaginaActual, Paginas };
Resultado<void> elegir_alcance(Hoja& h, AlcanceImpresion alcance, int pagina, const QString& desde,
                               const QString& hasta);

// Prints the sheet on the device, `copias` times: every page when
// `todas`, the selected block when `rango`, the current page when
// `pagina_actual`, else pages `desde` to `hasta`. When the context's
// pie_con_usuario is set the footer carries the date and its user. Fails
// with the reason (a page that is no number, a device that cannot print);
// nothing is printed then.
Resultado<void> imprimir_grid(const Contexto& contexto, Hoja& h, bool todas, bool rango, bool pagina_actual,
                              const QString& desde, const QString& hasta, int copias, QPagedPaintDevice& destino);
