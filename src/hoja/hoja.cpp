/*
 * Keeps a sheet in memory: rows of typed cells with formats, formulas, spans, sizes and the
 * stretches of text that run over empty neighbours. Writers go through a Bloque, whose cada
 * changes the cells of a clamped rectangle and then calls tras_escribir once to mark formulas
 * stale after a value change, drop cached text runs and signal. Reads through ver recompute stale
 * formulas first, so results are worked out on demand. Methods that alter spans or the grid's size
 * keep three things in step: the formula list, the index of spans by row and the run cache.
 */
#include "hoja/hoja.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "common/formato.h"

namespace {

// A formula's result rounded half away from zero on its decimal text (15
// significant digits), free of the binary representation error; the
// sheet's formulas work on doubles, as they are only shown.
double redondear_formula(double valor, int decimales)
{
    // NaN and infinity have no digits to round, and zero has no leading digit, so they leave as
    // they came.
    if (!std::isfinite(valor) || valor == 0)
        return valor;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    // buf: "d.dddddddddddddde[+-]XX": 15 significant digits
    std::string digitos;
    digitos += buf[0];
    digitos.append(buf + 2, 14);
    const int exponente = std::atoi(std::strchr(buf, 'e') + 1);
    // For 1.005 and 2 decimals the digits are 1005 and zeros with exponent 0, so 3 are kept. The
    // next digit is 5, "100" becomes "101" and the result is 1.01, where the double itself lies
    // slightly below 1.005 and would round down.
    const int guardar = exponente + decimales + 1;  // digits kept
    // The value already has no digit past the wanted decimals within its 15. With 10 decimals this
    // holds from 10000 on: exponent 4 asks for 15 digits.
    if (guardar >= static_cast<int>(digitos.size()))
        return valor;
    // The first digit lies more than one place beyond the last decimal kept, so even rounding up
    // cannot reach it. Multiplying by the value gives a zero that keeps its sign.
    if (guardar < 0)
        return 0.0 * valor;
    const bool subir = digitos[static_cast<size_t>(guardar)] >= '5';
    std::string kept = digitos.substr(0, static_cast<size_t>(guardar));
    int exp_final = exponente;
    if (subir) {
        int i = static_cast<int>(kept.size()) - 1;
        // The carry walks left through the nines and stops at the first other digit.
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry left the number, so it gains a digit: 9.996 to 2 decimals turns "999" into
        // "000", then "1000" with exponent 1, which reads as 10. It also serves when no digit was
        // kept: 0.006 to 2 decimals starts from an empty text and becomes 1 with exponent -2, that
        // is 0.01.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++exp_final;
        }
    }
    // Nothing was kept and nothing rounded up, as for 0.004 to 2 decimals.
    if (kept.empty())
        return 0.0 * valor;
    // kept holds the leading digits of d.ddd x 10^exp_final.
    const std::string texto =
        kept.substr(0, 1) + "." + (kept.size() > 1 ? kept.substr(1) : "0") + "e" + std::to_string(exp_final);
    const double r = std::strtod(texto.c_str(), nullptr);
    return valor < 0 ? -r : r;
}

// One shared cell answers reads outside the sheet and beyond the written part of a row, so ver can
// return a reference in those cases too.
const Celda& celda_vacia()
{
    static const Celda c;
    return c;
}

// A number written in a cell by the user or the caller: "1.234,56" as the
// office writes it, or "1234.56"; silent, unlike texto_a_numero.
std::optional<double> numero_de_texto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Groups of exactly three digits after a point are thousands: "1.234" reads as 1234, while
    // "12.5" and "1234.56" do not match and keep their decimal point. A comma anywhere also
    // selects the office's notation.
    static const QRegularExpression miles(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (t.contains(QLatin1Char(',')) || miles.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reads a stored value as a number, with 0 for text that is not one. A bool falls to the default
// and gives 0, so a caller that wants 1 for a marked box must test for it before, as Hoja::numero
// does.
double numero_de_valor(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return v.toDouble();
        case QMetaType::QString:
            return numero_de_texto(v.toString()).value_or(0);
        default:
            return 0;
    }
}

// Tells a value stored as a number from a text that merely reads as one. Bool is left out, so the
// mark of a box is not formatted or measured as an amount.
bool es_numerico(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

qint64 clave_celda(int col, int fila)
{
    // The row fills the high 32 bits and the column the low ones, so two cells of the sheet cannot
    // share a key. Column 3 of row 2 gives 2 * 2^32 + 3.
    return (static_cast<qint64>(fila) << 32) | static_cast<quint32>(col);
}

// The position of a side in ExtraCelda::bordes: left, right, top, bottom. Bloque::contorno writes
// these positions as plain numbers, so the two must change together.
int indice_lado(LadoCelda lado)
{
    switch (lado) {
        case LadoIzquierdo:
            return 0;
        case LadoDerecho:
            return 1;
        case LadoSuperior:
            return 2;
        default:
            return 3;
    }
}

}  // namespace

// --- Celda ---

bool Celda::vacia() const
{
    // A box shows something even when unmarked. Likewise a formula counts as content before its
    // result exists, and a stored 0 is content. A picture cell without a picture is judged by its
    // value, and formats do not count here.
    if (tipo == TipoCelda::Casilla)
        return false;
    if (tipo == TipoCelda::Imagen && extra && !extra->imagen.isNull())
        return false;
    if (extra && !extra->formula.isEmpty())
        return false;
    if (!valor.isValid() || valor.isNull())
        return true;
    return valor.typeId() == QMetaType::QString && valor.toString().isEmpty();
}

LineaBorde Celda::borde(LadoCelda lado) const
{
    return extra ? extra->bordes[indice_lado(lado)] : LineaBorde();
}

// Copies of a cell share one extra until one of them is written. Changes to it go through here,
// which creates it when missing and splits it off when shared; writing through the pointer
// directly would alter the other copies as well.
ExtraCelda& Celda::extra_propio()
{
    if (!extra)
        extra = std::make_shared<ExtraCelda>();
    else if (extra.use_count() > 1)
        extra = std::make_shared<ExtraCelda>(*extra);
    return *extra;
}

// --- Bloque ---

Bloque::Bloque(Hoja& hoja, int col1, int fila1, int col2, int fila2) : h_(hoja)
{
    // For a start -1 means the first row or column, for an end the last. Other limits are cut to
    // the sheet as it is now, so rows 12 to 15 of a 10-row sheet become 12 to 10, an inverted
    // range without cells. The limits do not follow a later resize, so take a new block after one.
    c1_ = col1 == -1 ? 1 : std::max(1, col1);
    f1_ = fila1 == -1 ? 1 : std::max(1, fila1);
    c2_ = col2 == -1 ? h_.columnas() : std::min(h_.columnas(), col2);
    f2_ = fila2 == -1 ? h_.filas() : std::min(h_.filas(), fila2);
}

template <typename F>
Bloque& Bloque::cada(F&& f, bool cambia_valor)
{
    if (vacio())
        return *this;
    // The order is row by row and left to right, and numeros relies on it to hand out its values.
    // celda_propia creates the cells that were not yet stored.
    for (int fila = f1_; fila <= f2_; ++fila)
        for (int col = c1_; col <= c2_; ++col)
            f(h_.celda_propia(col, fila), col, fila);
    // One call for the whole block: a large block sends one signal instead of one for each cell.
    h_.tras_escribir(*this, cambia_valor);
    return *this;
}

namespace {
// Only Bloque::formula gives a cell a formula, so a cell without one is not
// in the sheet's list and writing it needs no look-up there.
bool quitar_formula(Celda& c)
{
    if (!c.extra || c.extra->formula.isEmpty())
        return false;
    // The extra is split off first, so a copy of this cell keeps its own formula. The caller must
    // then tell registrar_formula, or the sheet's list would still name this cell.
    c.extra_propio().formula.clear();
    return true;
}
}  // namespace

Bloque& Bloque::texto(const QString& t)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            if (c.tipo == TipoCelda::Numero) {
                // In a number cell a readable text is stored as a number and an empty one leaves
                // the cell without a value. Other text stays as text, which is how "#ERROR" can
                // stand in a number cell.
                const auto n = numero_de_texto(t);
                c.valor = n ? QVariant(*n) : (t.isEmpty() ? QVariant() : QVariant(t));
            } else {
                c.valor = t;
            }
        },
        true);
}

Bloque& Bloque::numero(double v)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.tipo = TipoCelda::Numero;
            c.valor = v;
        },
        true);
}

Bloque& Bloque::numero(const Decimal& v)
{
    // An invalid amount becomes a visible text in a number cell. The type is set first and texto
    // then drops an earlier formula; Hoja::texto shows the word as it stands and Hoja::numero
    // reads it as 0.
    if (!v.valido())
        return tipo(TipoCelda::Numero).texto(QStringLiteral("#ERROR"));
    return numero(v.a_doble());
}

Bloque& Bloque::numeros(const std::vector<Decimal>& v)
{
    // The position runs on across the rows: three values over a block of 2 by 2 fill the first row
    // and the first cell of the second. Cells left over keep their content, and values left over
    // are ignored.
    size_t i = 0;
    return cada(
        [&](Celda& c, int col, int fila) {
            if (i >= v.size())
                return;
            const Decimal& d = v[i++];
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.tipo = TipoCelda::Numero;
            c.valor = d.valido() ? QVariant(d.a_doble()) : QVariant(QStringLiteral("#ERROR"));
        },
        true);
}

// Stores the value just as given and leaves the cell's type alone, unlike texto, which converts
// for a number cell.
Bloque& Bloque::valor(const QVariant& v)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.valor = v;
        },
        true);
}

Bloque& Bloque::formula(const QString& f)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            // Read before the new text is stored, since registrar_formula needs to know whether
            // the cell was listed already. An empty text takes the cell off the list.
            const bool tenia = c.extra && !c.extra->formula.isEmpty();
            c.extra_propio().formula = f;
            h_.registrar_formula(col, fila, tenia, !f.isEmpty());
            if (c.tipo == TipoCelda::Edicion)
                c.tipo = TipoCelda::Numero;
            // Without a value the next recalcular finds no earlier result to compare with and
            // signals the cell even when the new result is 0.
            c.valor = QVariant();
        },
        true);
}

// Removes content only: value, formula and picture. The type, formats, borders and note stay for
// the next value.
Bloque& Bloque::limpiar()
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.valor = QVariant();
            // An extra is not created just to hold a null picture: its mere presence makes
            // ultima_fila_usada and ultima_columna_usada count the cell as used.
            if (c.extra)
                c.extra_propio().imagen = QImage();
        },
        true);
}

Bloque& Bloque::tipo(TipoCelda t)
{
    return cada(
        [&](Celda& c, int, int) {
            // A change of type converts what is stored: "1.234,56" becomes 1234.56 in a number
            // cell, while text that is not a number stays as it is.
            if (t == TipoCelda::Numero && c.valor.typeId() == QMetaType::QString) {
                if (const auto n = numero_de_texto(c.valor.toString()))
                    c.valor = *n;
            } else if ((t == TipoCelda::Texto || t == TipoCelda::Edicion) && es_numerico(c.valor) &&
                       c.formula().isEmpty()) {
                // The reverse change turns an amount into text. A cell with a formula is passed
                // over, because its value is a computed result that must stay numeric.
                c.valor = QVariant(c.valor.toString());
            }
            c.tipo = t;
        },
        true);
}

Bloque& Bloque::formato(const QString& patron)
{
    // The format writers pass no cambia_valor, unlike the writers of content: what a cell looks
    // like does not alter a formula's result.
    return cada([&](Celda& c, int, int) { c.formato = patron; });
}

Bloque& Bloque::negrita(bool si)
{
    return cada([&](Celda& c, int, int) { c.negrita = si; });
}

Bloque& Bloque::tachar(bool si)
{
    return cada([&](Celda& c, int, int) { c.tachado = si; });
}

Bloque& Bloque::tamano(double puntos)
{
    return cada([&](Celda& c, int, int) { c.tamano = puntos; });
}

Bloque& Bloque::alinear(AlineacionH a)
{
    return cada([&](Celda& c, int, int) { c.alineacion_h = a; });
}

Bloque& Bloque::alinear_v(AlineacionV a)
{
    return cada([&](Celda& c, int, int) { c.alineacion_v = a; });
}

Bloque& Bloque::fondo(const QColor& color)
{
    return cada([&](Celda& c, int, int) { c.fondo = color; });
}

Bloque& Bloque::letra(const QColor& color)
{
    return cada([&](Celda& c, int, int) { c.letra = color; });
}

Bloque& Bloque::bloquear(bool si)
{
    return cada([&](Celda& c, int, int) { c.bloqueada = si; });
}

Bloque& Bloque::ajustar(bool si)
{
    return cada([&](Celda& c, int, int) { c.ajustar = si; });
}

Bloque& Bloque::borde(int lados, const QColor& color, Qt::PenStyle estilo)
{
    // lados is a set of bits, so several sides can be given at once, and the sides left out keep
    // their lines. The lines go on the cells inside the block too; for its outer edge alone there
    // is contorno.
    return cada([&](Celda& c, int, int) {
        for (LadoCelda l : {LadoIzquierdo, LadoDerecho, LadoSuperior, LadoInferior})
            if (lados & l)
                c.extra_propio().bordes[indice_lado(l)] = LineaBorde{estilo, color};
    });
}

Bloque& Bloque::contorno(const QColor& color, Qt::PenStyle estilo)
{
    const LineaBorde linea{estilo, color};
    // A cell gets just the sides that lie on the block's edge: in a block of 3 by 3 the centre
    // gets none and a corner two, while a block of one cell gets four. The positions are those of
    // indice_lado.
    return cada([&](Celda& c, int col, int fila) {
        if (col == c1_)
            c.extra_propio().bordes[0] = linea;
        if (col == c2_)
            c.extra_propio().bordes[1] = linea;
        if (fila == f1_)
            c.extra_propio().bordes[2] = linea;
        if (fila == f2_)
            c.extra_propio().bordes[3] = linea;
    });
}

Bloque& Bloque::nota(const QString& n)
{
    return cada([&](Celda& c, int, int) { c.extra_propio().nota = n; });
}

Bloque& Bloque::imagen(const QImage& i)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.tipo = TipoCelda::Imagen;
            // The picture lives in the extra. With no value beside it, a cell given a null picture
            // counts as empty.
            c.valor = QVariant();
            c.extra_propio().imagen = i;
        },
        true);
}

Bloque& Bloque::casilla(bool marcada)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.tipo = TipoCelda::Casilla;
            // Stored as a bool, which Hoja::numero reads as 1 or 0 but a formula reads as 0, so
            // marked boxes cannot be counted with SUM.
            c.valor = marcada;
        },
        true);
}

// The choice is stored without looking for it among the options, so a text outside the list is
// kept and shown.
Bloque& Bloque::lista(const QStringList& opciones, const QString& elegida)
{
    return cada(
        [&](Celda& c, int col, int fila) {
            if (quitar_formula(c))
                h_.registrar_formula(col, fila, true, false);
            c.tipo = TipoCelda::Lista;
            c.extra_propio().opciones = opciones;
            c.valor = elegida;
        },
        true);
}

// Stores the range alone; a value already in the cell is neither checked nor moved into it.
Bloque& Bloque::limites(double minimo, double maximo)
{
    return cada([&](Celda& c, int, int) {
        c.extra_propio().minimo = minimo;
        c.extra_propio().maximo = maximo;
    });
}

Bloque& Bloque::unir()
{
    // The limits are inclusive and a span wants counts: columns 2 to 4 make 4 - 2 + 1 = 3. As the
    // block was cut to the sheet, so is the span.
    if (!vacio())
        h_.unir(c1_, f1_, c2_ - c1_ + 1, f2_ - f1_ + 1);
    return *this;
}

// --- Hoja ---

Hoja::Hoja(QObject* padre) : QObject(padre), fuente_(QStringLiteral("Arial"))
{
    fuente_.setPointSizeF(8);
}

Hoja::~Hoja() = default;

void Hoja::poner_filas(int n)
{
    n = std::max(0, n);
    if (n == filas())
        return;
    // Listeners hear the coming size while the old rows are still there, and redimensionada once
    // the new state is complete.
    emit por_redimensionar(n, columnas());
    const int antes = filas();
    const bool menos = n < antes;
    filas_.resize(static_cast<size_t>(n));
    // Both run caches have one entry for each row and are indexed without a check, so they must
    // change size together with the rows.
    tramos_.resize(static_cast<size_t>(n));
    tramos_listos_.resize(static_cast<size_t>(n), 0);
    // New rows are empty: a formula reads them as it read the rows beyond
    // the sheet (0), and no formula or span lies beyond the old end.
    if (menos) {
        // Formulas and spans that start below the new end go with their rows. A span that starts
        // above it stays whole, even where it reaches past the end. The remaining formulas may
        // have read removed cells, so they are marked stale.
        std::erase_if(formulas_, [n](const auto& p) { return p.second > n; });
        std::erase_if(uniones_, [n](const UnionCeldas& u) { return u.fila > n; });
        if (!formulas_.empty())
            formulas_sucias_ = true;
    }
    // New rows that no span reaches keep the index of spans by row: a report
    // that adds its rows one by one as it writes them, spans among them,
    // never builds it again.
    if (!menos && indice_uniones_listo_ && fin_uniones_ <= antes)
        uniones_por_fila_.resize(static_cast<size_t>(n));
    else
        indice_uniones_listo_ = false;
    emit redimensionada();
}

void Hoja::poner_columnas(int n)
{
    n = std::max(0, n);
    if (n == columnas())
        return;
    emit por_redimensionar(filas(), n);
    columnas_.resize(static_cast<size_t>(n));
    // A row stores cells only up to the last one written, so more columns need no work here and
    // fewer cut the longer rows.
    for (FilaHoja& f : filas_)
        if (static_cast<int>(f.celdas.size()) > n)
            f.celdas.resize(static_cast<size_t>(n));
    std::erase_if(formulas_, [n](const auto& p) { return p.first > n; });
    std::erase_if(uniones_, [n](const UnionCeldas& u) { return u.col > n; });
    indice_uniones_listo_ = false;
    if (!formulas_.empty())
        formulas_sucias_ = true;
    // A row's run list has an entry for each column. A list kept from before would be too short
    // for the columns just added, and tramo would read past its end.
    invalidar_tramos();
    emit redimensionada();
}

// Puts old column orden[i] at place i + 1. A number outside the sheet gives a blank column, and an
// old column not named is dropped. With three columns and the order {3, 1}, nueva becomes {0, 2,
// 0, 1}: column 1 moves to 2, column 3 to 1 and column 2 goes.
void Hoja::reordenar_columnas(const std::vector<int>& orden)
{
    const int n = static_cast<int>(orden.size());
    // The new column of each old one (0: gone).
    std::vector<int> nueva(static_cast<size_t>(columnas()) + 1, 0);
    for (int i = 0; i < n; ++i)
        if (orden[i] >= 1 && orden[i] <= columnas())
            nueva[static_cast<size_t>(orden[i])] = i + 1;
    auto nueva_de = [&nueva](int c) {
        return c >= 1 && c < static_cast<int>(nueva.size()) ? nueva[static_cast<size_t>(c)] : 0;
    };
    emit por_redimensionar(filas(), n);
    std::vector<ColumnaHoja> columnas_nuevas;
    for (int c : orden)
        columnas_nuevas.push_back(c >= 1 && c <= columnas() ? columnas_[static_cast<size_t>(c - 1)] : ColumnaHoja{});
    for (FilaHoja& f : filas_) {
        // Rows leave this loop with n cells each, which lets the formulas below be reached by
        // index without growing a row.
        std::vector<Celda> celdas(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            if (orden[i] >= 1 && orden[i] <= static_cast<int>(f.celdas.size()))
                celdas[static_cast<size_t>(i)] = f.celdas[static_cast<size_t>(orden[i] - 1)];
        f.celdas = std::move(celdas);
    }
    columnas_ = std::move(columnas_nuevas);

    std::vector<std::pair<int, int>> formulas;
    for (const auto& [col, fila] : formulas_) {
        // The list follows the cells, and the text of a formula is rewritten with the same map so
        // that its references go with the moved columns. A formula in a dropped column leaves the
        // list.
        const int c = nueva_de(col);
        if (!c)
            continue;
        formulas.emplace_back(c, fila);
        Celda& celda = filas_[static_cast<size_t>(fila - 1)].celdas[static_cast<size_t>(c - 1)];
        celda.extra_propio().formula = mover_columnas_formula(celda.formula(), nueva_de);
    }
    formulas_ = std::move(formulas);
    formulas_sucias_ = !formulas_.empty();

    std::vector<UnionCeldas> uniones;
    for (UnionCeldas u : uniones_) {
        const int c = nueva_de(u.col);
        if (!c)
            continue;
        int ancho = 1;
        // A span keeps the columns that still lie side by side in the same order. If columns 2, 3
        // and 4 move to 5, 6 and 9, it starts at 5 and is 2 wide. When its first column is
        // dropped, the whole span goes.
        while (ancho < u.columnas && nueva_de(u.col + ancho) == c + ancho)
            ++ancho;
        u.col = c;
        u.columnas = ancho;
        if (u.columnas > 1 || u.filas > 1)
            uniones.push_back(u);
    }
    uniones_ = std::move(uniones);
    indice_uniones_listo_ = false;
    // A dropped active column gives 0, which becomes column 1. The upper limit is at least 1,
    // because clamp needs ordered limits even when the order is empty.
    col_activa_ = std::clamp(nueva_de(col_activa_), 1, std::max(1, n));
    invalidar_tramos();
    emit redimensionada();
    emit forma_cambiada();
}

void Hoja::activar(int col, int fila)
{
    // Setting the same cell again is silent. The position itself is not checked against the sheet.
    if (col == col_activa_ && fila == fila_activa_)
        return;
    col_activa_ = col;
    fila_activa_ = fila;
    emit activa_cambiada(col, fila);
}

void Hoja::poner_seleccion(const RangoCeldas& r)
{
    seleccion_ = r;
}

Bloque Hoja::activa(bool toda_la_fila)
{
    return toda_la_fila ? fila(fila_activa_) : celda(col_activa_, fila_activa_);
}

// The cell for writing, created when the row is still shorter. The position must lie inside the
// sheet, as nothing is checked here. Growing the row may move its cells, so a reference taken
// earlier from the same row may no longer hold.
Celda& Hoja::celda_propia(int col, int fila)
{
    auto& celdas = filas_[static_cast<size_t>(fila - 1)].celdas;
    if (static_cast<int>(celdas.size()) < col) {
        // Room for the whole row at once: a row is mostly written left to right.
        if (celdas.capacity() < static_cast<size_t>(col))
            celdas.reserve(static_cast<size_t>(std::max(col, columnas())));
        celdas.resize(static_cast<size_t>(col));
    }
    return celdas[static_cast<size_t>(col - 1)];
}

void Hoja::tras_escribir(const Bloque& b, bool cambia_valor)
{
    // Formulas are just marked here and computed at the next read, so a long series of writes
    // costs one recalculation instead of one for each write.
    if (cambia_valor && !formulas_.empty())
        formulas_sucias_ = true;
    invalidar_tramos(b.fila1(), b.fila2());
    // A run of text may now reach other cells of the rows.
    if (desbordar_)
        emit celdas_cambiadas(1, b.fila1(), columnas(), b.fila2());
    else
        emit celdas_cambiadas(b.col1(), b.fila1(), b.col2(), b.fila2());
}

// Keeps formulas_ equal to the set of cells that hold a formula. The two flags say what the cell
// had and what it has now: a listed cell is not added twice, and a cell that had none costs no
// search.
void Hoja::registrar_formula(int col, int fila, bool tenia, bool hay)
{
    const auto p = std::make_pair(col, fila);
    if (hay && !tenia) {
        formulas_.push_back(p);
    } else if (!hay && tenia) {
        const auto it = std::find(formulas_.begin(), formulas_.end(), p);
        if (it != formulas_.end())
            formulas_.erase(it);
    }
    if (hay)
        formulas_sucias_ = true;
}

const Celda& Hoja::ver(int col, int fila) const
{
    // The order matters: bounds first, then pending formulas, then the stored part of the row. The
    // reference points into the sheet and holds until the row or the sheet changes.
    if (!dentro(col, fila))
        return celda_vacia();
    if (formulas_sucias_)
        recalcular();
    const auto& celdas = filas_[static_cast<size_t>(fila - 1)].celdas;
    if (static_cast<int>(celdas.size()) < col)
        return celda_vacia();
    return celdas[static_cast<size_t>(col - 1)];
}

QVariant Hoja::valor(int col, int fila) const
{
    return ver(col, fila).valor;
}

double Hoja::numero(int col, int fila) const
{
    const QVariant v = ver(col, fila).valor;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return numero_de_valor(v);
}

std::optional<Decimal> Hoja::decimal(int col, int fila, int decimales) const
{
    // Stricter than numero: an empty cell, or text that does not convert by itself such as
    // "1.234,56", answers nullopt, so a caller can tell a missing amount from 0.
    bool ok = false;
    const double v = valor(col, fila).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Decimal::de_doble(v, decimales);
}

QString Hoja::texto(int col, int fila) const
{
    const Celda& c = ver(col, fila);
    switch (c.tipo) {
        case TipoCelda::Casilla:
        case TipoCelda::Imagen:
            return QString();
        case TipoCelda::Numero:
            if (es_numerico(c.valor)) {
                // A formula that failed holds NaN. The sheet's switch decides whether that shows
                // as nothing or as "#ERROR"; the stored value is the same either way.
                if (sin_numero_vacio_ && !std::isfinite(c.valor.toDouble()))
                    return QString();
                return texto_numero(c.valor.toDouble(), c.formato.isEmpty() ? formato_numero_ : c.formato);
            }
            return c.valor.toString();
        default:
            if (es_numerico(c.valor)) {
                const double v = c.valor.toDouble();
                if (std::isfinite(v))
                    return QString::number(v, 'g', 15);
                return sin_numero_vacio_ ? QString() : QStringLiteral("#ERROR");
            }
            return c.valor.toString();
    }
}

QString Hoja::texto_numero(double valor, const QString& patron)
{
    // Rounds to the pattern's decimals before formatting, capped at what Decimal can hold. A value
    // that Decimal cannot take shows "#ERROR".
    const auto d = Decimal::de_doble(valor, std::min(decimales_patron(patron), Decimal::escala));
    return d ? formatear_numero(*d, patron) : QStringLiteral("#ERROR");
}

bool Hoja::marcada(int col, int fila) const
{
    const Celda& c = ver(col, fila);
    return c.tipo == TipoCelda::Casilla && c.valor.toBool();
}

std::vector<std::pair<int, int>> Hoja::celdas_formula() const
{
    return formulas_;
}

// Computes a cell depth first: a formula evaluates the formulas it reads before itself, whatever
// their order in the list. estado has one mark for each formula: 0 untouched, 1 being computed, 2
// done with its result in the cell. It relies on indice_formulas_, which recalcular fills for the
// duration of the run.
double Hoja::valor_para_formula(int col, int fila, std::vector<char>& estado) const
{
    if (!dentro(col, fila))
        return 0;
    const auto it = indice_formulas_.find(clave_celda(col, fila));
    const auto& celdas = filas_[static_cast<size_t>(fila - 1)].celdas;
    // A plain cell: its stored number, or 0 when it was not written, holds a bool or has text that
    // is not a number.
    if (it == indice_formulas_.end()) {
        if (static_cast<int>(celdas.size()) < col)
            return 0;
        const QVariant& v = celdas[static_cast<size_t>(col - 1)].valor;
        return v.typeId() == QMetaType::Bool ? 0 : numero_de_valor(v);
    }
    const size_t i = it->second;
    // A listed formula cell was stored when its formula was set, so this does not grow the row and
    // the reference stays good while the formulas it reads are computed.
    Celda& c = const_cast<Hoja*>(this)->celda_propia(col, fila);
    if (estado[i] == 2)
        return c.valor.toDouble();
    // If A1 reads B1 and B1 reads A1, computing A1 comes back here with its mark at 1. The NaN
    // passes into B1 and then A1, so both show an error and the recursion ends.
    if (estado[i] == 1)  // the formula reads itself
        return std::nan("");
    estado[i] = 1;
    // Stays NaN when the text cannot be read as a formula, so the cell shows an error instead of a
    // false 0.
    double v = std::nan("");
    if (const auto f = FormulaHoja::leer(c.formula()))
        v = f->evaluar([&](int cc, int ff, bool suma) {
            // SUM passes a text over (a spreadsheet's does), though it reads as a number.
            if (suma && dentro(cc, ff)) {
                const auto& fila_celdas = filas_[static_cast<size_t>(ff - 1)].celdas;
                if (static_cast<int>(fila_celdas.size()) >= cc &&
                    fila_celdas[static_cast<size_t>(cc - 1)].valor.typeId() == QMetaType::QString &&
                    !indice_formulas_.count(clave_celda(cc, ff)))
                    return 0.0;
            }
            return valor_para_formula(cc, ff, estado);
        });
    estado[i] = 2;
    // Ten decimals remove the residue of sums on doubles: 0.30000000000000004 is stored as 0.3,
    // and formulas that read this cell get the rounded value.
    if (std::isfinite(v))
        v = redondear_formula(v, 10);
    c.valor = v;
    return v;
}

void Hoja::recalcular() const
{
    if (!formulas_sucias_)
        return;
    // Lowered before the work starts: ver calls recalcular while it is up, so a listener of the
    // signals below that reads a cell would otherwise start over.
    formulas_sucias_ = false;
    std::vector<QVariant> antes;
    // The earlier results, in the order of the list, show afterwards which cells really changed.
    antes.reserve(formulas_.size());
    for (const auto& [col, fila] : formulas_)
        antes.push_back(const_cast<Hoja*>(this)->celda_propia(col, fila).valor);
    indice_formulas_.clear();
    for (size_t i = 0; i < formulas_.size(); ++i)
        indice_formulas_[clave_celda(formulas_[i].first, formulas_[i].second)] = i;
    std::vector<char> estado(formulas_.size(), 0);
    // The results are complete before the first signal goes out, so a listener does not meet a
    // half-computed sheet. A formula already reached through another returns at once by its mark.
    for (const auto& [col, fila] : formulas_)
        valor_para_formula(col, fila, estado);
    indice_formulas_.clear();
    auto* yo = const_cast<Hoja*>(this);
    for (size_t i = 0; i < formulas_.size(); ++i) {
        const auto [col, fila] = formulas_[i];
        const QVariant& ahora = yo->celda_propia(col, fila).valor;
        // A cell without an earlier result counts as changed. NaN is not equal to itself, so a
        // formula in error is signalled after each recalculation.
        const bool igual = antes[i].isValid() && antes[i].toDouble() == ahora.toDouble();
        if (!igual) {
            yo->invalidar_tramos(fila, fila);
            emit yo->celdas_cambiadas(col, fila, col, fila);
        }
    }
}

void Hoja::unir(int col, int fila, int ncols, int nfilas)
{
    // Two spans cross when they overlap in both directions. A span of 3 columns from column 2 ends
    // before 5, so one that starts at column 5 does not touch it.
    const auto cruza = [&](const UnionCeldas& u) {
        return u.col < col + ncols && col < u.col + u.columnas && u.fila < fila + nfilas && fila < u.fila + u.filas;
    };
    const int ultima = fila + nfilas - 1;
    // The rows whose runs of text change: the new span's and those of the
    // spans it replaces.
    int desde = fila;
    int hasta = ultima;
    // Within the sheet's rows the spans that may be replaced are those the
    // index lists on the new span's rows: when none is, the span is added
    // without sweeping the others and the index keeps up.
    bool sin_cruces = false;
    if (indice_uniones_listo_ && ncols >= 1 && nfilas >= 1 && fila >= 1 && ultima <= filas()) {
        sin_cruces = true;
        for (int f = fila; f <= ultima && sin_cruces; ++f)
            for (int i : uniones_por_fila_[static_cast<size_t>(f - 1)])
                if (cruza(uniones_[static_cast<size_t>(i)])) {
                    sin_cruces = false;
                    break;
                }
    }
    if (!sin_cruces) {
        for (const UnionCeldas& u : uniones_)
            if (cruza(u)) {
                desde = std::min(desde, u.fila);
                hasta = std::max(hasta, u.fila + u.filas - 1);
            }
        // Removing spans shifts the places of those behind them, and the index by row stores
        // places, so it has to be built again.
        std::erase_if(uniones_, cruza);
        indice_uniones_listo_ = false;
    }
    // A span of one cell is not stored: asking for it just removes the spans that cover that cell.
    if (ncols > 1 || nfilas > 1) {
        uniones_.push_back(UnionCeldas{col, fila, std::max(1, ncols), std::max(1, nfilas)});
        fin_uniones_ = std::max(fin_uniones_, uniones_.back().fila + uniones_.back().filas - 1);
        if (sin_cruces)
            for (int f = fila; f <= ultima; ++f)
                uniones_por_fila_[static_cast<size_t>(f - 1)].push_back(static_cast<int>(uniones_.size() - 1));
    }
    invalidar_tramos(std::max(1, desde), hasta);
    emit forma_cambiada();
    emit celdas_cambiadas(col, fila, col + ncols - 1, fila + nfilas - 1);
}

void Hoja::separar(int col, int fila)
{
    // Matches the top left cell of a span; a position elsewhere inside it changes nothing and
    // sends no signal.
    const auto n = std::erase_if(uniones_, [&](const UnionCeldas& u) { return u.col == col && u.fila == fila; });
    if (n) {
        indice_uniones_listo_ = false;
        cambio_de_forma();
    }
}

// Lists for each row the places in uniones_ of the spans that touch it, so a look-up reads one
// row's short list. It stores places and not pointers, since the vector may move when it grows.
void Hoja::indexar_uniones() const
{
    uniones_por_fila_.assign(static_cast<size_t>(filas()), {});
    fin_uniones_ = 0;
    for (size_t i = 0; i < uniones_.size(); ++i) {
        const UnionCeldas& u = uniones_[i];
        // The true end, even past the last row. With a span on rows 8 to 12 and the sheet cut to
        // 10, poner_filas sees 12 > 10 when it grows again and drops the index, so that rows 11
        // and 12 get the span back.
        fin_uniones_ = std::max(fin_uniones_, u.fila + u.filas - 1);
        for (int f = std::max(1, u.fila); f < u.fila + u.filas && f <= filas(); ++f)
            uniones_por_fila_[static_cast<size_t>(f - 1)].push_back(static_cast<int>(i));
    }
    indice_uniones_listo_ = true;
}

// Finds the span for a covered cell as well as for its first one, so callers compare col and fila
// when they want the first. The pointer holds until the spans change.
const UnionCeldas* Hoja::union_en(int col, int fila) const
{
    if (uniones_.empty() || fila < 1 || fila > filas())
        return nullptr;
    if (!indice_uniones_listo_)
        indexar_uniones();
    for (int i : uniones_por_fila_[static_cast<size_t>(fila - 1)])
        if (uniones_[static_cast<size_t>(i)].contiene(col, fila))
            return &uniones_[static_cast<size_t>(i)];
    return nullptr;
}

namespace {
// The row or column numbered from 1, or nullptr outside the sheet.
template <typename V>
auto* linea(V& v, int i)
{
    return i >= 1 && i <= static_cast<int>(v.size()) ? &v[static_cast<size_t>(i - 1)] : nullptr;
}
}  // namespace

double Hoja::alto_fila(int fila) const
{
    const auto* f = linea(filas_, fila);
    // A negative height means the sheet's default, so rows without their own follow
    // poner_alto_defecto. A hidden row still answers its height; use fila_visible to leave it out.
    return !f ? 0 : f->alto < 0 ? alto_defecto_ : f->alto;
}

void Hoja::poner_alto_fila(int fila, double alto)
{
    // A row outside the sheet is ignored without a signal. A negative height gives the row back to
    // the default.
    if (auto* f = linea(filas_, fila)) {
        f->alto = alto;
        cambio_de_forma();
    }
}

bool Hoja::fila_oculta(int fila) const
{
    const auto* f = linea(filas_, fila);
    return f && f->oculta;
}

void Hoja::ocultar_fila(int fila, bool si)
{
    if (auto* f = linea(filas_, fila)) {
        f->oculta = si;
        cambio_de_forma();
    }
}

double Hoja::ancho_columna(int col) const
{
    const auto* c = linea(columnas_, col);
    return !c ? 0 : c->ancho < 0 ? ancho_defecto_ : c->ancho;
}

void Hoja::poner_ancho_columna(int col, double ancho)
{
    if (auto* c = linea(columnas_, col)) {
        c->ancho = ancho;
        // Widths decide how far texts run in the rows, so the cached runs are dropped along with
        // the signal.
        cambio_de_forma();
    }
}

bool Hoja::columna_oculta(int col) const
{
    const auto* c = linea(columnas_, col);
    return c && c->oculta;
}

void Hoja::ocultar_columna(int col, bool si)
{
    if (auto* c = linea(columnas_, col)) {
        c->oculta = si;
        cambio_de_forma();
    }
}

QString Hoja::clase_columna(int col) const
{
    const auto* c = linea(columnas_, col);
    return c ? c->clase : QString();
}

void Hoja::poner_clase_columna(int col, const QString& clase)
{
    if (auto* c = linea(columnas_, col))
        c->clase = clase;
}

QString Hoja::titulo_columna(int col) const
{
    const auto* c = linea(columnas_, col);
    return c ? c->titulo : QString();
}

void Hoja::poner_titulo_columna(int col, const QString& titulo)
{
    if (auto* c = linea(columnas_, col)) {
        c->titulo = titulo;
        // A title does not affect the cells' texts, so the signal goes out without dropping the
        // runs.
        emit forma_cambiada();
    }
}

bool Hoja::salto_fila(int fila) const
{
    const auto* f = linea(filas_, fila);
    return f && f->salto;
}

void Hoja::poner_salto_fila(int fila, bool si)
{
    // Setting a break sends no signal, here and for columns, so a view that shows breaks has to be
    // told by the caller.
    if (auto* f = linea(filas_, fila))
        f->salto = si;
}

bool Hoja::salto_columna(int col) const
{
    const auto* c = linea(columnas_, col);
    return c && c->salto;
}

void Hoja::poner_salto_columna(int col, bool si)
{
    if (auto* c = linea(columnas_, col))
        c->salto = si;
}

void Hoja::poner_alto_defecto(double alto)
{
    alto_defecto_ = std::max(0.0, alto);
    cambio_de_forma();
}

void Hoja::poner_ancho_defecto(double ancho)
{
    ancho_defecto_ = std::max(0.0, ancho);
    cambio_de_forma();
}

void Hoja::congelar(int nfilas, int ncolumnas)
{
    // The counts are cut at 0 but not at the size of the sheet, so they may be set before its rows
    // exist.
    filas_congeladas_ = std::max(0, nfilas);
    columnas_congeladas_ = std::max(0, ncolumnas);
    cambio_de_forma();
}

void Hoja::poner_desbordar(bool si)
{
    if (si == desbordar_)
        return;
    desbordar_ = si;
    cambio_de_forma();
    // An empty sheet has no cells to announce; the range would run from 1 to 0.
    if (filas() && columnas())
        emit celdas_cambiadas(1, 1, columnas(), filas());
}

void Hoja::poner_fuente(const QFont& f)
{
    fuente_ = f;
    cambio_de_forma();
    if (filas() && columnas())
        emit celdas_cambiadas(1, 1, columnas(), filas());
}

QFont Hoja::fuente_celda(int col, int fila) const
{
    const Celda& c = ver(col, fila);
    QFont f = fuente_;
    // A size of 0 or less means the size of the sheet's font. Bold and strike-out come from the
    // cell, even where the sheet's font has them.
    if (c.tamano > 0)
        f.setPointSizeF(c.tamano);
    f.setBold(c.negrita);
    f.setStrikeOut(c.tachado);
    return f;
}

void Hoja::poner_sin_numero_vacio(bool si)
{
    sin_numero_vacio_ = si;
    invalidar_tramos();
    if (filas() && columnas())
        emit celdas_cambiadas(1, 1, columnas(), filas());
}

void Hoja::poner_formato_numero(const QString& patron)
{
    formato_numero_ = patron;
    invalidar_tramos();
    if (filas() && columnas())
        emit celdas_cambiadas(1, 1, columnas(), filas());
}

void Hoja::poner_color_exterior(const QColor& c)
{
    color_exterior_ = c;
    emit forma_cambiada();
}

void Hoja::invalidar_tramos(int fila1, int fila2) const
{
    // A first row of 0 or less stands for the whole sheet. Other ranges are cut to it, so a caller
    // may pass a span that reaches past the last row.
    if (fila1 <= 0) {
        std::fill(tramos_listos_.begin(), tramos_listos_.end(), 0);
        return;
    }
    for (int f = std::max(1, fila1); f <= std::min(fila2, filas()); ++f)
        tramos_listos_[static_cast<size_t>(f - 1)] = 0;
}

void Hoja::cambio_de_forma()
{
    invalidar_tramos();
    emit forma_cambiada();
}

double Hoja::ancho_texto(const QString& texto, const QFont& fuente)
{
    // Measured on a 96 dpi surface, the unit of the sheet's sizes, whatever
    // the screen.
    static QImage superficie = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 96 dots per inch over 0.0254 metres is 3779.5 dots per metre, rounded up.
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return QFontMetricsF(fuente, &superficie).horizontalAdvance(texto);
}

double Hoja::ancho_numeros(int col) const
{
    if (col < 1 || col > columnas())
        return 0;
    // The widest text of each font: a number's width is its text's in the
    // cell's font, and a column holds few fonts.
    std::map<std::pair<double, bool>, QString> mas_largo;
    for (int f = 1; f <= filas(); ++f) {
        const Celda& c = ver(col, f);
        // Hidden rows do not count, so a long amount in one does not widen the column. A span over
        // several columns is left out below because its number has more room than this column.
        if (c.tipo != TipoCelda::Numero || c.valor.isNull() || !fila_visible(f))
            continue;
        if (const UnionCeldas* u = union_en(col, f); u && u->columnas > 1)
            continue;
        const QString t = texto(col, f);
        QString& largo = mas_largo[{c.tamano, c.negrita}];
        if (t.size() > largo.size())
            largo = t;
    }
    double ancho = 0;
    for (const auto& [clave, t] : mas_largo) {
        if (t.isEmpty())
            continue;
        // A few digits more than the longest text: the widths of digits and
        // separators differ a little in some fonts.
        QFont fuente = fuente_;
        if (clave.first > 0)
            fuente.setPointSizeF(clave.first);
        fuente.setBold(clave.second);
        // The longest by count of characters stands for its font, so a column of thousands of rows
        // needs one measurement for each font. "1.234,56" is measured as "1.234,560".
        ancho = std::max(ancho, ancho_texto(t + QStringLiteral("0"), fuente));
    }
    // The painter leaves 2 pixels on each side and the grid line.
    return ancho > 0 ? ancho + 5 : 0;
}

bool Hoja::ajustar_anchos_numeros(int col1, int col2)
{
    if (col2 < 0 || col2 > columnas())
        col2 = columnas();
    bool crecio = false;
    for (int col = std::max(1, col1); col <= col2; ++col) {
        if (!columna_visible(col))
            continue;
        const double necesario = ancho_numeros(col);
        // Columns are only widened, and one without numbers needs 0 and stays. Rounding up keeps a
        // fraction of a pixel from cutting the last digit.
        if (necesario > ancho_columna(col)) {
            poner_ancho_columna(col, std::ceil(necesario));
            crecio = true;
        }
    }
    return crecio;
}

bool Hoja::ajustar_anchos_textos(int col1, int col2, double maximo)
{
    if (col2 < 0 || col2 > columnas())
        col2 = columnas();
    col1 = std::max(1, col1);
    if (col1 > col2)
        return false;
    auto ancho = [&](int c) {
        return columna_visible(c) ? ancho_columna(c) : 0.0;
    };
    // What each column lacks for the texts that would be cut in it.
    std::vector<double> falta(static_cast<size_t>(columnas() + 1), 0);
    for (int f = 1; f <= filas(); ++f) {
        if (!fila_visible(f))
            continue;
        for (int col = 1; col <= columnas(); ++col) {
            const Celda& c = ver(col, f);
            if ((c.tipo != TipoCelda::Edicion && c.tipo != TipoCelda::Texto) || c.ajustar || c.vacia() ||
                es_numerico(c.valor))
                continue;
            int ultima = col;
            if (const UnionCeldas* u = union_en(col, f)) {
                // A span is judged once, at its top left cell; the cells under it do not show
                // their own text.
                if (u->col != col || u->fila != f)
                    continue;
                ultima = std::min(columnas(), col + u->columnas - 1);
            }
            // The last shown column of the cell takes what it lacks; a cell
            // whose columns are all hidden shows nothing.
            int crece = ultima;
            while (crece >= col && !columna_visible(crece))
                --crece;
            if (crece < col || crece < col1 || crece > col2)
                continue;
            const TramoTexto t = tramo(col, f);
            const int desde = t.ancla == col ? t.desde : col;
            const int hasta = t.ancla == col ? t.hasta : ultima;
            double propio = 0, izquierda = 0, derecha = 0;
            // Splits the room by side: a cell in column 3 whose run covers 2 to 5 counts column 2
            // as left, 3 as its own, 4 and 5 as right. Hidden columns add 0.
            for (int k = desde; k <= hasta; ++k)
                (k < col ? izquierda : k > ultima ? derecha : propio) += ancho(k);
            // A centred text has as much on each side as its shorter side.
            const double disponible = c.alineacion_h == AlineacionH::Centro ? propio + 2 * std::min(izquierda, derecha)
                                                                            : propio + izquierda + derecha;
            const QString s = texto(col, f);
            if (s.isEmpty())
                continue;
            const double necesario = ancho_texto(s, fuente_celda(col, f)) + 5;
            // A column keeps the largest lack among its rows. Widths are not touched until the
            // rows are done, since a change would alter the runs the other cells are measured
            // with.
            if (necesario > disponible)
                falta[static_cast<size_t>(crece)] = std::max(falta[static_cast<size_t>(crece)], necesario - disponible);
        }
    }
    bool crecio = false;
    for (int col = col1; col <= col2; ++col) {
        const double a = ancho_columna(col);
        // The limit stops growth but does not narrow a column that is already wider. With width
        // 60, a lack of 50 and a limit of 100, the result is 100 and not 110.
        const double nuevo = std::min(std::max(a, maximo), a + falta[static_cast<size_t>(col)]);
        if (nuevo > a) {
            poner_ancho_columna(col, std::ceil(nuevo));
            crecio = true;
        }
    }
    return crecio;
}

const std::vector<TramoTexto>& Hoja::tramos_fila(int fila) const
{
    // Before the cache is looked at, because new results may drop this row's runs. The row must
    // exist; tramo checks that for its callers.
    recalcular();
    const size_t i = static_cast<size_t>(fila - 1);
    auto& t = tramos_[i];
    if (tramos_listos_[i])
        return t;
    const int n = columnas();
    // Indexed by column number, so place 0 is unused. An ancla of 0 marks a column that is in no
    // run.
    t.assign(static_cast<size_t>(n + 1), TramoTexto{});
    auto libre = [&](int c) {
        // A column can take a neighbour's text when it is inside the sheet, in no run or span, and
        // empty. Columns are handled from left to right, so a gap wanted by two texts goes to the
        // left one.
        return c >= 1 && c <= n && t[static_cast<size_t>(c)].ancla == 0 && !union_en(c, fila) && ver(c, fila).vacia();
    };
    // A text does not run across a border drawn between two cells (it would
    // be crossed out by it).
    auto sin_borde = [&](int izquierda, int derecha) {
        return ver(izquierda, fila).borde(LadoDerecho).estilo == Qt::NoPen &&
               ver(derecha, fila).borde(LadoIzquierdo).estilo == Qt::NoPen;
    };
    auto ancho = [&](int c) {
        return columna_visible(c) ? ancho_columna(c) : 0.0;
    };
    for (int col = 1; col <= n; ++col) {
        if (t[static_cast<size_t>(col)].ancla != 0)
            continue;
        // A cell, or a span of one row anchored here (its text runs on from
        // its last column).
        int ultima = col;
        if (const UnionCeldas* u = union_en(col, fila)) {
            if (u->col != col || u->fila != fila || u->filas != 1)
                continue;
            ultima = std::min(n, col + u->columnas - 1);
        }
        double disponible = 0;
        for (int k = col; k <= ultima; ++k)
            disponible += ancho(k);
        // A hidden cell shows no text and so starts no run. A hidden column can still be crossed
        // by one, adding no room.
        if (disponible <= 0)
            continue;
        const Celda& c = ver(col, fila);
        if ((c.tipo != TipoCelda::Edicion && c.tipo != TipoCelda::Texto) || c.ajustar || es_numerico(c.valor))
            continue;
        // Without a free neighbour on the side it would run to, a text runs
        // nowhere, however wide: it is not measured.
        const bool a_la_izquierda = libre(col - 1);
        const bool a_la_derecha = libre(col + 1);
        if (c.alineacion_h == AlineacionH::Derecha  ? !a_la_izquierda
            : c.alineacion_h == AlineacionH::Centro ? !a_la_izquierda && !a_la_derecha
                                                    : !a_la_derecha)
            continue;
        const QString s = texto(col, fila);
        if (s.isEmpty())
            continue;
        // The 4 pixels are the margin of 2 on each side.
        const double necesario = ancho_texto(s, fuente_celda(col, fila)) + 4;
        if (necesario <= disponible)
            continue;
        int desde = col, hasta = ultima;
        switch (c.alineacion_h) {
            case AlineacionH::Derecha:
                while (disponible < necesario && libre(desde - 1) && sin_borde(desde - 1, desde))
                    disponible += ancho(--desde);
                break;
            case AlineacionH::Centro: {
                // Centred on its own cell: each side takes half of what it lacks.
                const double mitad = (necesario - disponible) / 2;
                double derecha = 0, izquierda = 0;
                // The sides are filled apart, so one that is blocked does not pass its share to
                // the other: a text that lacks 60 seeks 30 on each side.
                while (derecha < mitad && libre(hasta + 1) && sin_borde(hasta, hasta + 1))
                    derecha += ancho(++hasta);
                while (izquierda < mitad && libre(desde - 1) && sin_borde(desde - 1, desde))
                    izquierda += ancho(--desde);
                break;
            }
            // The other alignments run to the right. A text that needs 130 in a column of 60 with
            // two free ones of 40 goes to 100 and then 140, and stops.
            default:
                while (disponible < necesario && libre(hasta + 1) && sin_borde(hasta, hasta + 1))
                    disponible += ancho(++hasta);
                break;
        }
        // The run is written on each column it covers: a text in column 2 that reaches 4 leaves
        // {2, 2, 4} in 2, 3 and 4. A covered column can then name the cell whose text it shows,
        // and libre sees it as taken.
        if (desde < col || hasta > ultima)
            for (int k = desde; k <= hasta; ++k)
                t[static_cast<size_t>(k)] = TramoTexto{col, desde, hasta};
    }
    tramos_listos_[i] = 1;
    return t;
}

TramoTexto Hoja::tramo(int col, int fila) const
{
    // Without overflow, or outside the sheet, the answer is an empty run with nothing computed.
    if (!desbordar_ || !dentro(col, fila))
        return {};
    return tramos_fila(fila)[static_cast<size_t>(col)];
}

QTextOption Hoja::opcion_ajuste(Qt::Alignment alineacion)
{
    QTextOption o(alineacion);
    // A word wider than its cell is broken inside, so wrapped text stays within the width and its
    // height can be measured.
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

double Hoja::alto_necesario(int fila) const
{
    if (fila < 1 || fila > filas())
        return 0;
    static QImage superficie = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    double alto = 0;
    for (int col = 1; col <= columnas(); ++col) {
        const QString s = texto(col, fila);
        if (s.isEmpty())
            continue;
        QFontMetricsF fm(fuente_celda(col, fila), &superficie);
        double necesario = fm.height();
        if (ver(col, fila).ajustar) {
            // The width the text wraps in: a hidden column gives none.
            auto ancho_visible = [this](int k) {
                return columna_visible(k) ? ancho_columna(k) : 0.0;
            };
            double ancho = ancho_visible(col);
            if (const UnionCeldas* u = union_en(col, fila); u && u->col == col)
                for (int k = col + 1; k < col + u->columnas; ++k)
                    ancho += ancho_visible(k);
            QPainter p(&superficie);
            p.setFont(fuente_celda(col, fila));
            // The height of a million leaves the text free to grow down, so the box gives its full
            // height. The width loses the margins and is at least 1, which covers a cell whose
            // columns are hidden.
            necesario = p.boundingRect(QRectF(0, 0, std::max(1.0, ancho - 4), 1e6), s,
                                       opcion_ajuste(Qt::AlignLeft | Qt::AlignTop))
                            .height();
        }
        alto = std::max(alto, necesario + 2);
    }
    return alto;
}

int Hoja::ultima_fila_usada() const
{
    int ultima = 0;
    // Searches from the bottom and stops at the first row in use. A background or an extra, such
    // as a border or a note, counts even without content.
    for (int f = filas(); f >= 1 && ultima == 0; --f) {
        const auto& celdas = filas_[static_cast<size_t>(f - 1)].celdas;
        for (const Celda& c : celdas)
            if (!c.vacia() || c.fondo.isValid() || c.extra) {
                ultima = f;
                break;
            }
    }
    // A span that starts in the used part pulls in the rows it covers: with the last text in row
    // 10 and a span on rows 9 to 12, the answer is 12.
    for (const UnionCeldas& u : uniones_)
        if (u.fila <= ultima)
            ultima = std::max(ultima, std::min(filas(), u.fila + u.filas - 1));
    return ultima;
}

int Hoja::ultima_columna_usada() const
{
    int ultima = 0;
    for (int f = 1; f <= filas(); ++f) {
        const auto& celdas = filas_[static_cast<size_t>(f - 1)].celdas;
        // Each row is read from its end down to the best column so far; cells before that cannot
        // raise the result.
        for (int c = static_cast<int>(celdas.size()); c > ultima; --c) {
            const Celda& x = celdas[static_cast<size_t>(c - 1)];
            if (!x.vacia() || x.fondo.isValid() || x.extra) {
                ultima = c;
                break;
            }
        }
        // A text that runs over empty columns needs them to be seen whole, so the end of its run
        // counts as used.
        if (desbordar_)
            for (const TramoTexto& t : tramos_fila(f))
                ultima = std::max(ultima, t.hasta);
    }
    for (const UnionCeldas& u : uniones_)
        if (u.col <= ultima)
            ultima = std::max(ultima, std::min(columnas(), u.col + u.columnas - 1));
    return ultima;
}
