/*
 * Looks up the monthly rate table and the dated factors of worker types and agreements, and turns
 * gaps in the table into a refusal the user can act on. tasas_por_mes loads whole years into a map
 * where a month without a row stays absent, and RevisionTasas notes, month by month, what is
 * missing, negative or zero. Once all months have been noted, its fallo writes a single text for
 * all of them. ValoresVigentes holds the dated factors in memory and picks the one in force by
 * date, as the single look-ups do in SQL.
 */
#include "engine/tasas.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "engine/vacaciones_prestamos.h"

namespace {
// uti_monto is double(10,6), the rate table double(15,5), con_int
// float(10,5).
constexpr int decimales_utilidad = 6;
constexpr int decimales_convenio = 5;

// What a refusal says the integral salary of a month needs.
const QString salario_del_mes = QStringLiteral("el salario integral de ese mes");

QString texto_mes(const QDate& mes)
{
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// The years of the months, in words: "2024", "2024 y 2025".
QString anios_de(const std::set<QDate>& meses)
{
    QStringList anios;
    for (const QDate& m : meses)
        if (!anios.contains(QString::number(m.year())))
            anios << QString::number(m.year());
    return en_lista(anios);
}

// "el año " or "los años " before anios_de(meses).
QString el_anio(const std::set<QDate>& meses)
{
    // The set is ordered by date, so comparing its first and last month is enough to tell one year
    // from several. An empty set is tested first because it has no first element to read.
    return meses.empty() || meses.begin()->year() == meses.rbegin()->year() ? QStringLiteral("el año ")
                                                                            : QStringLiteral("los años ");
}

// The months in words, three or more in a row as a span: "03/2026",
// "11/2026 y 12/2026", "01/2026 a 06/2026 y 09/2026".
QString texto_meses(const std::set<QDate>& meses)
{
    QStringList tramos;
    // Each turn takes the longest stretch of consecutive months starting at `i`. For 01 to 06/2026
    // and 09/2026, the first turn stops with `fin` at June and n = 6 and writes a span; the second
    // has n = 1 and writes September alone. A stretch of two is listed month by month. The dates
    // must be firsts of a month, or the comparison with addMonths(1) would miss neighbours.
    for (auto i = meses.begin(); i != meses.end();) {
        auto fin = i;
        int n = 1;
        for (auto j = std::next(i); j != meses.end() && *j == fin->addMonths(1); ++j, ++n)
            fin = j;
        if (n >= 3) {
            tramos << texto_mes(*i) + QStringLiteral(" a ") + texto_mes(*fin);
        } else {
            for (auto j = i; j != std::next(fin); ++j)
                tramos << texto_mes(*j);
        }
        i = std::next(fin);
    }
    return en_lista(tramos);
}

// A figure of the rate table as its window heads it, with its verb.
QString cifra_es(ValorTasa valor)
{
    return valor == ValorTasa::Utilidad  ? QStringLiteral("el factor de utilidad (\"Utilidad\") es ")
           : valor == ValorTasa::Interes ? QStringLiteral("la tasa de interés (\"%\") es ")
                                         : QStringLiteral("los días de vacaciones (\"Vacaciones\") son ");
}

// A column name cannot be bound as a value, so it is chosen here from fixed texts and joined to
// the statement.
QString columna_tasa(ValorTasa valor)
{
    return valor == ValorTasa::Utilidad  ? QStringLiteral("tasa_utilidad")
           : valor == ValorTasa::Interes ? QStringLiteral("tasa_porc")
                                         : QStringLiteral("tasa_vacacion");
}
}  // namespace

Resultado<Decimal> tasas_utilidad(Conexion& cx, const QDate& fecha, ValorTasa valor, int id_tipo_empleado)
{
    // The worker type's own factor goes before the table: if it is not 0 it is returned and the
    // table is not read. A 0 falls through to the table's month, and a failed look-up is returned
    // by the same line.
    if (valor == ValorTasa::Utilidad && id_tipo_empleado > 0) {
        const auto del_tipo = monto_utilidad_te(cx, id_tipo_empleado, fecha);
        if (!del_tipo || !del_tipo->es_cero())
            return del_tipo;
    }
    const auto tasas = tasas_por_mes(cx, fecha.year(), fecha.year(), valor);
    if (!tasas)
        return tasas.error();
    RevisionTasas revision;
    revision.mes(*tasas, valor, fecha);
    if (!revision.vacia())
        return revision.fallo(salario_del_mes);
    // at() relies on the check above: for a valid date, a month absent from the map has already
    // been refused.
    return tasas->at({fecha.year(), fecha.month()});
}

Resultado<Decimal> factor_utilidad_mes(Conexion& cx, const QDate& fecha, int id_trabajador)
{
    // The 0 leaves the worker type out, so this is the table's own factor, to which the agreement
    // is added.
    const auto tabla = tasas_utilidad(cx, fecha, ValorTasa::Utilidad, 0);
    if (!tabla)
        return tabla.error();
    Decimal factor = *tabla;
    if (id_trabajador > 0) {
        const auto convenio = interes_convenio(cx, id_trabajador, fecha);
        if (!convenio)
            return convenio.error();
        factor += *convenio;
    }
    const auto dias = dias_utilidad_empresa(cx);
    if (!dias)
        return dias.error();
    // The factor is judged only after the agreement is in. With a table factor of 0, an agreement
    // of 0.05 gives 0.05 and passes; with no agreement either, the 0 is refused if the company
    // grants profit-sharing days and returned if it grants none.
    RevisionTasas revision(*dias);
    revision.factor_utilidad(fecha, factor);
    if (!revision.vacia())
        return revision.fallo(salario_del_mes);
    return factor;
}

QList<QDate> meses_sin_tasa(const TasasPorMes& tasas, const QDate& desde, const QDate& hasta)
{
    QList<QDate> r;
    if (!desde.isValid() || !hasta.isValid())
        return r;
    // Starting from the first of the month keeps the last month in. From 20/01/2024 to 05/03/2024
    // the steps are 01/01, 01/02 and 01/03; counting from the 20th, 20/03 would pass the end and
    // March would be skipped. A month whose rate is 0 is not listed, only one without a row.
    for (QDate m = primer_dia_mes(desde); m <= hasta; m = m.addMonths(1))
        if (!tasas.contains({m.year(), m.month()}))
            r << m;
    return r;
}

Resultado<Decimal> bono_ley_de_meses(Conexion& cx, const TasasPorMes& vacacion, const QDate& desde, const QDate& hasta)
{
    const auto bono = bono_vacacional_ley(cx);
    // Only a refusal by rule goes on to the months below; a figure that was found, or any other
    // failure, is returned as it is.
    if (bono || !bono.error().es_regla())
        return bono;
    // The refusal can be let go when the table gives every month of the span its own vacation
    // figure; the first month that is absent or 0 brings it back. The 0 returned after the loop
    // therefore means that the legal figure is not needed.
    for (QDate m = primer_dia_mes(desde); desde.isValid() && m <= hasta; m = m.addMonths(1)) {
        const auto i = vacacion.find({m.year(), m.month()});
        if (i == vacacion.end() || i->second.es_cero())
            return bono.error();
    }
    return Decimal();
}

RevisionTasas::RevisionTasas(const Decimal& dias_utilidad) : dias_utilidad_(dias_utilidad)
{
}

void RevisionTasas::mes(const TasasPorMes& tasas, ValorTasa valor, const QDate& mes)
{
    if (!mes.isValid())
        return;
    // Dates are noted as the first of their month, so two dates of one month make one entry and
    // texto_meses can find neighbours.
    const QDate primero = primer_dia_mes(mes);
    const auto i = tasas.find({mes.year(), mes.month()});
    // A 0 is not noted here, because whether it is acceptable depends on the figure:
    // factor_utilidad and interes decide that. A negative is kept under its month and its figure,
    // and the first one noted stays.
    if (i == tasas.end())
        faltan_.insert(primero);
    else if (i->second < Decimal())
        negativas_.try_emplace({primero, valor}, i->second);
}

void RevisionTasas::factor_utilidad(const QDate& mes, const Decimal& factor)
{
    // A factor of 0 is a gap only when the company grants profit-sharing days; otherwise it is the
    // right figure and nothing is noted. The caller passes the final factor, with every source
    // already added.
    if (mes.isValid() && factor.es_cero() && dias_utilidad_ > Decimal())
        sin_factor_.insert(primer_dia_mes(mes));
}

void RevisionTasas::interes(const TasasPorMes& tasas, const QDate& fecha)
{
    // mes notes an absent or negative rate, and the lines below add the case of a row whose rate
    // is 0. Call this only for months that earn interest, since the refusal tells the user that
    // they do.
    mes(tasas, ValorTasa::Interes, fecha);
    const auto i = tasas.find({fecha.year(), fecha.month()});
    if (fecha.isValid() && i != tasas.end() && i->second.es_cero())
        sin_interes_.insert(primer_dia_mes(fecha));
}

Fallo RevisionTasas::fallo(const QString& que) const
{
    // Each kind of gap adds one paragraph and they are joined by line breaks at the end. With
    // nothing noted the text would be empty, so vacia() is to be asked first.
    QStringList partes;
    if (!faltan_.empty()) {
        const QString anios = anios_de(faltan_);
        // A single missing month is named, as in "el mes 03/2026"; with more, only their years
        // are, because the user creates months by whole years.
        const bool uno = faltan_.size() == 1;
        partes << QStringLiteral("La tabla de Tasa de Interés no tiene ") +
                      (uno ? QStringLiteral("el mes ") + texto_mes(*faltan_.begin())
                           : QStringLiteral("meses de ") + anios) +
                      QStringLiteral(", que necesita ") + que +
                      (uno ? QStringLiteral(": sin él") : QStringLiteral(": sin ellos")) +
                      QStringLiteral(" el factor de utilidad y la tasa de interés se tomarían como 0. Registre ") +
                      el_anio(faltan_) + anios +
                      QStringLiteral(
                          " en Configuración → Tasa de Interés (el botón \"+\" crea los doce meses de un "
                          "año, con su factor de utilidad) y vuelva a calcular.");
    }
    if (!negativas_.empty()) {
        QStringList cifras;
        std::set<QDate> meses;
        // negativas_ is ordered by month and then by figure, so one pass for each figure is needed
        // to bring its months together in the sentence. `meses` gathers the months of all figures
        // once each, for the years named at the end.
        for (ValorTasa valor : {ValorTasa::Interes, ValorTasa::Utilidad, ValorTasa::Vacacion}) {
            QStringList de_la_cifra;
            for (const auto& [clave, cifra] : negativas_) {
                if (clave.second != valor)
                    continue;
                de_la_cifra << numero_en_caja(cifra) + QStringLiteral(" en ") + texto_mes(clave.first);
                meses.insert(clave.first);
            }
            if (!de_la_cifra.isEmpty())
                cifras << cifra_es(valor) + en_lista(de_la_cifra);
        }
        const bool una = negativas_.size() == 1;
        partes << QStringLiteral("En la tabla de Tasa de Interés ") + cifras.join(QStringLiteral("; ")) +
                      QStringLiteral(", que necesita ") + que +
                      QStringLiteral(
                          ": una cifra menor que 0 restaría intereses o alícuotas al trabajador. "
                          "Corríja") +
                      (una ? QStringLiteral("la") : QStringLiteral("las")) +
                      QStringLiteral(" en Configuración → Tasa de Interés (") + el_anio(meses) + anios_de(meses) +
                      QStringLiteral(") y vuelva a calcular.");
    }
    std::set<QDate> sin_factor;
    // Months without a row already have their own paragraph, so they are taken out here: with 03
    // and 04/2026 lacking a factor and 04/2026 missing from the table, only 03/2026 remains.
    // set_difference needs both ranges sorted, which std::set gives.
    std::set_difference(sin_factor_.begin(), sin_factor_.end(), faltan_.begin(), faltan_.end(),
                        std::inserter(sin_factor, sin_factor.begin()));
    // dias_utilidad_ is above 0 whenever a month was noted, so the factor the text suggests is a
    // real one: 30 days give 30 / 360, about 0.0833.
    if (!sin_factor.empty()) {
        const QString mes = sin_factor.size() == 1 ? QStringLiteral("ese mes") : QStringLiteral("esos meses");
        partes << QStringLiteral("El factor de utilidad de ") + texto_meses(sin_factor) +
                      QStringLiteral(", que necesita ") + que +
                      QStringLiteral(
                          ", es 0 en la tabla de Tasa de Interés y ni un tipo de trabajador ni un "
                          "convenio dan otro, aunque la empresa concede ") +
                      numero_en_caja(dias_utilidad_) +
                      QStringLiteral(
                          " días de utilidades al año (\"Utilidad:\" en la pestaña \"General\" de la "
                          "ventana Empresa): el salario integral de ") +
                      mes + QStringLiteral(" quedaría sin su alícuota de utilidades. Escriba el factor (") +
                      numero_en_caja(dias_utilidad_) + QStringLiteral(" / 360 = ") +
                      numero_en_caja(dividir(dias_utilidad_, Decimal(360), decimales_tasa)) +
                      QStringLiteral(") en la columna \"Utilidad\" de ") + mes +
                      QStringLiteral(" en Configuración → Tasa de Interés (") + el_anio(sin_factor) +
                      anios_de(sin_factor) + QStringLiteral(") y vuelva a calcular.");
    }
    // No months are taken out here, as interes() notes a 0 only where it found the month's row.
    if (!sin_interes_.empty()) {
        const bool uno = sin_interes_.size() == 1;
        partes << QStringLiteral("La tasa de interés (\"%\") de ") + texto_meses(sin_interes_) +
                      QStringLiteral(" es 0 en la tabla de Tasa de Interés, y ") +
                      (uno ? QStringLiteral("ese mes gana") : QStringLiteral("esos meses ganan")) +
                      QStringLiteral(" intereses en ") + que +
                      QStringLiteral(
                          ": nadie escribió esa tasa (el botón \"+\" crea los meses con tasa 0), y los "
                          "intereses se tomarían como 0. Escriba la tasa de ") +
                      (uno ? QStringLiteral("ese mes") : QStringLiteral("esos meses")) +
                      QStringLiteral(" en Configuración → Tasa de Interés (") + el_anio(sin_interes_) +
                      anios_de(sin_interes_) + QStringLiteral(") y vuelva a calcular.");
    }
    return Fallo::regla(partes.join(QLatin1Char('\n')));
}

QString nota_alicuota_utilidad(const Decimal& dias_utilidad)
{
    // The counterpart of RevisionTasas::factor_utilidad: when no days are granted a factor of 0
    // passes without refusal, and this note tells the user why the share is 0. With days granted
    // there is nothing to explain and the text is empty.
    if (dias_utilidad > Decimal())
        return QString();
    return QStringLiteral(
        "La empresa no concede días de utilidades (\"Utilidad:\" vacío o en 0 en la pestaña \"General\" de la "
        "ventana Empresa): donde la tabla de Tasa de Interés no da factor de utilidad, la alícuota de utilidades "
        "es 0,00.");
}

Fallo falta_tasa(const QList<QDate>& meses, const QString& que)
{
    // Each month is looked up in an empty table, so every valid one is noted as missing, and the
    // figure passed makes no difference. `meses` should hold at least one valid date, or the
    // refusal has no text.
    RevisionTasas r;
    for (const QDate& m : meses)
        r.mes(TasasPorMes(), ValorTasa::Interes, m);
    return r.fallo(que);
}

Resultado<TasasPorMes> tasas_por_mes(Conexion& cx, int anio_desde, int anio_hasta, ValorTasa valor)
{
    // Both years are included. A month without a row gets no entry, which lets callers tell a
    // missing month from one whose rate is 0.
    Consulta q(cx, QStringLiteral("select tasa_periodo,tasa_mes,") + columna_tasa(valor) +
                       QStringLiteral(" from trab_tasa_interes where tasa_periodo>=? and tasa_periodo<=?"));
    if (!q.ejecutar({anio_desde, anio_hasta}))
        return q.fallo();
    TasasPorMes r;
    while (q.siguiente()) {
        const auto tasa = leer_decimal(q, 2, decimales_tasa);
        if (!tasa)
            return tasa.error();
        // Two rows of one month: the first read, as the single look-up takes it.
        r.try_emplace({static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1))}, *tasa);
    }
    return r;
}

Resultado<Decimal> monto_utilidad_te(Conexion& cx, int id_tipo_empleado, const QDate& fecha)
{
    // The row in force is the latest one not after `fecha`, and the highest uti_id among rows of
    // the same date. With rows of 01/01/2024 and 01/07/2024, a `fecha` of 10/05/2024 takes the
    // first.
    return primer_decimal(cx,
                          QStringLiteral("select uti_monto from uti_te where uti_te=? and uti_fecha<=? "
                                         "order by uti_fecha desc,uti_id desc"),
                          {id_tipo_empleado, fecha}, decimales_utilidad);
}

Resultado<Decimal> interes_convenio(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    // Same rule as monto_utilidad_te, by worker: the latest agreement not after `fecha`, the
    // highest con_id on a tie.
    return primer_decimal(cx,
                          QStringLiteral("select con_int from trab_convenio where con_trab=? and con_fecha<=? "
                                         "order by con_fecha desc,con_id desc"),
                          {id_trabajador, fecha}, decimales_convenio);
}

Resultado<ValoresVigentes> ValoresVigentes::leer(Conexion& cx, const QString& sql, const QVariantList& valores,
                                                 int decimales)
{
    // The statement must give key, date and value in that order, sorted by key, date and id
    // ascending: rows are appended as they come and en_fecha depends on that order.
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    ValoresVigentes r;
    while (q.siguiente()) {
        const auto v = leer_decimal(q, 2, decimales);
        if (!v)
            return v.error();
        r.valores_[static_cast<int>(q.entero(0))].push_back({q.fecha(1), *v});
    }
    return r;
}

Resultado<ValoresVigentes> ValoresVigentes::utilidades_te(Conexion& cx)
{
    return leer(cx, QStringLiteral("select uti_te,uti_fecha,uti_monto from uti_te order by uti_te,uti_fecha,uti_id"),
                {}, decimales_utilidad);
}

Resultado<ValoresVigentes> ValoresVigentes::convenios(Conexion& cx, const QString& sql_ids,
                                                      const QVariantList& valores_ids)
{
    return leer(cx,
                QStringLiteral("select con_trab,con_fecha,con_int from trab_convenio where con_trab in (") + sql_ids +
                    QStringLiteral(") order by con_trab,con_fecha,con_id"),
                valores_ids, decimales_convenio);
}

Decimal ValoresVigentes::en_fecha(int clave, const QDate& fecha) const
{
    const auto i = valores_.find(clave);
    Decimal r;
    if (i == valores_.end())
        return r;
    // The dates ascend, so the last row that passes is the latest in force, and on equal dates the
    // higher id wins, as in the single look-ups that sort descending and take the first. An
    // invalid date is skipped explicitly because it compares as earlier than any valid one. A key
    // without rows, or with later ones only, gives 0.
    for (const Valor& v : i->second) {
        if (v.fecha.isValid() && v.fecha <= fecha)
            r = v.valor;
    }
    return r;
}
