/*
 * Works out the salary bases that formulas can name for each worker. Loading fetches rates, posted
 * lines and, when the run asks for them, record salaries, and groups them in maps by worker or
 * month. Answering picks the worker's date window, sums his lines by month and weights each month
 * by its rate. A month without a usable rate leaves one base empty and stores the reason, which
 * can be asked for afterwards. Loading must come first, and the run it was given must stay alive
 * while workers are answered.
 */
#include "engine/variables_salario.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "engine/lectura.h"
#include "engine/prenomina.h"

namespace {
// Listed in Slot order with none left out, so a position in the list of names is also a slot
// number.
constexpr const char* nombres_salario[VariablesSalario::cantidadSlots] = {
    "TSueldoPro", "TSueldoUti", "TSDOINTV", "TSDOINTU", "TACUMPER", "TACUMUTI", "TDDU",
};

using Lineas = std::map<int, std::vector<VariablesSalario::LineaPosteada>>;

// The lines of a set query (worker, start, end, amount) by worker.
Resultado<void> leer_lineas(Conexion& cx, const QString& sql, const QVariantList& valores, Lineas& destino)
{
    // Lines are appended to whatever the map holds, so the caller clears it first. A failure
    // midway leaves the lines already read.
    LecturaMasiva q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        destino[q.valor(0).toInt()].push_back({q.fecha(1), q.fecha(2), *monto});
    }
    return {};
}

std::optional<Decimal> columna_de(const TrabajadorPrenomina& t, const char* nombre, int decimales)
{
    const QVariant v = t.valor(QLatin1String(nombre));
    // NULL is kept apart from 0: the caller refuses a worker whose column is empty but accepts a
    // zero.
    if (v.isNull())
        return std::nullopt;
    return Decimal::de_valor_sql(v, decimales);
}

const std::vector<VariablesSalario::LineaPosteada>& lineas_de(const Lineas& l, int id)
{
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::vector<VariablesSalario::LineaPosteada> ninguna;
    const auto i = l.find(id);
    return i == l.end() ? ninguna : i->second;
}
}  // namespace

QStringList VariablesSalario::columnas() const
{
    return {QStringLiteral("sueldo"), QStringLiteral("dias_dctou"), QStringLiteral("variable")};
}

QStringList VariablesSalario::nombres() const
{
    QStringList r;
    for (const char* n : nombres_salario)
        r << QLatin1String(n);
    return r;
}

VariablesSalario::Ventana VariablesSalario::ventana_sueldo(bool variable) const
{
    const ParametrosPrenomina& p = *corrida_->parametros;
    // For a run starting on 16 May this is 1 April. A vacation run then covers 1 to 30 April, or 1
    // January to 30 April with variable salary. Vacations are tested first, so a run that is also
    // for profit sharing takes the vacation window.
    const QDate mes_anterior = primer_dia_mes(p.desde).addMonths(-1);
    if (p.vacaciones)
        return {variable ? mes_anterior.addMonths(-3) : mes_anterior, ultimo_dia_mes(mes_anterior)};
    if (p.utilidades)
        return {mes_anterior, ultimo_dia_mes(mes_anterior)};
    return {p.utilidad_desde, p.utilidad_hasta};
}

std::map<std::pair<int, int>, Decimal> VariablesSalario::meses(int id_trabajador, const Ventana& v) const
{
    std::map<std::pair<int, int>, Decimal> r;
    // A window missing either date gives no months, which the salary base treats as nothing
    // posted.
    if (!v.desde.isValid() || !v.hasta.isValid())
        return r;
    for (const LineaPosteada& l : lineas_de(integrales_, id_trabajador)) {
        // A line counts only when it lies wholly inside the window, and goes to the month it
        // starts in. One from 28 March to 3 April is left out of an April window.
        if (l.inicio >= v.desde && l.fin <= v.hasta)
            r[{l.inicio.year(), l.inicio.month()}] += l.monto;
    }
    return r;
}

Decimal VariablesSalario::tasa(const QDate& mes, RevisionTasas& revision) const
{
    // A month absent from the table yields 0 here. The caller passes the same revision for all the
    // months of a worker and asks it at the end whether the weighted sum can be used.
    revision.mes(tasas_, ValorTasa::Utilidad, mes);
    const auto i = tasas_.find({mes.year(), mes.month()});
    const Decimal r = i == tasas_.end() ? Decimal() : i->second;
    revision.factor_utilidad(mes, r);
    return r;
}

QString VariablesSalario::motivo_sin_valor(int i, int id_trabajador) const
{
    const auto m = sin_tasa_.find(id_trabajador);
    // Only TSueldoUti can have a reason; another position, or a worker without a stored one, gets
    // an empty text.
    return i == TSueldoUti && m != sin_tasa_.end() ? m->second : QString();
}

Resultado<void> VariablesSalario::cargar(Conexion& cx, const CorridaPrenomina& corrida)
{
    corrida_ = &corrida;
    // The reads below append or add to these maps, so without clearing them a second load would
    // count lines twice.
    integrales_.clear();
    utilidades_.clear();
    integral_mes_anterior_.clear();
    sueldo_ficha_.clear();
    tasas_.clear();
    sin_tasa_.clear();
    const ParametrosPrenomina& p = *corrida.parametros;
    const QString de_la_seleccion = QStringLiteral(" and a.id_trabajador in (") + corrida.sql_ids + QLatin1Char(')');

    {
        Consulta q(cx, QStringLiteral("select tasa_periodo,tasa_mes,tasa_utilidad from trab_tasa_interes"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            const auto t = leer_decimal(q, 2, decimales_tasa);
            if (!t)
                return t.error();
            // Keyed by year and month, as tasa() looks it up. emplace keeps the first row if a
            // month is repeated.
            tasas_.emplace(std::make_pair(q.valor(0).toInt(), q.valor(1).toInt()), *t);
        }
        const auto dias = dias_utilidad_empresa(cx);
        if (!dias)
            return dias.error();
        // These days only go to the rate revision; the profit-sharing formula in valores() uses
        // the days carried by the run.
        dias_utilidad_ = *dias;
    }

    // The posted integral salary of every window a worker of the run may
    // use: the caller's, and the months before the run's.
    QDate desde = primer_dia_mes(p.desde).addMonths(-4);
    // Four months back is the furthest a variable-salary vacation window reaches: a run starting
    // in May reads January to April. Valid caller dates can only widen this range, so one query
    // serves every window.
    QDate hasta = ultimo_dia_mes(primer_dia_mes(p.desde).addMonths(-1));
    if (p.utilidad_desde.isValid() && p.utilidad_hasta.isValid()) {
        desde = std::min(desde, p.utilidad_desde);
        hasta = std::max(hasta, p.utilidad_hasta);
    }
    // The end is compared with "less than the next day", so a line ending on the last day counts
    // even if its date carries a time. The dates come before the ids because the selection clause
    // closes the query.
    QVariantList valores{desde, hasta.addDays(1)};
    valores << corrida.valores_ids;
    const auto integrales = leer_lineas(cx,
                                        QStringLiteral("select a.id_trabajador,a.fecha_inicio,a.fecha_fin,a.monto "
                                                       "from trab_nomina a inner join trab_conceptos b "
                                                       "on a.id_concepto=b.id_concepto_nomina "
                                                       "where b.tipo_movimiento='Total' and b.sueldo_integral<>0 "
                                                       "and a.fecha_inicio>=? and a.fecha_fin<?") +
                                            de_la_seleccion,
                                        valores, integrales_);
    if (!integrales)
        return integrales.error();

    if (p.utilidades) {
        // The integral salary of the month before the run's as the benefit
        // ledger books it: regular processes in that month, special ones in
        // the month before it.
        const QDate mes = primer_dia_mes(p.desde).addMonths(-1);
        const QDate anterior = mes.addMonths(-1);
        // Values follow the placeholders: month and year for regular processes, then for special
        // ones. A May run asks for April and March; a January run crosses into the previous year.
        valores = {mes.month(), mes.year(), anterior.month(), anterior.year()};
        valores << corrida.valores_ids;
        LecturaMasiva q(
            cx, QStringLiteral("select a.id_trabajador,a.monto from trab_tipo_nomina d inner join "
                               "(trab_conceptos b inner join trab_nomina a on b.id_concepto_nomina=a.id_concepto) "
                               "on d.id_tipo_nomina=b.id_tipo_nomina "
                               "where b.sueldo_integral<>0 and b.tipo_movimiento='Total' "
                               "and ((d.especial=0 and a.periodo=? and a.anio=?) "
                               "or (d.especial<>0 and a.periodo=? and a.anio=?))") +
                    de_la_seleccion);
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente()) {
            const auto monto = leer_decimal(q, 1, decimales_monto);
            if (!monto)
                return monto.error();
            integral_mes_anterior_[q.valor(0).toInt()] += *monto;
        }

        // Profit sharing posted from 1 January of the year of each worker's end.
        int anio = p.hasta.year();
        // The earliest year among the workers' ends is used so that one read covers them all;
        // valores() then narrows the lines to each worker's own year.
        for (const TrabajadorPrenomina& t : *corrida.trabajadores)
            anio = std::min(anio, t.hasta.year());
        valores = {QDate(anio, 1, 1), p.hasta.addDays(1)};
        valores << corrida.valores_ids;
        const auto utilidades =
            leer_lineas(cx,
                        QStringLiteral("select a.id_trabajador,a.fecha_inicio,a.fecha_fin,a.monto "
                                       "from trab_tipo_nomina d inner join (trab_nomina a inner join trab_conceptos b "
                                       "on a.id_concepto=b.id_concepto_nomina) on d.id_tipo_nomina=b.id_tipo_nomina "
                                       "where b.tipo_movimiento='Total' and d.utilidad<>0 and a.monto>0 "
                                       "and a.fecha_inicio>=? and a.fecha_fin<?") +
                            de_la_seleccion,
                        valores, utilidades_);
        if (!utilidades)
            return utilidades.error();
    }

    if (p.sueldo_de_ficha) {
        // The record's salary (a custom list carries its own).
        LecturaMasiva q(cx, QStringLiteral("select id_trabajador,sueldo from trabajador where id_trabajador in (") +
                                corrida.sql_ids + QLatin1Char(')'));
        if (!q.ejecutar(corrida.valores_ids))
            return q.fallo();
        while (q.siguiente()) {
            const auto s = leer_decimal(q, 1, decimales_monto);
            if (!s)
                return s.error();
            sueldo_ficha_[q.valor(0).toInt()] = *s;
        }
    }
    return {};
}

Resultado<PasoTrabajador> VariablesSalario::valores(const TrabajadorPrenomina& t,
                                                    std::vector<std::optional<Decimal>>& valores)
{
    const ParametrosPrenomina& p = *corrida_->parametros;
    const auto sueldo = columna_de(t, "sueldo", decimales_monto);
    const auto dias = columna_de(t, "dias_dctou", decimales_dias);
    // Both columns are required, and when both are empty the message names the salary.
    if (!sueldo || !dias) {
        return Fallo::regla(
            QStringLiteral("El trabajador %1 no tiene %2.")
                .arg(t.id)
                .arg(sueldo ? QStringLiteral("días a descontar en utilidades") : QStringLiteral("sueldo")));
    }
    const bool variable = t.valor(QStringLiteral("variable")).toInt() != 0;
    // Slots start empty, so TACUMPER and TACUMUTI have no value unless the profit-sharing branch
    // fills them.
    std::vector<std::optional<Decimal>> v(cantidadSlots);
    v[TDDU] = *dias;
    const Decimal sueldo_integral = p.vacacion_de(t.id).sueldo_integral;
    v[TSDOINTV] = p.vacaciones || p.utilidades ? sueldo_integral : Decimal();
    v[TSDOINTU] = Decimal();

    if (p.utilidades) {
        // The caller's window (a vacation run's when both are asked).
        const Ventana dada = p.vacaciones ? ventana_sueldo(variable) : Ventana{p.utilidad_desde, p.utilidad_hasta};
        Decimal acumulado;
        for (const auto& [mes, monto] : meses(t.id, dada))
            acumulado += monto;
        v[TACUMPER] = acumulado;
        Decimal base;
        for (const LineaPosteada& l : lineas_de(utilidades_, t.id)) {
            // The loaded lines may begin in an earlier year or end after this worker left, so they
            // are cut again to his own dates.
            if (l.inicio >= QDate(t.hasta.year(), 1, 1) && l.fin <= t.hasta)
                base += l.monto;
        }
        v[TACUMUTI] = base;
        const auto mes = integral_mes_anterior_.find(t.id);
        Decimal diario =
            dividir(mes == integral_mes_anterior_.end() ? Decimal() : mes->second, Decimal(30), Decimal::escala);
        // With 3000 posted in the month and 30 days, the daily salary is 100, its share is 30 x
        // 100 / 365 = 8.22, and the result is about 108.22.
        diario = dividir(corrida_->dias_utilidad * diario, Decimal(365), Decimal::escala) + diario;
        v[TSDOINTU] = sueldo_integral > Decimal() ? sueldo_integral : diario;
    }

    Decimal a;
    Decimal b;
    RevisionTasas revision(dias_utilidad_);
    if (p.sueldo_de_ficha) {
        const auto ficha = sueldo_ficha_.find(t.id);
        // A worker without a record row keeps both sums at 0.
        if (ficha != sueldo_ficha_.end()) {
            a = ficha->second;
            b = tasa(primer_dia_mes(p.desde).addMonths(-1), revision) * ficha->second;
        }
    } else {
        const auto posteados = meses(t.id, ventana_sueldo(variable));
        // The worker's salary stands for both sums without any weighting. The loop below then has
        // nothing to go through, so no rate is looked up.
        if (posteados.empty()) {
            a = *sueldo;
            b = *sueldo;
        }
        for (const auto& [mes, monto] : posteados) {
            a += monto;
            // Two months of 3000 with rates 0.1 and 0.2 give a = 6000 and b = 300 + 600 = 900.
            b += monto * tasa(QDate(mes.first, mes.second, 1), revision);
        }
    }
    // A sum of 6000 gives 200 a day, or stays 6000 with variable salary, however many months the
    // window covers.
    v[TSueldoPro] = variable ? a : dividir(a, Decimal(30), Decimal::escala);
    // A month's figure the table does not give leaves it without value: a
    // formula that names it is refused saying why (motivo_sin_valor).
    if (revision.vacia()) {
        v[TSueldoUti] = b;
        sin_tasa_.erase(t.id);
    } else {
        sin_tasa_[t.id] = revision.fallo(QStringLiteral("TSueldoUti (el sueldo acumulado por utilidad)")).mensaje();
    }

    for (const auto& x : v) {
        // The results are checked together once all are computed, before anything is written to
        // the caller's vector. Empty slots are skipped, since having no value is allowed.
        if (x && !x->valido()) {
            return Fallo::regla(
                QStringLiteral("Las bases de sueldo del trabajador %1 salen del rango de los montos.").arg(t.id));
        }
    }
    // Copies by position up to the shorter length; an empty slot also replaces whatever the
    // caller's vector held there.
    for (size_t i = 0; i < valores.size() && i < v.size(); ++i)
        valores[i] = v[i];
    return PasoTrabajador::Calcular;
}
