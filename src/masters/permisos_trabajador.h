#pragma once
// A worker's leave and absences (trab_permisos): one dated row per absence
// of one of four kinds. The payroll engine counts them per pay period: a row
// with hours above 0 is an absence of so many hours, one with 0 hours an
// absence of whole days from its first to its last day; a row with a
// processing date counts in the period holding that date, whatever its own
// dates. Rows are never merged: several rows of a worker may overlap.
//
//     EntradaPermiso e;
//     e.trabajador = 14;
//     e.tipo = 3;                                  // "Faltas Justificadas"
//     e.desde = QDate(2024, 2, 12);
//     e.hasta = QDate(2024, 2, 14);
//     e.horas = QStringLiteral("0,00");
//     const Resultado<qint64> r = guardar_permiso(c, e);
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The kinds in their order; a kind's code (tp_tipo) is its position plus one:
// 1 "Permisos", 2 "Reposos", 3 "Faltas Justificadas", 4 "Faltas Injustificadas".
QStringList tipos_permiso();
// The name of a kind's code; a code other than 1 to 4 reads "Faltas
// Injustificadas".
QString nombre_tipo_permiso(int tipo);

// One stored row.
struct PermisoTrabajador {
    qint64 id = 0;  // tp_id
    QDate desde;
    QDate hasta;
    int tipo = 0;
    std::optional<QDate> proceso;  // "Procesar"; none: counted by its own dates
    Decimal horas;
    QString nota;
};

// The worker's rows by first day, then kind (then id).
Resultado<std::vector<PermisoTrabajador>> listar_permisos(Conexion& c, int id_trabajador);

// What the leave window gathers for a save.
struct EntradaPermiso {
    qint64 id = -1;  // the row edited; -1 (or any id of no row): a new row
    int trabajador = 0;
    int tipo = 0;  // 1 to 4; 0: none chosen
    QDate desde;
    QDate hasta;
    std::optional<QDate> proceso;
    QString horas;  // as typed: "4,5", "0,00", "1.234,50", "4.5"
    QString nota;
};

// The hours written in the box (common/formato.h, numero_escrito) at the
// column's two decimals, rounded half away from zero as the server stores
// them; nullopt when the text is no number (an empty one included).
std::optional<Decimal> horas_permiso(const QString& texto);

// Saves the row: the edited row is updated by its id, and a new row is
// inserted for the worker when the update matches none (so an unchanged
// save leaves one row). Refused, writing nothing, with the message:
//   no kind                      "Debe seleccionar un tipo de permiso"
//   hours that are no number     "Debe colocar número en total horas"
//   a last day before the first  "La fecha Hasta no puede ser anterior a la fecha Desde"
//   hours below 0 or above what the column keeps exactly (99.999,99)
//                                "Las horas deben estar entre 0 y 99.999,99"
//   a note longer than the column "La nota no puede tener más de 255 caracteres"
// A failing statement answers its description, nothing written. Answers
// the id of the row saved.
Resultado<qint64> guardar_permiso(Conexion& c, const EntradaPermiso& entrada);

// Deletes the row; an id of 0 or less (no row chosen) answers "Debe
// seleccionar un tipo de permiso" and deletes nothing; a failing statement
// as for guardar_permiso.
Resultado<void> eliminar_permiso(Conexion& c, qint64 id);
