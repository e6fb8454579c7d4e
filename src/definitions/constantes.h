#pragma once
// Formula constants (trab_constantes): named company-wide values that
// concept formulas name by their code, the letter C and the typed code in
// capitals. A constant is of one of four types and keeps its value in the
// column of its type: numeric (valor_1), text (valor_2), yes/no (valor_3,
// 1 or 0) or date (valor_4); the engine substitutes the numeric and the
// yes/no ones.
//
// The operations answer their outcome and show nothing; a change and its
// audit row go in one transaction. A failed statement answers "Ha sucedido
// el siguiente error " and its description.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

// The types as the window lists them: "Númerico", "Texto", "Si/No",
// "Fecha"; position + 1 is the tipo stored.
QStringList tipos_constante();
constexpr int constante_numerica = 1;
constexpr int constante_texto = 2;
constexpr int constante_si_no = 3;
constexpr int constante_fecha = 4;
// The letter the list shows for a type: "N", "T", "L", and "F" for any
// other value.
QString letra_tipo_constante(int tipo);
// The type of a letter ("F" and anything else: date).
int tipo_de_letra(const QString& letra);

struct Constante {
    QString codigo;  // Id_constante
    QString descripcion;
    int tipo = constante_numerica;  // as stored
    Decimal numero;                 // valor_1 (NULL: 0)
    QString texto;                  // valor_2
    bool si = false;                // valor_3
    QDate fecha;                    // valor_4 (NULL: invalid)
    // The value as the list shows it: the number with a decimal comma, the
    // text, "1" or "0", the date "DD/MM/YYYY"; a NULL value empty.
    QString valor_mostrado;
};

// Every constant, in the order the database gives them.
Resultado<std::vector<Constante>> listar_constantes(Conexion& c);

// What the window's boxes hold.
struct EntradaConstante {
    QString codigo;  // as typed (a new one) or as listed (an existing one)
    QString descripcion;
    int tipo = 0;   // 1 to 4; 0 when none is chosen
    QString valor;  // the value box
    QDate fecha;    // the date picker
};

// A constant can be saved when it has a description, a type and, unless it
// is a date, a value.
bool constante_completa(const EntradaConstante& e);

// Stores a new constant under "C" + the typed code without blanks around
// it, in capitals, with its value in its type's column: a number with a
// point or a comma as the decimal separator, the text as typed, 1 or 0, the
// date. Audit row "Creó la siguiente constante " + code + " " +
// description. Refused when incomplete ("Los Campos Azules son
// obligatorios"), when the code is taken or too long, or when the value
// does not fit its type.
Resultado<void> crear_constante(Conexion& c, const Contexto& contexto, const EntradaConstante& e);

// Writes only the value of the constant `e.codigo` into the column of the
// type `tipo` (the type it was listed with); its description and type stay
// as stored. Audit row "Actualizó la siguiente Constante " + code + " " +
// the description given. A code that names no constant changes nothing and
// is refused.
Resultado<void> cambiar_valor_constante(Conexion& c, const Contexto& contexto, const EntradaConstante& e, int tipo);

// Deletes the constant of that code (nothing for an empty code).
Resultado<void> eliminar_constante(Conexion& c, const QString& codigo);
