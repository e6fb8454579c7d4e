#pragma once
// The small lists of the classification table, told apart by a class code
// (clasificacion: cla_id, cla_des, cla_cod, cla_mto): the company's
// branches (4), municipalities (6) and parishes (7) among them. The editor
// is opened on a table name ("Clasificacion", lower-cased, its first three
// letters the columns' prefix) and a class code; it shows the list of that
// code and, for most codes, an amount ("Precio Venta:").
//
// Saves and deletes follow the rights of the current menu item
// (permiso_accion: modificar for saves, eliminar for deletes).
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/importacion.h"
#include "masters/tabla_maestra.h"

class Conexion;
struct Contexto;

struct TablaClasificacion {
    TablaMaestra tabla;   // its caption is the class code's
    QString columna_cod;  // prefix + "_cod"
    QString columna_mto;  // prefix + "_mto"
    int codigo = 0;       // the class code
    bool con_monto = true;
};

// The caption of a class code: "Tipo de Tarea" ("2"), "Sucursal" (4),
// "Compromiso" (5), "Municipio" ("6"), "Parroquia" ("7"), "Conceptos"
// ("8"), which hide the amount; any other "Clasificación" with the amount.
// 4 and 5 are compared as numbers ("04" is 4), the others as written.
QString titulo_clasificacion(const QString& codigo, bool* con_monto = nullptr);

// The table and class code the opener handed; refused when the name is no
// plain table name or the code no whole number.
Resultado<TablaClasificacion> tabla_clasificacion(const QString& nombre, const QString& codigo);

struct FilaClasificacion {
    qint64 id = 0;
    QString descripcion;
    Decimal monto;
};

// The rows of the class code, by id.
Resultado<std::vector<FilaClasificacion>> listar_clasificacion(Conexion& c, const TablaClasificacion& t);

// Saves a row of the class code: a new one (id 0) numbered by the database
// with the code and the amount, or the description and amount of that row
// (its code stays). Refused without the right ("No posee los suficientes
// permisos para realizar esta operación") or with a blank description
// ("Debe especificar una descripción"). The rights are the context's user's
// on the menu item `menu`. Answers the row's id.
Resultado<qint64> guardar_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu,
                                        const TablaClasificacion& t, qint64 id, const QString& descripcion,
                                        const Decimal& monto);

// The right to delete ("No posee los suficientes permisos para realizar
// esta operación" without it). The window asks "¿Confirma eliminar el
// registro?" after it and before the delete.
Resultado<void> verificar_eliminacion_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu);

// Deletes the row (refused without the right).
Resultado<void> eliminar_clasificacion(Conexion& c, const Contexto& contexto, const QString& menu,
                                       const TablaClasificacion& t, qint64 id, const QString& descripcion);

// The import: the file's codes as ids of the whole table, each row of the
// window's class code, amount 0; a Yes to the delete takes the rows of
// that code alone.
Importacion importacion_clasificacion(const TablaClasificacion& t);
