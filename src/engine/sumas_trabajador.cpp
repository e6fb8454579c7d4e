/*
 * Reads the sums of a whole selection into maps keyed by worker, and then answers from memory
 * without touching the database. cargar comes first: it reads the accumulator codes, sizes the
 * all-zero record from them, and then runs one query after another, each adding its rows to the
 * worker's record or to the interest lists. recorrer holds the shared steps of those queries. The
 * first failure ends cargar with what was read so far still in the maps, so its result must be
 * checked before any sum is used.
 */
#include "engine/sumas_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/fechas.h"
#include "engine/lectura.h"

namespace {

// Runs the query, its worker column closing its conditions with the
// selection's ids (bound after the query's own values) and hands every row
// to `tomar` (false: a value of the row cannot be read); the failure when
// it fails or a row cannot be read.
template <typename Tomar>
Resultado<void> recorrer(Conexion& cx, const QString& sql, const QString& sql_ids, QVariantList valores,
                         const QVariantList& valores_ids, Tomar tomar, const QString& despues = QString())
{
    // `sql` must end with the name of the worker column, as the `in (...)` is glued straight onto
    // it; anything that has to follow the condition, such as a group by, comes in through
    // `despues`. The ids stand last in the text, so their values are bound after the query's own.
    LecturaMasiva q(cx, sql + QStringLiteral(" in (") + sql_ids + QLatin1Char(')') + despues);
    valores << valores_ids;
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        if (!tomar(q))
            return q.fallo();
    }
    return {};
}

// The posted lines' frame: a process, a worker type and a concept.
const char* const lineas_validas = " x.id_proceso>0 and x.id_nomina>0 and x.id_concepto>0 and x.id_trabajador>0 ";

}  // namespace

// A new record is copied from vacias_ and not default-built, so that its acumuladores vector
// already has one zero for each code. With an empty vector the indexed additions in cargar would
// fall outside it.
SumasTrabajadores::Sumas& SumasTrabajadores::de_trabajador(int id_trabajador)
{
    auto i = sumas_.find(id_trabajador);
    if (i == sumas_.end())
        i = sumas_.emplace(id_trabajador, vacias_).first;
    return i->second;
}

// An absent worker gets a reference to the shared all-zero record, and nothing is added to the
// map. The next cargar replaces what these references point to.
const SumasTrabajadores::Sumas& SumasTrabajadores::de(int id_trabajador) const
{
    const auto i = sumas_.find(id_trabajador);
    return i == sumas_.end() ? vacias_ : i->second;
}

Resultado<void> SumasTrabajadores::cargar(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                          const QDate& desde, const QDate& hasta)
{
    codigos_.clear();
    sumas_.clear();
    interes_.clear();
    pagado_.clear();
    // Both dates come from the run's end: for 31/03/2024, tras_fin is 01/04/2024, so that
    // `fecha_fin<tras_fin` takes in the last day, and mes_fin is 01/03/2024, where the sums of the
    // end's month begin.
    const QDate tras_fin = hasta.addDays(1);
    const QDate mes_fin = primer_dia_mes(hasta);

    // The accumulators, and the codes of each concept.
    std::map<int, std::vector<int>> por_concepto;
    {
        Consulta q(cx, QStringLiteral("select acu_con,acu_cod from trab_acum order by acu_id"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            // The size before the code is appended is the position that code is about to take. If
            // the first two rows give codes A and B to concept 40, por_concepto[40] holds 0 and 1,
            // and an amount of that concept is added to both.
            por_concepto[static_cast<int>(q.entero(0))].push_back(static_cast<int>(codigos_.size()));
            codigos_ << q.texto(1).trimmed();
        }
    }
    // This has to wait for the full list of codes and precede the queries below, whose new records
    // are copies of it.
    vacias_ = Sumas();
    vacias_.acumuladores.assign(static_cast<size_t>(codigos_.size()), Decimal());

    // Returning false makes recorrer stop and answer q.fallo(), so an amount that cannot be read
    // is not counted as 0.
    auto monto = [](const LecturaMasiva& q, int i, Decimal& v) {
        const auto d = q.decimal(i, decimales_monto);
        if (d)
            v = *d;
        return d.has_value();
    };

    // Quantities of overtime and of food-ticket discount days.
    const auto ok_cantidades =
        recorrer(cx,
                 QStringLiteral(
                     "select x.id_trabajador,x.monto,y.hora_extra,y.dct from trab_nomina x inner join trab_conceptos y "
                     "on x.id_concepto=y.id_concepto_nomina where y.recibo<>0 and y.tipo_movimiento='Cantidad' "
                     "and y.valor_manual=0 and (y.hora_extra<>0 or y.dct<>0) and") +
                     QLatin1String(lineas_validas) +
                     QStringLiteral("and x.fecha_inicio>=? and x.fecha_fin<? and x.id_trabajador"),
                 sql_ids, {desde, tras_fin}, valores_ids, [&](const LecturaMasiva& q) {
                     Decimal v;
                     if (!monto(q, 1, v))
                         return false;
                     Sumas& s = de_trabajador(static_cast<int>(q.entero(0)));
                     if (q.entero(2) != 0)
                         s.horas_extra += v;
                     // The sign is dropped line by line, so lines of 2 and -2 make 4 days, not 0.
                     // The two flags are tested apart: a concept with both set counts in both
                     // sums.
                     if (q.entero(3) != 0)
                         s.dias_descuento += v.absoluto();
                     return true;
                 });
    if (!ok_cantidades)
        return ok_cantidades.error();

    // The integral salary: of the period, of the start's month and year, and
    // of the end's month to the end.
    const int periodo = desde.month();
    const int anio = desde.year();
    const QDate desde_todo(1900, 1, 1);
    const QDate hasta_todo(2099, 1, 2);
    const auto ok_integral = recorrer(
        cx,
        QStringLiteral(
            "select x.id_trabajador,x.fecha_inicio,x.fecha_fin,x.periodo,x.anio,x.monto from trab_nomina x "
            "inner join trab_conceptos y on y.id_concepto_nomina=x.id_concepto inner join trab_tipo_nomina t "
            "on t.id_tipo_nomina=y.id_tipo_nomina where y.tipo_movimiento='Total' and y.sueldo_integral<>0 "
            "and t.vacacion=0 and t.utilidad=0 and") +
            QLatin1String(lineas_validas) +
            QStringLiteral("and ((x.fecha_inicio>=? and x.fecha_fin<?) or (x.fecha_inicio>=? and x.fecha_fin<?) or "
                           "(x.fecha_inicio>=? and x.fecha_fin<? and x.periodo=? and x.anio=?)) and x.id_trabajador"),
        sql_ids, {desde, tras_fin, mes_fin, tras_fin, desde_todo, hasta_todo, periodo, anio}, valores_ids,
        [&](const LecturaMasiva& q) {
            // One statement brings the lines of all three sums, so each test is made again here
            // and must stay in step with the SQL. A line may count more than once: in a run from
            // 16/03/2024 to 31/03/2024, a line of those dates booked to March 2024 adds to all
            // three, while one from 01/03 to 15/03 adds to integral_del_mes and integral_mes but
            // not to integral_periodo.
            Decimal v;
            if (!monto(q, 5, v))
                return false;
            Sumas& s = de_trabajador(static_cast<int>(q.entero(0)));
            const QDate inicio = q.fecha(1);
            const QDate fin = q.fecha(2);
            if (fin < tras_fin) {
                if (inicio >= desde)
                    s.integral_periodo += v;
                if (inicio >= mes_fin)
                    s.integral_del_mes += v;
            }
            if (q.entero(3) == periodo && q.entero(4) == anio && inicio >= desde_todo && fin < hasta_todo)
                s.integral_mes += v;
            return true;
        });
    if (!ok_integral)
        return ok_integral.error();

    // Without accumulators the vectors are empty and there is nothing to add, so the query is not
    // run.
    if (!por_concepto.empty()) {
        const auto ok =
            recorrer(cx,
                     QStringLiteral(
                         "select x.id_trabajador,x.id_concepto,x.monto from trab_nomina x inner join trab_conceptos y "
                         "on y.id_concepto_nomina=x.id_concepto inner join trab_tipo_nomina t "
                         "on t.id_tipo_nomina=y.id_tipo_nomina where x.id_concepto in (select acu_con from trab_acum) "
                         "and") +
                         QLatin1String(lineas_validas) +
                         QStringLiteral("and x.fecha_inicio>=? and x.fecha_fin<? and x.id_trabajador"),
                     sql_ids, {mes_fin, tras_fin}, valores_ids, [&](const LecturaMasiva& q) {
                         Decimal v;
                         if (!monto(q, 2, v))
                             return false;
                         const auto codigos = por_concepto.find(static_cast<int>(q.entero(1)));
                         // The subquery reads trab_acum again, so it may name a concept the first
                         // reading did not have; that one has no position and is passed over.
                         if (codigos == por_concepto.end())
                             return true;
                         Sumas& s = de_trabajador(static_cast<int>(q.entero(0)));
                         for (int i : codigos->second)
                             s.acumuladores[static_cast<size_t>(i)] += v;
                         return true;
                     });
        if (!ok)
            return ok.error();
    }

    const auto ok_vacaciones = recorrer(
        cx,
        QStringLiteral("select tv_id_trabajador,count(*) from trab_vacaciones where tv_confirmado<>0 "
                       "and tv_id_trabajador"),
        sql_ids, {}, valores_ids,
        [&](const LecturaMasiva& q) {
            // Set and not added to: the group by gives one row for each worker.
            de_trabajador(static_cast<int>(q.entero(0))).vacaciones = static_cast<int>(q.entero(1));
            return true;
        },
        QStringLiteral(" group by tv_id_trabajador"));
    if (!ok_vacaciones)
        return ok_vacaciones.error();

    // Interest accrued and paid before the month after the run's end.
    const QDate siguiente = mes_fin.addMonths(1);
    const auto ok_interes =
        recorrer(cx,
                 QStringLiteral("select ti_id_trabajador,ti_anio*12+ti_periodo,ti_int_mensual from trab_intereses "
                                "where ti_anio*12+ti_periodo<? and ti_id_trabajador"),
                 sql_ids, {indice_mes(siguiente)}, valores_ids, [&](const LecturaMasiva& q) {
                     Decimal v;
                     if (!monto(q, 2, v))
                         return false;
                     interes_[static_cast<int>(q.entero(0))].emplace_back(static_cast<int>(q.entero(1)), v);
                     return true;
                 });
    if (!ok_interes)
        return ok_interes.error();
    // Signs are kept as posted here; interes_pendiente drops the sign of the total, not of each
    // line.
    return recorrer(
        cx,
        QStringLiteral("select a.id_trabajador,a.fecha_inicio,a.monto from trab_conceptos b inner join trab_nomina a "
                       "on b.id_tipo_nomina=a.id_proceso and b.id_concepto_nomina=a.id_concepto where b.interes<>0 "
                       "and a.fecha_inicio<? and a.monto<>0 and b.tipo_movimiento='Total' and b.aportes=0 "
                       "and a.id_trabajador"),
        sql_ids, {siguiente}, valores_ids, [&](const LecturaMasiva& q) {
            Decimal v;
            if (!monto(q, 2, v))
                return false;
            pagado_[static_cast<int>(q.entero(0))].emplace_back(q.fecha(1), v);
            return true;
        });
}

Decimal SumasTrabajadores::interes_pendiente(int id_trabajador, const QDate& fecha) const
{
    Decimal acumulado;
    if (const auto i = interes_.find(id_trabajador); i != interes_.end()) {
        for (const auto& [mes, v] : i->second) {
            if (mes < indice_mes(fecha))
                acumulado += v;
        }
    }
    Decimal pagado;
    if (const auto i = pagado_.find(id_trabajador); i != pagado_.end()) {
        for (const auto& [inicio, v] : i->second) {
            if (inicio < fecha)
                pagado += v;
        }
    }
    // With 150 accrued and payments adding up to -30, 120 is still owed; with payments of -200 the
    // difference is -50 and the answer is 0.
    const Decimal r = acumulado - pagado.absoluto();
    return r < Decimal() ? Decimal() : r;
}
