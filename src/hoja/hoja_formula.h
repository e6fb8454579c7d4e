#pragma once
// Cell formulas of the report sheet, as a spreadsheet writes them:
// numbers, cells ("D7", "$D$7") and their four operations with
// parentheses ("B2*3+(C2-1)/30"), SUM over cells, ranges and numbers
// ("SUM(D7:D20)", "=SUM(C7:C9,E7:E9)-F3", "SUM(0)"; it passes text cells
// over, as a spreadsheet's SUM does, where a cell named alone reads a text
// that is a number as that number), the comparisons "=", "<>", "<",
// "<=", ">" and ">=" (1 when true, 0 when false), IF(test, then[, else])
// and AND(test, ...). Products and quotients bind before sums, sums before
// comparisons. Column letters as a spreadsheet writes them (A, B, ..., Z,
// AA, ...); rows from 1, a range's from its first row down to its last
// (none when the last is above the first). A division by 0 gives no finite number, and so
// does every formula that uses it; the sheet shows it as "#ERROR", or
// empty where the sheet asks for it (Hoja::poner_sin_numero_vacio).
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

// The formula's text with every range written from a row down to a row
// above it ("E8:E7": a report's total over its rows, when it has none)
// made 0, as the sheet reads it: what a workbook is given, since a
// spreadsheet would read such a range upwards, the total's own cell among
// its rows, and show an error.
QString sin_rangos_vacios(const QString& texto);

class FormulaHoja {
public:
    // The formula read from its text; nullopt when the text is not one.
    static std::optional<FormulaHoja> leer(const QString& texto);

    // The value, given the value of each cell it refers to; `suma` is true
    // for a cell read inside SUM.
    using ValorCelda = std::function<double(int col, int fila, bool suma)>;
    double evaluar(const ValorCelda& valor_celda) const;
    // Every block of cells the formula reads (single cells as 1x1 blocks).
    std::vector<RangoCeldas> referencias() const;

    // One step of the formula; its operands are earlier nodes.
    struct Nodo {
        enum class Tipo {
            Numero,
            Celdas,
            Negativo,
            Suma,
            Resta,
            Producto,
            Cociente,
            Igual,
            Distinto,
            Menor,
            MenorIgual,
            Mayor,
            MayorIgual,
            Si,
            Y
        };
        Tipo tipo = Tipo::Numero;
        double numero = 0;                // Numero; Celdas: the numbers a SUM adds
        std::vector<RangoCeldas> rangos;  // Celdas: what it adds up
        bool suma = false;                // Celdas of a SUM
        std::vector<int> hijos;           // positions in nodos_
    };

private:
    double valor_nodo(int i, const ValorCelda& valor_celda) const;

    std::vector<Nodo> nodos_;  // the root is the last
};
