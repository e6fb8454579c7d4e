#include "payroll/ajuste_conceptos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "payroll/prenomina_corrida.h"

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

// The run's lines of the process and days, whatever the worker type.
CondicionSql condicion_ajuste(const SeleccionAjuste& s, const QString& alias)
{
    SeleccionPrenomina corrida;
    corrida.id_proceso = s.id_proceso;
    corrida.desde = s.desde;
    corrida.hasta = s.hasta;
    return condicion_corrida(corrida, alias, false);
}

// What a line holds in the table now.
struct LineaGuardada {
    QString nota;
    Decimal cantidad;
    Decimal monto;
    bool pagada = false;
};

}  // namespace

std::optional<ConceptosAjuste> leer_conceptos_ajuste(const SeleccionAjuste& s)
{
    const TablaLineas t = tabla_lineas(s);
    const CondicionSql corrida = condicion_ajuste(s, QStringLiteral("n"));
    QString sql = QStringLiteral("select n.%1,c.descripcion,n.comentario_01,n.cantidad,n.monto,n.observacion,%2 "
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
    Consulta q(conexion(), sql);
    if (!q.ejecutar(valores))
        return std::nullopt;
    ConceptosAjuste r;
    while (q.siguiente()) {
        LineaAjuste l;
        l.id = static_cast<int>(q.entero(0));
        l.descripcion = q.texto(1);
        l.nota = q.texto(2);
        const auto cantidad = q.decimal(3, 5);
        const auto monto = q.decimal(4, 5);
        if (!cantidad || !monto)
            return std::nullopt;
        l.cantidad = *cantidad;
        l.monto = *monto;
        l.pagada = !q.es_nulo(6);
        r.observacion = q.texto(5);
        r.lineas.push_back(std::move(l));
    }
    return r;
}

ResultadoDefinicion guardar_ajuste_conceptos(const SeleccionAjuste& s, const std::vector<LineaAjuste>& lineas,
                                             const QString& observacion)
{
    ResultadoDefinicion r;
    if (lineas.empty()) {
        r.hecho = true;
        return r;
    }
    for (const LineaAjuste& l : lineas) {
        if (!l.cantidad.valido() || !l.monto.valido())
            return definicion_rechazada(QStringLiteral("La cantidad o el monto del concepto ") + l.descripcion +
                                        QStringLiteral(" no es un número válido"));
    }
    const TablaLineas t = tabla_lineas(s);
    const CondicionSql corrida = condicion_ajuste(s, QString());
    Conexion& c = conexion();
    Transaccion tx(c, ModoTransaccion::Escritura);
    if (!tx.iniciada())
        return definicion_fallida();
    Consulta leer(c, QStringLiteral("select comentario_01,cantidad,monto,%1 from %2 where %3=? and id_trabajador=? "
                                    "and ")
                             .arg(s.procesada ? QStringLiteral("fecha_pago") : QStringLiteral("null"), t.tabla,
                                  t.clave) +
                         corrida.texto);
    Consulta escribir(c, QStringLiteral("update %1 set comentario_01=?,cantidad=?,monto=? where %2=?").arg(t.tabla, t.clave));
    for (const LineaAjuste& l : lineas) {
        QVariantList valores{l.id, s.id_trabajador};
        valores << corrida.valores;
        if (!leer.ejecutar(valores))
            return definicion_fallida();
        if (!leer.siguiente())
            return definicion_rechazada(QStringLiteral("El concepto ") + l.descripcion +
                                        QStringLiteral(" ya no pertenece a la nómina del trabajador"));
        LineaGuardada g;
        g.nota = leer.texto(0);
        const auto cantidad = leer.decimal(1, 5);
        const auto monto = leer.decimal(2, 5);
        if (!cantidad || !monto)
            return definicion_fallida();
        g.cantidad = *cantidad;
        g.monto = *monto;
        g.pagada = !leer.es_nulo(3);
        if (g.pagada) {
            if (g.nota == l.nota && g.cantidad == l.cantidad && g.monto == l.monto)
                continue;
            return definicion_rechazada(QStringLiteral("El concepto ") + l.descripcion +
                                        QStringLiteral(" ya fue pagado y no puede modificarse"));
        }
        if (!escribir.ejecutar({l.nota, l.cantidad, l.monto, l.id}))
            return definicion_fallida();
    }
    QVariantList valores{observacion, s.id_trabajador};
    valores << corrida.valores;
    Consulta obs(c, QStringLiteral("update %1 set observacion=? where id_trabajador=? and ").arg(t.tabla) +
                        corrida.texto);
    if (!obs.ejecutar(valores) || !tx.confirmar())
        return definicion_fallida();
    r.hecho = true;
    return r;
}
