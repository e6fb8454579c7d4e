#include "payroll/prenomina_corrida.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "payroll/lista_personalizada.h"

CondicionSql condicion_corrida(const SeleccionPrenomina& corrida, const QString& alias, bool con_sucursal)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    CondicionSql c;
    c.texto = a + QStringLiteral("id_proceso=?");
    c.valores << corrida.id_proceso;
    if (corrida.proceso_entero)
        return c;
    if (corrida.tipo_trabajador > 0) {
        c.texto += QStringLiteral(" and ") + a + QStringLiteral("id_nomina=?");
        c.valores << corrida.tipo_trabajador;
    }
    c.texto +=
        QStringLiteral(" and %1fecha_inicio>=? and %1fecha_inicio<? and %1fecha_fin>=? and %1fecha_fin<?").arg(a);
    c.valores << corrida.desde << corrida.desde.addDays(1) << corrida.hasta << corrida.hasta.addDays(1);
    if (corrida.id_trabajador > 0) {
        c.texto += QStringLiteral(" and ") + a + QStringLiteral("id_trabajador=?");
        c.valores << corrida.id_trabajador;
    }
    if (con_sucursal && corrida.id_sucursal > 0) {
        c.texto += QStringLiteral(" and ") + a + QStringLiteral("suc_id=?");
        c.valores << corrida.id_sucursal;
    }
    return c;
}

Resultado<void> cargar_flags_proceso(Conexion& cx, int id_proceso, FlagsProceso& flags)
{
    Consulta q(cx, QStringLiteral("select vacacion,prestamo,utilidad from trab_tipo_nomina "
                                  "where id_tipo_nomina=?"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    if (q.siguiente()) {
        flags.vacacion = q.valor(0).toInt() != 0;
        flags.prestamo = q.valor(1).toInt() != 0;
        flags.utilidad = q.valor(2).toInt() != 0;
    }
    return {};
}

Resultado<int> trabajadores_en_negativo(Conexion& cx, const SeleccionPrenomina& corrida)
{
    const CondicionSql c = condicion_corrida(corrida, QStringLiteral("a"), true);
    Consulta q(cx, QStringLiteral("select a.id_trabajador from trab_pre_nomina a inner join trab_conceptos b "
                                  "on b.id_concepto_nomina=a.id_concepto "
                                  "where coalesce(b.aportes,0)=0 and b.tipo_movimiento='Total' and ") +
                       c.texto + QStringLiteral(" group by a.id_trabajador having sum(a.monto)<0"));
    if (!q.ejecutar(c.valores))
        return q.fallo();
    int n = 0;
    while (q.siguiente())
        ++n;
    return n;
}

Resultado<QString> nominas_superpuestas(Conexion& cx, const QDate& desde, const QDate& hasta)
{
    Consulta q(cx,
               QStringLiteral("select distinct a.descripcion,b.fecha_inicio,b.fecha_fin "
                              "from trab_tipo_empleado a inner join trab_nomina b on a.id_tipo_e=b.id_nomina "
                              "where (b.fecha_inicio>=? and b.fecha_inicio<?) or (b.fecha_fin>=? and b.fecha_fin<?) "
                              "order by b.fecha_inicio,b.fecha_fin,a.descripcion"));
    const QDate despues = hasta.addDays(1);
    if (!q.ejecutar({desde, despues, desde, despues}))
        return q.fallo();
    QString texto;
    while (q.siguiente()) {
        texto += q.texto(0) + QStringLiteral(" Desde ") + fecha_visible(q.fecha(1)) + QStringLiteral(" Hasta ") +
                 fecha_visible(q.fecha(2)) + QLatin1Char('\n');
    }
    return texto;
}

Resultado<void> guardar_observacion(Conexion& cx, const SeleccionPrenomina& corrida, const QString& observacion)
{
    SeleccionPrenomina sin_sucursal = corrida;
    sin_sucursal.id_sucursal = 0;
    const CondicionSql c = condicion_corrida(sin_sucursal, QString(), false);
    QVariantList valores{observacion};
    valores << c.valores;
    Consulta q(cx, QStringLiteral("update trab_pre_nomina set comentario_02=? where ") + c.texto);
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

Resultado<void> eliminar_prenomina(Conexion& cx, const SeleccionPrenomina& corrida)
{
    CondicionSql c = condicion_corrida(corrida, QString(), false);
    if (corrida.tipo_trabajador < 0) {
        c.texto += QStringLiteral(" and id_nomina=?");
        c.valores << corrida.tipo_trabajador;
    }
    Consulta q(cx, QStringLiteral("delete from trab_pre_nomina where ") + c.texto);
    if (!q.ejecutar(c.valores))
        return q.fallo();
    return {};
}

Resultado<void> exigir_lista_personalizada(Conexion& c, const SeleccionPrenomina& corrida)
{
    if (corrida.tipo_trabajador != -1 || corrida.id_trabajador > 0 || corrida.proceso_entero)
        return {};
    Consulta q(c, QStringLiteral("select count(*) from trab_personalizado where ") +
                      condicion_lista(ListaPersonalizada::Nomina));
    if (!q.ejecutar())
        return q.fallo();
    if (q.siguiente() && q.entero(0) > 0)
        return {};
    return Fallo::regla(
        QStringLiteral("No hay trabajadores para procesar en la selección: la nómina personalizada está vacía.\n"
                       "Elija \"(Todos)\" o un tipo de trabajador en \"Nómina:\", o llene la lista: elija "
                       "\"Personalizada\" en \"Nómina:\" y marque sus trabajadores en la ventana \"Nómina "
                       "Personalizada\"."));
}

Resultado<void> eliminar_lista_personalizada(Conexion& c)
{
    if (const auto r = vaciar_lista(c, ListaPersonalizada::Nomina); !r)
        return r.error();
    return {};
}

QString descripcion_corrida(const QString& proceso, const QString& tipo, const QDate& desde, const QDate& hasta)
{
    return proceso + QStringLiteral(" de la nómina ") + tipo + QStringLiteral(" del período ") + fecha_visible(desde) +
           QStringLiteral(" al ") + fecha_visible(hasta);
}
