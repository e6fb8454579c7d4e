/*
 * Adds up pay as exact fractions and works out how much of a payroll run that went past a worker's
 * egress belongs to the days up to it. Both readers go through leer_donde, which runs one
 * statement and keeps the lines that pass its checks in a map by worker. The look-ups then work on
 * that map alone: parte_pasada sums the shares after the egress, contado takes them off a total,
 * pasado rounds them and corridas words the runs for the notice. With no lines kept, contado gives
 * the total back unchanged.
 */
#include "benefits/mes_parcial.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

// A null column stays nullopt, apart from a stored 0, which gives false; any other number, -1
// included, is true.
std::optional<bool> marca(const Consulta& q, int i)
{
    if (q.es_nulo(i))
        return std::nullopt;
    return q.entero(i) != 0;
}

// Whether the line is booked to the month of `mes`; any line when it is null.
bool del_mes(const LineaTrasEgreso& l, const QDate& mes)
{
    return !mes.isValid() || (l.anio == mes.year() && l.periodo == mes.month());
}

// Past this common divisor the shares are added as quotients at Decimal's
// six places (runs of so many different lengths do not happen).
constexpr long long divisor_maximo = 1000000;

}  // namespace

PagoServido PagoServido::parte(const Decimal& monto, int dias, int de)
{
    // Dividing by a zero Decimal yields an amount that is not valido(), carried over divisor 1.
    // divisor_ thus stays above 0, which the integer divisions in operator+= need.
    if (de <= 0)
        return PagoServido(dividir(monto, Decimal(), Decimal::escala));
    // Multiplied but not yet divided: 1000 x 5 / 15 is held as 5000 over 15, so no decimals are
    // lost before the sum is complete.
    return PagoServido(monto * Decimal(dias), de);
}

PagoServido& PagoServido::operator+=(const PagoServido& otro)
{
    if (divisor_ == otro.divisor_) {
        numerador_ += otro.numerador_;
        return *this;
    }
    // Worked out in long long because the common multiple of two int divisors may not fit in an
    // int.
    const long long comun = std::lcm(static_cast<long long>(divisor_), static_cast<long long>(otro.divisor_));
    // From here on the sum is no longer exact: both quotients are cut to six places and the
    // divisor goes back to 1.
    if (comun > divisor_maximo) {
        numerador_ = dividir(numerador_, Decimal(divisor_), Decimal::escala) +
                     dividir(otro.numerador_, Decimal(otro.divisor_), Decimal::escala);
        divisor_ = 1;
        return *this;
    }
    const int d = static_cast<int>(comun);
    // Both numerators are brought to the common divisor: 5000/15 + 800/10 becomes (5000 x 2 + 800
    // x 3) / 30 = 12400/30.
    numerador_ = numerador_ * Decimal(d / divisor_) + otro.numerador_ * Decimal(d / otro.divisor_);
    divisor_ = d;
    return *this;
}

PagoServido& PagoServido::operator-=(const PagoServido& otro)
{
    return *this += PagoServido(-otro.numerador_, otro.divisor_);
}

Decimal PagoServido::monto() const
{
    return divisor_ == 1 ? numerador_ : dividir(numerador_, Decimal(divisor_), 2, Redondeo::MitadPar);
}

Decimal PagoServido::diario(int dias) const
{
    if (dias <= 0)
        return dividir(numerador_, Decimal(), 2);
    // Dividing once matters: 152.20 over 15 for 10 days is 1.01467, so 1.01, while rounding the
    // amount first to 10.15 would give 1.015 and then 1.02.
    return dividir(numerador_, Decimal(divisor_) * Decimal(dias), 2, Redondeo::MitadPar);
}

int dias_servidos_mes(const QDate& mes, const QDate& ingreso, const QDate& egreso)
{
    const TramoMes t = tramo_servido_mes(mes, ingreso, egreso);
    return dias_de_nomina(t.desde, t.hasta);
}

int LineaTrasEgreso::dias() const
{
    return dias_de_nomina(inicio, fin);
}

int LineaTrasEgreso::dias_hasta_egreso() const
{
    return dias_de_nomina(inicio, std::min(fin, egreso));
}

Resultado<NominaTrasEgreso> NominaTrasEgreso::leer(Conexion& cx, const QString& sql_ids,
                                                   const QVariantList& valores_ids, const QDate& desde,
                                                   const QDate& hasta)
{
    // A missing date gives an empty result, not a failure.
    if (!desde.isValid() || !hasta.isValid())
        return NominaTrasEgreso();
    const std::pair<int, int> primero{desde.year(), desde.month()};
    const std::pair<int, int> ultimo{hasta.year(), hasta.month()};
    // The statement narrows by year only; the predicate then compares (year, month) pairs. From
    // November 2025 to February 2026 it reads both whole years and drops October 2025, since
    // (2025, 10) comes before (2025, 11). With the months reversed no line passes.
    return leer_donde(cx, QStringLiteral("a.anio>=? and a.anio<=?"),
                      {std::min(desde.year(), hasta.year()), std::max(desde.year(), hasta.year())}, sql_ids,
                      valores_ids, [&](const LineaTrasEgreso& l) {
                          return std::pair{l.anio, l.periodo} >= primero && std::pair{l.anio, l.periodo} <= ultimo;
                      });
}

Resultado<NominaTrasEgreso> NominaTrasEgreso::leer_por_fechas(Conexion& cx, const QString& sql_ids,
                                                              const QVariantList& valores_ids, const QDate& desde,
                                                              const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid())
        return NominaTrasEgreso();
    // Here the statement alone applies the range, so the predicate takes every line.
    return leer_donde(cx, QStringLiteral("a.fecha_inicio>=? and a.fecha_fin<=?"), {desde, hasta}, sql_ids, valores_ids,
                      [](const LineaTrasEgreso&) { return true; });
}

Resultado<NominaTrasEgreso> NominaTrasEgreso::leer_donde(Conexion& cx, const QString& condicion,
                                                         const QVariantList& valores, const QString& sql_ids,
                                                         const QVariantList& valores_ids,
                                                         const std::function<bool(const LineaTrasEgreso&)>& tomar)
{
    NominaTrasEgreso r;
    // The comparison of the dates in the statement only narrows what is
    // read (a stored date may carry a time): each line is judged below.
    Consulta q(cx, QStringLiteral("select a.id_trabajador,a.anio,a.periodo,a.id_proceso,d.descripcion,a.fecha_inicio,"
                                  "a.fecha_fin,a.fecha_egr_trab,a.id_mov,b.hora_extra,b.si_adic,b.prestaciones,a.monto,"
                                  "t.fecha_egr "
                                  "from ((trab_nomina a inner join trab_conceptos b "
                                  "on b.id_concepto_nomina=a.id_concepto) "
                                  "inner join trab_tipo_nomina d on d.id_tipo_nomina=a.id_proceso) "
                                  "inner join trabajador t on t.id_trabajador=a.id_trabajador "
                                  "where b.sueldo_integral<>0 and b.tipo_movimiento='Total' and d.especial=0 "
                                  "and t.fecha_egr is not null and a.fecha_fin>=t.fecha_egr and ") +
                       condicion + QStringLiteral(" and a.id_trabajador in (") + sql_ids + QLatin1Char(')'));
    // The values must follow the order of the placeholders: those of `condicion` come before those
    // of the subquery.
    if (!q.ejecutar(valores + valores_ids))
        return q.fallo();
    while (q.siguiente()) {
        LineaTrasEgreso l;
        l.anio = static_cast<int>(q.entero(1));
        l.periodo = static_cast<int>(q.entero(2));
        l.id_proceso = static_cast<int>(q.entero(3));
        l.proceso = q.texto(4).trimmed();
        l.inicio = q.fecha(5);
        l.fin = q.fecha(6);
        // Stays an invalid date when null, so the test on the calculated egress below cannot drop
        // the line.
        const QDate calculado = q.es_nulo(7) ? QDate() : q.fecha(7);
        l.id_mov = q.es_nulo(8) ? 0 : q.entero(8);
        l.hora_extra = marca(q, 9);
        l.si_adic = marca(q, 10);
        l.bono = marca(q, 11);
        l.egreso = q.fecha(13);
        // The statement lets in a run ending on the day of the egress; the strict comparison here
        // drops it, as it paid nothing past that day.
        if (!tomar(l) || !l.inicio.isValid() || !l.fin.isValid() || !l.egreso.isValid() || l.fin <= l.egreso)
            continue;
        // Calculated to an egress on or before his and starting by it: the
        // run paid him to that egress and no later.
        if (calculado.isValid() && calculado <= l.egreso && l.inicio <= l.egreso)
            continue;
        // Read only for lines that are kept; an amount that cannot be read fails the whole
        // reading, so that no total is built on a missing line.
        const auto monto = leer_decimal(q, 12, decimales_monto);
        if (!monto)
            return monto.error();
        l.monto = *monto;
        r.lineas_[static_cast<int>(q.entero(0))].push_back(l);
    }
    return r;
}

PagoServido NominaTrasEgreso::parte_pasada(int id_trabajador, const QDate& mes,
                                           const std::function<int(const LineaTrasEgreso&)>& veces) const
{
    PagoServido r;
    const auto t = lineas_.find(id_trabajador);
    if (t == lineas_.end())
        return r;
    for (const LineaTrasEgreso& l : t->second) {
        // `veces` is asked only about lines of the month wanted.
        const int n = del_mes(l, mes) ? veces(l) : 0;
        if (n == 0 || l.dias() <= 0)
            continue;
        // A run from 01/12 to 15/12 that paid 1500 with egress on 10/12 gives 1500 x (15 - 10) /
        // 15, held as 7500 over 15.
        r += PagoServido::parte(l.monto * Decimal(n), l.dias() - l.dias_hasta_egreso(), l.dias());
    }
    return r;
}

PagoServido NominaTrasEgreso::contado(int id_trabajador, const QDate& mes, const Decimal& total,
                                      const std::function<int(const LineaTrasEgreso&)>& veces) const
{
    // On that run a total of 1500 becomes 15000 over 15, or 1000; over the 10 days served that is
    // 100 a day, the same as 1500 over 15.
    return PagoServido(total) - parte_pasada(id_trabajador, mes, veces);
}

Decimal NominaTrasEgreso::pasado(int id_trabajador, const QDate& mes,
                                 const std::function<int(const LineaTrasEgreso&)>& veces) const
{
    // monto() leaves a sum with divisor 1 unrounded, hence the rounding here.
    return redondear(parte_pasada(id_trabajador, mes, veces).monto(), 2, Redondeo::MitadPar);
}

QStringList NominaTrasEgreso::corridas(int id_trabajador, const QDate& mes) const
{
    QStringList r;
    const auto t = lineas_.find(id_trabajador);
    if (t == lineas_.end())
        return r;
    // Each run once, by start, with the movements that paid it.
    std::map<std::tuple<QDate, int, QDate>, std::pair<const LineaTrasEgreso*, std::set<qint64>>> runs;
    for (const LineaTrasEgreso& l : t->second) {
        if (!del_mes(l, mes))
            continue;
        // The concept lines of one run share this key and merge into one entry. The pointer, into
        // lineas_, ends on the last of them; any would do, as the dates printed are the same.
        auto& k = runs[{l.inicio, l.id_proceso, l.fin}];
        k.first = &l;
        // 0 stands for no movement; the set removes repeats and sorts the numbers.
        if (l.id_mov > 0)
            k.second.insert(l.id_mov);
    }
    for (const auto& [clave, k] : runs) {
        const LineaTrasEgreso& l = *k.first;
        QString texto = l.proceso + QStringLiteral(" del ") + fecha_visible(l.inicio) + QStringLiteral(" al ") +
                        fecha_visible(l.fin);
        if (!k.second.empty()) {
            QStringList movimientos;
            for (const qint64 m : k.second)
                movimientos << QString::number(m);
            texto += (movimientos.size() == 1 ? QStringLiteral(", pagada por el movimiento ")
                                              : QStringLiteral(", pagada por los movimientos ")) +
                     movimientos.join(QStringLiteral(", "));
        }
        // The arg() calls act on this literal only, so a percent sign in the process's description
        // is left alone.
        r << texto +
                 QStringLiteral(": cuenta %1 de sus %2 días, hasta el egreso del ")
                     .arg(l.dias_hasta_egreso())
                     .arg(l.dias()) +
                 fecha_visible(l.egreso);
    }
    return r;
}

QString aviso_corridas_tras_egreso(const std::vector<std::pair<QString, QStringList>>& corridas)
{
    if (corridas.empty())
        return QString();
    QStringList lineas;
    // A worker passed with an empty list still gets a line, with nothing after the colon.
    for (const auto& [trabajador, textos] : corridas)
        lineas << trabajador + QStringLiteral(": ") + textos.join(QStringLiteral("; "));
    return QStringLiteral(
               "Nómina procesada que le pagó días después de su egreso: su mes de egreso la cuenta sólo hasta el "
               "egreso (su monto x esos días / sus días).\n") +
           lineas.join(QLatin1Char('\n')) +
           QStringLiteral(
               "\nSi esos días no se le debían, descuéntelos en su liquidación, o calcule de nuevo esa nómina hasta "
               "su egreso.");
}

QString texto_cuadro_guardado(const QString& aviso)
{
    const QString hecho = QStringLiteral("Proceso Completado");
    return aviso.isEmpty() ? hecho : hecho + QStringLiteral("\n\n") + aviso;
}
