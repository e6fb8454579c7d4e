#pragma once
// The attendance of the workers of a pre-payroll run: their leaves (permits,
// medical rest, justified and unjustified absences), the overtime booked to
// a payroll date and the worked-day records. Read once per run for the
// whole selection; the counters answer each worker from memory.
//
// Medical rest as days: an unassigned rest (no payroll date) counts by its
// own days, an assigned one counts every one of its days at its payroll's
// date. Overlapping rests count their common days twice.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

class Feriados;

// Kinds of leave (tp_tipo).
enum class TipoAusencia { Permiso = 1, Reposo = 2, FaltaJustificada = 3, FaltaInjustificada = 4 };

// The day flags of a worked-day record.
enum class MarcaDia { Domingo, Feriado, Descanso, Reposo, Inasistente, cantidad };

// Which days of medical rest dias_reposo_detalle() counts.
enum class ClaseDia {
    FinDeSemana = 0,   // Saturdays and Sundays
    Habil = 1,         // Monday to Friday
    FeriadoHabil = 2,  // holidays falling Monday to Friday
};

class AsistenciaTrabajadores {
public:
    struct Permiso {
        QDate desde;
        QDate hasta;
        Decimal horas;  // tp_hora: 0 for a leave of whole days
        QDate proceso;  // tp_proceso: the payroll it was assigned to (invalid: none yet)
        int tipo = 0;
    };
    struct HoraExtra {
        QDate nomina;   // fecha_nomina: the payroll date that pays it
        int turno = 0;  // 0 day, 1 night
        Decimal horas;
    };
    struct DiaTrabajado {
        QDate fecha;
        std::optional<Decimal> horas;  // th (read for Sundays and holidays only, as ed and en)
        QString tipo;                  // ttv (a NULL reads as none)
        bool tipo_nulo = true;
        bool domingo = false;  // the flag, set when it is not 0
        bool feriado = false;
        bool descanso = false;
        bool reposo = false;
        bool inasistente = false;
        std::optional<Decimal> diurnas;    // ed: day overtime
        std::optional<Decimal> nocturnas;  // en: night overtime

        bool marcado(MarcaDia m) const;
    };
    // Overtime of the Sundays and holidays worked.
    struct HorasDomingoFeriado {
        Decimal nocturnas;
        Decimal diurnas;
    };

    // The records of the workers whose ids the subquery `sql_ids` gives (its
    // values bound in order) that a run from `desde` to `hasta` counts:
    // leaves not yet assigned to a payroll and those assigned to one dated in
    // the span, the overtime booked to a payroll date in the span, the worked
    // days of the span, and the company's hour threshold of a worked Sunday.
    // The failure of a statement that fails.
    Resultado<void> cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids, const QDate& desde,
                           const QDate& hasta);

    void poner(int id_trabajador, const Permiso& p);
    void poner(int id_trabajador, const HoraExtra& h);
    void poner(int id_trabajador, const DiaTrabajado& d);
    void poner_umbral(const Decimal& horas) { umbral_ = horas; }

    // Days (or, with `horas`, hours) of a kind of leave: the unassigned
    // leaves lying wholly inside the period and those assigned to a payroll
    // dated in it; a leave counts as days when its hours are 0 and as hours
    // otherwise.
    Decimal contar_permisos(int id_trabajador, const QDate& desde, const QDate& hasta, bool horas,
                            TipoAusencia tipo) const;
    // Medical-rest days of the rests assigned to a payroll dated in the period.
    int dias_reposo_ley(int id_trabajador, const QDate& desde, const QDate& hasta) const;
    // Medical-rest days in the period: of the unassigned rests, their days
    // inside it; with `asignados`, every day of the rests assigned to a
    // payroll dated in it. `treinta` takes a period ending on a 31st to the
    // 30th.
    int dias_reposo_continuo(int id_trabajador, const QDate& desde, const QDate& hasta, bool treinta,
                             bool asignados) const;
    // Of the first three days of the worker's unassigned medical rests,
    // those that fall in the period, 0 to 3: the days of his rests before
    // the period and those of a rest that ended one or two days before it
    // (dias_reposo_anteriores) are taken off. Days of a run of rests that
    // breaks off count again from the break.
    int dias_reposo_pendientes(int id_trabajador, const QDate& desde, const QDate& hasta) const;
    // The days of his unassigned medical rest that ended last before `fecha`,
    // when it ended one or two days before it; else 0.
    int dias_reposo_anteriores(int id_trabajador, const QDate& fecha) const;
    // Of the days dias_reposo_continuo() counts, those of a class (for an
    // assigned rest, the class of its payroll's date, once per day).
    int dias_reposo_detalle(int id_trabajador, const QDate& desde, const QDate& hasta, bool treinta, bool asignados,
                            ClaseDia clase, const Feriados& feriados) const;
    // Overtime hours of a shift booked to a payroll date in the period.
    Decimal horas_extra_turno(int id_trabajador, const QDate& desde, const QDate& hasta, int turno) const;
    // Worked days of the period of exactly that day type.
    int contar_tipo_dia(int id_trabajador, const QDate& desde, const QDate& hasta, const QString& tipo) const;
    // Sundays worked in the period whose hours reach the company's
    // threshold (a day without hours does not count).
    int domingos_trabajados(int id_trabajador, const QDate& desde, const QDate& hasta) const;
    // Worked days of the period with the flag set whose day type is one of
    // work (a NULL, empty, "-", "L" or "E" type is none).
    int contar_dias_marcados(int id_trabajador, const QDate& desde, const QDate& hasta, MarcaDia marca) const;
    // Night hours (en) and day hours (ed when above 0, else th) of the
    // Sundays and holidays worked in the period; refused when a day counted
    // lacks the hours it needs.
    Resultado<HorasDomingoFeriado> horas_domingo_feriado(int id_trabajador, const QDate& desde,
                                                         const QDate& hasta) const;

private:
    // The days of the worker's medical rests that the counters walk, in the
    // order of their first day: an assigned rest gives its payroll's date
    // once per day of it.
    template <typename Tomar>
    void dias_de_reposo(int id_trabajador, const QDate& desde, const QDate& hasta, bool asignados, Tomar tomar) const;

    template <typename T>
    static const std::vector<T>& de(const std::map<int, std::vector<T>>& m, int id);

    std::map<int, std::vector<Permiso>> permisos_;
    std::map<int, std::vector<HoraExtra>> horas_extra_;
    std::map<int, std::vector<DiaTrabajado>> dias_;
    Decimal umbral_;
};
