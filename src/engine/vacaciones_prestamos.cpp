#include "engine/vacaciones_prestamos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "engine/lectura.h"

namespace {

// A day count of the company row as a whole number; `si_nulo` when NULL.
Resultado<Decimal> dias_empresa(Conexion& cx, const QString& columna, int si_nulo)
{
    return leer_primera_fila<Decimal>(cx, QStringLiteral("select ") + columna + QStringLiteral(" from empresa"), {},
                                      Decimal(), [si_nulo](const Consulta& q) -> Resultado<Decimal> {
                                          if (q.es_nulo(0))
                                              return Decimal(si_nulo);
                                          const auto dias = leer_decimal(q, 0);
                                          if (!dias)
                                              return dias.error();
                                          return dias->redondeado(0, Redondeo::MitadPar);
                                      });
}
}  // namespace

Resultado<int> contar_vacaciones(Conexion& cx, int id_trabajador)
{
    return leer_primera_fila<int>(
        cx,
        QStringLiteral("select count(*) as total from trab_vacaciones where tv_id_trabajador=? and tv_confirmado=?"),
        {id_trabajador, cx.dialecto().valor_verdadero}, 0,
        [](const Consulta& q) { return Resultado<int>(q.valor(0).toInt()); });
}

Resultado<std::map<int, VacacionesContadas>> contar_vacaciones(Conexion& cx, const QString& sql_ids,
                                                               const QVariantList& valores_ids)
{
    Consulta q(cx, QStringLiteral("select tv_id_trabajador,tv_confirmado from trab_vacaciones "
                                  "where tv_id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    const int verdadero = cx.dialecto().valor_verdadero;
    std::map<int, VacacionesContadas> r;
    while (q.siguiente()) {
        const int marca = q.valor(1).toInt();
        VacacionesContadas& n = r[q.valor(0).toInt()];
        n.confirmadas += marca == verdadero ? 1 : 0;
        n.no_cero += marca != 0 ? 1 : 0;
    }
    return r;
}

Resultado<Decimal> sueldo_vacaciones(Conexion& cx, int id_trabajador)
{
    return leer_primera_fila<Decimal>(
        cx,
        QStringLiteral("select tv_sueldo from trab_vacaciones where tv_id_trabajador=? and tv_confirmado=? "
                       "order by tv_fecha_inicio desc"),
        {id_trabajador, cx.dialecto().valor_verdadero}, Decimal(),
        [](const Consulta& q) { return leer_decimal(q, 0, decimales_monto); });
}

Resultado<Decimal> dias_vacaciones_ley(Conexion& cx)
{
    return dias_empresa(cx, QStringLiteral("emp_dias_vac_ley"), 15);
}

Resultado<Decimal> bono_vacacional_ley(Conexion& cx)
{
    return dias_empresa(cx, QStringLiteral("emp_bono_vac_ley"), 0);
}

Resultado<Decimal> monto_prestamos(Conexion& cx, int id_trabajador, bool anticipos)
{
    const QString bandera = anticipos ? QStringLiteral("a.anticipo") : QStringLiteral("a.prestamo");
    return sumar_decimales(cx,
                           QStringLiteral("select b.monto from trab_conceptos as a inner join trab_nomina as b "
                                          "on a.id_concepto_nomina=b.id_concepto where b.id_trabajador=? and ") +
                               bandera + QStringLiteral("<>0 and b.monto>0"),
                           {id_trabajador}, decimales_monto);
}

Resultado<Decimal> monto_descuentos_prestamos(Conexion& cx, int id_trabajador)
{
    return sumar_decimales(cx,
                           QStringLiteral("select b.monto from trab_conceptos as a inner join trab_nomina as b "
                                          "on a.id_concepto_nomina=b.id_concepto where b.id_trabajador=? "
                                          "and (a.anticipo<>0 or a.prestamo<>0) and b.monto<0"),
                           {id_trabajador}, decimales_monto);
}

Resultado<Decimal> totales_prestamo(Conexion& cx, int id_trabajador, int id_prestamo)
{
    QString sql = QStringLiteral(
        "select b.monto from trabajador as a "
        "inner join trab_nomina as b on a.id_trabajador=b.id_trabajador "
        "inner join trab_conceptos as c on b.id_concepto=c.id_concepto_nomina "
        "where c.aportes=0 and c.prestamo=? and b.monto<>0 and a.id_trabajador=?");
    QVariantList valores{cx.dialecto().valor_verdadero, id_trabajador};
    if (id_prestamo != 0) {
        sql += QStringLiteral(" and c.id_concepto_nomina=?");
        valores << id_prestamo;
    }
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    bool hay = false;
    Decimal prestado;
    Decimal pagado;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 0, decimales_monto);
        if (!monto)
            return monto.error();
        hay = true;
        (*monto > 0 ? prestado : pagado) += *monto;
    }
    if (!hay)
        return Decimal();
    if (id_prestamo != 0) {
        const auto abonos = sumar_decimales(
            cx, QStringLiteral("select monto from trab_nomina where id_prestamo=? and monto<>0 and id_trabajador=?"),
            {id_prestamo, id_trabajador}, decimales_monto);
        if (!abonos)
            return abonos.error();
        pagado = *abonos;
    }
    return decimal_valido(prestado + pagado);
}
