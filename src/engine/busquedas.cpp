/*
 * Answers small read-only questions with one select each, and fills one list control. The
 * single-row look-ups go through leer_primera_fila, giving it a default and a lambda that turns
 * the row into the answer; the receivable total walks its rows itself. The cost-centre rule is
 * kept apart from its query, so values read elsewhere get the same decision.
 */
#include "engine/busquedas.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/listas.h"
#include "engine/lectura.h"
#include "masters/permisos_trabajador.h"

namespace {
// ren_cxc amounts (and the preferential rates beside them) are double(15,5).
constexpr int decimales_cxc = 5;
}  // namespace

Resultado<PeriodoCalendario> periodo_calendario(Conexion& cx, const QDate& desde, const QDate& hasta, int id_proceso)
{
    // Serves both as the answer when no row matches and as the base for NULL columns. For 16 to 31
    // March 2024 without a row the answer is 3 and 2024; a row with period 6 and a NULL year gives
    // 6 and 2024.
    const PeriodoCalendario por_fecha{desde.month(), desde.year()};
    return leer_primera_fila<PeriodoCalendario>(
        cx,
        QStringLiteral("select periodo,anio from trab_proceso_calendario where id_proceso=? "
                       "and year(fecha_desde)=? and month(fecha_desde)=? and day(fecha_desde)=? "
                       "and year(fecha_hasta)=? and month(fecha_hasta)=? and day(fecha_hasta)=? "
                       "order by fecha_desde"),
        {id_proceso, desde.year(), desde.month(), desde.day(), hasta.year(), hasta.month(), hasta.day()}, por_fecha,
        [&por_fecha](const Consulta& q) {
            PeriodoCalendario p = por_fecha;
            if (!q.es_nulo(0))
                p.periodo = q.valor(0).toInt();
            if (!q.es_nulo(1))
                p.anio = q.valor(1).toInt();
            return Resultado<PeriodoCalendario>(p);
        });
}

Resultado<CentroCosto> centro_costo_trabajador(Conexion& cx, int id_trabajador)
{
    return leer_primera_fila<CentroCosto>(
        cx,
        QStringLiteral("select c.id_cc as cc_te,b.dpt_cc from trab_tipo_empleado as c inner join "
                       "(dpto as b inner join trabajador as a on a.dpto=b.dpt_id) on c.id_tipo_e=a.tipotrabajador "
                       "where a.id_trabajador=?"),
        {id_trabajador}, CentroCosto{}, [](const Consulta& q) {
            // The inner joins give a row only when the department exists, hence the fixed true.
            // The select lists the type's id_cc first, so the columns are passed in swapped order.
            return Resultado<CentroCosto>(
                centro_costo_de(true, q.es_nulo(1) ? QVariant() : q.valor(1), q.es_nulo(0) ? QVariant() : q.valor(0)));
        });
}

CentroCosto centro_costo_de(bool hay_dpto, const QVariant& dpt_cc, const QVariant& id_cc)
{
    CentroCosto cc;
    if (!hay_dpto)
        return cc;
    // A dpt_cc that is not NULL wins even when it is 0, while id_cc must be above 0: 0 with 7
    // gives 0, NULL with 7 gives 7, NULL with 0 gives none.
    if (!dpt_cc.isNull())
        cc.valor_intercambio = dpt_cc.toInt();
    else if (!id_cc.isNull() && id_cc.toInt() > 0)
        cc.valor_intercambio = id_cc.toInt();
    return cc;
}

Resultado<QString> cuenta_adicional_trabajador(Conexion& cx, int cta_adicional, int id_trabajador)
{
    return leer_primera_fila<QString>(cx,
                                      QStringLiteral("select a.codigo,a.descripcion from plan_cuentas as a "
                                                     "inner join trab_cta as b on a.codigo=b.trc_cble "
                                                     "where b.trc_trab=? and b.trc_cta=? order by a.codigo"),
                                      {id_trabajador, cta_adicional}, QString(),
                                      [](const Consulta& q) { return Resultado<QString>(q.texto(0)); });
}

Resultado<Decimal> total_documento_cxc(Conexion& cx, const QString& tipo_doc, int numero)
{
    Consulta q(cx, QStringLiteral("select monto,preferencial from ren_cxc where tipo_doc=? and numero=?"));
    if (!q.ejecutar({tipo_doc, numero}))
        return q.fallo();
    Decimal total;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 0, decimales_cxc);
        const auto tasa = leer_decimal(q, 1, decimales_cxc);
        if (!monto)
            return monto.error();
        if (!tasa)
            return tasa.error();
        // Quotients are not cut to cents before the sum is complete: three lines of 10 at rate 3
        // total 10.00, where rounding each would give 9.99. The test also keeps a zero rate out of
        // the division.
        total += *tasa > 0 ? dividir(*monto, *tasa, Decimal::escala) : *monto;
    }
    total = total.redondeado(2, Redondeo::MitadPar);
    return decimal_valido(total);
}

void cargar_tipos_permiso(ControlLista& control, int modo)
{
    control.limpiar();
    control.agregar(modo == 1 ? QStringLiteral("(Todos)") : QStringLiteral("(Seleccione)"), 0);
    const QStringList tipos = tipos_permiso();
    // The data is the position plus 1, so the order of tipos_permiso() is what ties each name to
    // its stored code.
    for (int i = 0; i < tipos.size(); ++i)
        control.agregar(tipos.at(i), i + 1);
    control.seleccionar(0);
}
