#include "annual/datos_adicionales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"

namespace {

// A box that holds no number counts as 0.
Decimal numero_o_cero(const QString& texto)
{
    return numero_escrito(texto).value_or(Decimal());
}

}  // namespace

Resultado<std::optional<DatosUtilidadTrabajador>> cargar_datos_utilidad(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select dias_dctou,sueldou,nombre,apellido,observacion,sdomesu,sdomrep "
                                 "from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<DatosUtilidadTrabajador>();
    DatosUtilidadTrabajador d;
    const auto dias = q.decimal(0, 2);
    const auto sueldo = q.decimal(1, 5);
    if (!dias || !sueldo)
        return q.fallo();
    d.dias_dctou = *dias;
    d.sueldou = *sueldo;
    d.nombre = q.texto(2) + QLatin1Char(' ') + q.texto(3);
    d.observacion = q.texto(4);
    d.sdomesu = q.entero(5) != 0;
    d.sdomrep = q.entero(6) != 0;
    return std::optional<DatosUtilidadTrabajador>(d);
}

Resultado<void> guardar_datos_adicionales(Conexion& cx, const DatosAdicionales& datos)
{
    const auto dias = numero_escrito(datos.dias_disfrutados);
    if (!dias)
        return Fallo::regla(QStringLiteral("Debe especificar una cantidad de dias"));
    if (datos.utilidades) {
        const int verdadero = cx.dialecto().valor_verdadero;
        return ejecutar_sql(cx,
                            QStringLiteral("update trabajador set dias_dctou=?,sueldou=?,sdomesu=?,sdomrep=?,"
                                           "observacion=? where id_trabajador=?"),
                            {numero_o_cero(datos.dias_descontar), numero_o_cero(datos.sueldo_utilidad),
                             datos.solo_cobrado ? verdadero : 0, datos.en_reposo ? verdadero : 0,
                             datos.observacion.left(255), datos.id_trabajador});
    }
    Transaccion t(cx);
    if (!t.iniciada())
        return t.fallo();
    if (const auto r = ejecutar_sql(
            cx,
            QStringLiteral("update trab_personalizado set vac_dias=?,vac_obser=? "
                           "where id_trabajador=? and vacacion<>0"),
            {dias->redondeado(0, Redondeo::MitadPar).parte_entera(), datos.observacion.left(200), datos.id_trabajador});
        !r)
        return r;
    if (const auto r = ejecutar_sql(
            cx,
            QStringLiteral("update trabajador set dias_pendientes=?,sueldov=? "
                           "where id_trabajador=?"),
            {numero_o_cero(datos.dias_pendientes), numero_o_cero(datos.sueldo_vacacion), datos.id_trabajador});
        !r)
        return r;
    return t.confirmar();
}
