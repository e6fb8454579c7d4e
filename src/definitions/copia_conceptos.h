#pragma once
// The copy of concepts from one payroll process into another under new
// codes. The new code puts a prefix in place of the first characters of the
// old one; the copies keep their source's description, kind, movement type,
// priority, formula and the flags valor_manual, sueldo_integral, recibo,
// aportes, prestamo, prestaciones and vacaciones, while every other column
// (accounts, later flags) takes the table's default.
//
// The copied formulas name the copies: in the formula of each copy, every
// copied code that stands there as a whole word (definitions/formulas.h)
// becomes its new code, all in one pass. A code that was not copied, and
// every formula the target process had before, stay as they were.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// The new code: with n the length of the prefix without surrounding blanks,
// the prefix as typed followed by the code from its character n+1 on (the
// prefix alone when the code is no longer than n).
QString codigo_con_prefijo(const QString& prefijo, const QString& codigo);

struct CandidatoCopia {
    QString codigo;  // id_concepto in the source process
    QString descripcion;
    QString codigo_nuevo;
};

// The source process's concepts in priority order, each with its new code.
// A prefix of blanks only is refused: "Debe especificar un caracter para
// reemplazo"; a failing read answers "Ha sucedido el siguiente error " and
// its description.
Resultado<std::vector<CandidatoCopia>> candidatos_copia(Conexion& c, int id_origen, const QString& prefijo);

struct ConceptoACopiar {
    QString codigo;
    QString codigo_nuevo;
};

// Copies the concepts of the source process given into the target process
// under their new codes and rewrites the copies' formulas, all in one
// transaction: nothing is written when any copy fails (a new code the
// target already has, two copies with one code, a source concept that is
// no longer there, a new code longer than the column, a rewritten formula
// the column would cut). No concept given: nothing written, done.
Resultado<void> copiar_conceptos(Conexion& c, int id_origen, int id_destino,
                                 const std::vector<ConceptoACopiar>& copias);
