/*
 * Keeps the salary history of a worker in trab_hist_sdo, where a row belongs either to the salary
 * (empty variable) or to the additional field its variable names, and also his minimum salary in
 * trabajador. A save goes through validar_historial for the entry's own rules, then
 * verificar_historial for the column limits, and only then opens a transaction. Changing a row
 * means deleting it and inserting its replacement. Both reading functions share leer_fila, which
 * depends on the column order of their selects.
 */
#include "workers/historial_salarios.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "workers/nombres_trabajador.h"

namespace {

// Decimals of the history amounts; the minimum salary is read with 5 instead.
constexpr int decimales_historial = 2;

// The row from column `primera` on; a failure when an amount cannot be read.
Resultado<FilaHistorial> leer_fila(const Consulta& q, int primera)
{
    // The six columns must come as id, date, previous, new, variable, name. primera is 1 in
    // leer_historial, where sal_min takes column 0, so the previous amount is column 3 there; in
    // leer_fila_historial it is column 2.
    const auto anterior = q.decimal(primera + 2, decimales_historial);
    const auto actual = q.decimal(primera + 3, decimales_historial);
    if (!anterior || !actual)
        return q.fallo();
    FilaHistorial f;
    f.id = static_cast<int>(q.entero(primera));
    f.fecha = q.fecha(primera + 1);
    f.anterior = *anterior;
    f.actual = *actual;
    f.variable = q.texto(primera + 4).trimmed();
    f.descripcion = q.texto(primera + 5).trimmed();
    return f;
}

}  // namespace

// Starting from trabajador with a left join tells two cases apart: nullopt means no such worker,
// while a worker without history gives one row of NULL history columns and so a result with his
// minimum salary and no filas.
Resultado<std::optional<HistorialSueldo>> leer_historial(Conexion& c, int id_trabajador, const QString& variable)
{
    Consulta q(c,
               QStringLiteral("select t.sal_min, h.ths_id, h.ths_fecha, h.ths_sdo_ant, h.ths_sdo_act, h.ths_var, "
                              "h.ths_var_nom from trabajador t left join trab_hist_sdo h on h.ths_trab=t.id_trabajador "
                              "where t.id_trabajador=? order by h.ths_fecha desc"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::optional<HistorialSueldo> h;
    while (q.siguiente()) {
        // sal_min repeats on each joined row, so it is taken from the first one alone.
        if (!h) {
            const auto minimo = q.decimal(0, 5);
            if (!minimo)
                return q.fallo();
            h.emplace();
            h->salario_minimo = *minimo;
        }
        // A NULL id is the joined row of a worker without history. A row lacking its date or its
        // new amount is left out too.
        if (q.es_nulo(1) || q.es_nulo(2) || q.es_nulo(4))
            continue;
        auto f = leer_fila(q, 1);
        if (!f)
            return f.error();
        // Compared here and not in the query, with blanks trimmed on both sides: "APRIMA " stored
        // matches "APRIMA" asked for. An empty variable selects the salary rows.
        if (f->variable == variable.trimmed())
            h->filas.push_back(std::move(*f));
    }
    return h;
}

// The row must match both ids; one that belongs to another worker gives nullopt.
Resultado<std::optional<FilaHistorial>> leer_fila_historial(Conexion& c, int id_trabajador, int id_fila)
{
    Consulta q(c, QStringLiteral("select ths_id, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var, ths_var_nom "
                                 "from trab_hist_sdo where ths_trab=? and ths_id=?"));
    if (!q.ejecutar({id_trabajador, id_fila}))
        return q.fallo();
    if (!q.siguiente())
        return std::nullopt;
    auto f = leer_fila(q, 0);
    if (!f)
        return f.error();
    return std::move(*f);
}

// Returns the first objection, or an empty text when the entry is acceptable. Presence is tested
// for both amounts before the sign of either, so the dereferences further down always have a
// value.
QString validar_historial(const EntradaHistorial& e)
{
    if (!e.fecha.isValid())
        return QStringLiteral("Debe especificar una fecha");
    if (!e.nuevo || !e.nuevo->valido())
        return QStringLiteral("Debe especificar el sueldo nuevo");
    if (!e.anterior || !e.anterior->valido())
        return QStringLiteral("Debe especificar el sueldo anterior");
    // A salary row's amounts are salaries the engine reads at a date: 0 or
    // less is none. An additional field's may be 0, never below.
    const bool sueldo = e.variable.trimmed().isEmpty();
    const auto motivo = [sueldo](const QString& campo, const Decimal& valor) {
        return sueldo ? motivo_no_positivo(campo, valor) : motivo_negativo(campo, valor);
    };
    if (QString m = motivo(QStringLiteral("Sueldo Nuevo"), *e.nuevo); !m.isEmpty())
        return m;
    return motivo(QStringLiteral("Sueldo Anterior"), *e.anterior);
}

Resultado<void> verificar_historial(Conexion& c, const EntradaHistorial& e)
{
    if (const QString aviso = validar_historial(e); !aviso.isEmpty())
        return Fallo::regla(aviso);
    // Reached only after validar_historial has accepted the entry, which guarantees that both
    // amounts are present.
    return verificar_montos(c, QStringLiteral("trab_hist_sdo"),
                            {{QStringLiteral("ths_sdo_act"), QStringLiteral("Sueldo Nuevo"), *e.nuevo},
                             {QStringLiteral("ths_sdo_ant"), QStringLiteral("Sueldo Anterior"), *e.anterior}});
}

Resultado<void> guardar_historial(Conexion& c, const Contexto& contexto, const EntradaHistorial& e)
{
    if (auto v = verificar_historial(c, e); !v)
        return v;
    // The name is needed only for the audit text, but it is read before the transaction opens, so
    // a failed lookup changes nothing.
    const auto trabajador = nombre_completo_trabajador(c, e.id_trabajador);
    if (!trabajador)
        return trabajador.error();
    const QString nombre = trabajador->nombre;
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    // An id above 0 replaces that row, otherwise the entry is just added. The insert below gives
    // no ths_id, so callers should reload and not go on using the old id.
    if (e.id_fila > 0) {
        if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_hist_sdo where ths_id=?"), {e.id_fila}); !r)
            return r;
    }
    if (auto r = ejecutar_sql(
            c,
            QStringLiteral("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, "
                           "ths_var_nom, ths_sdo_act) values (?,?,?,?,?,?)"),
            {e.id_trabajador, e.fecha, *e.anterior, no_nulo(e.variable), no_nulo(e.descripcion), *e.nuevo});
        !r)
        return r;
    registrar_auditoria(
        c, contexto, QStringLiteral("Actualizó información historica de sueldo del trabajador ") + nombre, QString());
    return tr.confirmar();
}

Resultado<void> eliminar_historial(Conexion& c, const Contexto& contexto, int id_trabajador, int id_fila, bool auditar)
{
    // A row not yet stored has nothing to delete: the call succeeds without a transaction or an
    // audit row.
    if (id_fila <= 0)
        return {};
    QString nombre;
    // With auditar false the name is not looked up at all, so a failure there cannot stop the
    // deletion.
    if (auditar) {
        const auto trabajador = nombre_completo_trabajador(c, id_trabajador);
        if (!trabajador)
            return trabajador.error();
        nombre = trabajador->nombre;
    }
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_hist_sdo where ths_id=? and ths_trab=?"),
                              {id_fila, id_trabajador});
        !r)
        return r;
    if (auditar)
        registrar_auditoria(
            c, contexto, QStringLiteral("Eliminó información historica de sueldo del trabajador ") + nombre, QString());
    return tr.confirmar();
}

Resultado<void> guardar_salario_minimo(Conexion& c, int id_trabajador, const Decimal& monto)
{
    // Zero is accepted here, unlike in a salary row of the history; only a negative amount is
    // refused before the column's limits are checked.
    if (const QString motivo = motivo_negativo(QStringLiteral("Salario Mínimo"), monto); !motivo.isEmpty())
        return Fallo::regla(motivo);
    if (auto v = verificar_monto(c, QStringLiteral("trabajador"), QStringLiteral("sal_min"),
                                 QStringLiteral("Salario Mínimo"), monto);
        !v)
        return v;
    return ejecutar_sql(c, QStringLiteral("update trabajador set sal_min=? where id_trabajador=?"),
                        {monto, id_trabajador});
}
