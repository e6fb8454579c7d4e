#pragma once
// How a formula becomes a number. Its names are replaced by values as
// whole words (the rule of definitions/formulas.h); then, since users
// write a decimal comma and ";" between function arguments, every ","
// becomes "." and every ";" becomes ","; and the company's database
// evaluates "select round(<formula>,2) as resultados" on the connection
// given. On the desktop file every whole-number literal is written as
// a real, so that 1000/30 is 33.33 as on the server, not 33 (the server
// still computes with exact decimals and a limited division scale, so a
// deep division of large amounts may differ in the last cent between the
// kinds).
//
// The formula is the user's text and is evaluated as an expression: that
// is its job. It must stay one expression of that one statement, so before
// it reaches the database it is refused (motivo_expresion_rechazada) when
// it holds a comment, a word that starts a statement, a clause or a
// subquery, or a function that reaches outside the expression, or when its
// parentheses do not pair up. After the translation no ";" is left, so no
// second statement can follow it.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

struct NombreValor {
    QString nombre;
    QString valor;  // the text written in its place
};

// A number as it is written into a formula: plain SQL text, a negative one
// in parentheses so that it never makes "--" with a minus before it.
QString texto_valor_formula(const Decimal& valor);

// A formula cut where its names stand, to be written again with other
// values: the editor's trial and the engine write every formula through
// one. Names are found as whole words (definitions/formulas.h), letter case
// aside; longer names are taken first, so a name that is a whole word
// inside a longer one (such as "ABONO" inside "ABONO 1", or "P" inside
// "P-1") never splits it; of two names alike but for letter case, the one
// given first takes the place.
class PlantillaFormula {
public:
    struct Pieza {
        QString texto;    // the text as written (a name as the formula writes it)
        int nombre = -1;  // the name's position in the list given; -1: plain text
    };

    PlantillaFormula() = default;
    // `nombres` in order of precedence; empty ones stand nowhere.
    PlantillaFormula(const QString& formula, const QStringList& nombres);

    const std::vector<Pieza>& piezas() const { return piezas_; }
    // The formula with each name found replaced by the text `valor(i)`
    // points to; a null pointer leaves the name as written.
    template <typename Valor>
    QString escribir(Valor valor) const
    {
        QString r;
        r.reserve(largo_ + 8 * static_cast<qsizetype>(piezas_.size()));
        for (const Pieza& p : piezas_) {
            const QString* v = p.nombre >= 0 ? valor(p.nombre) : nullptr;
            r += v ? *v : p.texto;
        }
        return r;
    }

private:
    std::vector<Pieza> piezas_;
    qsizetype largo_ = 0;
};

// The formula with each name replaced by its value (PlantillaFormula); of a
// name given twice, the first value counts.
QString sustituir_nombres(const QString& formula, const std::vector<NombreValor>& nombres);

// "," becomes "." and then ";" becomes ",", over the whole text.
QString traducir_separadores(const QString& formula);

// Empty when the translated expression may go to the database; otherwise
// why it may not.
QString motivo_expresion_rechazada(const QString& expresion);

// The first word of a formula whose names are replaced that still stands
// as a name: not a number, not inside quotes, not a function (a word
// before "("), not an operator word (or, and, not, xor, div, mod, is, null,
// true, false, like, between, in, case, when, then, else, end). Empty when
// none is left: what the database would answer "no such column" or
// "Unknown column" to, told in the clerk's words by the callers.
QString nombre_sin_valor(const QString& formula_sustituida);

// "La fórmula del concepto <descripcion> (<codigo>) nombra <nombre>, que no
// es una variable del sistema, una constante, un dato adicional del
// trabajador, un valor manual, una variable acumuladora ni un concepto del
// proceso: créelo o corrija la fórmula" (without a concept, "La fórmula
// nombra ...").
QString aviso_nombre_sin_valor(const QString& nombre, const QString& codigo = QString(),
                               const QString& descripcion = QString());

// What the database evaluates for a formula whose names are replaced: the
// separators translated and, on the desktop file (`servidor` false), each
// whole-number literal written as a real ("12" as "12.0"; quoted texts and
// names as they are).
QString expresion_de_formula(const QString& formula_sustituida, bool servidor);

// What the database evaluated: the value at 2 places, nullopt when NULL;
// or why not: the refusal (motivo_expresion_rechazada) or the database's
// message.
using Evaluacion = Resultado<std::optional<Decimal>>;

// Evaluates the formula whose names are already replaced.
Evaluacion evaluar_formula(Conexion& c, const QString& formula_sustituida);

// Evaluates many expressions (expresion_de_formula, each one that
// motivo_expresion_rechazada lets through) in one statement,
// "select round(e1,2),round(e2,2),...", each at 2 places as
// evaluar_formula does: `valores` gets one value per expression, nullopt
// for a NULL answer. A failure when the statement fails or an answer is no
// number; the caller then evaluates them one by one to know which.
Resultado<void> evaluar_expresiones(Conexion& c, const std::vector<QString>& expresiones,
                                    std::vector<std::optional<Decimal>>& valores);

// Evaluates many expressions as evaluar_expresiones does, to the same
// values, for a run that evaluates one formula written with the values of
// thousands of workers. On the desktop file each expression is cut into its
// shape and its numbers: every number standing alone between operators is
// taken out as a bound value (the double SQLite reads from its text, so the
// arithmetic is the same), and each shape is prepared once (SQLite's own
// interface) and run for every expression of that shape, so that one
// formula is parsed once, not once per worker. A number 0 (whose sign a
// minus before it keeps), one with an exponent and an expression holding a
// mark of a bound value (?, :, @, $) stay written as they are; a shape that
// SQLite refuses to prepare (a number where only a written one may stand),
// and every expression on the server, go in one statement as in
// evaluar_expresiones.
//
// A formula whose names all stand between operators (PlantillaFormula) is
// not even written out: its shape follows from which names have a value and
// their signs, and the values are bound as they are.
//
//   EvaluacionExpresiones ev(c);
//   const int f = ev.plantilla(p);          // -1: written out instead
//   for (each worker)
//       if (f < 0 || !ev.agregar(f, [&](int nombre) { return valor_de(nombre); }))
//           ev.agregar(expresion_de_formula(p.escribir(...), servidor));
//   const auto r = ev.evaluar(valores);      // in the order given
//
// Lives for a run on the connection it is built with: it keeps its
// statements until it goes, which must be before the connection closes.
class EvaluacionExpresiones {
public:
    explicit EvaluacionExpresiones(Conexion& c);
    ~EvaluacionExpresiones();
    EvaluacionExpresiones(const EvaluacionExpresiones&) = delete;
    EvaluacionExpresiones& operator=(const EvaluacionExpresiones&) = delete;

    // Takes a formula to evaluate from its template; -1 when its
    // expressions must be written out (on the server; a name next to a
    // number, a point, a quote or another name, whose value could join the
    // text around it; a mark of a bound value).
    int plantilla(const PlantillaFormula& p);
    // Queues formula `f` with the value of each of its names, `valor(i)`
    // for the name at position i of the template's list (null: the name
    // stays as written); false, with nothing queued, when a value cannot be
    // bound (the caller writes that expression out).
    template <typename Valor>
    bool agregar(int f, Valor valor)
    {
        valores_nombres_.clear();
        for (int i : nombres_de(f))
            valores_nombres_.push_back(valor(i));
        return agregar_valores(f);
    }
    // Queues an expression written out (expresion_de_formula).
    void agregar(const QString& expresion);
    // Evaluates what is queued and empties the queue: `valores` gets one
    // value per entry in the order given, nullopt for a NULL answer. As
    // evaluar_expresiones, a failure when a statement fails or an answer is
    // no number (the caller then evaluates them one by one to know which).
    Resultado<void> evaluar(std::vector<std::optional<Decimal>>& valores);
    // Empties the queue.
    void descartar();

    // The expressions given, evaluated.
    Resultado<void> evaluar(const std::vector<QString>& expresiones, std::vector<std::optional<Decimal>>& valores);

    struct Formas;

private:
    const std::vector<int>& nombres_de(int f) const;
    bool agregar_valores(int f);

    Conexion& conexion_;
    std::unique_ptr<Formas> formas_;  // none on the server
    std::vector<const Decimal*> valores_nombres_;
    std::vector<QString> escritas_;                   // queued written out
    std::vector<size_t> puestos_escritas_;            // their places in the queue
    std::vector<std::optional<Decimal>> resultados_;  // of the queue, as evaluated so far
    std::optional<Fallo> fallo_;                      // the first failure since the queue began
};

// The shape of a desktop expression (expresion_de_formula) as
// EvaluacionExpresiones cuts it, "?" where each number taken out stood, and
// those numbers' texts in order; false when the expression keeps its
// numbers written (a mark of a bound value in it).
bool forma_expresion(const QString& expresion, QString& forma, std::vector<QString>& numeros);
