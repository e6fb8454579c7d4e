#include "engine/tasas.h"

#include <QStringList>
#include <algorithm>

#include "common/fechas.h"
#include "engine/lectura.h"
#include "engine/vacaciones_prestamos.h"

namespace {
// uti_monto is double(10,6), the rate table double(15,5), con_int
// float(10,5).
constexpr int decimales_utilidad = 6;
constexpr int decimales_convenio = 5;

QString columna_tasa(ValorTasa valor)
{
    return valor == ValorTasa::Utilidad  ? QStringLiteral("tasa_utilidad")
           : valor == ValorTasa::Interes ? QStringLiteral("tasa_porc")
                                         : QStringLiteral("tasa_vacacion");
}
}  // namespace

Resultado<Decimal> tasas_utilidad(Conexion& cx, const QDate& fecha, ValorTasa valor, int id_tipo_empleado)
{
    if (valor == ValorTasa::Utilidad && id_tipo_empleado > 0) {
        const auto del_tipo = monto_utilidad_te(cx, id_tipo_empleado, fecha);
        if (!del_tipo || !del_tipo->es_cero())
            return del_tipo;
    }
    const auto tasas = tasas_por_mes(cx, fecha.year(), fecha.year(), valor);
    if (!tasas)
        return tasas.error();
    const auto i = tasas->find({fecha.year(), fecha.month()});
    if (i == tasas->end())
        return falta_tasa({primer_dia_mes(fecha)}, QStringLiteral("el salario integral de ese mes"));
    return i->second;
}

QList<QDate> meses_sin_tasa(const TasasPorMes& tasas, const QDate& desde, const QDate& hasta)
{
    QList<QDate> r;
    if (!desde.isValid() || !hasta.isValid())
        return r;
    for (QDate m = primer_dia_mes(desde); m <= hasta; m = m.addMonths(1))
        if (!tasas.contains({m.year(), m.month()}))
            r << m;
    return r;
}

Resultado<Decimal> bono_ley_de_meses(Conexion& cx, const TasasPorMes& vacacion, const QDate& desde, const QDate& hasta)
{
    const auto bono = bono_vacacional_ley(cx);
    if (bono || !bono.error().es_regla())
        return bono;
    for (QDate m = primer_dia_mes(desde); desde.isValid() && m <= hasta; m = m.addMonths(1)) {
        const auto i = vacacion.find({m.year(), m.month()});
        if (i == vacacion.end() || i->second.es_cero())
            return bono.error();
    }
    return Decimal();
}

Fallo falta_tasa(const QList<QDate>& meses, const QString& que)
{
    QStringList anios;
    for (const QDate& m : meses)
        if (!anios.contains(QString::number(m.year())))
            anios << QString::number(m.year());
    QString lista = anios.join(QStringLiteral(", "));
    if (anios.size() > 1)
        lista = anios.mid(0, anios.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + anios.back();
    QString cuales;
    if (meses.size() == 1)
        cuales = QStringLiteral("el mes ") + meses.front().toString(QStringLiteral("MM/yyyy"));
    else
        cuales = QStringLiteral("meses de ") + lista;
    return Fallo::regla(QStringLiteral("La tabla de Tasa de Interés no tiene ") + cuales +
                        QStringLiteral(", que necesita ") + que +
                        (meses.size() == 1 ? QStringLiteral(": sin él") : QStringLiteral(": sin ellos")) +
                        QStringLiteral(" el factor de utilidad y la tasa de interés se tomarían como 0. Registre ") +
                        (anios.size() == 1 ? QStringLiteral("el año ") : QStringLiteral("los años ")) + lista +
                        QStringLiteral(" en Configuración → Tasa de Interés (el botón \"+\" crea los doce meses de un "
                                       "año, con su factor de utilidad) y vuelva a calcular."));
}

Resultado<TasasPorMes> tasas_por_mes(Conexion& cx, int anio_desde, int anio_hasta, ValorTasa valor)
{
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
    return primer_decimal(cx,
                          QStringLiteral("select uti_monto from uti_te where uti_te=? and uti_fecha<=? "
                                         "order by uti_fecha desc,uti_id desc"),
                          {id_tipo_empleado, fecha}, decimales_utilidad);
}

Resultado<Decimal> interes_convenio(Conexion& cx, int id_trabajador, const QDate& fecha)
{
    return primer_decimal(cx,
                          QStringLiteral("select con_int from trab_convenio where con_trab=? and con_fecha<=? "
                                         "order by con_fecha desc,con_id desc"),
                          {id_trabajador, fecha}, decimales_convenio);
}

Resultado<ValoresVigentes> ValoresVigentes::leer(Conexion& cx, const QString& sql, const QVariantList& valores,
                                                 int decimales)
{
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
    for (const Valor& v : i->second) {
        if (v.fecha.isValid() && v.fecha <= fecha)
            r = v.valor;
    }
    return r;
}
