/*
 * Reads payroll lines through SQL and adds them in exact decimals into salary totals, for one
 * worker or for a set of workers given by a subquery. The single-worker totals pass through a
 * shared reader that groups lines by month, or through a loop that asks for one month after
 * another. The set versions read everything in one or two statements, then sort the lines into
 * maps by worker and month in memory. Text and bound values are built side by side, so each added
 * condition has to append its values in the same order as its placeholders. A failed read or
 * amount ends the call with that error and no partial result.
 */
#include "engine/bases_salario.h"

#include <QString>
#include <QVariantList>
#include <map>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/fechas.h"
#include "engine/lectura.h"
#include "engine/sueldo_integral.h"

namespace {

// The worker's lines of integral-salary concepts; the caller adds its own
// conditions after it.
const char* const sql_lineas_integrales =
    "select a.fecha_inicio,a.monto from (trab_nomina a inner join trab_conceptos b "
    "on a.id_concepto=b.id_concepto_nomina) inner join trabajador c on c.id_trabajador=a.id_trabajador "
    "where b.tipo_movimiento='Total' and b.sueldo_integral<>0 and a.id_trabajador=?";

// Runs lying wholly within the range (a stored date may carry a time).
const char* const dentro_del_rango = " and a.fecha_inicio>=? and a.fecha_fin<?";

// Takes the whole Resultado, so a caller can hand over the reader's answer directly and a failed
// read comes out unchanged. No months at all gives 0.
Resultado<Decimal> sumar_meses_de(const Resultado<std::vector<SueldoMensual>>& meses)
{
    if (!meses)
        return meses.error();
    Decimal total;
    for (const SueldoMensual& m : *meses)
        total += m.sueldo;
    // The sum is checked again here because months that each passed on their own can still add up
    // to a total that does not.
    return decimal_valido(total);
}

// Expects `sql` to select the run's start first and the amount second. Lines are gathered under
// the year and month of the start: runs starting on 1 and 16 March 2024 with 100 and 150 give the
// single row 2024, 3, 250.
Resultado<std::vector<SueldoMensual>> meses_de_lineas(Conexion& cx, const QString& sql, const QVariantList& valores)
{
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<std::pair<int, int>, Decimal> por_mes;
    while (q.siguiente()) {
        const QDate inicio = q.fecha(0);
        const auto monto = leer_decimal(q, 1, decimales_monto);
        if (!monto)
            return monto.error();
        por_mes[{inicio.year(), inicio.month()}] += *monto;
    }
    std::vector<SueldoMensual> r;
    // The map walks its (year, month) keys in ascending order, which is what makes the rows come
    // out oldest first; the statements have no order by.
    for (const auto& [mes, sueldo] : por_mes) {
        if (const auto valido = decimal_valido(sueldo); !valido)
            return valido.error();
        r.push_back({mes.first, mes.second, sueldo});
    }
    return r;
}

// The total over the months from `desde` to `hasta` (`desde`, then one
// calendar month on from each, while not after `hasta`): each month's part
// `base` gives, plus its bonus and commission concepts unless excluded.
template <typename Base>
Resultado<Decimal> total_de_meses(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                  int id_proceso, bool excluir_bonos, Base base)
{
    Decimal total;
    // From 15 January to 10 March this visits 15 January and 15 February; 15 March is already past
    // the end, so March is left out. The isValid test matters because an invalid QDate sorts
    // before every valid one and would pass the comparison with `hasta`.
    for (QDate d = desde; d.isValid() && d <= hasta; d = sumar_meses(d, 1)) {
        const auto parte = base(d);
        if (!parte)
            return parte.error();
        total += *parte;
        if (!excluir_bonos) {
            // The last argument, true, asks for the bonus and commission part alone, so `base`
            // must not include it or it would be counted twice.
            const auto bonos = sueldo_integral_prestaciones(cx, id_trabajador, d, id_proceso, true);
            if (!bonos)
                return bonos.error();
            total += *bonos;
        }
    }
    return decimal_valido(total);
}
}  // namespace

Resultado<std::vector<SueldoMensual>> abrir_sueldos_mensuales(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                              int id_trabajador)
{
    // The end bound is the day after `hasta` with a strict "<". For 31 March the test is fecha_fin
    // < 1 April, so a run stored as ending on 31 March at 18:00 still counts.
    return meses_de_lineas(cx, QLatin1String(sql_lineas_integrales) + QLatin1String(dentro_del_rango),
                           {id_trabajador, desde, hasta.addDays(1)});
}

// Selects by the month the lines are booked to, not by the dates of their run. The reader still
// groups them by run start, but summing the groups afterwards makes that grouping irrelevant to
// the result.
Resultado<Decimal> sueldo_mes_periodo(Conexion& cx, const QDate& fecha, int id_trabajador, ParteSueldoMes parte)
{
    QString sql = QLatin1String(sql_lineas_integrales) + QStringLiteral(" and a.periodo=? and a.anio=?");
    // Each case adds fixed conditions without placeholders, so the three bound values stay the
    // same for every part. A NULL flag satisfies neither "=0" nor "<>0", and its line drops out of
    // the part that tests it.
    switch (parte) {
        case ParteSueldoMes::SinBonos:
            sql += QStringLiteral(" and a.monto<>0 and b.prestaciones=0");
            break;
        case ParteSueldoMes::Base:
            sql += QStringLiteral(" and b.hora_extra=0 and b.si_adic=0");
            break;
        case ParteSueldoMes::HorasExtra:
            sql += QStringLiteral(" and b.hora_extra<>0");
            break;
        case ParteSueldoMes::OtrasAsignaciones:
            sql += QStringLiteral(" and b.si_adic<>0");
            break;
    }
    return sumar_meses_de(meses_de_lineas(cx, sql, {id_trabajador, fecha.month(), fecha.year()}));
}

Resultado<std::map<int, std::map<std::pair<int, int>, PartesSueldoMes>>> sueldo_mes_periodo(
    Conexion& cx, const QDate& desde, const QDate& hasta, const QString& sql_ids, const QVariantList& valores_ids)
{
    // SQL narrows the lines by year only; the exact months are cut in the loop below. The two
    // years are bound before the subquery's values because their placeholders come first.
    Consulta q(cx, QStringLiteral("select a.id_trabajador,a.anio,a.periodo,b.hora_extra,b.si_adic,a.monto "
                                  "from (trab_nomina a inner join trab_conceptos b "
                                  "on a.id_concepto=b.id_concepto_nomina) inner join trabajador c "
                                  "on c.id_trabajador=a.id_trabajador "
                                  "where b.tipo_movimiento='Total' and b.sueldo_integral<>0 "
                                  "and a.anio>=? and a.anio<=? and a.id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    std::map<int, std::map<std::pair<int, int>, PartesSueldoMes>> r;
    if (!q.ejecutar(QVariantList{desde.year(), hasta.year()} + valores_ids))
        return q.fallo();
    const std::pair<int, int> primero{desde.year(), desde.month()};
    const std::pair<int, int> ultimo{hasta.year(), hasta.month()};
    while (q.siguiente()) {
        const std::pair<int, int> mes{static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))};
        // Pairs compare by year and then by month. From November 2023 to February 2024 the
        // statement returns both full years; (2023, 10) falls below (2023, 11) and (2024, 3) lies
        // above (2024, 2), so both are skipped.
        if (mes < primero || mes > ultimo)
            continue;
        const auto monto = leer_decimal(q, 5, decimales_monto);
        if (!monto)
            return monto.error();
        // A NULL flag matches neither "=0" nor "<>0", as in the single look-up.
        const bool extra_nulo = q.es_nulo(3);
        const bool adic_nulo = q.es_nulo(4);
        const bool extra = !extra_nulo && q.entero(3) != 0;
        const bool adic = !adic_nulo && q.entero(4) != 0;
        // The entry is created only after the month filter and the amount check. A line whose
        // flags put it in no part still leaves an entry with zeros.
        PartesSueldoMes& p = r[static_cast<int>(q.entero(0))][mes];
        // Base needs both flags known and 0. The other two tests are independent: a NULL
        // hora_extra with si_adic set still counts as other assignment, while a NULL hora_extra
        // with si_adic 0 counts nowhere.
        if (!extra_nulo && !adic_nulo && !extra && !adic)
            p.base += *monto;
        if (extra)
            p.horas_extra += *monto;
        if (adic)
            p.otras_asignaciones += *monto;
    }
    // The sums are checked once all lines are in, since deductions may bring a running sum back
    // down. One sum that fails refuses the answer for all the workers.
    for (const auto& [id, meses] : r) {
        for (const auto& [mes, p] : meses) {
            for (const Decimal* d : {&p.base, &p.horas_extra, &p.otras_asignaciones}) {
                if (const auto valido = decimal_valido(*d); !valido)
                    return valido.error();
            }
        }
    }
    return r;
}

Resultado<Decimal> sueldo_mes_fechas(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                     bool solo_vacaciones)
{
    QString sql = QLatin1String(sql_lineas_integrales) + QLatin1String(dentro_del_rango);
    if (solo_vacaciones)
        sql += QStringLiteral(" and b.vacaciones<>0");
    return sumar_meses_de(meses_de_lineas(cx, sql, {id_trabajador, desde, hasta.addDays(1)}));
}

Resultado<Decimal> adicional_sueldo(Conexion& cx, int id_trabajador)
{
    return sumar_decimales(cx,
                           QStringLiteral("select valor_1 from trab_datos_adicionales where id_trabajador=? "
                                          "and sueldo<>0"),
                           {id_trabajador}, decimales_monto);
}

Resultado<std::map<int, Decimal>> adicional_sueldo(Conexion& cx, const QString& sql_ids,
                                                   const QVariantList& valores_ids)
{
    Consulta q(cx, QStringLiteral("select id_trabajador,valor_1 from trab_datos_adicionales where sueldo<>0 "
                                  "and id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        // Skipped before the map is touched, so a worker whose flagged rows are all NULL stays
        // missing instead of appearing with 0.
        if (q.es_nulo(1))
            continue;
        const auto valor = leer_decimal(q, 1, decimales_monto);
        if (!valor)
            return valor.error();
        r[q.valor(0).toInt()] += *valor;
    }
    return r;
}

Resultado<Decimal> sueldo_integral_mes(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                       int id_proceso, bool excluir_bonos)
{
    // The lambda supplies the non-bonus part of each month and total_de_meses adds the bonus part,
    // so a month costs two look-ups unless bonuses are excluded.
    return total_de_meses(cx, desde, hasta, id_trabajador, id_proceso, excluir_bonos, [&](const QDate& d) {
        return sueldo_integral_prestaciones(cx, id_trabajador, d, id_proceso, false);
    });
}

Resultado<std::map<int, Decimal>> sueldo_integral_mes(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                      const QString& sql_ids, const QVariantList& valores_ids,
                                                      int id_proceso, bool excluir_bonos)
{
    // Walks the same dates as total_de_meses but keeps only year and month, so the day of `desde`
    // matters just for deciding whether the last month is reached.
    std::set<MesAnio> meses;
    for (QDate d = desde; d.isValid() && d <= hasta; d = sumar_meses(d, 1))
        meses.insert({d.year(), d.month()});
    const auto por_mes = integral_por_mes(cx, meses, sql_ids, valores_ids, id_proceso);
    if (!por_mes)
        return por_mes.error();
    std::map<int, Decimal> r;
    for (const auto& [id, del_trabajador] : *por_mes) {
        Decimal& total = r[id];
        // With 1000 of non-bonus lines and 200 of bonuses a month adds 1200, or 1000 when bonuses
        // are excluded. A worker with only bonus lines is then present with 0, not missing.
        for (const auto& [mes, integral] : del_trabajador) {
            total += integral.sin_bonos;
            if (!excluir_bonos)
                total += integral.bonos;
        }
    }
    return totales_validos(std::move(r));
}

Resultado<std::map<int, std::map<MesAnio, IntegralMes>>> integral_por_mes(Conexion& cx, const std::set<MesAnio>& meses,
                                                                          const QString& sql_ids,
                                                                          const QVariantList& valores_ids,
                                                                          int id_proceso)
{
    std::map<int, std::map<MesAnio, IntegralMes>> r;
    // This return has to come before the year bounds are built: they read the first and last
    // elements of the set, which an empty set does not have.
    if (meses.empty())
        return r;
    // A special process's lines are booked to the month before.
    QString sql = QStringLiteral(
        "select a.id_trabajador,a.anio,a.periodo,d.especial,b.prestaciones,a.monto "
        "from trab_tipo_nomina as d "
        "inner join (trab_conceptos as b inner join trab_nomina as a "
        "on b.id_concepto_nomina=a.id_concepto) on d.id_tipo_nomina=b.id_tipo_nomina "
        "where b.sueldo_integral<>0 and b.tipo_movimiento='Total' and a.anio>=? and a.anio<=?");
    // The lower year is taken one month before the earliest month asked for. For January 2024 it
    // is 2023, because a special line booked to December 2023 belongs to January 2024. The upper
    // year needs no margin, as the shift only goes forward.
    QVariantList valores{sumar_meses(QDate(meses.begin()->first, meses.begin()->second, 1), -1).year(),
                         meses.rbegin()->first};
    // This condition sits between the years and the worker ids in the text, so its value is added
    // here, before `valores_ids`.
    if (id_proceso > 0) {
        sql += QStringLiteral(" and d.id_tipo_nomina=?");
        valores << id_proceso;
    }
    sql += QStringLiteral(" and a.id_trabajador in (") + sql_ids + QLatin1Char(')');
    Consulta q(cx, sql);
    if (!q.ejecutar(valores + valores_ids))
        return q.fallo();
    while (q.siguiente()) {
        MesAnio mes{static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))};
        // The increment runs only for special processes, thanks to the short-circuit. December
        // 2023 becomes month 13, which turns into month 1 of 2024; a regular line keeps its month.
        if (q.entero(3) != 0 && ++mes.second > 12) {
            mes.second -= 12;
            ++mes.first;
        }
        // A concept whose bonus flag is NULL is neither part, as the
        // single worker's look-up leaves it.
        if (!meses.count(mes) || q.es_nulo(4))
            continue;
        const auto monto = leer_decimal(q, 5, decimales_monto);
        if (!monto)
            return monto.error();
        IntegralMes& m = r[static_cast<int>(q.entero(0))][mes];
        (q.entero(4) != 0 ? m.bonos : m.sin_bonos) += *monto;
    }
    for (const auto& [id, del_trabajador] : r) {
        for (const auto& [mes, integral] : del_trabajador) {
            for (const Decimal* d : {&integral.sin_bonos, &integral.bonos}) {
                if (const auto valido = decimal_valido(*d); !valido)
                    return valido.error();
            }
        }
    }
    return r;
}

// Filters on the start of the run only and keeps its end. A run that starts inside the span and
// ends after it is therefore returned, and sumar_lineas_en decides later whether it fits the range
// asked for.
Resultado<std::map<int, std::vector<LineaIntegral>>> lineas_integrales(Conexion& cx, const QDate& desde,
                                                                       const QDate& hasta, const QString& sql_ids,
                                                                       const QVariantList& valores_ids,
                                                                       bool solo_vacaciones)
{
    QString sql = QStringLiteral(
        "select a.id_trabajador,a.fecha_inicio,a.fecha_fin,a.monto "
        "from trab_nomina a inner join trab_conceptos b on a.id_concepto=b.id_concepto_nomina "
        "where b.tipo_movimiento='Total' and b.sueldo_integral<>0 "
        "and a.fecha_inicio>=? and a.fecha_inicio<?");
    if (solo_vacaciones)
        sql += QStringLiteral(" and b.vacaciones<>0");
    sql += QStringLiteral(" and a.id_trabajador in (") + sql_ids + QLatin1Char(')');
    Consulta q(cx, sql);
    if (!q.ejecutar(QVariantList{desde, hasta.addDays(1)} + valores_ids))
        return q.fallo();
    std::map<int, std::vector<LineaIntegral>> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        r[static_cast<int>(q.entero(0))].push_back({q.fecha(1), q.fecha(2), *monto});
    }
    return r;
}

Decimal sumar_lineas_en(const std::vector<LineaIntegral>& lineas, const QDate& desde, const QDate& hasta)
{
    Decimal total;
    for (const LineaIntegral& l : lineas) {
        // For 1 to 31 March a run from 16 to 31 March counts and one from 25 March to 7 April does
        // not. The end must be tested for validity, since an invalid QDate sorts before `hasta`
        // and would otherwise be accepted.
        if (l.inicio >= desde && l.fin.isValid() && l.fin <= hasta)
            total += l.monto;
    }
    return total;
}

Resultado<Decimal> sueldo_integral_promedio(Conexion& cx, const QDate& desde, const QDate& hasta, int id_trabajador,
                                            int id_proceso, bool excluir_bonos, bool prorratear, CambioEnFecha cambio)
{
    return total_de_meses(cx, desde, hasta, id_trabajador, id_proceso, excluir_bonos,
                          [&](const QDate& d) -> Resultado<Decimal> {
                              // Looks up the salary at the end of the month whatever the day of
                              // `d`: for 15 February a change dated 20 February is already taken
                              // into account.
                              const auto sueldo = sueldo_en_fecha(cx, id_trabajador, ultimo_dia_mes(d), cambio);
                              if (!sueldo || !prorratear)
                                  return sueldo;
                              // Multiplies before dividing, so rounding happens in one step only.
                              // A salary of 3000 gives 3100 in a month of 31 days and 2800 in one
                              // of 28.
                              return dividir(*sueldo * Decimal(d.daysInMonth()), Decimal(30), Decimal::escala);
                          });
}

Resultado<std::map<int, Decimal>> sueldo_integral_promedio(Conexion& cx, const QDate& desde, const QDate& hasta,
                                                           const QString& sql_ids, const QVariantList& valores_ids,
                                                           int id_proceso, bool excluir_bonos, bool prorratear,
                                                           CambioEnFecha cambio)
{
    // The dates are kept for the salary look-ups, while the set of months drives the single read
    // of the bonuses.
    std::vector<QDate> fechas;
    std::set<MesAnio> meses;
    for (QDate d = desde; d.isValid() && d <= hasta; d = sumar_meses(d, 1)) {
        fechas.push_back(d);
        meses.insert({d.year(), d.month()});
    }
    std::map<int, Decimal> r;
    if (fechas.empty())
        return r;
    const auto historiales = HistorialesSueldo::leer(cx, sql_ids, valores_ids);
    if (!historiales)
        return historiales.error();
    std::map<int, std::map<MesAnio, IntegralMes>> bonos;
    if (!excluir_bonos) {
        auto leidos = integral_por_mes(cx, meses, sql_ids, valores_ids, id_proceso);
        if (!leidos)
            return leidos.error();
        bonos = std::move(*leidos);
    }
    // A worker may have a salary history, bonus lines or both, so the ids of the two sources are
    // merged; the set makes a worker found in both count once.
    std::set<int> ids;
    for (const int id : historiales->trabajadores())
        ids.insert(id);
    for (const auto& [id, del_trabajador] : bonos)
        ids.insert(id);
    for (const int id : ids) {
        Decimal total;
        const auto b = bonos.find(id);
        for (const QDate& d : fechas) {
            const Decimal sueldo = historiales->en_fecha(id, ultimo_dia_mes(d), cambio);
            total += prorratear ? dividir(sueldo * Decimal(d.daysInMonth()), Decimal(30), Decimal::escala) : sueldo;
            // A worker or month without bonus lines adds nothing. When bonuses are excluded the
            // map was left empty, so this is skipped for everyone.
            if (b != bonos.end())
                if (const auto m = b->second.find({d.year(), d.month()}); m != b->second.end())
                    total += m->second.bonos;
        }
        r[id] = total;
    }
    return totales_validos(std::move(r));
}

namespace {

// The month or range, process and worker type of a statutory-base query,
// appended to `sql` with their values.
void filtro_bases(const ConsultaBases& c, QString& sql, QVariantList& valores)
{
    // Either value above 0 selects the month filter, which then compares both fields. A caller has
    // to fill both: periodo 3 with anio 0 would ask for year 0 and ignore the dates.
    if (c.periodo > 0 || c.anio > 0) {
        sql += QStringLiteral(" and a.periodo=? and a.anio=?");
        valores << c.periodo << c.anio;
    } else {
        sql += QLatin1String(dentro_del_rango);
        valores << c.desde << c.hasta.addDays(1);
    }
    if (c.id_proceso > 0) {
        sql += QStringLiteral(" and a.id_proceso=?");
        valores << c.id_proceso;
    }
    if (c.id_nomina > 0) {
        sql += QStringLiteral(" and a.id_nomina=?");
        valores << c.id_nomina;
    }
}

// The name goes into the statement as text, since a table cannot be bound as a value. It comes
// from two fixed literals, and both tables must offer the columns the query and its filters use.
QString tabla_bases(const ConsultaBases& c)
{
    return c.procesada ? QStringLiteral("trab_nomina") : QStringLiteral("trab_pre_nomina");
}

}  // namespace

Resultado<std::map<int, Decimal>> bases_faov(Conexion& cx, const ConsultaBases& c, const QString& sql_ids,
                                             const QVariantList& valores_ids)
{
    // The statement already carries its where clause at this point because each piece filtro_bases
    // appends begins with "and".
    QString sql = QStringLiteral("select a.id_trabajador,a.monto from ") + tabla_bases(c) +
                  QStringLiteral(
                      " as a inner join trab_conceptos as b on a.id_concepto=b.id_concepto_nomina "
                      "where b.base_faov<>0");
    QVariantList valores;
    filtro_bases(c, sql, valores);
    sql += QStringLiteral(" and a.id_trabajador in (") + sql_ids + QLatin1Char(')');
    // The ids are bound last because their subquery closes the statement, after the placeholders
    // of filtro_bases.
    valores << valores_ids;
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales_monto);
        if (!monto)
            return monto.error();
        r[static_cast<int>(q.entero(0))] += *monto;
    }
    // Checks each worker's finished sum. A worker whose lines cancel out stays in the map with 0,
    // unlike one without lines, who has no entry.
    for (const auto& [id, base] : r) {
        if (const auto valido = decimal_valido(base); !valido)
            return valido.error();
    }
    return r;
}
