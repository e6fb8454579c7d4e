#pragma once
// Days worked (trab_dias_trabajados): one row per worker and calendar day
// with the shift of the day, the assigned shift, the entry and exit times,
// the hour counts the payroll engine reads and the day's flags.
//
// The counts come from whole hours only (an entry at 07:59 is hour 7, an
// exit at 16:30 hour 16), the timetable of the shift of the day for the
// day's weekday and the company's day and night limits (trab_he):
//
//     const auto horario = horario_del_dia(c, id_turno, dia);   // S1, S2, kind (a Resultado)
//     const auto limites = limites_horas(c);                     // D, N, SD (a Resultado)
//     DatosHorasDia d{entrada, salida, dia_semana(dia) == 1, *es_feriado(dia), *horario, *limites};
//     const HorasDia h = calcular_horas_dia(d);                  // th 16, ed 2, ...
//
// The flags are the system's booleans, -1 and 0, and are read as "not 0".
// The day is stored as its date, the times as date-times on that date, so
// both kinds keep the same values.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The company's day and night limits (first row of trab_he; all 0 without
// one).
struct LimitesHoras {
    int inicio_dia = 0;    // D: hour of hora_extra_d_desde
    int inicio_noche = 0;  // N: hour of hora_extra_n_desde
    int horas_sd = 0;      // SD: hours a Sunday or holiday is worked before day overtime counts
};

// The shift of the day for one weekday (all 0 when the timetable has no
// row for it).
struct HorarioDia {
    int entrada = 0;  // S1: hour of entrada1, the start of the first block
    int salida = 0;   // S2: hour of salida2, the end of the second block
    int tipo = 0;     // T: tipo_turno (3 "Diurno")
};

struct DatosHorasDia {
    QTime entrada;
    QTime salida;
    bool domingo = false;
    bool feriado = false;
    HorarioDia horario;
    LimitesHoras limites;
};

// The counts of a day, as the columns name them.
struct HorasDia {
    Decimal th;  // worked hours
    Decimal hf;  // hours missing against the shift's length
    Decimal ed;  // day overtime
    Decimal bn;  // night hours (night bonus)
    Decimal em;  // the night hours again for a day shift (kind 3)
    Decimal en;  // night overtime
};

// The entry hour E (00:00 is hour 24) and the exit hour X (an hour from 0
// up to the day start D is the next morning: X + 24).
int hora_entrada_dia(const QTime& entrada);
int hora_salida_dia(const QTime& salida, int inicio_dia);

// The day's counts from its inputs; pure.
HorasDia calcular_horas_dia(const DatosHorasDia& d);

// The timetable row of the shift for the weekday (1 Sunday ... 7 Saturday);
// zeros when there is none.
Resultado<HorarioDia> horario_del_dia(Conexion& c, int id_turno, int dia);
// The timetable's default entry and exit of the shift for the weekday (its
// first block); nullopt when it has no row for that day.
Resultado<std::optional<std::pair<QTime, QTime>>> horas_por_defecto(Conexion& c, int id_turno, int dia);
// The first row of trab_he; zeros when there is none.
Resultado<LimitesHoras> limites_horas(Conexion& c);

// A count as a box shows it: "16", "-2", "7,5".
QString texto_horas(const Decimal& horas);

// ---- Storage ----

struct DiaTrabajado {
    int id_trabajador = 0;
    QDate dia;
    int id_turno = 0;    // shift of the day (0: none chosen)
    int id_turno_a = 0;  // assigned shift (0: none chosen)
    QTime entrada;
    QTime salida;
    HorasDia horas;
    bool reposo = false;
    bool inasistente = false;
    bool descanso = false;
    bool feriado = false;
};

// The count boxes as typed: th, ed, en, bn, em and hf in that order. Each is
// a number (decimal comma, or a plain number with a point); bn, em and hf
// whole numbers, as their columns keep them. Refused with the message when
// one is not.
Resultado<HorasDia> horas_escritas(const QString& th, const QString& ed, const QString& en, const QString& bn,
                                   const QString& em, const QString& hf);

// Writes the worker's day: the row of that calendar day (whatever time its
// date carries) updated, or inserted when there is none, so saving twice
// leaves one row. `domingo` is written on insert only. A missing worker or
// shift, or a failing statement, writes nothing and answers why.
Resultado<void> guardar_dia(Conexion& c, const DiaTrabajado& d);

// ---- The list of a worker type's day ----

struct DiaGuardado {
    int id_turno = 0;
    QString turno;  // the shift of the day's description
    QTime entrada;  // hora_inicio_m
    QTime salida;   // hora_fin_t
    Decimal th, ed, bn, en, em, hf;
    bool reposo = false;
    bool inasistente = false;
    bool descanso = false;
};

struct FilaDiaTrabajado {
    int id_trabajador = 0;
    QString nombre;  // first names, one blank, surnames
    QString cargo;
    int id_turno_a = 0;  // the saved day's assigned shift, else the worker's
    QString turno_a;     // its description
    std::optional<DiaGuardado> dia;
};

// The "ACTIVO" workers (in any letter case) of the worker type whose
// position is in trab_cargos, by id, each with his saved day when there is
// one.
Resultado<std::vector<FilaDiaTrabajado>> listar_dias_trabajados(Conexion& c, int id_tipo_e, const QDate& dia);
