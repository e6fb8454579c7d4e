#pragma once
// What the formula editor reads and writes: the formula of one concept of a
// process, the names a formula may use (six sources, as the editor offers
// them), the save of the text and its trial evaluation.
//
// The operations answer their outcome and show nothing.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"
#include "definitions/evaluacion_formula.h"

class Conexion;
struct Contexto;

// The sources, in the editor's order: "Trabajador", "Variables Adicionales
// Trabajador", "Constantes", "Variables del Sistema", "Conceptos" (those
// of the process) and "Variables Acumuladoras".
QStringList fuentes_nombres();

struct NombreFormula {
    QString nombre;       // what the formula writes
    QString descripcion;  // what the editor shows
};

// The names of the source (its position in fuentes_nombres()), as its
// query gives them.
Resultado<std::vector<NombreFormula>> nombres_de_fuente(Conexion& c, int fuente, int id_proceso);

struct FormulaConcepto {
    bool existe = false;  // the process has a concept of that code
    QString formula;      // NULL reads empty
    QString descripcion;
};

// The concept's formula.
Resultado<FormulaConcepto> formula_de_concepto(Conexion& c, int id_proceso, const QString& codigo);

// Stores the text as the concept's formula, any text, an empty one too,
// with the audit row "Actualizó la formula del concepto " + code + " " +
// the concept's description, in one transaction: a concept the process
// does not have, a text that does not fit the column whole (refused before
// it is written: "El campo Fórmula admite N caracteres", or a character the
// database cannot store), or a failing statement ("Ha sucedido el siguiente
// error " and its description) leave nothing written.
Resultado<void> guardar_formula(Conexion& c, const Contexto& contexto, int id_proceso, const QString& codigo,
                                const QString& formula);

// Evaluates the formula once on the company's database with every name a
// formula of the process may use set to 1: the variables the engine sets,
// those listed as worker and system variables, the numeric and yes/no
// additional data and constants, the process's concept codes and the
// accumulators. A failure tells what the database (or the refusal of
// evaluacion_formula.h) said, or, for a name none of them gives, that the
// formula names it (aviso_nombre_sin_valor).
Evaluacion probar_formula(Conexion& c, int id_proceso, const QString& formula);
