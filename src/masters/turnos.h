#pragma once
// Shifts (trab_turno) and their weekly timetables (trab_turno_renglon):
// a shift's name, kind and weekly hours, and for each working weekday two
// entry and exit pairs. A weekday without a row is a day off.
//
//     Turno t;
//     t.descripcion = QStringLiteral("Mixto");
//     t.horas_semana = 40;
//     t.tipo = 2;
//     const Resultado<qint64> r = guardar_turno(c, t);   // *r: the new shift
//     const auto dia = guardar_dia_horario(c, *r, {2, QTime(7, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)});
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct Turno {
    int id = 0;  // 0: a new shift
    QString descripcion;
    int horas_semana = 0;
    int tipo = 0;  // 1 "Nocturno", 2 "Mixto", 3 "Diurno"; 0 when none was chosen
};

// The kind list in its order: the stored kind is the position plus one.
QStringList tipos_turno();
// "Nocturno" for 1, "Mixto" for 2, "Diurno" for any other kind.
QString nombre_tipo_turno(int tipo);
// The longest description the server's column holds.
constexpr int largo_descripcion_turno = 10;

// Every shift, by id.
Resultado<std::vector<Turno>> listar_turnos(Conexion& c);

// The weekly hours as typed: a whole number (blanks around it allowed);
// nullopt otherwise.
std::optional<int> horas_semana_escritas(const QString& texto);

// Saves the shift: a new one (id 0) gets the highest id plus one, "Creó el
// turno<id> <description>"; an existing one is updated, "Actualizó el
// turno<id> <description>". A description that is empty or longer than the
// column, or a failing statement, writes nothing and answers why. Answers
// the shift's id.
Resultado<qint64> guardar_turno(Conexion& c, const Contexto& contexto, const Turno& t);

// ---- Weekly timetable ----

struct DiaHorario {
    int dia = 0;  // 1 Sunday ... 7 Saturday
    QTime entrada1;
    QTime salida1;
    QTime entrada2;
    QTime salida2;
};

// The day list of the timetable window, "Domingo" to "Sabado" written
// without accents: the day number is the position plus one.
QStringList dias_horario();

// The days of the shift's timetable in day order.
Resultado<std::vector<DiaHorario>> horario_turno(Conexion& c, int id_turno);

// Writes one day of the timetable, hours and minutes of its four times, in
// one transaction with its audit row: the day's row updated ("Actualizó el
// día de la semana <day>"), or inserted when it has none ("Incluyó el día
// de la semana <day>"). On failure nothing is written and the answer is
// "Ha sucedido el siguiente error " followed by the description.
Resultado<void> guardar_dia_horario(Conexion& c, const Contexto& contexto, int id_turno, const DiaHorario& d);

// Removes one day from the timetable (nothing when the shift lacks it).
Resultado<void> eliminar_dia_horario(Conexion& c, int id_turno, int dia);
