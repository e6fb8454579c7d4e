#pragma once
// A worker's overtime entries (trab_the): the day the hours were worked,
// day (turno 0, "Diurno") or night (1, "Nocturno") overtime, the hours, the
// payroll date whose run pays them and a note. A worker has at most one day
// entry and one night entry per day (the table's key).
//
//     HoraExtra h{QDate(2024, 5, 7), 1, QDate(2024, 5, 15), 2.5_d, "inventario"};
//     guardar_hora_extra(c, id, std::nullopt, h);              // a new entry
//     guardar_hora_extra(c, id, ClaveHoraExtra{h.dia, 1}, h2);  // that entry, changed
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

struct HoraExtra {
    QDate dia;       // fecha_hora
    int turno = -1;  // 0 "Diurno", 1 "Nocturno"; -1 none chosen
    QDate fecha_nomina;
    Decimal horas;
    QString nota;
};

// Which stored entry is being edited.
struct ClaveHoraExtra {
    QDate dia;
    int turno = 0;
};

// "Diurno", "Nocturno": the kind is the position.
QStringList turnos_hora_extra();
// The kind's name: "Diurno" for 0, "Nocturno" otherwise.
QString nombre_turno_hora_extra(int turno);

// The hours as typed (decimal comma, or a plain number with a point);
// nullopt when they are no number.
std::optional<Decimal> horas_extras_escritas(const QString& texto);

// The worker's entries, by day and kind.
Resultado<std::vector<HoraExtra>> listar_horas_extras(Conexion& c, int id_trabajador);

// Saves the entry: the one edited (`editada`) is updated, moved to the new
// day and kind when they changed; with none edited, or when it is gone, the
// entry is inserted. Refused with its message: no worker ("Debe seleccionar
// a un trabajador para continuar"), no kind ("Debe seleccionar el turno de
// la hora extra"), zero hours ("Debe colocar el total de horas extras"; a
// negative number passes). A day and kind the worker already has elsewhere,
// or any other failure, writes nothing and answers the description.
Resultado<void> guardar_hora_extra(Conexion& c, int id_trabajador, const std::optional<ClaveHoraExtra>& editada,
                                   const HoraExtra& h);

// Removes the worker's entry of that day and kind (nothing when he has
// none); a failure answers the description.
Resultado<void> eliminar_hora_extra(Conexion& c, int id_trabajador, const ClaveHoraExtra& clave);
