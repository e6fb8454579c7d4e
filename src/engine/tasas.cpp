#include "engine/tasas.h"

#include "engine/lectura.h"

namespace {
// uti_monto is double(10,6), the rate table double(15,5), con_int
// float(10,5).
constexpr int decimales_utilidad = 6;
constexpr int decimales_tasa = 5;
constexpr int decimales_convenio = 5;
}  // namespace

Resultado<Decimal> tasas_utilidad(const QDate& fecha, ValorTasa valor, int id_tipo_empleado)
{
    if (valor == ValorTasa::Utilidad && id_tipo_empleado > 0) {
        const auto del_tipo = monto_utilidad_te(id_tipo_empleado, fecha);
        if (!del_tipo || !del_tipo->es_cero())
            return del_tipo;
    }
    const QString columna = valor == ValorTasa::Utilidad ? QStringLiteral("tasa_utilidad")
                            : valor == ValorTasa::Interes ? QStringLiteral("tasa_porc")
                                                          : QStringLiteral("tasa_vacacion");
    return primer_decimal(QStringLiteral("select ") + columna +
                              QStringLiteral(" from trab_tasa_interes where tasa_periodo=? and tasa_mes=?"),
                          {fecha.year(), fecha.month()}, decimales_tasa);
}

Resultado<Decimal> monto_utilidad_te(int id_tipo_empleado, const QDate& fecha)
{
    return primer_decimal(QStringLiteral("select uti_monto from uti_te where uti_te=? and uti_fecha<=? "
                                         "order by uti_fecha desc,uti_id desc"),
                          {id_tipo_empleado, fecha}, decimales_utilidad);
}

Resultado<Decimal> interes_convenio(int id_trabajador, const QDate& fecha)
{
    return primer_decimal(QStringLiteral("select con_int from trab_convenio where con_trab=? and con_fecha<=? "
                                         "order by con_fecha desc,con_id desc"),
                          {id_trabajador, fecha}, decimales_convenio);
}
