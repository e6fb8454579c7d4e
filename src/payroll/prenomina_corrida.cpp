/*
 * Builds the SQL condition that picks out a pre-payroll run's lines, and uses it to find workers
 * with negative net pay, store the observation and delete the run. condicion_corrida returns text
 * and values together, and callers must bind them in that order, after any placeholder of their
 * own that stands earlier. The other functions read a process's flags, list payrolls that touch a
 * period, and check or empty the custom worker list. Nothing is kept between calls: state travels
 * in the SeleccionPrenomina and the connection.
 */
#include "payroll/prenomina_corrida.h"

#include <algorithm>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/lista_personalizada.h"
#include "payroll/total_pagado.h"

CondicionSql condicion_corrida(const SeleccionPrenomina& corrida, const QString& alias, bool con_sucursal)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    CondicionSql c;
    c.texto = a + QStringLiteral("id_proceso=?");
    c.valores << corrida.id_proceso;
    // With the whole process chosen, the condition ends here with a single value, so a deletion
    // built on it reaches every type and date of the process.
    if (corrida.proceso_entero)
        return c;
    // Types 0 and -1 add no condition here. A caller that must single out the custom list's lines
    // adds its own, as eliminar_prenomina does.
    if (corrida.tipo_trabajador > 0) {
        c.texto += QStringLiteral(" and ") + a + QStringLiteral("id_nomina=?");
        c.valores << corrida.tipo_trabajador;
    }
    // One arg call fills all four %1 marks with the same prefix. Each day is a half-open range, so
    // a start stored as 01/03 14:30 still matches a run starting on 01/03.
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
        // A null flag converts to 0 and so reads as false.
        flags.vacacion = q.valor(0).toInt() != 0;
        flags.prestamo = q.valor(1).toInt() != 0;
        flags.utilidad = q.valor(2).toInt() != 0;
    }
    return {};
}

Resultado<std::vector<TrabajadorNegativo>> trabajadores_negativos(Conexion& cx, const SeleccionPrenomina& corrida)
{
    const CondicionSql c = condicion_corrida(corrida, QStringLiteral("a"), true);
    // The shared tail of both queries below, so the deductions listed come from the same lines
    // that were added into the net. It relies on lineas_del_neto ending inside a where clause and
    // naming its lines table a.
    const QString lineas = lineas_del_neto(QStringLiteral("trab_pre_nomina")) + QStringLiteral(" and ") + c.texto;
    const auto netos = sumar_por_trabajador(cx, QStringLiteral("select a.id_trabajador, a.monto") + lineas, c.valores,
                                            decimales_monto);
    if (!netos)
        return netos.error();
    std::map<int, TrabajadorNegativo> negativos;
    std::vector<int> ids;
    for (const auto& [id, neto] : *netos) {
        // Rounding comes before the sign test: a net of -0.004 becomes 0.00 and is skipped, while
        // -0.006 becomes -0.01 and is kept.
        const Decimal centimos = neto.redondeado(2);
        if (centimos.signo() >= 0)
            continue;
        negativos[id] = TrabajadorNegativo{id, QString(), centimos, {}};
        ids.push_back(id);
    }
    // Leaves before the second query, which would have no worker ids to put in its list.
    if (ids.empty())
        return std::vector<TrabajadorNegativo>();
    // Their names and deductions, a block of workers at a time.
    const auto leidos = por_bloques(ids, c.valores, [&](const QString& marcas, const QVariantList& valores) {
        // The run's placeholders stand before the id marks. Ordering by amount ascending puts the
        // largest deduction first, since -500 sorts before -20.
        Consulta q(cx, QStringLiteral("select a.id_trabajador, b.nombre, b.apellido, d.descripcion, d.prestamo, "
                                      "a.monto") +
                           lineas + QStringLiteral(" and a.id_trabajador in (") + marcas +
                           QStringLiteral(") order by a.id_trabajador, a.monto, d.descripcion"));
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        while (q.siguiente()) {
            // The query is limited to ids already in the map, so this finds the entry made above
            // with its net. The name is written again on each of the worker's rows, with the same
            // value.
            TrabajadorNegativo& t = negativos[static_cast<int>(q.entero(0))];
            t.nombre = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
            const auto monto = leer_decimal(q, 5, decimales_monto);
            if (!monto)
                return Resultado<void>(monto.error());
            // Only lines below zero are deductions to show; earnings already count in the net.
            if (monto->signo() < 0)
                t.deducciones.push_back({q.texto(3).trimmed(), *monto, q.entero(4) != 0});
        }
        return Resultado<void>();
    });
    if (!leidos)
        return leidos.error();
    std::vector<TrabajadorNegativo> r;
    for (auto& [id, t] : negativos)
        r.push_back(std::move(t));
    // The map gave id order. Sorting by name with the id as tie-breaker keeps two workers of the
    // same name in a fixed order.
    std::sort(r.begin(), r.end(), [](const TrabajadorNegativo& x, const TrabajadorNegativo& y) {
        return x.nombre != y.nombre ? x.nombre < y.nombre : x.id < y.id;
    });
    return r;
}

Resultado<int> trabajadores_en_negativo(Conexion& cx, const SeleccionPrenomina& corrida)
{
    // Counts the full listing instead of running its own query, so the number always agrees with
    // the list.
    const auto negativos = trabajadores_negativos(cx, corrida);
    if (!negativos)
        return negativos.error();
    return static_cast<int>(negativos->size());
}

Resultado<QString> nominas_superpuestas(Conexion& cx, const QDate& desde, const QDate& hasta)
{
    Consulta q(cx,
               QStringLiteral("select distinct a.descripcion,b.fecha_inicio,b.fecha_fin "
                              "from trab_tipo_empleado a inner join trab_nomina b on a.id_tipo_e=b.id_nomina "
                              "where (b.fecha_inicio>=? and b.fecha_inicio<?) or (b.fecha_fin>=? and b.fecha_fin<?) "
                              "order by b.fecha_inicio,b.fecha_fin,a.descripcion"));
    // The day after the end serves as an exclusive bound: for 01/01 to 15/01 it is 16/01, so a
    // payroll dated 15/01 with a time of day is still found.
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
    // The observation goes first because its placeholder, in the set clause, precedes those of the
    // condition.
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
    // condicion_corrida leaves out a type below 0. Without this addition, deleting the custom
    // list's run would also delete the lines of every other type for those dates.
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
    // A run of one worker or of the whole process does not depend on the list, so it passes even
    // when the list is empty.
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
