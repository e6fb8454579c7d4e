/*
 * Adds up what a worker earns from his paid trips in a period. The trips are read first into a
 * list; then each one takes three look-ups, its plain deductions, its tariff deductions and the
 * variable flag of its tariff, which calcular_tarifa turns into one amount. The dialect's true
 * value serves both to select the tariff deductions and to recognise a variable tariff.
 */
#include "engine/rutas.h"

#include <QList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "engine/lectura.h"

namespace {
// Route amounts, percentages and line amounts are float(10,2) columns.
constexpr int decimales_ruta = 2;

struct Viaje {
    int id = 0;
    int destino = 0;
    int transporte = 0;
    Decimal monto;
    Decimal porcentaje;
};
}  // namespace

// If several tariffs share the destination and transport, the one with the lowest tar_id decides.
Resultado<int> variable_tarifa(Conexion& cx, int destino, int transporte)
{
    return leer_primera_fila<int>(
        cx, QStringLiteral("select tar_var from enctarifa where tar_des=? and tar_tra=? order by tar_id"),
        {destino, transporte}, 0, [](const Consulta& q) { return Resultado<int>(q.valor(0).toInt()); });
}

Resultado<Decimal> deducciones_ruta(Conexion& cx, int id_ruta, int tarifa)
{
    return sumar_decimales(cx, QStringLiteral("select ren_mon from renruta where ren_tar=? and ren_rut=?"),
                           {tarifa, id_ruta}, decimales_ruta);
}

// With monto 1000, porcentaje 20, tarifa 50 and deducciones 30, a variable tariff gives 30 + (200
// + 50) = 280, and any other flag gives (1000 - 30) x 20 / 100 = 194. The plain lines are
// therefore added in the first case and subtracted in the second.
Decimal calcular_tarifa(const Dialecto& dialecto, int variable, const Decimal& monto, const Decimal& tarifa,
                        const Decimal& deducciones, const Decimal& porcentaje)
{
    if (variable == dialecto.valor_verdadero)
        return deducciones + (dividir(monto * porcentaje, 100, Decimal::escala) + tarifa);
    return dividir((monto - deducciones) * porcentaje, 100, Decimal::escala);
}

Resultado<Decimal> monto_rutas_trabajador(Conexion& cx, int id_trabajador, const QDate& desde, const QDate& hasta)
{
    // The block ends the trip query before the look-ups run their own statements on the same
    // connection.
    QList<Viaje> viajes;
    {
        Consulta q(cx, QStringLiteral("select a.rut_id,a.rut_des,a.rut_tra,a.rut_mon,a.rut_por "
                                      "from vehiculo as e inner join (transporte as d inner join "
                                      "(destino as c inner join (encruta as a inner join trabajador as b "
                                      "on a.rut_emp=b.id_trabajador) on a.rut_des=c.des_id) "
                                      "on a.rut_tra=d.tra_id) on e.veh_id=a.rut_veh "
                                      "where a.rut_emp=? and a.rut_pag>=? and a.rut_pag<=? and a.rut_ina=0 "
                                      "order by a.rut_id"));
        if (!q.ejecutar({id_trabajador, desde, hasta}))
            return q.fallo();
        while (q.siguiente()) {
            const auto monto = leer_decimal(q, 3, decimales_ruta);
            if (!monto)
                return monto.error();
            const auto porcentaje = leer_decimal(q, 4, decimales_ruta);
            if (!porcentaje)
                return porcentaje.error();
            viajes.append({q.valor(0).toInt(), q.valor(1).toInt(), q.valor(2).toInt(), *monto, *porcentaje});
        }
    }
    const int verdadero = cx.dialecto().valor_verdadero;
    Decimal total;
    for (const Viaje& v : viajes) {
        const auto sencillas = deducciones_ruta(cx, v.id, 0);
        if (!sencillas)
            return sencillas.error();
        const auto de_tarifa = deducciones_ruta(cx, v.id, verdadero);
        if (!de_tarifa)
            return de_tarifa.error();
        const auto variable = variable_tarifa(cx, v.destino, v.transporte);
        if (!variable)
            return variable.error();
        // Note the argument order: the tariff lines go before the plain ones, and swapping them
        // would compile and change the pay.
        total += calcular_tarifa(cx.dialecto(), *variable, v.monto, *de_tarifa, *sencillas, v.porcentaje);
    }
    return decimal_valido(total);
}
