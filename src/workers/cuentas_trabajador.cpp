/*
 * Maintains the kinds of additional account and the link from each worker to a ledger account per
 * kind. Reading starts from the kinds, so a worker without links still gets a row for each. Both
 * the worker's own save and the copying of a kind's default account write through poner_cuenta,
 * which keeps a single way of changing or adding a link. Saving or deleting a kind opens its own
 * transaction, whereas saving a worker's accounts does not.
 */
#include "workers/cuentas_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/textos.h"

namespace {

// The worker's account of the kind: changed when he has one, else added.
Resultado<void> poner_cuenta(Conexion& c, int trabajador, int cta_id, const QString& codigo)
{
    Consulta cambia(c, QStringLiteral("update trab_cta set trc_cble=? where trc_trab=? and trc_cta=?"));
    if (!cambia.ejecutar({codigo, trabajador, cta_id}))
        return cambia.fallo();
    // The insert takes 0 to mean that no link exists, so the count has to include a link that
    // already held the same code.
    if (cambia.filas_afectadas() > 0)
        return {};
    Consulta inserta(c, QStringLiteral("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (?,?,?)"));
    if (!inserta.ejecutar({trabajador, cta_id, codigo}))
        return inserta.fallo();
    return {};
}

}  // namespace

Resultado<std::vector<CuentaTrabajador>> leer_cuentas_trabajador(Conexion& c, int id_trabajador)
{
    Consulta tipos(c, QStringLiteral("select cta_id, cta_des from cta_adicional order by cta_id"));
    if (!tipos.ejecutar())
        return tipos.fallo();
    // Prepared once and run again for each kind with its cta_id.
    Consulta propia(c, QStringLiteral("select a.codigo, a.descripcion from plan_cuentas as a inner join trab_cta "
                                      "as b on a.codigo = b.trc_cble where b.trc_trab=? and b.trc_cta=?"));
    std::vector<CuentaTrabajador> filas;
    while (tipos.siguiente()) {
        CuentaTrabajador f;
        f.cta_id = static_cast<int>(tipos.entero(0));
        f.cta_des = tipos.texto(1);
        if (!propia.ejecutar({id_trabajador, f.cta_id}))
            return propia.fallo();
        // Without a row the code and description stay empty, and the kind is listed all the same.
        if (propia.siguiente()) {
            f.codigo = propia.texto(0);
            f.descripcion = propia.texto(1);
        }
        filas.push_back(f);
    }
    return filas;
}

Resultado<void> guardar_cuentas_trabajador(Conexion& c, int id_trabajador, const std::vector<CuentaTrabajador>& cuentas)
{
    // Every account as its column holds it before any is written.
    for (const CuentaTrabajador& f : cuentas) {
        // The trimmed code is checked because that is the form stored below.
        if (auto v = verificar_texto(c, QStringLiteral("trab_cta"), QStringLiteral("trc_cble"),
                                     QStringLiteral("Cuenta Contable de ") + f.cta_des, f.codigo.trimmed());
            !v)
            return v;
    }
    for (const CuentaTrabajador& f : cuentas) {
        if (f.codigo.trimmed().isEmpty())
            continue;
        if (auto r = poner_cuenta(c, id_trabajador, f.cta_id, f.codigo.trimmed()); !r)
            return r;
    }
    return {};
}

Resultado<std::optional<CuentaAdicional>> leer_cuenta_adicional(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select cta_des, cta_cble from cta_adicional where cta_id=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    if (!q.siguiente())
        return std::nullopt;
    return CuentaAdicional{id, q.texto(0), q.texto(1)};
}

Resultado<int> guardar_cuenta_adicional(Conexion& c, const CuentaAdicional& cuenta, bool copiar)
{
    if (cuenta.descripcion.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una descripción"));
    if (auto v = verificar_textos(c, QStringLiteral("cta_adicional"),
                                  {{QStringLiteral("cta_des"), QStringLiteral("Descripción"), cuenta.descripcion},
                                   {QStringLiteral("cta_cble"), QStringLiteral("Cta Cble"), cuenta.cuenta}});
        !v)
        return v.error();
    // Each return before confirmar leaves the work unconfirmed, so a failure halfway through the
    // workers does not keep a kind that was only partly copied.
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    int id_guardado = 0;
    if (cuenta.id > 0) {
        Consulta q(c, QStringLiteral("update cta_adicional set cta_des=?, cta_cble=? where cta_id=?"));
        if (!q.ejecutar({cuenta.descripcion, cuenta.cuenta, cuenta.id}))
            return q.fallo();
        // No row changed means that the kind was deleted in the meantime; going on would link
        // workers to an id that is gone.
        if (q.filas_afectadas() < 1)
            return Fallo::regla(QStringLiteral("La cuenta adicional %1 ya no existe").arg(cuenta.id));
        id_guardado = cuenta.id;
    } else {
        // Three placeholders but two values: the new cta_id takes the first place, so it must
        // remain the first column of the insert.
        const auto id = insertar_con_id_nuevo(
            c, QStringLiteral("cta_id"), QStringLiteral("cta_adicional"),
            QStringLiteral("insert into cta_adicional (cta_id, cta_des, cta_cble) values (?,?,?)"),
            {cuenta.descripcion, cuenta.cuenta});
        if (!id)
            return id.error();
        id_guardado = static_cast<int>(*id);
    }
    // Works for new and changed kinds alike, since `id_guardado` is set on both paths. An empty
    // default account is not copied and erases nobody's account.
    if (copiar && !cuenta.cuenta.isEmpty()) {
        Consulta activos(c, QStringLiteral("select id_trabajador from trabajador where cond_laboral in "
                                           "('Activo','Vacaciones') order by id_trabajador"));
        if (!activos.ejecutar())
            return activos.fallo();
        while (activos.siguiente()) {
            if (const auto r = poner_cuenta(c, static_cast<int>(activos.entero(0)), id_guardado, cuenta.cuenta); !r)
                return r.error();
        }
    }
    if (const auto r = tr.confirmar(); !r)
        return r.error();
    return id_guardado;
}

Resultado<void> eliminar_cuenta_adicional(Conexion& c, int id)
{
    if (id <= 0)
        return Fallo::regla(QStringLiteral("No hay información que eliminar"));
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    // The links go too because ids are reused: after deleting kind 7, the highest, the next new
    // kind is 7 again and would inherit any link left behind.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_cta where trc_cta=?"), {id}); !r)
        return r;
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from cta_adicional where cta_id=?"), {id}); !r)
        return r;
    return tr.confirmar();
}
