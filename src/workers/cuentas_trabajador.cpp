#include "workers/cuentas_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"

namespace {

ResultadoCuentaAdicional cuenta_fallida(const QString& error)
{
    ResultadoCuentaAdicional r;
    r.error = error.isEmpty() ? ultimo_error() : error;
    return r;
}

// The worker's account of the kind: changed when he has one, else added.
bool poner_cuenta(Conexion& c, int trabajador, int cta_id, const QString& codigo, QString* error)
{
    Consulta cambia(c, QStringLiteral("update trab_cta set trc_cble=? where trc_trab=? and trc_cta=?"));
    if (!cambia.ejecutar({codigo, trabajador, cta_id})) {
        *error = cambia.error();
        return false;
    }
    if (cambia.filas_afectadas() > 0)
        return true;
    Consulta inserta(c, QStringLiteral("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (?,?,?)"));
    if (!inserta.ejecutar({trabajador, cta_id, codigo})) {
        *error = inserta.error();
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<CuentaTrabajador>> leer_cuentas_trabajador(int id_trabajador)
{
    Conexion& c = conexion();
    Consulta tipos(c, QStringLiteral("select cta_id, cta_des from cta_adicional order by cta_id"));
    if (!tipos.ejecutar())
        return std::nullopt;
    Consulta propia(c, QStringLiteral("select a.codigo, a.descripcion from plan_cuentas as a inner join trab_cta "
                                      "as b on a.codigo = b.trc_cble where b.trc_trab=? and b.trc_cta=?"));
    std::vector<CuentaTrabajador> filas;
    while (tipos.siguiente()) {
        CuentaTrabajador f;
        f.cta_id = static_cast<int>(tipos.entero(0));
        f.cta_des = tipos.texto(1);
        if (!propia.ejecutar({id_trabajador, f.cta_id}))
            return std::nullopt;
        if (propia.siguiente()) {
            f.codigo = propia.texto(0);
            f.descripcion = propia.texto(1);
        }
        filas.push_back(f);
    }
    return filas;
}

bool guardar_cuentas_trabajador(int id_trabajador, const std::vector<CuentaTrabajador>& cuentas, QString* error)
{
    for (const CuentaTrabajador& f : cuentas) {
        if (f.codigo.trimmed().isEmpty())
            continue;
        if (!poner_cuenta(conexion(), id_trabajador, f.cta_id, f.codigo.trimmed(), error))
            return false;
    }
    return true;
}

std::optional<CuentaAdicional> leer_cuenta_adicional(int id, bool* ok)
{
    Consulta q(conexion(), QStringLiteral("select cta_des, cta_cble from cta_adicional where cta_id=?"));
    const bool leido = q.ejecutar({id});
    if (ok)
        *ok = leido;
    if (!leido || !q.siguiente())
        return std::nullopt;
    return CuentaAdicional{id, q.texto(0), q.texto(1)};
}

int ultima_cuenta_adicional()
{
    Consulta q(conexion(), QStringLiteral("select max(cta_id) from cta_adicional"));
    if (!q.ejecutar())
        return -1;
    return q.siguiente() ? static_cast<int>(q.entero(0)) : 0;
}

ResultadoCuentaAdicional guardar_cuenta_adicional(const CuentaAdicional& cuenta, bool copiar)
{
    if (cuenta.descripcion.isEmpty())
        return cuenta_fallida(QStringLiteral("Debe especificar una descripción"));
    Conexion& c = conexion();
    Transaccion tr(c);
    if (!tr.iniciada())
        return cuenta_fallida(QString());
    ResultadoCuentaAdicional r;
    if (cuenta.id > 0) {
        Consulta q(c, QStringLiteral("update cta_adicional set cta_des=?, cta_cble=? where cta_id=?"));
        if (!q.ejecutar({cuenta.descripcion, cuenta.cuenta, cuenta.id}))
            return cuenta_fallida(QString());
        if (q.filas_afectadas() < 1)
            return cuenta_fallida(QStringLiteral("La cuenta adicional %1 ya no existe").arg(cuenta.id));
        r.id = cuenta.id;
    } else {
        const auto id = insertar_con_id_nuevo(
            c, QStringLiteral("cta_id"), QStringLiteral("cta_adicional"),
            QStringLiteral("insert into cta_adicional (cta_id, cta_des, cta_cble) values (?,?,?)"),
            {cuenta.descripcion, cuenta.cuenta});
        if (!id)
            return cuenta_fallida(QString());
        r.id = static_cast<int>(*id);
    }
    if (copiar && !cuenta.cuenta.isEmpty()) {
        Consulta activos(c, QStringLiteral("select id_trabajador from trabajador where cond_laboral in "
                                           "('Activo','Vacaciones') order by id_trabajador"));
        if (!activos.ejecutar())
            return cuenta_fallida(QString());
        while (activos.siguiente()) {
            QString error;
            if (!poner_cuenta(c, static_cast<int>(activos.entero(0)), r.id, cuenta.cuenta, &error))
                return cuenta_fallida(error);
        }
    }
    if (!tr.confirmar())
        return cuenta_fallida(QString());
    r.hecho = true;
    return r;
}

ResultadoCuentaAdicional eliminar_cuenta_adicional(int id)
{
    if (id <= 0)
        return cuenta_fallida(QStringLiteral("No hay información que eliminar"));
    Conexion& c = conexion();
    Transaccion tr(c);
    if (!tr.iniciada() || !ejecutar_sql(c, QStringLiteral("delete from trab_cta where trc_cta=?"), {id}) ||
        !ejecutar_sql(c, QStringLiteral("delete from cta_adicional where cta_id=?"), {id}) || !tr.confirmar())
        return cuenta_fallida(QString());
    ResultadoCuentaAdicional r;
    r.hecho = true;
    r.id = id;
    return r;
}
