#pragma once
// The attendance of the workers of a pre-payroll run: their leaves (permits,
// medical rest, justified and unjustified absences), the overtime booked to
// a payroll date and the worked-day records. Read once per run for the
// whole selection; the counters answer each worker from memory.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"

// Kinds of leave (tp_tipo).
enum class TipoPermiso { Permiso = 1, Reposo = 2, FaltaJustificada = 3, FaltaInjustificada = 4 };

class AsistenciaTrabajadores {
public:
    struct Permiso {
        QDate desde;
        QDate hasta;
        Decimal horas;    // tp_hora: 0 for a leave of whole days
        QDate proceso;    // tp_proceso: the payroll it was assigned to (invalid: none yet)
        int tipo = 0;
    };
    struct HoraExtra {
        QDate nomina;     // fecha_nomina: the payroll date that pays it
        int turno = 0;    // 0 day, 1 night
        Decimal horas;
    };
    struct DiaTrabajado {
        QDate fecha;
        std::optional<Decimal> horas;  // th
        QString tipo;                  // ttv (a NULL reads as none)
        bool tipo_nulo = true;
        bool domingo = false;          // the flag, set when it is not 0
    };

    // The records of the workers whose ids the subquery `sql_ids` gives (its
    // values bound in order) that a run from `desde` to `hasta` counts:
    // leaves not yet assigned to a payroll and those assigned to one dated in
    // the span, the overtime booked to a payroll date in the span, the worked
    // days of the span, and the company's hour threshold of a worked Sunday.
    // False when a statement fails (the reason in ultimo_error()).
    bool cargar(const QString& sql_ids, const QVariantList& valores_ids, const QDate& desde, const QDate& hasta);

    void poner(int id_trabajador, const Permiso& p);
    void poner(int id_trabajador, const HoraExtra& h);
    void poner(int id_trabajador, const DiaTrabajado& d);
    void poner_umbral(const Decimal& horas) { umbral_ = horas; }

    // Days (or, with `horas`, hours) of a kind of leave: the unassigned
    // leaves lying wholly inside the period and those assigned to a payroll
    // dated in it; a leave counts as days when its hours are 0 and as hours
    // otherwise.
    Decimal contar_permisos(int id_trabajador, const QDate& desde, const QDate& hasta, bool horas,
                            TipoPermiso tipo) const;
    // Medical-rest days of the rests assigned to a payroll dated in the period.
    int dias_reposo_ley(int id_trabajador, const QDate& desde, const QDate& hasta) const;
    // Medical-rest days in the period: of the unassigned rests, their days
    // inside it; with `asignados`, every day of the rests assigned to a
    // payroll dated in it. `treinta` takes a period ending on a 31st to the
    // 30th.
    int dias_reposo_continuo(int id_trabajador, const QDate& desde, const QDate& hasta, bool treinta,
                             bool asignados) const;
    // Overtime hours of a shift booked to a payroll date in the period.
    Decimal horas_extra_turno(int id_trabajador, const QDate& desde, const QDate& hasta, int turno) const;
    // Worked days of the period of exactly that day type.
    int contar_tipo_dia(int id_trabajador, const QDate& desde, const QDate& hasta, const QString& tipo) const;
    // Sundays worked in the period whose hours reach the company's
    // threshold (a day without hours does not count).
    int domingos_trabajados(int id_trabajador, const QDate& desde, const QDate& hasta) const;

private:
    template <typename T>
    static const std::vector<T>& de(const std::map<int, std::vector<T>>& m, int id);

    std::map<int, std::vector<Permiso>> permisos_;
    std::map<int, std::vector<HoraExtra>> horas_extra_;
    std::map<int, std::vector<DiaTrabajado>> dias_;
    Decimal umbral_;
};
