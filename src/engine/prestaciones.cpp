/*
 * Totals a worker's monthly benefit ledger (trab_intereses) and the interest and advances paid
 * through payroll lines. The same questions can be put in two ways: the free functions run one
 * statement per worker and question, while LibrosPrestaciones and PagosPrestaciones load many
 * workers with their static leer and then answer from memory without the database. Both ways take
 * column scales from columna_libro and opening balances from saldo_inicial_libro, so a rule
 * changed in one way has to be changed in the other. While rows are being read, the first amount
 * that cannot be read ends the work with its failure, so no partial total comes back.
 */
#include "engine/prestaciones.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/fechas.h"
#include "engine/lectura.h"

namespace {

// A ledger column's name in the table and the number of decimals its values are read with; a null
// name means there is no such column.
struct Columna {
    const char* nombre;
    int decimales;
};

// Column names cannot be bound as statement values, so recorrer_libro writes them into its text;
// they come from these literals and not from a caller's string.
Columna columna_libro(ColumnaPrestaciones c)
{
    switch (c) {
        case ColumnaPrestaciones::Dias:
            return {"ti_dias", 0};
        case ColumnaPrestaciones::Prestamo:
            return {"ti_prestamo", decimales_monto};
        case ColumnaPrestaciones::InteresMensual:
            return {"ti_int_mensual", decimales_monto};
        case ColumnaPrestaciones::Acumulado:
            return {"ti_acum_prestaciones", decimales_monto};
        case ColumnaPrestaciones::Prestaciones:
            return {"ti_prestaciones", decimales_monto};
        case ColumnaPrestaciones::PrestacionesManual:
            return {"ti_prestacionesm", decimales_monto};
        case ColumnaPrestaciones::SueldoIntegral:
            return {"ti_si", 2};
    }
    // Reached by a number outside the enumeration, for instance one cast from an int;
    // recorrer_libro then answers 0 without running a statement.
    return {nullptr, 0};
}

// The ledger column over the worker's rows that meet `condicion`, in month
// order, each value handed to `tomar` with the running result; an opening
// balance's Acumulado as saldo_inicial_libro gives it.
template <typename Tomar>
Resultado<Decimal> recorrer_libro(Conexion& cx, int id_trabajador, ColumnaPrestaciones columna,
                                  const QString& condicion, const QVariantList& valores, Tomar tomar)
{
    const Columna c = columna_libro(columna);
    if (!c.nombre)
        return Decimal();
    // Position 0 is the column asked for, 1 the opening-balance flag, and 2 to 4 the benefit,
    // advances and interest in the order saldo_inicial_libro takes them. The condition is joined
    // straight after the first placeholder, so it must start with a space and "and".
    Consulta q(cx, QStringLiteral("select %1,ti_esi,ti_prestaciones,ti_prestamo,ti_int_mensual from trab_intereses "
                                  "where ti_id_trabajador=?%2 order by ti_anio,ti_periodo")
                       .arg(QLatin1String(c.nombre), condicion));
    // The worker's id is bound first because its placeholder stands before those of the condition.
    if (!q.ejecutar(QVariantList{id_trabajador} + valores))
        return q.fallo();
    Decimal total;
    while (q.siguiente()) {
        auto v = leer_decimal(q, 0, c.decimales);
        if (!v)
            return v.error();
        // The stored balance of an opening row is replaced by the one worked out from its parts.
        // It has still been read above, so a stored value that cannot be read fails the look-up
        // even here.
        if (columna == ColumnaPrestaciones::Acumulado && q.entero(1) != 0) {
            Decimal partes[3];
            for (int i = 0; i < 3; ++i) {
                const auto parte = leer_decimal(q, 2 + i, decimales_monto);
                if (!parte)
                    return parte.error();
                partes[i] = *parte;
            }
            v = saldo_inicial_libro(partes[0], partes[1], partes[2]);
        }
        // The callback receives the running result by reference and decides what a row does to it:
        // add to it, replace it or leave it alone.
        tomar(total, *v);
    }
    return decimal_valido(total);
}

// The worker's interest lines paid in the processed payroll, with the
// date condition and its values.
Resultado<Decimal> intereses_pagados(Conexion& cx, int id_trabajador, const QString& condicion,
                                     const QVariantList& fechas)
{
    // The condition lands in the middle of the statement, after the worker's placeholder, so its
    // values follow the id in the list. An empty condition with no values takes the lines of every
    // date.
    return sumar_decimales(cx,
                           QStringLiteral("select a.monto from trab_conceptos as b inner join trab_nomina as a "
                                          "on b.id_tipo_nomina=a.id_proceso and b.id_concepto_nomina=a.id_concepto "
                                          "where a.id_trabajador=? and b.interes<>0") +
                               condicion +
                               QStringLiteral(" and a.monto<>0 and b.tipo_movimiento='Total' and b.aportes=0"),
                           QVariantList{id_trabajador} + fechas, decimales_monto);
}

// The interest of runs starting in the month of `fecha`.
Resultado<Decimal> intereses_del_mes(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    // The month is a half-open range: for 15 March 2024 it runs from 1 March, included, to 1
    // April, excluded. A run stamped with a time of day on 31 March therefore still counts.
    const QDate inicio = primer_dia_mes(fecha);
    return intereses_pagados(cx, id_trabajador, QStringLiteral(" and a.fecha_inicio>=? and a.fecha_inicio<?"),
                             {inicio, inicio.addMonths(1)});
}
}  // namespace

Decimal saldo_inicial_libro(const Decimal& prestaciones, const Decimal& prestamo, const Decimal& interes)
{
    // With a benefit of 1000, advances of 200 and interest of 50 the balance is 1000 - 200 + 50 =
    // 850.
    return prestaciones - prestamo + interes;
}

Resultado<AcumuladoPrestaciones> acumular_prestaciones(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    AcumuladoPrestaciones r;
    if (!fecha.isValid())
        return r;
    // The order matters for the Literal C pair alone, which is taken from the last row fetched.
    // With months 12/2022, 1/2023 and 1/2024 the rows arrive as 12/2022, 1/2024, 1/2023, so the
    // pair of 1/2023 stays. The month filter needs indice_mes to number months as year * 12 +
    // month, which makes March 2024 24291.
    Consulta q(cx, QStringLiteral("select ti_dias,ti_prestaciones,ti_int_mensual,ti_prestamo,ti_diaslc,"
                                  "ti_montolc,ti_periodo,ti_anio,ti_prestacionesm from trab_intereses "
                                  "where ti_id_trabajador=? "
                                  "and ti_anio*12+ti_periodo<=? order by ti_periodo desc,ti_anio desc"));
    if (!q.ejecutar({id_trabajador, indice_mes(fecha)}))
        return q.fallo();
    while (q.siguiente()) {
        // The Literal C pair has no "none": a month without it is damaged.
        if (q.es_nulo(4) || q.es_nulo(5))
            return Fallo::regla(QStringLiteral("El mes %1/%2 del libro de prestaciones del trabajador %3 no tiene "
                                               "los días o el monto del Literal C")
                                    .arg(q.entero(6), 2, 10, QLatin1Char('0'))
                                    .arg(q.entero(7))
                                    .arg(id_trabajador));
        Decimal v[6];
        // These scales run parallel to the first six columns of the select; reordering one without
        // the other would read amounts at the wrong scale.
        const int decimales[6] = {0, decimales_monto, decimales_monto, decimales_monto, 0, decimales_monto};
        for (int i = 0; i < 6; ++i) {
            const auto leido = leer_decimal(q, i, decimales[i]);
            if (!leido)
                return leido.error();
            v[i] = *leido;
        }
        r.acum_prest_dias += v[0];
        r.acum_prest_monto += v[1];
        r.acum_prest_interes += v[2];
        r.acum_prest_prestamo += v[3];
        // Assigned and not added: each row overwrites the pair of the row before it. The days keep
        // their whole part.
        r.prest_dias_lc = static_cast<int>(v[4].parte_entera());
        r.prest_monto_lc = v[5];
        // A row whose month number is outside 1 to 12 gives an invalid date. Its amounts are
        // already in the sums, but it can neither become the latest month nor be listed as one
        // without an amount.
        const QDate mes(static_cast<int>(q.entero(7)), static_cast<int>(q.entero(6)), 1);
        if (mes.isValid() && (!r.ultimo_mes.isValid() || mes > r.ultimo_mes))
            r.ultimo_mes = mes;
        // Days credited for nothing, unless 0 was entered by hand.
        if (v[0] > 0 && v[1].es_cero() && mes.isValid()) {
            // Read only for months that credit days at a benefit of 0, so an unreadable manual
            // amount in another month does not fail the total.
            const auto manual = leer_decimal(q, 8, decimales_monto);
            if (!manual)
                return manual.error();
            // NULL is tested apart because it reads as 0, which would pass for a 0 entered by
            // hand. NULL and -1 list the month; 0 or more does not.
            if (q.es_nulo(8) || *manual < 0)
                r.meses_sin_monto << mes;
        }
    }
    // Rows came by descending month number across years, so the list is not yet in date order.
    std::sort(r.meses_sin_monto.begin(), r.meses_sin_monto.end());
    // The rows were valid one by one, but their sums are checked again before being handed out.
    for (const Decimal& suma : {r.acum_prest_dias, r.acum_prest_monto, r.acum_prest_interes, r.acum_prest_prestamo}) {
        if (const auto valida = decimal_valido(suma); !valida)
            return valida.error();
    }
    return r;
}

Resultado<Decimal> intereses_periodo(Conexion& cx, int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna)
{
    // Rows of the month are added, so a month stored twice would count twice. The test for -1
    // keeps the "none set" mark from being subtracted as if it were an amount.
    return recorrer_libro(cx, id_trabajador, columna, QStringLiteral(" and ti_periodo=? and ti_anio=?"),
                          {fecha.month(), fecha.year()}, [columna](Decimal& total, const Decimal& v) {
                              if (columna != ColumnaPrestaciones::PrestacionesManual || v != -1)
                                  total += v;
                          });
}

// The rules are tried in order and the first that applies decides, so the calendar wins over the
// earlier law once crediting has started, even for months before May 2012.
Decimal dias_prestacion_mes(const QList<int>& calendario, bool quince_dias, const QDate& mes, const QDate& inicio,
                            const QDate& ingreso)
{
    if (!mes.isValid())
        return Decimal();
    // The comparison is with the first day of the starting month: a start on 20 March already
    // covers 1 March. With the calendar 3, 6, 9, 12 and quince_dias set, March gives 15 and April
    // 0.
    if (inicio.isValid() && mes >= primer_dia_mes(inicio))
        return calendario.contains(mes.month()) ? Decimal(quince_dias ? 15 : 5) : Decimal();
    // Also reached when the start is invalid. Whole months are compared, not days: for a hire on
    // 15 January 2010, April 2010 is 3 months on and gives 0, May 2010 is 4 and gives 5.
    if (mes < QDate(2012, 5, 1) && ingreso.isValid() && indice_mes(mes) - indice_mes(ingreso) >= 4)
        return Decimal(5);
    return Decimal();
}

Resultado<Decimal> intereses_pagados_mes(Conexion& cx, int id_trabajador, const QDate& fecha, bool antes)
{
    // The cut is the day itself, not the start of its month. For 15 March a run started on 10
    // March counts both here and in the month's answer; the two do not overlap when the date is
    // the first of a month.
    if (antes)
        return intereses_pagados(cx, id_trabajador, QStringLiteral(" and a.fecha_inicio<?"), {fecha});
    return intereses_del_mes(cx, id_trabajador, fecha);
}

Resultado<Decimal> intereses_mes(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    if (fecha.isNull())
        return intereses_pagados(cx, id_trabajador, QString(), {});
    return intereses_del_mes(cx, id_trabajador, fecha);
}

Resultado<Decimal> anticipos_periodo(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    // Selected by the period and year booked on the line, bound month first and then year. Unlike
    // the interest statement it sets no condition on aportes.
    return sumar_decimales(cx,
                           QStringLiteral("select a.monto from trab_conceptos as b inner join trab_nomina as a "
                                          "on b.id_tipo_nomina=a.id_proceso and b.id_concepto_nomina=a.id_concepto "
                                          "where a.id_trabajador=? and b.anticipo<>0 and a.periodo=? and a.anio=? "
                                          "and a.monto<>0 and b.tipo_movimiento='Total'"),
                           {id_trabajador, fecha.month(), fecha.year()}, decimales_monto);
}

Resultado<LibrosPrestaciones> LibrosPrestaciones::leer(Conexion& cx, const QString& sql_ids,
                                                       const QVariantList& valores_ids)
{
    // The subquery must give a single column of ids, and its placeholders are the only ones in the
    // statement. The ascending year and month order is relied on by antes_del_mes and
    // ultimo_antes_del_mes, which keep the last match as the latest.
    Consulta q(cx, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_dias,ti_prestamo,"
                                  "ti_int_mensual,ti_acum_prestaciones,ti_prestaciones,ti_prestacionesm,ti_si,ti_esi "
                                  "from trab_intereses where ti_id_trabajador in (") +
                       sql_ids + QStringLiteral(") order by ti_id_trabajador,ti_anio,ti_periodo"));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    LibrosPrestaciones r;
    while (q.siguiente()) {
        Mes m;
        m.anio = static_cast<int>(q.entero(1));
        m.periodo = static_cast<int>(q.entero(2));
        // The selected columns follow the numbering of ColumnaPrestaciones: Dias (1) is at
        // position 3 and goes to index 0, SueldoIntegral (7) is at position 9 and goes to index 6.
        // A new column has to keep the select, the enumeration and the array in step.
        for (int c = 1; c <= 7; ++c) {
            const auto v = leer_decimal(q, 2 + c, columna_libro(static_cast<ColumnaPrestaciones>(c)).decimales);
            if (!v)
                return v.error();
            m.valores[c - 1] = *v;
        }
        m.saldo_inicial = q.entero(10) != 0;
        // The balance is corrected once, while loading, so the methods that read it later need no
        // special case for opening rows.
        if (m.saldo_inicial) {
            const auto valor = [&m](ColumnaPrestaciones c) {
                return m.valores[static_cast<int>(c) - 1];
            };
            m.valores[static_cast<int>(ColumnaPrestaciones::Acumulado) - 1] =
                saldo_inicial_libro(valor(ColumnaPrestaciones::Prestaciones), valor(ColumnaPrestaciones::Prestamo),
                                    valor(ColumnaPrestaciones::InteresMensual));
        }
        // A worker gets an entry with his first row, so one without rows is absent from the map,
        // and the look-ups treat that as having no months.
        r.meses_[static_cast<int>(q.entero(0))].push_back(m);
    }
    return r;
}

Decimal LibrosPrestaciones::antes_del_mes(int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna) const
{
    const auto i = meses_.find(id_trabajador);
    if (i == meses_.end() || columna == ColumnaPrestaciones::PrestacionesManual ||
        columna == ColumnaPrestaciones::SueldoIntegral)
        return Decimal();
    // Strictly before: for any day of March 2024 the limit is 24291, so February (24290) counts
    // and March does not.
    const int limite = indice_mes(fecha);
    Decimal total;
    for (const Mes& m : i->second) {
        if (m.anio * 12 + m.periodo >= limite)
            continue;
        const Decimal& v = m.valores[static_cast<int>(columna) - 1];
        // A balance already contains the months before it, so it replaces instead of adding.
        // Balances of 100, 150 and 180 give 180, while monthly interests of 1, 2 and 3 give 6.
        if (columna == ColumnaPrestaciones::Acumulado)
            total = v;
        else
            total += v;
    }
    return total;
}

std::optional<MesGuardadoLibro> LibrosPrestaciones::ultimo_antes_del_mes(int id_trabajador, const QDate& fecha) const
{
    const auto i = meses_.find(id_trabajador);
    if (i == meses_.end())
        return std::nullopt;
    const int limite = indice_mes(fecha);
    std::optional<MesGuardadoLibro> r;
    for (const Mes& m : i->second) {
        if (m.anio * 12 + m.periodo >= limite)
            continue;
        // Overwritten by each qualifying month, so the one left is the latest; this depends on the
        // order leer stored them in.
        r = MesGuardadoLibro{QDate(m.anio, m.periodo, 1),
                             m.valores[static_cast<int>(ColumnaPrestaciones::Acumulado) - 1], m.saldo_inicial};
    }
    return r;
}

bool LibrosPrestaciones::es_saldo_inicial(int id_trabajador, const QDate& fecha) const
{
    const auto i = meses_.find(id_trabajador);
    if (i == meses_.end())
        return false;
    // One flagged row of the month is enough, should the month be stored more than once.
    return std::any_of(i->second.begin(), i->second.end(), [&fecha](const Mes& m) {
        return m.saldo_inicial && m.anio == fecha.year() && m.periodo == fecha.month();
    });
}

std::vector<LibrosPrestaciones::MesLeido> LibrosPrestaciones::meses(int id_trabajador) const
{
    std::vector<MesLeido> r;
    const auto i = meses_.find(id_trabajador);
    if (i == meses_.end())
        return r;
    r.reserve(i->second.size());
    for (const Mes& m : i->second) {
        MesLeido l;
        l.mes = QDate(m.anio, m.periodo, 1);
        l.saldo_inicial = m.saldo_inicial;
        std::copy(std::begin(m.valores), std::end(m.valores), l.valores.begin());
        r.push_back(l);
    }
    return r;
}

Decimal LibrosPrestaciones::del_mes(int id_trabajador, const QDate& fecha, ColumnaPrestaciones columna) const
{
    const auto i = meses_.find(id_trabajador);
    if (i == meses_.end())
        return Decimal();
    Decimal total;
    for (const Mes& m : i->second) {
        if (m.anio != fecha.year() || m.periodo != fecha.month())
            continue;
        const Decimal& v = m.valores[static_cast<int>(columna) - 1];
        // The table keeps -1 as it was read, so it is filtered here, matching intereses_periodo.
        if (columna != ColumnaPrestaciones::PrestacionesManual || v != -1)
            total += v;
    }
    return total;
}

// Both statements take the same subquery and the same values, so they cover the same workers. The
// interest lines are kept one by one because they are asked for by date ranges; the advances are
// asked for by month and can be added up while loading.
Resultado<PagosPrestaciones> PagosPrestaciones::leer(Conexion& cx, const QString& sql_ids,
                                                     const QVariantList& valores_ids)
{
    PagosPrestaciones r;
    Consulta q(cx, QStringLiteral("select a.id_trabajador,a.fecha_inicio,a.monto from trab_conceptos as b "
                                  "inner join trab_nomina as a "
                                  "on b.id_tipo_nomina=a.id_proceso and b.id_concepto_nomina=a.id_concepto "
                                  "where a.id_trabajador in (") +
                       sql_ids +
                       QStringLiteral(") and b.interes<>0 and a.monto<>0 and b.tipo_movimiento='Total' "
                                      "and b.aportes=0"));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 2, decimales_monto);
        if (!monto)
            return monto.error();
        r.intereses_[static_cast<int>(q.entero(0))].push_back({q.fecha_hora(1), *monto});
    }
    Consulta a(cx, QStringLiteral("select a.id_trabajador,a.anio,a.periodo,a.monto from trab_conceptos as b "
                                  "inner join trab_nomina as a "
                                  "on b.id_tipo_nomina=a.id_proceso and b.id_concepto_nomina=a.id_concepto "
                                  "where a.id_trabajador in (") +
                       sql_ids + QStringLiteral(") and b.anticipo<>0 and a.monto<>0 and b.tipo_movimiento='Total'"));
    if (!a.ejecutar(valores_ids))
        return a.fallo();
    while (a.siguiente()) {
        const auto monto = leer_decimal(a, 3, decimales_monto);
        if (!monto)
            return monto.error();
        // A missing month starts at 0 and further lines add to it: 300 and 200 booked in March
        // 2024 leave 500 under (2024, 3).
        r.anticipos_[static_cast<int>(a.entero(0))][{static_cast<int>(a.entero(1)), static_cast<int>(a.entero(2))}] +=
            *monto;
    }
    return r;
}

// The start is included and the end excluded, and an invalid bound leaves that side open. A line
// without a valid start date falls in no range, as a NULL date meets no comparison in the
// statements.
Decimal PagosPrestaciones::intereses_entre(int id_trabajador, const QDateTime& desde, const QDateTime& hasta) const
{
    const auto i = intereses_.find(id_trabajador);
    if (i == intereses_.end())
        return Decimal();
    Decimal total;
    for (const Linea& l : i->second) {
        if (l.inicio.isValid() && (!desde.isValid() || l.inicio >= desde) && (!hasta.isValid() || l.inicio < hasta))
            total += l.monto;
    }
    return total;
}

Decimal PagosPrestaciones::intereses_pagados_mes(int id_trabajador, const QDate& fecha, bool antes) const
{
    if (antes)
        return intereses_entre(id_trabajador, QDateTime(), fecha.startOfDay());
    return intereses_mes(id_trabajador, fecha);
}

Decimal PagosPrestaciones::intereses_mes(int id_trabajador, const QDate& fecha) const
{
    // Added directly rather than through intereses_entre with open bounds, which would drop lines
    // without a valid start date; the statement without a date condition keeps them.
    if (fecha.isNull()) {
        const auto i = intereses_.find(id_trabajador);
        Decimal total;
        if (i != intereses_.end()) {
            for (const Linea& l : i->second)
                total += l.monto;
        }
        return total;
    }
    // Both bounds are taken at the start of the day, giving the same half-open month as
    // intereses_del_mes.
    const QDate inicio = primer_dia_mes(fecha);
    return intereses_entre(id_trabajador, inicio.startOfDay(), inicio.addMonths(1).startOfDay());
}

Decimal PagosPrestaciones::anticipos_periodo(int id_trabajador, const QDate& fecha) const
{
    const auto i = anticipos_.find(id_trabajador);
    if (i == anticipos_.end())
        return Decimal();
    // The key is year first, then month, as leer stores it; swapping them would find nothing and
    // answer 0.
    const auto m = i->second.find({fecha.year(), fecha.month()});
    return m == i->second.end() ? Decimal() : m->second;
}
