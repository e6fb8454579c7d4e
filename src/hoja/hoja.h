#pragma once
// The report sheet: the grid on which every report, review sheet, receipt
// and listing is laid out, printed and exported. It holds no widget: the
// window shows it through GridHoja (hoja/ui/hoja_grid.h), the printer and
// PDF files get it through the renderer (hoja/hoja_pintura.h).
//
// Cells are addressed as (column, row), both from 1, the order in which the
// report code names them. A block of cells is written through Bloque:
//
//     h.celda(2, 4).texto("Total").negrita().alinear(AlineacionH::Derecha);
//     h.fila(9).fondo(Qt::yellow);                 // every column of row 9
//     h.bloque(1, 1, h.columnas(), h.filas()).bloquear();
//
// A column or row of -1 in a block stands for every column or every row.
// Writes outside the sheet's rows and columns are ignored.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextOption>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "bd/decimal.h"
#include "hoja/hoja_formula.h"

enum class TipoCelda {
    Edicion,  // text the user may edit (the default)
    Texto,    // static text
    Numero,   // a number shown with its format
    Imagen,   // a picture
    Casilla,  // check box
    Lista,    // drop-down list of texts
};

enum class AlineacionH { General, Izquierda, Centro, Derecha };
enum class AlineacionV { Arriba, Centro, Abajo };

// Sides of a cell, combined as flags.
enum LadoCelda : int {
    LadoIzquierdo = 1,
    LadoDerecho = 2,
    LadoSuperior = 4,
    LadoInferior = 8,
    LadosTodos = 15,
};

struct LineaBorde {
    Qt::PenStyle estilo = Qt::NoPen;
    QColor color;
};

// The less common attributes of a cell.
struct ExtraCelda {
    LineaBorde bordes[4];  // left, right, top, bottom
    QString nota;
    QString formula;
    QImage imagen;
    QStringList opciones;  // entries of a list cell
    double minimo = -9999999999999.99;
    double maximo = 9999999999999.99;
};

struct Celda {
    QVariant valor;  // QString, double, or bool for a check box; a formula's computed value
    TipoCelda tipo = TipoCelda::Edicion;
    QString formato;  // pattern of a number cell (formatear_numero); empty: the sheet's
    bool negrita = false;
    bool tachado = false;  // struck through
    bool bloqueada = false;
    bool ajustar = false;  // word wrap
    double tamano = 0;     // font size in points; 0: the sheet's
    AlineacionH alineacion_h = AlineacionH::General;
    AlineacionV alineacion_v = AlineacionV::Centro;
    QColor fondo;  // invalid: none
    QColor letra;  // invalid: black
    std::shared_ptr<ExtraCelda> extra;

    // No value, picture or check box: text of a neighbour may run into it.
    bool vacia() const;
    LineaBorde borde(LadoCelda lado) const;
    QString nota() const { return extra ? extra->nota : QString(); }
    QString formula() const { return extra ? extra->formula : QString(); }
    QImage imagen() const { return extra ? extra->imagen : QImage(); }
    QStringList opciones() const { return extra ? extra->opciones : QStringList(); }
    ExtraCelda& extra_propio();
};

// A cell span: the cell at (col, fila) covers `columnas` x `filas` cells.
struct UnionCeldas {
    int col = 0;
    int fila = 0;
    int columnas = 1;
    int filas = 1;
    bool contiene(int c, int f) const { return c >= col && c < col + columnas && f >= fila && f < fila + filas; }
};

// Cells of one row over which a text runs on into empty neighbours.
struct TramoTexto {
    int ancla = 0;  // column whose text it is; 0 when no text runs over the cell
    int desde = 0;
    int hasta = 0;
};

enum class TipoImpresion {
    Todas,         // every page
    Rango,         // the block of cells in `rango`
    PaginaActual,  // the page that holds the current cell
    Paginas,       // pages `pagina_desde` to `pagina_hasta`
};

// How the sheet prints. Margins are in twips (1/1440 inch) inside the
// page's printable area.
struct ConfigImpresion {
    int margen_izq = 0;
    int margen_der = 0;
    int margen_sup = 0;
    int margen_inf = 0;
    bool encabezados_fila = false;
    bool encabezados_columna = false;
    bool cuadricula = true;
    bool borde = false;
    bool color = true;
    // The page rule: landscape when the columns need it, and the columns
    // shrunk to the page width when even that is too narrow.
    bool ajustar_pagina = false;
    TipoImpresion tipo = TipoImpresion::Todas;
    RangoCeldas rango;
    int pagina_desde = 1;
    int pagina_hasta = 1;
    // Footer with the codes "/l", "/c", "/r" (what follows goes left, centre,
    // right), "/p" (page number) and "/pc" (page count).
    QString pie;
    QString nombre_trabajo;
    QPageLayout pagina = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
};

class Hoja;

// A block of cells to write. Every setter applies to each cell of the block
// and returns the block.
class Bloque {
public:
    Bloque(Hoja& hoja, int col1, int fila1, int col2, int fila2);

    Bloque& texto(const QString& t);  // a number cell reads the text as a number
    Bloque& numero(double v);         // makes the cells number cells
    // An amount: the cell keeps the nearest double for display and formulas
    // (exact again at up to 15 significant digits); one that is not
    // valido() shows "#ERROR".
    Bloque& numero(const Decimal& v);
    // The amounts in the block's cells in order, row by row, each as
    // numero(Decimal) writes it; cells past the list are left alone.
    Bloque& numeros(const std::vector<Decimal>& v);
    Bloque& valor(const QVariant& v);   // stored as it is
    Bloque& formula(const QString& f);  // an edit cell becomes a number cell
    Bloque& limpiar();                  // value and formula removed, format kept
    Bloque& tipo(TipoCelda t);
    Bloque& formato(const QString& patron);
    Bloque& negrita(bool si = true);
    Bloque& tachar(bool si = true);
    Bloque& tamano(double puntos);
    Bloque& alinear(AlineacionH a);
    Bloque& alinear_v(AlineacionV a);
    Bloque& fondo(const QColor& c);
    Bloque& letra(const QColor& c);
    Bloque& bloquear(bool si = true);
    Bloque& ajustar(bool si = true);
    // Border on the given sides of every cell of the block.
    Bloque& borde(int lados, const QColor& color = Qt::black, Qt::PenStyle estilo = Qt::SolidLine);
    // Border around the block as a whole.
    Bloque& contorno(const QColor& color = Qt::black, Qt::PenStyle estilo = Qt::SolidLine);
    Bloque& nota(const QString& n);
    Bloque& imagen(const QImage& i);  // makes the cells picture cells
    Bloque& casilla(bool marcada);    // makes the cells check boxes
    Bloque& lista(const QStringList& opciones, const QString& elegida = QString());
    Bloque& limites(double minimo, double maximo);
    // The block becomes one cell span anchored at its first cell.
    Bloque& unir();

    int col1() const { return c1_; }
    int fila1() const { return f1_; }
    int col2() const { return c2_; }
    int fila2() const { return f2_; }
    bool vacio() const { return c1_ > c2_ || f1_ > f2_; }

private:
    template <typename F>
    Bloque& cada(F&& f, bool cambia_valor = false);
    Hoja& h_;
    int c1_, f1_, c2_, f2_;
};

class Hoja : public QObject {
    Q_OBJECT
public:
    explicit Hoja(QObject* padre = nullptr);
    ~Hoja() override;

    // Size.
    int filas() const { return static_cast<int>(filas_.size()); }
    int columnas() const { return static_cast<int>(columnas_.size()); }
    void poner_filas(int n);
    void poner_columnas(int n);

    // The current cell, to which a window's cell commands apply.
    int col_activa() const { return col_activa_; }
    int fila_activa() const { return fila_activa_; }
    void activar(int col, int fila);
    // The block the user selected ((0,0,0,0) when none).
    RangoCeldas seleccion() const { return seleccion_; }
    void poner_seleccion(const RangoCeldas& r);

    // Writing.
    Bloque celda(int col, int fila) { return Bloque(*this, col, fila, col, fila); }
    Bloque bloque(int col1, int fila1, int col2, int fila2) { return Bloque(*this, col1, fila1, col2, fila2); }
    Bloque fila(int fila) { return Bloque(*this, -1, fila, -1, fila); }
    Bloque columna(int col) { return Bloque(*this, col, -1, col, -1); }
    // The current cell (every column of the current row when `toda_la_fila`).
    Bloque activa(bool toda_la_fila = false);

    // Reading. A formula cell answers its computed value.
    const Celda& ver(int col, int fila) const;
    QVariant valor(int col, int fila) const;
    double numero(int col, int fila) const;
    // The amount a cell holds (a number, or a text that reads as one), exact
    // again at `decimales` from the double the sheet keeps (see
    // Bloque::numero(Decimal)); nullopt when it holds no number.
    std::optional<Decimal> decimal(int col, int fila, int decimales = Decimal::escala) const;
    // The text the cell shows: a number in its format, a list's choice.
    QString texto(int col, int fila) const;
    // A number of the sheet as the pattern writes it: taken at the
    // pattern's decimals (at most Decimal::escala) from its shortest decimal
    // form; "#ERROR" when it is no finite number within Decimal's range.
    static QString texto_numero(double valor, const QString& patron);
    bool marcada(int col, int fila) const;
    // Every formula cell, (col, fila).
    std::vector<std::pair<int, int>> celdas_formula() const;
    // Recomputes the formulas whose cells changed; reading does it too.
    void recalcular() const;

    // Spans. A new span replaces the spans it overlaps.
    void unir(int col, int fila, int columnas, int filas);
    void separar(int col, int fila);
    const std::vector<UnionCeldas>& uniones() const { return uniones_; }
    // The span covering the cell, or nullptr.
    const UnionCeldas* union_en(int col, int fila) const;

    // The sheet keeps the listed columns (each at most once), in that
    // order, and drops the others: their cells, widths, hidden marks,
    // classes and page breaks go with them; a formula's column references
    // follow their columns (mover_columnas_formula); a span stays when the
    // columns it covered are still side by side from its first one.
    void reordenar_columnas(const std::vector<int>& columnas);

    // Rows and columns. Sizes are in pixels of a 96 dpi screen.
    double alto_fila(int fila) const;
    void poner_alto_fila(int fila, double alto);  // -1: the default
    bool fila_oculta(int fila) const;
    void ocultar_fila(int fila, bool si = true);
    // Not hidden and taller than 0.
    bool fila_visible(int fila) const { return !fila_oculta(fila) && alto_fila(fila) > 0; }
    double ancho_columna(int col) const;
    void poner_ancho_columna(int col, double ancho);  // -1: the default
    bool columna_oculta(int col) const;
    void ocultar_columna(int col, bool si = true);
    bool columna_visible(int col) const { return !columna_oculta(col) && ancho_columna(col) > 0; }
    // A class the window gives a column ("concepto", "total", ...) and reads back.
    QString clase_columna(int col) const;
    void poner_clase_columna(int col, const QString& clase);
    // The column's heading on screen in place of its letter (empty: the
    // letter); formulas still name the column by its letter.
    QString titulo_columna(int col) const;
    void poner_titulo_columna(int col, const QString& titulo);
    // Page breaks before a row or a column.
    bool salto_fila(int fila) const;
    void poner_salto_fila(int fila, bool si = true);
    bool salto_columna(int col) const;
    void poner_salto_columna(int col, bool si = true);

    double alto_defecto() const { return alto_defecto_; }
    void poner_alto_defecto(double alto);
    double ancho_defecto() const { return ancho_defecto_; }
    void poner_ancho_defecto(double ancho);

    // Rows and columns that stay in view while the rest scrolls.
    int filas_congeladas() const { return filas_congeladas_; }
    int columnas_congeladas() const { return columnas_congeladas_; }
    void congelar(int filas, int columnas);

    // Text may run on into empty neighbour cells.
    bool desbordar() const { return desbordar_; }
    void poner_desbordar(bool si);

    // The sheet's font; a cell changes only its size, weight and strike-through.
    QFont fuente() const { return fuente_; }
    void poner_fuente(const QFont& f);
    QFont fuente_celda(int col, int fila) const;
    // Pattern of number cells without their own ("#,##0.00").
    QString formato_numero() const { return formato_numero_; }
    void poner_formato_numero(const QString& patron);
    // A number cell whose value is no finite number (a formula that divides
    // by 0, or uses one that does) shows empty instead of "#ERROR".
    bool sin_numero_vacio() const { return sin_numero_vacio_; }
    void poner_sin_numero_vacio(bool si);
    // Colour of the area outside the cells.
    QColor color_exterior() const { return color_exterior_; }
    void poner_color_exterior(const QColor& c);

    // The text run over the cell, when overflow is on.
    TramoTexto tramo(int col, int fila) const;
    // Height the row needs for its wrapped texts (default height at least).
    double alto_necesario(int fila) const;
    // Width the text needs in pixels of a 96 dpi screen, in the given font.
    static double ancho_texto(const QString& texto, const QFont& fuente);
    // Width a number cell of the column needs to show its widest number
    // whole (the text and the cell's padding), over the visible rows; cells
    // spanning several columns are left out. 0 when the column shows none.
    double ancho_numeros(int col) const;
    // Each column from col1 to col2 (-1: the last) that is shown (not
    // hidden, wider than 0) and too narrow for its widest number grows to
    // hold it; none ever shrinks. Answers whether one grew.
    bool ajustar_anchos_numeros(int col1 = 1, int col2 = -1);
    // Each shown column from col1 to col2 (-1: the last) in which a text
    // would be cut (not wrapped, too wide for its cell or span and the empty
    // neighbours it runs on into) grows to hold it, up to `maximo` pixels;
    // none ever shrinks. Answers whether one grew.
    bool ajustar_anchos_textos(int col1 = 1, int col2 = -1, double maximo = 480);
    // How a wrapped cell lays its text out: broken at word boundaries, and
    // inside a word only where the word alone is wider than the cell (a
    // formula, a path), so that no text is cut off at its right edge.
    static QTextOption opcion_ajuste(Qt::Alignment alineacion);

    // Last row and column with something to print (values, pictures,
    // colours, borders, and the cells that spans and runs of text cover).
    int ultima_fila_usada() const;
    int ultima_columna_usada() const;

    ConfigImpresion& impresion() { return impresion_; }
    const ConfigImpresion& impresion() const { return impresion_; }

signals:
    // Before and after the row or column count changes.
    void por_redimensionar(int filas, int columnas);
    void redimensionada();
    // Cell contents or formats changed in the block.
    void celdas_cambiadas(int col1, int fila1, int col2, int fila2);
    // Spans, sizes, hidden rows or columns, frozen panes, fonts or overflow.
    void forma_cambiada();
    void activa_cambiada(int col, int fila);

private:
    friend class Bloque;
    struct FilaHoja {
        double alto = -1;
        bool oculta = false;
        bool salto = false;
        std::vector<Celda> celdas;
    };
    struct ColumnaHoja {
        double ancho = -1;
        bool oculta = false;
        bool salto = false;
        QString clase;
        QString titulo;
    };

    bool dentro(int col, int fila) const { return col >= 1 && fila >= 1 && col <= columnas() && fila <= filas(); }
    Celda& celda_propia(int col, int fila);
    void tras_escribir(const Bloque& b, bool cambia_valor);
    // Keeps the list of formula cells: tenia, the cell held a formula before
    // this write; hay, it holds one now.
    void registrar_formula(int col, int fila, bool tenia, bool hay);
    void invalidar_tramos(int fila1 = 0, int fila2 = 0) const;
    void cambio_de_forma();
    double valor_para_formula(int col, int fila, std::vector<char>& estado) const;
    void cambio_de_uniones();
    const std::vector<TramoTexto>& tramos_fila(int fila) const;

    std::vector<FilaHoja> filas_;
    std::vector<ColumnaHoja> columnas_;
    std::vector<UnionCeldas> uniones_;
    // For each row, the spans that cover it (built when first needed, then
    // kept up by unir and by rows added below every span).
    mutable std::vector<std::vector<int>> uniones_por_fila_;
    mutable bool indice_uniones_listo_ = false;
    // No span covers a row below this one.
    mutable int fin_uniones_ = 0;
    void indexar_uniones() const;
    // Position in formulas_ of each formula cell, while recomputing.
    mutable std::unordered_map<qint64, size_t> indice_formulas_;
    std::vector<std::pair<int, int>> formulas_;
    mutable bool formulas_sucias_ = false;
    mutable std::vector<std::vector<TramoTexto>> tramos_;
    mutable std::vector<char> tramos_listos_;
    int col_activa_ = 1;
    int fila_activa_ = 1;
    RangoCeldas seleccion_;
    int filas_congeladas_ = 0;
    int columnas_congeladas_ = 0;
    bool desbordar_ = false;
    double alto_defecto_ = 17;
    double ancho_defecto_ = 64;
    QFont fuente_;
    QString formato_numero_ = QStringLiteral("#,##0.00");
    bool sin_numero_vacio_ = false;
    QColor color_exterior_ = QColor(128, 128, 128);
    ConfigImpresion impresion_;
};
