#pragma once
// One worker's vacation periods kept by hand (trab_vacaciones, keyed by the
// worker and the first day): the list, the figures proposed for a new
// period, its end and return dates counted in working days with the rest
// days and holidays inside it, recording it (confirmed, outside the
// vacation payroll run) and deleting one.
//
// The end date is counted with the rest-day names "Sábados" (no weekday
// name, so Saturdays count as vacation days) and "Domingo"; the return date
// with "Sábado" and "Domingo". The rest-day mode is the worker's shift kind
// (dias_turno, engine/calendario.h), read once by the window.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Feriados;

// A row of the list.
struct PeriodoVacaciones {
    QDate inicio;            // tv_fecha_inicio
    QDate fin;               // tv_fecha_fin (invalid: none)
    QDate regreso;           // tv_fecha_regreso (invalid: none)
    QString periodo;         // tv_periodo
    bool confirmado = true;  // tv_confirmado not 0; the window greys the others
};

// The worker's periods by their first day.
Resultado<std::vector<PeriodoVacaciones>> periodos_vacaciones(Conexion& c, int id_trabajador);

// What a click on the list proposes.
struct PropuestaVacaciones {
    // For "(Nueva)" only: the company's legal days, legal bonus days and
    // collective-contract figures; nullopt where the column is empty (the
    // box keeps its text), and all four when there is no company row or the
    // row cannot be read.
    std::optional<Decimal> dias_ley;
    std::optional<Decimal> bono_ley;
    std::optional<Decimal> contrato_1;
    std::optional<Decimal> contrato_2;
    // Additional days and additional bonus days: the periods already
    // recorded for the worker, confirmed or not (0 when the count fails).
    int adicionales = 0;
};
// A step that cannot be read is passed over and written to the log.
PropuestaVacaciones proponer_vacaciones(Conexion& c, int id_trabajador, bool nueva);

// A day figure as typed in the box of that caption: 0 when empty; what is
// no number, or is below 0, is refused naming the box ("El campo Por Ley
// «12abc» no es un número válido", "El campo Por Ley «-5» no puede ser
// negativo"), and the dates are not counted from it.
Resultado<Decimal> dias_escritos(const QString& campo, const QString& texto);

// The three figures the enjoyment counts.
struct DiasVacaciones {
    Decimal ley;          // "Por Ley:"
    Decimal adicionales;  // "Día Adicional:"
    Decimal contrato;     // "Contrato Colectivo 1:"
};

struct FechasVacaciones {
    QDate fin;
    QDate regreso;
    int sabados = 0;   // from the start to the return, both included (modes 0 and 2)
    int domingos = 0;  // the same span
    int feriados = 0;  // from the start to the day before the return (modes 1 and 2)
};

// The end date: the days (their sum rounded half to even) counted from the
// first day on or after the start that is neither a Sunday nor a holiday,
// skipping Sundays and holidays in modes 1 and 2 (every day counts in the
// other modes); the return date: the first day after the end that is no
// holiday and, in mode 2, no Saturday or Sunday, in mode 1 no Sunday; then
// the counts.
FechasVacaciones fechas_vacaciones(const QDate& inicio, const DiasVacaciones& dias, int tipo_semana,
                                   const Feriados& feriados);
// The same with the holidays of trab_dia_feriado from the start on.
Resultado<FechasVacaciones> calcular_fechas_vacaciones(Conexion& c, const QDate& inicio, const DiasVacaciones& dias,
                                                       int tipo_semana);

// The period text: the start's year, "-", the end's year ("2024-2025").
QString periodo_disfrute(const QDate& inicio, const QDate& fin);

// A period recorded by hand.
struct NuevasVacaciones {
    int id_trabajador = 0;
    QDate inicio;
    QDate fin;
    QDate regreso;  // also tv_fecha_regreso_col
    Decimal sueldo;
};
// The salary box read for recording: the number typed, 0 when empty; what
// is no number or is below 0 is refused naming the box and nothing is
// recorded.
Resultado<Decimal> sueldo_escrito(const QString& texto);
// Inserts the period, confirmed; a salary its column cannot hold as given
// is refused naming "Sueldo" (verificar_montos). A second period of the worker on the same
// first day is refused by the table's key (the statement's failure) and
// nothing is recorded.
Resultado<void> registrar_vacaciones(Conexion& c, const NuevasVacaciones& v);
// Deletes the worker's period that starts on that day, confirmed or not.
// Refused without a date (the "(Nueva)" row): nothing is deleted.
Resultado<void> eliminar_vacaciones(Conexion& c, int id_trabajador, const QDate& inicio);
