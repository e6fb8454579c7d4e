#include "payroll/ajuste_conceptos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/conversion_nomina.h"
#include "payroll/cuotas_conversion.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/marcas_pago.h"
#include "payroll/prenomina_corrida.h"
#include "treasury/correlativos.h"

namespace {

// The line table and its key.
struct TablaLineas {
    QString tabla;
    QString clave;
};

TablaLineas tabla_lineas(const SeleccionAjuste& s)
{
    if (s.procesada)
        return {QStringLiteral("trab_nomina"), QStringLiteral("id_principal")};
    return {QStringLiteral("trab_pre_nomina"), QStringLiteral("id_pre_nomina")};
}

// The run's lines of the process and days, whatever the worker type; of
// the processed payroll, no saved liquidation's loan repayment (id_liq):
// the liquidation's, which no run's adjustment changes.
CondicionSql condicion_ajuste(const SeleccionAjuste& s, const QString& alias)
{
    SeleccionPrenomina corrida;
    corrida.id_proceso = s.id_proceso;
    corrida.desde = s.desde;
    corrida.hasta = s.hasta;
    CondicionSql r = condicion_corrida(corrida, alias, false);
    if (s.procesada)
        r.texto += QStringLiteral(" and %1id_liq is null").arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'));
    return r;
}

// What a line holds in the table now.
struct LineaGuardada {
    QString nota;
    Decimal cantidad;
    Decimal monto;
    QDate fecha_pago;  // invalid: unpaid
    qint64 id_mov = 0;
};

// A paid line is not changed: refused naming what paid it and, for a
// movement, the road; a conflict when the window read it unpaid.
Fallo rechazo_linea_pagada(const LineaAjuste& l, const LineaGuardada& g)
{
    QString texto = QStringLiteral("La línea del concepto ") + l.descripcion.trimmed() +
                    texto_pagada(g.id_mov, g.fecha_pago) +
                    QStringLiteral(" y no puede modificarse; no se guardó nada.");
    if (g.id_mov != 0)
        texto += QStringLiteral(" Para cambiarla anule ese egreso con «Anular» en la ventana del movimiento.");
    return (l.pagada ? Fallo::regla(texto) : Fallo::cambio(texto)).con_movimiento(g.id_mov);
}

}  // namespace

Resultado<ConceptosAjuste> leer_conceptos_ajuste(Conexion& c, const SeleccionAjuste& s)
{
    const TablaLineas t = tabla_lineas(s);
    const CondicionSql corrida = condicion_ajuste(s, QStringLiteral("n"));
    QString sql = QStringLiteral(
                      "select n.%1,c.descripcion,n.comentario_01,n.cantidad,n.monto,n.observacion,%2 "
                      "from %3 n inner join trab_conceptos c on c.id_concepto_nomina=n.id_concepto "
                      "inner join trabajador w on w.id_trabajador=n.id_trabajador "
                      "where c.tipo_movimiento='Total' and n.monto<>0")
                      .arg(t.clave, s.procesada ? QStringLiteral("n.fecha_pago") : QStringLiteral("null"), t.tabla);
    if (!s.aportes)
        sql += QStringLiteral(" and coalesce(c.aportes,0)=0");
    sql += QStringLiteral(" and ") + corrida.texto + QStringLiteral(" and n.id_trabajador=?") +
           QStringLiteral(" order by w.apellido,n.id_trabajador,c.tipo_concepto,c.prioridad,n.") + t.clave;
    QVariantList valores = corrida.valores;
    valores << s.id_trabajador;
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    ConceptosAjuste r;
    while (q.siguiente()) {
        LineaAjuste l;
        l.id = static_cast<int>(q.entero(0));
        l.descripcion = q.texto(1);
        l.nota = q.texto(2);
        const auto cantidad = leer_decimal(q, 3, decimales_monto);
        if (!cantidad)
            return cantidad.error();
        const auto monto = leer_decimal(q, 4, decimales_monto);
        if (!monto)
            return monto.error();
        l.cantidad = *cantidad;
        l.monto = *monto;
        l.pagada = !q.es_nulo(6);
        r.observacion = q.texto(5);
        r.lineas.push_back(std::move(l));
    }
    return r;
}

Resultado<QString> guardar_ajuste_conceptos(Conexion& c, const SeleccionAjuste& s,
                                            const std::vector<LineaAjuste>& lineas, const QString& observacion)
{
    if (lineas.empty())
        return QString();
    for (const LineaAjuste& l : lineas) {
        if (!l.cantidad.valido() || !l.monto.valido())
            return Fallo::regla(QStringLiteral("La cantidad o el monto del concepto ") + l.descripcion +
                                QStringLiteral(" no es un número válido"));
    }
    const TablaLineas t = tabla_lineas(s);
    const CondicionSql corrida = condicion_ajuste(s, QString());
    std::vector<TextoColumna> textos{{QStringLiteral("observacion"), QStringLiteral("Observaciones"), observacion}};
    for (const LineaAjuste& l : lineas)
        textos.push_back({QStringLiteral("comentario_01"), QStringLiteral("Nota de ") + l.descripcion, l.nota});
    if (auto v = verificar_textos(c, t.tabla, textos); !v)
        return v.error();
    std::vector<MontoColumna> montos;
    for (const LineaAjuste& l : lineas) {
        montos.push_back({QStringLiteral("cantidad"), QStringLiteral("Cantidad de ") + l.descripcion, l.cantidad});
        montos.push_back({QStringLiteral("monto"), QStringLiteral("Total de ") + l.descripcion, l.monto});
    }
    if (auto v = verificar_montos(c, t.tabla, montos); !v)
        return v.error();
    Transaccion tx(c, ModoTransaccion::Escritura);
    if (!tx.iniciada())
        return fallo_sql(tx.fallo());
    // His processed run is calculated again by a new quantity or amount:
    // refused while a liquidation settles it, asked under the lock its
    // payment takes on him; and his loans' plans, read under it, are kept
    // at the balance the lines leave.
    TrasLineasPrestamo prestamos;
    if (s.procesada) {
        // First the lock every payment of payroll lines takes (the
        // treasury's numbering), in the order the payments take theirs:
        // a payment of one of these lines commits wholly before this save
        // reads them, or finds them as this save leaves them.
        if (auto b = bloquear_numeracion(c); !b)
            return fallo_sql(b.error());
        if (auto r = tomar_trabajador_conversion(c, s.id_trabajador); !r)
            return fallo_sql(r.error());
        auto leidos = antes_de_lineas_prestamo(c, {s.id_trabajador}, QStringLiteral("que el ajuste baja del saldo"));
        if (!leidos)
            return fallo_sql(leidos.error());
        prestamos = std::move(*leidos);
    }
    bool sin_liquidacion = !s.procesada;
    // On the server each line is read locked, as committed (a plain read
    // would see the snapshot of the transaction's first read).
    Consulta leer(c, QStringLiteral("select comentario_01,cantidad,monto,%1 from %2 where %3=? and id_trabajador=? "
                                    "and ")
                             .arg(s.procesada ? QStringLiteral("fecha_pago,id_mov") : QStringLiteral("null,null"),
                                  t.tabla, t.clave) +
                         corrida.texto + (c.es_servidor() ? QStringLiteral(" for update") : QString()));
    // A processed line is written only while unpaid.
    Consulta escribir(
        c, QStringLiteral("update %1 set comentario_01=?,cantidad=?,monto=? where %2=?").arg(t.tabla, t.clave) +
               (s.procesada ? QStringLiteral(" and fecha_pago is null") : QString()));
    for (const LineaAjuste& l : lineas) {
        QVariantList valores{l.id, s.id_trabajador};
        valores << corrida.valores;
        if (!leer.ejecutar(valores))
            return fallo_sql(leer.fallo());
        if (!leer.siguiente())
            return Fallo::regla(QStringLiteral("El concepto ") + l.descripcion +
                                QStringLiteral(" ya no pertenece a la nómina del trabajador"));
        LineaGuardada g;
        g.nota = leer.texto(0);
        const auto cantidad = leer_decimal(leer, 1, decimales_monto);
        if (!cantidad)
            return fallo_sql(cantidad.error());
        const auto monto = leer_decimal(leer, 2, decimales_monto);
        if (!monto)
            return fallo_sql(monto.error());
        g.cantidad = *cantidad;
        g.monto = *monto;
        g.fecha_pago = leer.es_nulo(3) ? QDate() : leer.fecha(3);
        g.id_mov = leer.es_nulo(4) ? 0 : leer.entero(4);
        // A liquidation that settles the run is named first, with its
        // payment and the road, whatever else refuses the change.
        if (!sin_liquidacion && (g.cantidad != l.cantidad || g.monto != l.monto)) {
            if (auto r = exigir_corrida_sin_liquidar(
                    c, {s.id_proceso, s.desde, s.hasta, {s.id_trabajador}},
                    QStringLiteral("No se pueden cambiar las cantidades ni los montos de su nómina procesada del ") +
                        fecha_visible(s.desde) + QStringLiteral(" al ") + fecha_visible(s.hasta),
                    true);
                !r)
                return r.error();
            sin_liquidacion = true;
        }
        if (g.fecha_pago.isValid()) {
            if (g.nota == l.nota && g.cantidad == l.cantidad && g.monto == l.monto)
                continue;
            return rechazo_linea_pagada(l, g);
        }
        if (!escribir.ejecutar({l.nota, l.cantidad, l.monto, l.id}))
            return fallo_sql(escribir.fallo());
        if (escribir.filas_afectadas() != 1)
            return Fallo::cambio(QStringLiteral("La línea del concepto ") + l.descripcion.trimmed() +
                                 QStringLiteral(" cambió mientras se guardaba; no se guardó nada. Vuelva a abrir "
                                                "el ajuste"));
    }
    QVariantList valores{observacion, s.id_trabajador};
    valores << corrida.valores;
    Consulta obs(c,
                 QStringLiteral("update %1 set observacion=? where id_trabajador=? and ").arg(t.tabla) + corrida.texto);
    if (!obs.ejecutar(valores))
        return fallo_sql(obs.fallo());
    QString dicho;
    if (prestamos) {
        const auto hecho = prestamos(c);
        if (!hecho && hecho.error().es_regla())
            return hecho.error().con_mensaje(QStringLiteral("No se puede guardar el ajuste: ") +
                                             hecho.error().mensaje() +
                                             QStringLiteral("\nRebaje esa deducción a lo más el saldo; no se cambió "
                                                            "nada."));
        if (!hecho)
            return fallo_sql(hecho.error());
        dicho = *hecho;
    }
    if (const auto confirmada = tx.confirmar(); !confirmada)
        return fallo_sql(confirmada.error());
    return dicho;
}
