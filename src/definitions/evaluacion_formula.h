#pragma once
// How a formula becomes a number. Its names are replaced by values as
// whole words (the rule of definitions/formulas.h); then, since users
// write a decimal comma and ";" between function arguments, every ","
// becomes "." and every ";" becomes ","; and the company's database
// evaluates "select round(<formula>,2) as resultados" on the shared
// connection. On the desktop file each "/" divides as on the server (the
// file would divide whole numbers as whole numbers).
//
// The formula is the user's text and is evaluated as an expression: that
// is its job. It must stay one expression of that one statement, so before
// it reaches the database it is refused (motivo_expresion_rechazada) when
// it holds a comment, a word that starts a statement, a clause or a
// subquery, or a function that reaches outside the expression, or when its
// parentheses do not pair up. After the translation no ";" is left, so no
// second statement can follow it.
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"

struct NombreValor {
    QString nombre;
    QString valor;  // the text written in its place
};

// A number as it is written into a formula: plain SQL text, a negative one
// in parentheses so that it never makes "--" with a minus before it.
QString texto_valor_formula(const Decimal& valor);

// The formula with each name replaced wherever it stands as a whole word,
// letter case aside. Longer names go first, so a name that is a whole word
// inside a longer one (such as "P" inside "P-1") never splits it.
QString sustituir_nombres(const QString& formula, std::vector<NombreValor> nombres);

// "," becomes "." and then ";" becomes ",", over the whole text.
QString traducir_separadores(const QString& formula);

// Empty when the translated expression may go to the database; otherwise
// why it may not.
QString motivo_expresion_rechazada(const QString& expresion);

struct Evaluacion {
    bool hecho = false;            // the database evaluated it
    std::optional<Decimal> valor;  // its value at 2 places; nullopt when NULL
    QString error;                 // why not: the refusal or the database's message
};

// Evaluates the formula whose names are already replaced.
Evaluacion evaluar_formula(const QString& formula_sustituida);
