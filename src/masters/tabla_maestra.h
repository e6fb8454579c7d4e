#pragma once
// The tables of a numeric id that the database numbers and a description
// that the catalogue editors keep by name: the generic code-and-description
// editor's ("Marca": marca with mar_id and mar_des; "Notas": notas with
// not_id and not_des), the department editor's, which also carry a cost
// centre (dpto: dpt_id, dpt_des, dpt_cc), and the kinships (parentesco:
// codpar, despar). The opener names the table; the name is lower-cased, its
// first three letters are the columns' prefix, and it must be a plain SQL
// name.
//
//     const auto t = tabla_maestra(QStringLiteral("Marca"));
//     const Resultado<qint64> r = guardar_fila_maestra(c, *t, 0, QStringLiteral("Toyota"));  // *r: the new id
#include <QString>
#include <QVariant>
#include <vector>

#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;
struct Contexto;

struct TablaMaestra {
    QString titulo;       // the window's caption, which the audit rows name
    QString nombre;       // the name as the opener gave it
    QString tabla;        // lower-cased
    QString columna_id;   // prefix + "_id"
    QString columna_des;  // prefix + "_des"
    QString columna_cc;   // prefix + "_cc": the row's cost centre; empty: none
    // A blank description is refused with this text; empty: saved as it is.
    QString aviso_vacia;
};

// The table the name stands for (also the caption); refused when the name
// is no plain SQL name of at least three letters.
Resultado<TablaMaestra> tabla_maestra(const QString& nombre);
// The same table as the department editor keeps it: caption
// "Departamento", a cost centre per row, a blank description refused with
// "Debe especificar un nombre de departamento".
Resultado<TablaMaestra> tabla_con_costo(const QString& nombre);
// The kinships: caption "Parentesco", a blank description refused with
// "Debe especificar un parentesco".
TablaMaestra tabla_parentescos();

struct FilaMaestra {
    qint64 id = 0;
    QString descripcion;
    int centro = 0;  // its cost centre (cc_id); 0: none
};

// Every row, by description.
Resultado<std::vector<FilaMaestra>> listar_tabla_maestra(Conexion& c, const TablaMaestra& t);

// The first word of the audit sentence of a save: "Registró" for a new
// row, "Modificó" for an existing one.
QString accion_guardado_maestra(qint64 id);

// A column written with the description, and its value.
struct ValorColumna {
    QString columna;
    QVariant valor;
};

// Saves the description, with the columns of `otras`: a new row (id 0)
// numbered by the database, which also gets the columns of `al_insertar`,
// or the row of that id (gone meanwhile: refused). The audit row is the
// action, the caption and the description, as the context's user.
// Answers the row's id.
Resultado<qint64> guardar_fila_maestra(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                       const QString& descripcion, const std::vector<ValorColumna>& otras = {},
                                       const std::vector<ValorColumna>& al_insertar = {});
// Saves a row of a table with a cost centre: `centro` 0 ("(Seleccione)")
// leaves it NULL.
Resultado<qint64> guardar_fila_costo(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                     const QString& descripcion, int centro);

// Deletes the row of that id, "Eliminó <caption> <description>".
Resultado<void> eliminar_fila_maestra(Conexion& c, const Contexto& contexto, const TablaMaestra& t, qint64 id,
                                      const QString& descripcion);

// The table's import: each line's id and description as written (an id of
// 0 is numbered by the database), every row with the columns of `fijas`;
// "¿Desea cargar <name>?" ("Departamento" for dpto), the delete of "Estado"
// taking its cities (ciudad) first, "Proceso Realizado Con Éxito!!" with
// the lines stored.
Importacion importacion_tabla_maestra(const TablaMaestra& t, const std::vector<ValorColumna>& fijas = {});
