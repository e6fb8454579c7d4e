#include "hoja/hoja_formula.h"

#include <QRegularExpression>
#include <algorithm>

QString letra_columna(int col)
{
    QString s;
    while (col > 0) {
        const int resto = (col - 1) % 26;
        s.prepend(QChar(QLatin1Char('A').unicode() + resto));
        col = (col - 1) / 26;
    }
    return s;
}

int columna_de_letras(const QString& letras)
{
    if (letras.isEmpty() || letras.size() > 3)
        return 0;
    int col = 0;
    for (QChar c : letras) {
        const QChar m = c.toUpper();
        if (m < QLatin1Char('A') || m > QLatin1Char('Z'))
            return 0;
        col = col * 26 + (m.unicode() - QLatin1Char('A').unicode() + 1);
    }
    return col;
}

QString mover_columnas_formula(const QString& texto, const std::function<int(int)>& nueva)
{
    // A cell or a range of cells, letters and row with optional "$" marks.
    static const QRegularExpression referencia(
        QStringLiteral("\\$?([A-Za-z]{1,3})\\$?(\\d+)(?::\\$?([A-Za-z]{1,3})\\$?(\\d+))?"));
    QString r;
    qsizetype desde = 0;
    auto it = referencia.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Letters that belong to a longer word (a function's name) are none.
        const qsizetype inicio = m.capturedStart(0);
        if (inicio > 0 && texto.at(inicio - 1).isLetterOrNumber())
            continue;
        r += texto.mid(desde, inicio - desde);
        desde = m.capturedEnd(0);
        const int c1 = columna_de_letras(m.captured(1));
        const bool rango = m.capturedLength(3) > 0;
        const int c2 = rango ? columna_de_letras(m.captured(3)) : c1;
        int menor = 0;
        int mayor = 0;
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
            const int n = nueva(c);
            if (n <= 0)
                continue;
            menor = menor ? std::min(menor, n) : n;
            mayor = std::max(mayor, n);
        }
        if (!menor) {
            r += QStringLiteral("0");
            continue;
        }
        if (!rango) {
            r += letra_columna(menor) + m.captured(2);
            continue;
        }
        const bool invertido = c1 > c2;
        r += letra_columna(invertido ? mayor : menor) + m.captured(2) + QLatin1Char(':') +
             letra_columna(invertido ? menor : mayor) + m.captured(4);
    }
    r += texto.mid(desde);
    return r;
}

namespace {

// Reads the formula text left to right.
class Lector {
public:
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
        if (col <= 0 || !ok || fila <= 0) {
            i_ = inicio;
            return std::nullopt;
        }
        return std::make_pair(col, fila);
    }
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
    auto b = a;
    if (l.tomar(QLatin1Char(':'))) {
        b = l.celda();
        if (!b)
            return std::nullopt;
    }
    RangoCeldas r;
    r.col1 = std::min(a->first, b->first);
    r.col2 = std::max(a->first, b->first);
    r.fila1 = std::min(a->second, b->second);
    r.fila2 = std::max(a->second, b->second);
    return r;
}

}  // namespace

std::optional<FormulaHoja> FormulaHoja::leer(const QString& texto)
{
    Lector l(texto);
    l.tomar(QLatin1Char('='));
    // One value: SUM(...), a cell or a number.
    const auto factor = [&l](bool divide) -> std::optional<Factor> {
        Factor f;
        f.divide = divide;
        if (l.palabra(QStringLiteral("SUM")) || l.palabra(QStringLiteral("SUMA"))) {
            if (!l.tomar(QLatin1Char('(')))
                return std::nullopt;
            do {
                const auto r = leer_rango(l);
                if (!r)
                    return std::nullopt;
                f.rangos.push_back(*r);
            } while (l.tomar(QLatin1Char(',')) || l.tomar(QLatin1Char(';')));
            if (!l.tomar(QLatin1Char(')')))
                return std::nullopt;
        } else if (const auto c = l.celda()) {
            f.rangos.push_back({c->first, c->second, c->first, c->second});
        } else if (const auto n = l.numero()) {
            f.es_numero = true;
            f.numero = *n;
        } else {
            return std::nullopt;
        }
        return f;
    };
    FormulaHoja f;
    bool primero = true;
    while (!l.fin()) {
        Termino t;
        const bool mas = l.tomar(QLatin1Char('+'));
        const bool menos = !mas && l.tomar(QLatin1Char('-'));
        if (menos)
            t.signo = -1;
        if (!mas && !menos && !primero)
            return std::nullopt;
        primero = false;
        bool divide = false;
        do {
            auto v = factor(divide);
            if (!v)
                return std::nullopt;
            t.factores.push_back(std::move(*v));
            divide = l.tomar(QLatin1Char('/'));
        } while (divide || l.tomar(QLatin1Char('*')));
        f.terminos_.push_back(std::move(t));
    }
    if (f.terminos_.empty())
        return std::nullopt;
    return f;
}

double FormulaHoja::evaluar(const std::function<double(int, int)>& valor_celda) const
{
    double total = 0;
    for (const Termino& t : terminos_) {
        double producto = 1;
        for (const Factor& f : t.factores) {
            double v = f.numero;
            if (!f.es_numero) {
                v = 0;
                for (const RangoCeldas& r : f.rangos)
                    for (int fila = r.fila1; fila <= r.fila2; ++fila)
                        for (int col = r.col1; col <= r.col2; ++col)
                            v += valor_celda(col, fila);
            }
            producto = f.divide ? producto / v : producto * v;
        }
        total += t.signo * producto;
    }
    return total;
}

std::vector<RangoCeldas> FormulaHoja::referencias() const
{
    std::vector<RangoCeldas> r;
    for (const Termino& t : terminos_)
        for (const Factor& f : t.factores)
            r.insert(r.end(), f.rangos.begin(), f.rangos.end());
    return r;
}
