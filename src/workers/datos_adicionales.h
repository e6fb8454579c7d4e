#pragma once
// Additional worker fields (trab_datos_adicionales). A field has no table of
// its own: every worker carries one row per field, repeating its id ("A" and
// the code in upper case), description, kind and salary flag beside that
// worker's value. Kinds: 1 number (valor_1), 2 text (valor_2), 3 yes/no
// (valor_3), 4 date (valor_4); the payroll formulas take kinds 1 and 3 as
// variables named by the id.
//
//     const auto r = guardar_campo_adicional(c, " prima ", "Prima", 1, false, true);
//     // every worker now has the row APRIMA (r->nuevo)
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

// The kind letter the worker's list shows: "N", "T", "L", anything else "F".
QString letra_tipo_adicional(int tipo);
// The id of a new field: "A" and the code without the blanks around it, in
// upper case (" bono 1 " gives "ABONO 1").
QString id_campo_adicional(const QString& codigo);

// ---- A worker's values ----

struct ValorAdicional {
    QString id;  // id_adicional
    QString descripcion;
    int tipo = 0;
    QString letra;  // letra_tipo_adicional(tipo)
    QString valor;  // as the list shows it; empty when NULL
    QDate fecha;    // the date of a date field (invalid when none)
};

// The worker's fields in id order. A number shows as the office writes it
// ("1.234,5"), a yes/no as "1" or "0", a date as "DD/MM/YYYY".
Resultado<std::vector<ValorAdicional>> leer_valores_adicionales(Conexion& c, int id_trabajador);

// Stores one value of the worker's field of that kind letter: a number as
// numero_escrito reads it, a text as typed, a yes/no "0" or "1" (any other
// nonzero number counts as yes), a date from `fecha`. A value that is no
// number or no yes/no is refused and nothing stored.
Resultado<void> guardar_valor_adicional(Conexion& c, int id_trabajador, const QString& id_adicional,
                                        const QString& letra, const QString& valor, const QDate& fecha);

// Gives the worker a row (values empty, yes/no 0) for every field that at
// least one worker's row carries and he lacks. When no worker carries any
// and some concept's formula names an item of the default payroll set-up
// (workers/adicionales_defecto.h), he gets the set-up's items as it writes
// them: the set-up laid before the first worker leaves his formulas their
// variables. Runs inside the caller's transaction when there is one.
Resultado<void> crear_adicionales(Conexion& c, int id_trabajador);

// ---- The definition of a field ----

struct CampoAdicional {
    QString id;
    QString descripcion;
    int tipo = 0;
    bool sueldo = false;  // counts as monthly salary
};

// The field's definition as its rows carry it; nullopt when no row has that
// id.
Resultado<std::optional<CampoAdicional>> leer_campo_adicional(Conexion& c, const QString& id);

struct CampoGuardado {
    bool nuevo = false;  // the field was created
    int filas = 0;       // rows written
};

// Saves a field for every worker in one transaction. The rows whose id is
// the code (blanks around it removed) are changed first; when there are
// none and `nuevo` is true, the field is created with id_campo_adicional
// on every worker and the audit row "Creo el campo Adicional " + code +
// " " + description written. A new field with no worker on file is refused
// ("No hay trabajadores registrados ..."): it would not exist. The code
// and description must not be empty and the kind be 1 to 4.
Resultado<CampoGuardado> guardar_campo_adicional(Conexion& c, const Contexto& contexto, const QString& codigo,
                                                 const QString& descripcion, int tipo, bool sueldo, bool nuevo);

// Why the field may not be deleted: no field given ("No hay información
// que eliminar"), or a concept's formula names its id as a whole word: "El
// campo adicional no se puede eliminar porque se encuentra en los
// conceptos " and the descriptions of the concepts of the first process
// that names it. The window asks it before its question.
Resultado<void> verificar_eliminacion_campo_adicional(Conexion& c, const QString& id);

// Deletes the field from every worker, refused as
// verificar_eliminacion_campo_adicional refuses.
Resultado<void> eliminar_campo_adicional(Conexion& c, const QString& id);

// The number of the worker's field (valor_1); 0 when he has no such row or
// it is NULL. A failed read is returned.
Resultado<Decimal> valor_adicional(Conexion& c, int id_trabajador, const QString& id_adicional);
