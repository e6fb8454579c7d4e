/*
 * Reads a worker's dated interest rates and writes back the rows typed in the grid, each parsed
 * and checked just before it is stored. No transaction is opened here: when a row is refused, the
 * earlier ones are already written, and only a transaction of the caller can undo them.
 */
#include "workers/convenios.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/formato.h"

Resultado<std::vector<Convenio>> leer_convenios(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select con_id, con_fecha, con_int from trab_convenio where con_trab=? "
                                 "order by con_fecha, con_id"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<Convenio> filas;
    while (q.siguiente()) {
        Convenio c;
        c.id = static_cast<int>(q.entero(0));
        c.fecha = q.fecha(1);
        c.interes = q.decimal(2, 5).value_or(Decimal());
        filas.push_back(c);
    }
    return filas;
}

Resultado<void> guardar_convenios(Conexion& c, int id_trabajador, const std::vector<FilaConvenio>& filas)
{
    // The worker is part of the condition, so an id that belongs to another worker changes
    // nothing.
    Consulta cambia(c, QStringLiteral("update trab_convenio set con_fecha=?, con_int=? where con_id=? and con_trab=?"));
    Consulta inserta(c, QStringLiteral("insert into trab_convenio (con_trab, con_fecha, con_int) values (?,?,?)"));
    for (const FilaConvenio& f : filas) {
        const QDate fecha = leer_fecha_visible(f.fecha.trimmed());
        if (!fecha.isValid())
            continue;
        Decimal interes;
        if (!f.interes.trimmed().isEmpty()) {
            const auto n = leer_numero_escrito(f.interes);
            if (!n)
                return Fallo::regla(QStringLiteral("Interés del %1: %2").arg(f.fecha.trimmed(), n.error().mensaje()));
            interes = *n;
        }
        if (auto v = verificar_monto(c, QStringLiteral("trab_convenio"), QStringLiteral("con_int"),
                                     QStringLiteral("Interés del ") + f.fecha.trimmed(), interes);
            !v)
            return v;
        // The id decides between update and insert. Stored agreements absent from `filas` are left
        // alone; removing one takes eliminar_convenio.
        if (f.id > 0 ? !cambia.ejecutar({fecha, interes, f.id, id_trabajador})
                     : !inserta.ejecutar({id_trabajador, fecha, interes}))
            return f.id > 0 ? cambia.fallo() : inserta.fallo();
    }
    return {};
}

Resultado<void> eliminar_convenio(Conexion& c, int id)
{
    if (id <= 0)
        return {};
    return ejecutar_sql(c, QStringLiteral("delete from trab_convenio where con_id=?"), {id});
}
