#pragma once
// Cell formulas of the report sheet: sums of ranges, cells and numbers
// joined by "+" and "-", each of them a product or quotient of such values
// joined by "*" and "/" (which bind first), such as "SUM(D7:D20)",
// "D5+E5+F5", "=SUM(C7:C9,E7:E9)-F3", "Q11*G11" or "F11/30". Column letters
// as a spreadsheet writes them (A, B, ..., Z, AA, ...); rows from 1; "$"
// marks are accepted and ignored. A division by 0 gives no finite number,
// which the sheet shows as "#ERROR".
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A block of cells, columns and rows from 1, corners included.
struct RangoCeldas {
    int col1 = 0;
    int fila1 = 0;
    int col2 = 0;
    int fila2 = 0;
    bool contiene(int col, int fila) const { return col >= col1 && col <= col2 && fila >= fila1 && fila <= fila2; }
    bool valido() const { return col1 >= 1 && fila1 >= 1 && col2 >= col1 && fila2 >= fila1; }
};

// "A" for 1, "Z" for 26, "AA" for 27; empty for 0 or less.
QString letra_columna(int col);
// The column of letters such as "AB" (any case); 0 when they are not letters.
int columna_de_letras(const QString& letras);

// The formula's text with its column references moved: `nueva` answers the
// new column of an old one, 0 when it is gone. A range takes the columns
// its kept columns now fill; a reference or range left without columns
// becomes 0.
QString mover_columnas_formula(const QString& texto, const std::function<int(int)>& nueva);

class FormulaHoja {
public:
    // The formula read from its text; nullopt when the text is not one.
    static std::optional<FormulaHoja> leer(const QString& texto);

    // The value, given the value of each cell it refers to.
    double evaluar(const std::function<double(int col, int fila)>& valor_celda) const;
    // Every block of cells the formula reads (single cells as 1x1 blocks).
    std::vector<RangoCeldas> referencias() const;

private:
    struct Factor {
        bool divide = false;              // "/" before it; "*" (or first) otherwise
        std::vector<RangoCeldas> rangos;  // SUM(...), or one 1x1 block for a plain cell
        bool es_numero = false;
        double numero = 0;
    };
    struct Termino {
        int signo = 1;
        std::vector<Factor> factores;
    };
    std::vector<Termino> terminos_;
};
