/*
 * Turns the text of a cell formula into a flat list of nodes and works out its value, and also
 * rewrites column references in formula text without parsing it. FormulaHoja::leer runs a
 * character reader and a recursive descent parser over the text; the parser appends every node
 * after its operands, so the root ends up last. evaluar starts at that last node and recurses
 * through the positions in hijos, asking the caller's function for each cell value. The rewriting
 * functions work on the raw text through one regular expression and share only the letter and
 * number conversions with the parser.
 */
#include "hoja/hoja_formula.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

QString letra_columna(int col)
{
    QString s;
    while (col > 0) {
        // Letters count from 1 and have no zero digit, so 1 is taken off before each division. For
        // 28, 27 % 26 = 1 gives "B" and 27 / 26 = 1 goes round again to give "A", so "AB"; for 52,
        // 51 % 26 = 25 gives "Z" and then "A", so "AZ". Plain col % 26 would fail at each multiple
        // of 26.
        const int resto = (col - 1) % 26;
        s.prepend(QChar(QLatin1Char('A').unicode() + resto));
        col = (col - 1) / 26;
    }
    return s;
}

int columna_de_letras(const QString& letras)
{
    // Three letters at most, which keeps the result at 18278 ("ZZZ") or below, far from
    // overflowing an int.
    if (letras.isEmpty() || letras.size() > 3)
        return 0;
    int col = 0;
    for (QChar c : letras) {
        const QChar m = c.toUpper();
        if (m < QLatin1Char('A') || m > QLatin1Char('Z'))
            return 0;
        // Inverse of letra_columna: "AB" gives 0 * 26 + 1 = 1, then 1 * 26 + 2 = 28.
        col = col * 26 + (m.unicode() - QLatin1Char('A').unicode() + 1);
    }
    return col;
}

namespace {

// Rewrites each cell or range of cells of a formula's text (letters and row
// with optional "$" marks) with what `cambio` makes of it; the text between
// them stays.
QString cambiar_referencias(const QString& texto, const std::function<QString(const QRegularExpressionMatch&)>& cambio)
{
    // Groups 1 and 2 are the first corner's letters and row, 3 and 4 the second corner's. The last
    // two stay empty for a single cell, which is how the callbacks tell a cell from a range.
    static const QRegularExpression referencia(
        QStringLiteral("\\$?([A-Za-z]{1,3})\\$?(\\d+)(?::\\$?([A-Za-z]{1,3})\\$?(\\d+))?"));
    QString r;
    qsizetype desde = 0;
    auto it = referencia.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Letters that belong to a longer word (a function's name) are none.
        const qsizetype inicio = m.capturedStart(0);
        // In "ABCD7" the expression matches "BCD7", and the "A" before it rules the match out.
        // Since `desde` does not move on a skip, the skipped text is copied with the next piece or
        // with the tail.
        if (inicio > 0 && texto.at(inicio - 1).isLetterOrNumber())
            continue;
        r += texto.mid(desde, inicio - desde);
        desde = m.capturedEnd(0);
        r += cambio(m);
    }
    r += texto.mid(desde);
    return r;
}

}  // namespace

QString sin_rangos_vacios(const QString& texto)
{
    return cambiar_referencias(texto, [](const QRegularExpressionMatch& m) {
        const bool rango = m.capturedLength(3) > 0;
        // "E8:E7" has 7 < 8 and becomes "0"; "E7:E7" is one row and stays as written. toLongLong
        // leaves room for row numbers longer than an int holds.
        return rango && m.captured(4).toLongLong() < m.captured(2).toLongLong() ? QStringLiteral("0") : m.captured(0);
    });
}

// Asks `nueva` about every column a range spans, not just its corners, because a removed corner
// must give way to the nearest column that is kept. With B gone, C moved to 2 and D moved to 3,
// "B2:D9" becomes "B2:C9". References come out without their "$" marks, and the rows are copied as
// text.
QString mover_columnas_formula(const QString& texto, const std::function<int(int)>& nueva)
{
    return cambiar_referencias(texto, [&nueva](const QRegularExpressionMatch& m) -> QString {
        const int c1 = columna_de_letras(m.captured(1));
        const bool rango = m.capturedLength(3) > 0;
        const int c2 = rango ? columna_de_letras(m.captured(3)) : c1;
        int menor = 0;
        int mayor = 0;
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
            const int n = nueva(c);
            if (n <= 0)
                continue;
            // 0 stands for no kept column yet, which works because new columns start at 1.
            menor = menor ? std::min(menor, n) : n;
            mayor = std::max(mayor, n);
        }
        if (!menor)
            return QStringLiteral("0");
        if (!rango)
            return letra_columna(menor) + m.captured(2);
        // A range written right to left keeps that direction, so each row number stays with its
        // own corner: "D2:B5" with D moved to 3 becomes "C2:B5", not "B2:C5".
        const bool invertido = c1 > c2;
        return letra_columna(invertido ? mayor : menor) + m.captured(2) + QLatin1Char(':') +
               letra_columna(invertido ? menor : mayor) + m.captured(4);
    });
}

namespace {

// Reads the formula text left to right.
class Lector {
public:
    // Keeps a reference to the text, so the string must outlive the reader.
    explicit Lector(const QString& t) : t_(t) {}

    void blancos()
    {
        while (i_ < t_.size() && t_[i_].isSpace())
            ++i_;
    }
    bool fin()
    {
        blancos();
        return i_ >= t_.size();
    }
    // Blanks are skipped before the test even when it fails, so operators made of two calls may
    // have blanks between their signs: "< =" reads as "<=".
    bool tomar(QChar c)
    {
        blancos();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool palabra(const QString& p)
    {
        blancos();
        if (t_.mid(i_, p.size()).compare(p, Qt::CaseInsensitive) == 0) {
            const int j = i_ + static_cast<int>(p.size());
            // The word must end here. This makes "SUMA(" fail as "SUM" so that "SUMA" can be tried
            // next, and leaves "IF2" to be read as the cell in column IF.
            if (j < t_.size() && (t_[j].isLetterOrNumber()))
                return false;
            i_ = j;
            return true;
        }
        return false;
    }
    // A cell such as "D7" or "$D$7".
    std::optional<std::pair<int, int>> celda()
    {
        blancos();
        const int inicio = i_;
        tomar_dolar();
        QString letras;
        while (i_ < t_.size() && t_[i_].isLetter() && t_[i_].unicode() < 128)
            letras += t_[i_++];
        tomar_dolar();
        QString digitos;
        while (i_ < t_.size() && t_[i_].isDigit())
            digitos += t_[i_++];
        const int col = columna_de_letras(letras);
        bool ok = false;
        const int fila = digitos.toInt(&ok);
        // Going back to the start lets valor try a number on the same text: "30" has no letters,
        // so its column is 0 and the digits are given back. An empty row, row 0 or one too large
        // for an int fails here too.
        if (col <= 0 || !ok || fila <= 0) {
            i_ = inicio;
            return std::nullopt;
        }
        return std::make_pair(col, fila);
    }
    // Reads digits and points only; a sign before a number is left to signo. Text such as "1.2.3"
    // fails the conversion and the position stays where it was.
    std::optional<double> numero()
    {
        blancos();
        int j = i_;
        while (j < t_.size() && (t_[j].isDigit() || t_[j] == QLatin1Char('.')))
            ++j;
        if (j == i_)
            return std::nullopt;
        bool ok = false;
        const double v = t_.mid(i_, j - i_).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        i_ = j;
        return v;
    }

private:
    void tomar_dolar()
    {
        if (i_ < t_.size() && t_[i_] == QLatin1Char('$'))
            ++i_;
    }
    const QString& t_;
    int i_ = 0;
};

std::optional<RangoCeldas> leer_rango(Lector& l)
{
    const auto a = l.celda();
    if (!a)
        return std::nullopt;
    // A cell with no ":" after it becomes a block of one cell, with both corners equal.
    auto b = a;
    if (l.tomar(QLatin1Char(':'))) {
        b = l.celda();
        if (!b)
            return std::nullopt;
    }
    // Columns either way, as a spreadsheet reads them; rows from the first
    // down to the last, so that a range from a row down to one above it (a
    // report's total over its rows when it has none) covers no row, not
    // the total's own cell.
    RangoCeldas r;
    r.col1 = std::min(a->first, b->first);
    r.col2 = std::max(a->first, b->first);
    r.fila1 = a->second;
    r.fila2 = b->second;
    return r;
}

// Reads a formula by descent: comparison, sum, product, sign, value.
class LectorFormula {
public:
    using Nodo = FormulaHoja::Nodo;
    using Tipo = Nodo::Tipo;

    LectorFormula(Lector& l, std::vector<Nodo>& nodos) : l_(l), nodos_(nodos) {}

    // Entry point of the descent, also used for parentheses and function operands. It takes one
    // comparison at most: in "A1<B1<C1" the second "<" is left unread, and the whole formula is
    // refused by the end test in leer.
    std::optional<int> comparacion()
    {
        const auto a = suma();
        if (!a)
            return std::nullopt;
        Tipo t;
        // "<" is taken first and then looked at for "=" or ">", so the longer operators are not
        // cut short to a plain "<".
        if (l_.tomar(QLatin1Char('<'))) {
            t = l_.tomar(QLatin1Char('='))   ? Tipo::MenorIgual
                : l_.tomar(QLatin1Char('>')) ? Tipo::Distinto
                                             : Tipo::Menor;
        } else if (l_.tomar(QLatin1Char('>'))) {
            t = l_.tomar(QLatin1Char('=')) ? Tipo::MayorIgual : Tipo::Mayor;
        } else if (l_.tomar(QLatin1Char('='))) {
            t = Tipo::Igual;
        } else {
            return a;
        }
        const auto b = suma();
        if (!b)
            return std::nullopt;
        return nuevo(t, {*a, *b});
    }

private:
    std::optional<int> suma()
    {
        auto a = producto();
        // Each result becomes the left operand of the next step, so equal operators group from the
        // left: 10-3-2 is (10-3)-2 = 5. producto follows the same pattern, where 12/3*2 gives 8.
        while (a) {
            const bool mas = l_.tomar(QLatin1Char('+'));
            if (!mas && !l_.tomar(QLatin1Char('-')))
                break;
            const auto b = producto();
            if (!b)
                return std::nullopt;
            a = nuevo(mas ? Tipo::Suma : Tipo::Resta, {*a, *b});
        }
        return a;
    }
    std::optional<int> producto()
    {
        auto a = signo();
        while (a) {
            const bool por = l_.tomar(QLatin1Char('*'));
            if (!por && !l_.tomar(QLatin1Char('/')))
                break;
            const auto b = signo();
            if (!b)
                return std::nullopt;
            a = nuevo(por ? Tipo::Producto : Tipo::Cociente, {*a, *b});
        }
        return a;
    }
    // Signs bind tighter than products and may repeat, each "-" wrapping the operand in another
    // Negativo: "--3" is 3. A "+" leaves no node.
    std::optional<int> signo()
    {
        if (l_.tomar(QLatin1Char('+')))
            return signo();
        if (l_.tomar(QLatin1Char('-'))) {
            const auto a = signo();
            if (!a)
                return std::nullopt;
            return nuevo(Tipo::Negativo, {*a});
        }
        return valor();
    }
    // The operands of a function, between its parentheses.
    std::optional<std::vector<int>> argumentos()
    {
        if (!l_.tomar(QLatin1Char('(')))
            return std::nullopt;
        std::vector<int> r;
        do {
            // At least one operand is needed, so "AND()" is refused and a Y node has one child or
            // more. Operands are full comparisons, which lets IF and AND hold tests and other
            // functions.
            const auto a = comparacion();
            if (!a)
                return std::nullopt;
            r.push_back(*a);
        } while (l_.tomar(QLatin1Char(',')) || l_.tomar(QLatin1Char(';')));
        if (!l_.tomar(QLatin1Char(')')))
            return std::nullopt;
        return r;
    }
    // Function names are tried before cells, and cells before numbers. Each failed attempt leaves
    // the reader in place for the next one.
    std::optional<int> valor()
    {
        if (l_.palabra(QStringLiteral("SUM")) || l_.palabra(QStringLiteral("SUMA"))) {
            if (!l_.tomar(QLatin1Char('(')))
                return std::nullopt;
            Nodo n;
            n.tipo = Tipo::Celdas;
            n.suma = true;
            do {
                // Numbers are added up while parsing and only blocks are kept for later:
                // "SUM(5,D7:D9)" gives one node with numero 5 and one range. Operands here are
                // numbers, cells or ranges, not expressions.
                if (const auto v = l_.numero()) {
                    n.numero += *v;
                } else if (const auto r = leer_rango(l_)) {
                    n.rangos.push_back(*r);
                } else {
                    return std::nullopt;
                }
            } while (l_.tomar(QLatin1Char(',')) || l_.tomar(QLatin1Char(';')));
            if (!l_.tomar(QLatin1Char(')')))
                return std::nullopt;
            return agregar(std::move(n));
        }
        if (l_.palabra(QStringLiteral("IF"))) {
            const auto a = argumentos();
            // IF needs its test and one branch; the other branch is optional.
            if (!a || a->size() < 2 || a->size() > 3)
                return std::nullopt;
            return nuevo(Tipo::Si, *a);
        }
        if (l_.palabra(QStringLiteral("AND"))) {
            const auto a = argumentos();
            if (!a)
                return std::nullopt;
            return nuevo(Tipo::Y, *a);
        }
        if (l_.tomar(QLatin1Char('('))) {
            const auto a = comparacion();
            if (!a || !l_.tomar(QLatin1Char(')')))
                return std::nullopt;
            return a;
        }
        if (const auto c = l_.celda()) {
            Nodo n;
            n.tipo = Tipo::Celdas;
            n.rangos.push_back({c->first, c->second, c->first, c->second});
            return agregar(std::move(n));
        }
        if (const auto v = l_.numero()) {
            Nodo n;
            n.numero = *v;
            return agregar(std::move(n));
        }
        return std::nullopt;
    }
    int nuevo(Tipo t, std::vector<int> hijos)
    {
        Nodo n;
        n.tipo = t;
        n.hijos = std::move(hijos);
        return agregar(std::move(n));
    }
    int agregar(Nodo n)
    {
        nodos_.push_back(std::move(n));
        // Nodes are named by position and not by pointer, since push_back may move the vector's
        // contents.
        return static_cast<int>(nodos_.size()) - 1;
    }

    Lector& l_;
    std::vector<Nodo>& nodos_;
};

}  // namespace

std::optional<FormulaHoja> FormulaHoja::leer(const QString& texto)
{
    Lector l(texto);
    // The leading "=" is optional, so "=B2+1" and "B2+1" read alike.
    l.tomar(QLatin1Char('='));
    FormulaHoja f;
    LectorFormula lector(l, f.nodos_);
    const auto raiz = lector.comparacion();
    // Text left over after a complete expression, as in "B2 C3", makes the whole text no formula.
    if (!raiz || !l.fin())
        return std::nullopt;
    // The root last, where evaluar looks for it.
    if (*raiz != static_cast<int>(f.nodos_.size()) - 1)
        return std::nullopt;
    return f;
}

double FormulaHoja::valor_nodo(int i, const ValorCelda& valor_celda) const
{
    const Nodo& n = nodos_[static_cast<size_t>(i)];
    const auto hijo = [&](size_t k) {
        return valor_nodo(n.hijos[k], valor_celda);
    };
    const double nan = std::nan("");
    // A comparison or test of something that is no number is none either.
    const auto prueba = [&](bool si, double a, double b) {
        // Needed above all for "<>", since NaN != x is true in C++ and would count as 1.
        return std::isnan(a) || std::isnan(b) ? nan : (si ? 1.0 : 0.0);
    };
    switch (n.tipo) {
        case Nodo::Tipo::Numero:
            return n.numero;
        case Nodo::Tipo::Celdas: {
            double v = n.numero;
            for (const RangoCeldas& r : n.rangos)
                for (int fila = r.fila1; fila <= r.fila2; ++fila)
                    for (int col = r.col1; col <= r.col2; ++col)
                        v += valor_celda(col, fila, n.suma);
            return v;
        }
        case Nodo::Tipo::Negativo:
            return -hijo(0);
        case Nodo::Tipo::Suma:
            return hijo(0) + hijo(1);
        case Nodo::Tipo::Resta:
            return hijo(0) - hijo(1);
        case Nodo::Tipo::Producto:
            return hijo(0) * hijo(1);
        case Nodo::Tipo::Cociente:
            // No test for 0 is needed: with IEEE doubles 1/0 gives infinity and 0/0 gives NaN, and
            // both fail the finite tests in IF and AND.
            return hijo(0) / hijo(1);
        case Nodo::Tipo::Igual: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a == b, a, b);
        }
        case Nodo::Tipo::Distinto: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a != b, a, b);
        }
        case Nodo::Tipo::Menor: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a < b, a, b);
        }
        case Nodo::Tipo::MenorIgual: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a <= b, a, b);
        }
        case Nodo::Tipo::Mayor: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a > b, a, b);
        }
        case Nodo::Tipo::MayorIgual: {
            const double a = hijo(0), b = hijo(1);
            return prueba(a >= b, a, b);
        }
        case Nodo::Tipo::Si: {
            // Only the branch taken is worked out.
            const double t = hijo(0);
            if (!std::isfinite(t))
                return nan;
            if (t != 0)
                return hijo(1);
            // With no else operand, a false test gives 0.
            return n.hijos.size() > 2 ? hijo(2) : 0.0;
        }
        case Nodo::Tipo::Y: {
            bool todas = true;
            // Goes through all operands without stopping at a false one, so AND(0, 1/0) gives NaN
            // and not 0.
            for (size_t k = 0; k < n.hijos.size(); ++k) {
                const double v = hijo(k);
                if (!std::isfinite(v))
                    return nan;
                todas = todas && v != 0;
            }
            return todas ? 1.0 : 0.0;
        }
    }
    return nan;
}

// Expects a formula made by leer, which has at least one node.
double FormulaHoja::evaluar(const ValorCelda& valor_celda) const
{
    return valor_nodo(static_cast<int>(nodos_.size()) - 1, valor_celda);
}

// Gathers the blocks from all nodes, both branches of an IF included, whichever evaluar would
// take. Repeated references stay repeated, and ranges whose last row is above the first are listed
// as well.
std::vector<RangoCeldas> FormulaHoja::referencias() const
{
    std::vector<RangoCeldas> r;
    for (const Nodo& n : nodos_)
        r.insert(r.end(), n.rangos.begin(), n.rangos.end());
    return r;
}
