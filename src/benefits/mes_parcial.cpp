#include "benefits/mes_parcial.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

std::optional<bool> marca(const Consulta& q, int i)
{
    if (q.es_nulo(i))
        return std::nullopt;
    return q.entero(i) != 0;
}

}  // namespace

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
    NominaTrasEgreso r;
    if (!desde.isValid() || !hasta.isValid())
        return r;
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
                                  "and t.fecha_egr is not null and a.fecha_fin>=t.fecha_egr "
                                  "and a.anio>=? and a.anio<=? and a.id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(QVariantList{std::min(desde.year(), hasta.year()), std::max(desde.year(), hasta.year())} +
                    valores_ids))
        return q.fallo();
    const std::pair<int, int> primero{desde.year(), desde.month()};
    const std::pair<int, int> ultimo{hasta.year(), hasta.month()};
    while (q.siguiente()) {
        LineaTrasEgreso l;
        l.anio = static_cast<int>(q.entero(1));
        l.periodo = static_cast<int>(q.entero(2));
        if (std::pair{l.anio, l.periodo} < primero || std::pair{l.anio, l.periodo} > ultimo)
            continue;
        l.id_proceso = static_cast<int>(q.entero(3));
        l.proceso = q.texto(4).trimmed();
        l.inicio = q.fecha(5);
        l.fin = q.fecha(6);
        const QDate calculado = q.es_nulo(7) ? QDate() : q.fecha(7);
        l.id_mov = q.es_nulo(8) ? 0 : q.entero(8);
        l.hora_extra = marca(q, 9);
        l.si_adic = marca(q, 10);
        l.bono = marca(q, 11);
        l.egreso = q.fecha(13);
        if (!l.inicio.isValid() || !l.fin.isValid() || !l.egreso.isValid() || l.fin <= l.egreso)
            continue;
        // Calculated to an egress on or before his and starting by it: the
        // run paid him to that egress and no later.
        if (calculado.isValid() && calculado <= l.egreso && l.inicio <= l.egreso)
            continue;
        const auto monto = leer_decimal(q, 12, decimales_monto);
        if (!monto)
            return monto.error();
        l.monto = *monto;
        r.lineas_[static_cast<int>(q.entero(0))].push_back(l);
    }
    return r;
}

Decimal NominaTrasEgreso::pasado(int id_trabajador, const QDate& mes,
                                 const std::function<int(const LineaTrasEgreso&)>& veces) const
{
    const auto t = lineas_.find(id_trabajador);
    if (t == lineas_.end())
        return Decimal();
    Decimal r;
    for (const LineaTrasEgreso& l : t->second) {
        const int n = l.anio == mes.year() && l.periodo == mes.month() ? veces(l) : 0;
        if (n == 0 || l.dias() <= 0)
            continue;
        const Decimal contado = dividir(l.monto * Decimal(l.dias_hasta_egreso()), Decimal(l.dias()), Decimal::escala);
        r += (l.monto - contado) * Decimal(n);
    }
    return redondear(r, 2, Redondeo::MitadPar);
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
        if (l.anio != mes.year() || l.periodo != mes.month())
            continue;
        auto& k = runs[{l.inicio, l.id_proceso, l.fin}];
        k.first = &l;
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
