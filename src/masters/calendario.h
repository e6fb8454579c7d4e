#pragma once
// The period calendar of a payroll process (trab_proceso_calendario): the
// run of consecutive weekly, fortnightly or monthly periods the calendar
// window creates, and the last-payroll-of-the-month marks (ult_nomina)
// the marks window corrects afterwards.
//
// The periods are worked out first, with no database (plan_calendario);
// crear_calendario then checks the request and stores them.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;
struct Contexto;

// How long each period of a run lasts.
enum class PeriodicidadCalendario {
    Semanal,    // 7 days from the start date's weekday
    Quincenal,  // the 1st to the 15th, the 16th to the month's end
    Mensual,    // calendar months (the first one from the start date)
};

// The texts the window offers, in this order.
inline constexpr const char* textos_periodicidad[] = {"Semanal", "Quincenal", "Mensual"};
// The periodicity of one of those texts; nullopt for any other.
std::optional<PeriodicidadCalendario> periodicidad_de_texto(const QString& texto);

// One period of a process.
struct PeriodoProceso {
    QDate desde;
    QDate hasta;
    int periodo = 0;     // month of `desde`
    int anio = 0;        // year of `desde`
    int ult_nomina = 0;  // -1: the month's last payroll; 0 otherwise
    // Only the true value marks a period (a stored 1 does not).
    bool ultima() const { return ult_nomina == -1; }
    bool operator==(const PeriodoProceso&) const = default;
};

// The `cantidad` periods that follow one another from `inicio` (none when
// `cantidad` is below 1). A period keeps the month and year of its first
// day even when it ends in the next year.
//  - Semanal: weeks from the start date; marked is the week that holds
//    the last day of a month (it ends in another month or on that day).
//  - Quincenal: the start date to the 15th, then halves of the month;
//    every second half is marked. A start after the 15th is refused.
//  - Mensual: the start date to its month's end, then whole months; none
//    is marked (the marks window marks them).
// An invalid start date is refused.
Resultado<std::vector<PeriodoProceso>> plan_calendario(const QDate& inicio, int cantidad,
                                                       PeriodicidadCalendario periodicidad);

// The number typed as "Periodos a Crear:": a whole number that fits 16 bits
// (blanks around it allowed); nullopt for anything else.
std::optional<int> leer_cantidad_periodos(const QString& texto);

struct SolicitudCalendario {
    int id_proceso = -1;  // trab_tipo_nomina.id_tipo_nomina; -1: none chosen
    QDate inicio;
    int cantidad = 0;
    std::optional<PeriodicidadCalendario> periodicidad;  // nullopt: none chosen
};

// Creates the periods of the request for its process, all in one
// transaction, and answers how many were inserted: a period whose process
// and first day are already in the calendar (a conflict), or any failure,
// writes none of them and answers why ("Ha sucedido el siguiente error no
// se proceso la información " and the reason). A request without an
// existing process or a periodicity, or one that plan_calendario refuses,
// writes nothing and is refused by a rule (Fallo::es_regla: the user may
// correct it). No period to create (cantidad below 1) is done with nothing
// written. A run that is done writes the audit row "Creó el calendario de
// procesos a " and the process's description.
Resultado<int> crear_calendario(Conexion& c, const Contexto& contexto, const SolicitudCalendario& solicitud);
// What the window says once the calendar is made: "Se crearon 24 períodos
// en el calendario de NÓMINA QUINCENAL" ("Se creó 1 período ...", "No se
// creó ningún período ...").
QString aviso_calendario_creado(int creados, const QString& proceso);

// The periods of the process, by first and then last day, with ult_nomina
// as stored. None for a process that has none or does not exist.
Resultado<std::vector<PeriodoProceso>> periodos_del_proceso(Conexion& c, int id_proceso);

// One period's mark as the marks window leaves it.
struct MarcaUltimaNomina {
    QDate desde;  // the period's first day
    bool ultima = false;
};

// Writes every mark given (-1 when `ultima`, else 0, whatever was stored)
// on the period of the process that starts that day, all in one
// transaction, and answers how many were written; a failure writes none
// and answers the description.
Resultado<int> guardar_ultimas_nominas(Conexion& c, int id_proceso, const std::vector<MarcaUltimaNomina>& marcas);

// The first start date (`inicio` true) or the last end date of the calendar
// periods that the process has in the month of `fecha` (periodo, anio); the
// date itself when there is none. Fails when the look-up fails.
Resultado<QDate> fecha_periodo(Conexion& c, const QDate& fecha, int id_proceso, bool inicio);

// Empties the combo and fills it with the periodic processes (the ones a
// calendar is made for), each with its id as data; selects none. A failure
// goes to the combo, which keeps what was added.
void llenar_procesos_calendario(Conexion& c, ControlLista& combo);
