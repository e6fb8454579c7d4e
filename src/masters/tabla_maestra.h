#pragma once
// The tables of a numeric id that the database numbers and a description
// that the generic code-and-description editor keeps ("Marca": marca with
// mar_id and mar_des; "Notas": notas with not_id and not_des). The opener
// names the table; the name is lower-cased, its first three letters are
// the columns' prefix, and it must be a plain SQL name.
//
//     const auto t = tabla_maestra(QStringLiteral("Marca"));
//     const ResultadoCatalogo r = guardar_fila_maestra(*t, 0, QStringLiteral("Toyota"));  // r.id: the new id
#include <QString>
#include <optional>
#include <vector>

#include "common/importacion.h"
#include "masters/resultado_catalogo.h"

struct TablaMaestra {
    QString titulo;       // the name as the opener gave it: the window's caption
    QString tabla;        // lower-cased
    QString columna_id;   // prefix + "_id"
    QString columna_des;  // prefix + "_des"
};

// The table the name stands for; nullopt with the reason in *error when
// the name is no plain SQL name of at least three letters.
std::optional<TablaMaestra> tabla_maestra(const QString& nombre, QString* error = nullptr);

struct FilaMaestra {
    qint64 id = 0;
    QString descripcion;
};

// Every row, by description; nullopt when the table cannot be read.
std::optional<std::vector<FilaMaestra>> listar_tabla_maestra(const TablaMaestra& t);

// The first word of the audit sentence of a save: "Registró" for a new
// row, "Modificó" for an existing one.
QString accion_guardado_maestra(qint64 id);

// Saves the description: a new row (id 0) numbered by the database, or the
// row of that id; an empty description is saved too. The audit row is the
// action, the caption and the description. answers the row's id.
ResultadoCatalogo guardar_fila_maestra(const TablaMaestra& t, qint64 id, const QString& descripcion);

// Deletes the row of that id, "Eliminó <caption> <description>".
ResultadoCatalogo eliminar_fila_maestra(const TablaMaestra& t, qint64 id, const QString& descripcion);

// The table's import: each line's id and description as written (an id of
// 0 is numbered by the database), "Proceso Realizado Con Éxito!!" at the end.
Importacion importacion_tabla_maestra(const TablaMaestra& t);
