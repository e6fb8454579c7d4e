/*
 * Splits a length of service into days, months and years, and answers questions on vacations from
 * records held in memory. The three service functions share one month calculation, so their loans
 * agree and the parts can be shown together. For vacations, cargar must run first; it fills a map
 * by worker that the two queries only read. A worker without records gives no date or 0 days, not
 * a failure.
 */
#include "engine/antiguedad.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"

namespace {

// The months before the year's loan, which may be negative.
int meses_sin_prestamo(const QDate& desde, const QDate& hasta)
{
    // Ranges from -12 (December to January with a day short) to 11, so one loan of 12 months is
    // enough to bring it to 0 or more.
    return hasta.month() - desde.month() - (hasta.day() < desde.day() ? 1 : 0);
}

bool dentro(const QDate& d, const QDate& desde, const QDate& hasta)
{
    return d.isValid() && d >= desde && d <= hasta;
}

}  // namespace

int antiguedad_dias(const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid())
        return 0;
    const int dias = hasta.day() - desde.day();
    // From 15 November 2020 to 10 February 2023 the days are 10 + 30 - 15 = 25, November lending
    // its 30.
    return dias >= 0 ? dias : hasta.day() + desde.daysInMonth() - desde.day();
}

int antiguedad_meses(const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid())
        return 0;
    const int meses = meses_sin_prestamo(desde, hasta);
    // In the same example 2 - 11 - 1 = -10, which the year's 12 turn into 2 months.
    return meses < 0 ? meses + 12 : meses;
}

int antiguedad_anios(const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid())
        return 0;
    const int anios = hasta.year() - desde.year();
    // The loan taken by antiguedad_meses is paid back here: 2023 - 2020 = 3 becomes 2 years.
    // Without the same test the two parts would count twelve months twice.
    return meses_sin_prestamo(desde, hasta) < 0 && anios > 0 ? anios - 1 : anios;
}

Resultado<void> VacacionesTrabajadores::leer(Conexion& cx, const QString& sql, const QVariantList& valores)
{
    LecturaMasiva q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente())
        por_trabajador_[q.valor(0).toInt()].push_back(Vacacion{q.fecha(1), q.fecha(2)});
    return {};
}

Resultado<void> VacacionesTrabajadores::cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids)
{
    // The order by start date is what makes "first" mean the earliest vacation in the searches
    // below, which stop at the first match.
    return leer(cx,
                QStringLiteral("select tv_id_trabajador,tv_fecha_inicio,tv_fecha_regreso_col from trab_vacaciones "
                               "where tv_id_trabajador in (") +
                    sql_ids + QStringLiteral(") order by tv_id_trabajador,tv_fecha_inicio"),
                valores_ids);
}

std::optional<QDate> VacacionesTrabajadores::en_periodo(const QDate& desde, const QDate& hasta, int id_trabajador,
                                                        FechaVacacion fecha) const
{
    const auto i = por_trabajador_.find(id_trabajador);
    if (i == por_trabajador_.end())
        return std::nullopt;
    const bool inicio = fecha == FechaVacacion::Inicio;
    auto tomada = [&](const Vacacion& v) {
        return inicio ? v.inicio : v.regreso;
    };
    // The first record that a test admits gives the answer, a missing date
    // being none.
    auto buscar = [&](auto admite) -> std::optional<QDate> {
        for (const Vacacion& v : i->second) {
            if (admite(v)) {
                const QDate d = tomada(v);
                if (!d.isValid())
                    return std::nullopt;
                // The stored date is the first day back, so a return on 10 March gives 9 March as
                // the last vacation day.
                return inicio ? d : d.addDays(-1);
            }
        }
        return std::nullopt;
    };
    // Each search goes through the worker's records before the next, looser one begins, so a later
    // vacation wholly inside the period wins over an earlier one that only overlaps it.
    if (auto d = buscar([&](const Vacacion& v) {
            return v.inicio.isValid() && v.regreso.isValid() && v.inicio >= desde && v.regreso <= hasta;
        }))
        return d;
    if (auto d = buscar([&](const Vacacion& v) { return dentro(tomada(v), desde, hasta); }))
        return d;
    if (inicio) {
        // For the period 1 to 15 March, a vacation from 25 February with return on 10 March is
        // found only here and gives 25 February, a day before the period.
        return buscar([&](const Vacacion& v) {
            return v.inicio.isValid() && v.regreso.isValid() && v.inicio < desde && v.regreso >= desde;
        });
    }
    // A return inside the period was already taken above, so this one finds a return later than
    // `hasta`.
    return buscar([&](const Vacacion& v) { return v.regreso.isValid() && v.regreso > desde; });
}

int VacacionesTrabajadores::dias_tras_regreso(const QDate& desde, const QDate& hasta, int id_trabajador) const
{
    const auto i = por_trabajador_.find(id_trabajador);
    if (i == por_trabajador_.end() || !desde.isValid() || !hasta.isValid())
        return 0;
    for (const Vacacion& v : i->second) {
        if (!dentro(v.regreso, desde, hasta))
            continue;
        // The first return inside the period decides: when it falls in another month than the
        // start, later records are not tried.
        if (v.regreso.month() != desde.month() || v.regreso.year() != desde.year())
            return 0;
        const int ultimo = hasta.day() == 31 ? 30 : hasta.day();
        // The day of return itself is not counted. For 16 to 31 March and a return on the 20th the
        // result is 30 - 20 = 10; a return on the 31st is above 30 and gives 0.
        return v.regreso.day() <= ultimo ? ultimo - v.regreso.day() : 0;
    }
    return 0;
}
