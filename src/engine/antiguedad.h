#pragma once
// Length of service and the vacation records of workers as the engine reads
// them: which vacation touches a period, and how many days of a period
// follow the return. The records of a run's whole selection are read once,
// by one set query, and answered from memory.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// Day, month and year parts of the time from `desde` (as a rule the hire
// date) to `hasta`, the last day not added (equal dates give 0, 0, 0).
// Missing days are lent by the month of `desde` (its length less its day),
// a missing month by the year; the years never go below 0 through the loan.
int antiguedad_dias(const QDate& desde, const QDate& hasta);
int antiguedad_meses(const QDate& desde, const QDate& hasta);
int antiguedad_anios(const QDate& desde, const QDate& hasta);

// The vacation date asked of VacacionesTrabajadores::en_periodo().
enum class FechaVacacion {
    Inicio,     // tv_fecha_inicio: the first vacation day
    UltimoDia,  // tv_fecha_regreso_col less one day: the last vacation day
};

// Vacation records (trab_vacaciones) by worker, in order of their first day.
class VacacionesTrabajadores {
public:
    struct Vacacion {
        QDate inicio;   // tv_fecha_inicio
        QDate regreso;  // tv_fecha_regreso_col: the first day back (invalid: none)
    };

    // The records of the workers whose ids the subquery `sql_ids` gives
    // (its values bound in order); the statement's failure when it fails.
    Resultado<void> cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);

    // The first or last day of the worker's vacation that touches the period,
    // looked for in this order: a vacation wholly inside the period; one
    // whose asked date lies in the period; for the last day, one whose
    // return comes after the period's start; for the first day, one already
    // running when the period starts. Whole dates are compared; nullopt when
    // none is found.
    std::optional<QDate> en_periodo(const QDate& desde, const QDate& hasta, int id_trabajador,
                                    FechaVacacion fecha) const;
    // Days of the period after the worker's return: for his first vacation
    // whose return date lies in the period and in the month of its start,
    // the period end's day (30 in place of 31) less the return's day, when
    // the return's day is not above it; else 0.
    int dias_tras_regreso(const QDate& desde, const QDate& hasta, int id_trabajador) const;

private:
    Resultado<void> leer(Conexion& cx, const QString& sql, const QVariantList& valores);
    std::map<int, std::vector<Vacacion>> por_trabajador_;
};
