/*
 * Carries a maintenance request (sol_mtto) from its entry to its approval or deletion. Two columns
 * steer it: man_status tells whether it is approved, man_status2 how far it has come, and the
 * latter is only read here. Editing, deleting and approving each run their own check first and
 * return its refusal unchanged; an approved status is refused by all three. The checks judge the
 * states passed in, so callers must hand over those of the request they loaded.
 */
#include "office/solicitudes_mantenimiento.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/listas.h"

namespace {

const QString aprobada = QStringLiteral("La solicitud fue aprobada  No puede ser modificada");

QString en_status(const QString& status2)
{
    return QStringLiteral("La Solicitud se encuentra en status ") + status2 +
           QStringLiteral(" No puede ser modificada");
}

// The requester box holds a worker's id.
std::optional<int> codigo_trabajador(const QString& texto)
{
    bool ok = false;
    const int id = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

// Numbers other than 1 and 2 fall to the default: guardar_solicitud inserts man_tipo 0, so a new
// request is listed as Predictivo.
QString nombre_tipo_mantenimiento(int tipo)
{
    switch (tipo) {
        case 1:
            return QStringLiteral("Correctivo");
        case 2:
            return QStringLiteral("Preventivo");
        default:
            return QStringLiteral("Predictivo");
    }
}

Resultado<std::vector<FilaSolicitud>> listar_solicitudes(Conexion& c, const FiltroSolicitudes& f)
{
    // The left join keeps requests whose worker no longer exists, and both ends of the date range
    // are included. t.id_trabajador comes last to show whether the join found a worker.
    QString sql = QStringLiteral(
        "select s.man_id, s.man_trab, t.nombre, t.apellido, s.man_fecha, s.man_status, "
        "s.man_tipo, s.man_obs, t.id_trabajador from sol_mtto s "
        "left join trabajador t on t.id_trabajador = s.man_trab "
        "where s.man_fecha>=? and s.man_fecha<=?");
    // Each optional condition appends its value together with its SQL, which keeps marks and
    // values in the same order. With a status and requester "12" the list is desde, hasta, status,
    // 12.
    QVariantList valores{f.desde, f.hasta};
    if (!f.status.isEmpty()) {
        sql += QStringLiteral(" and s.man_status=?");
        valores << f.status;
    }
    // A requester text that is no number does not empty the list: it adds no condition, so
    // requests of all workers appear.
    if (const auto trabajador = codigo_trabajador(f.solicitante)) {
        sql += QStringLiteral(" and s.man_trab=?");
        valores << *trabajador;
    }
    Consulta q(c, sql + QStringLiteral(" order by s.man_id"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaSolicitud> r;
    while (q.siguiente()) {
        FilaSolicitud s;
        s.id = static_cast<int>(q.entero(0));
        s.trabajador = static_cast<int>(q.entero(1));
        // Column 8 is NULL when no worker matched; nombre then stays empty instead of holding a
        // lone blank.
        if (!q.valor(8).isNull())
            s.nombre = q.texto(2) + QLatin1Char(' ') + q.texto(3);
        s.fecha = q.fecha(4);
        s.status = q.texto(5);
        s.mantenimiento = nombre_tipo_mantenimiento(static_cast<int>(q.entero(6)));
        s.observacion = q.texto(7);
        r.push_back(std::move(s));
    }
    return r;
}

void cargar_status_solicitudes(Conexion& c, ControlLista& control)
{
    // The constant 0 stands where the other combo queries put an id, as a status has only its
    // text. All statuses share that 0, so the text is what tells them apart.
    llenar_combo(c, QStringLiteral("(Todos)"), control,
                 QStringLiteral("select distinct 0, man_status from sol_mtto order by man_status"));
}

void cargar_departamentos_solicitud(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control, QStringLiteral("select dpt_id, dpt_des from dpto"));
}

Resultado<std::optional<SolicitudMantenimiento>> leer_solicitud(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select man_id, man_fecha, man_trab, man_dpto, man_obs, man_status, "
                                 "man_status2, man_tipo, man_usuario from sol_mtto where man_id=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    // An unknown id is a success holding nullopt; only a failed query is an error.
    if (!q.siguiente())
        return std::optional<SolicitudMantenimiento>();
    SolicitudMantenimiento s;
    s.id = static_cast<int>(q.entero(0));
    s.fecha = q.fecha(1);
    s.trabajador = static_cast<int>(q.entero(2));
    s.dpto = static_cast<int>(q.entero(3));
    s.observacion = q.texto(4);
    s.status = q.texto(5);
    s.status2 = q.texto(6);
    s.tipo = static_cast<int>(q.entero(7));
    s.usuario = q.texto(8);
    return std::optional<SolicitudMantenimiento>(std::move(s));
}

// Stops at the first failure, so one message is given at a time. The approval test comes before
// the observation's: an approved request is refused as such even when its observation is blank.
Resultado<void> validar_solicitud(Conexion& c, const EdicionSolicitud& e)
{
    if (!codigo_trabajador(e.solicitante))
        return Fallo::regla(QStringLiteral("Debe especificar un trabajador"));
    if (e.dpto <= 0)
        return Fallo::regla(QStringLiteral("Debe especificar un departamento"));
    if (e.status == status_aprobado)
        return Fallo::regla(aprobada);
    if (e.observacion.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una observación"));
    return verificar_texto(c, QStringLiteral("sol_mtto"), QStringLiteral("man_obs"), QStringLiteral("Comentario"),
                           e.observacion);
}

Resultado<int> guardar_solicitud(Conexion& c, const EdicionSolicitud& e, const QString& login)
{
    if (auto v = validar_solicitud(c, e); !v)
        return v.error();
    // The dereference is valid only because validar_solicitud has already refused a text without a
    // number; it must stay below that call.
    const int trabajador = *codigo_trabajador(e.solicitante);
    // A missing or invalid date is no error: today's date replaces it, in an update too.
    const QDate fecha = e.fecha.isValid() ? e.fecha : QDate::currentDate();
    // The update leaves the type, the registering user and both states as they are.
    if (e.id != 0) {
        Consulta q(c, QStringLiteral("update sol_mtto set man_fecha=?, man_trab=?, man_dpto=?, man_obs=? "
                                     "where man_id=?"));
        if (!q.ejecutar({fecha, trabajador, e.dpto, e.observacion, e.id}))
            return q.fallo();
        return e.id;
    }
    // Checked on this path only, because the update does not write the login.
    if (auto v = verificar_texto(c, QStringLiteral("sol_mtto"), QStringLiteral("man_usuario"),
                                 QStringLiteral("Usuario"), login);
        !v)
        return v.error();
    // man_status and man_status2 are not named, so a new request starts with the column defaults.
    // The observation needs no null guard, since a blank one, null included, was refused by the
    // validation.
    Consulta q(c, QStringLiteral("insert into sol_mtto (man_fecha, man_trab, man_dpto, man_tipo, man_obs, "
                                 "man_usuario) values (?,?,?,0,?,?)"));
    if (!q.ejecutar({fecha, trabajador, e.dpto, e.observacion, login.isNull() ? QStringLiteral("") : login}))
        return q.fallo();
    return q.ultimo_id().toInt();
}

// The order decides the message: an approved request is reported as approved whatever its status2,
// and only one that is not approved gets the message naming status2.
Resultado<void> verificar_eliminacion_solicitud(int id, const QString& status, const QString& status2)
{
    if (id == 0)
        return Fallo::regla(QStringLiteral("No hay información que eliminar"));
    if (status == status_aprobado)
        return Fallo::regla(aprobada);
    if (status2 != status_pendiente)
        return Fallo::regla(en_status(status2));
    return {};
}

Resultado<void> eliminar_solicitud(Conexion& c, int id, const QString& status, const QString& status2)
{
    if (auto v = verificar_eliminacion_solicitud(id, status, status2); !v)
        return v;
    Consulta q(c, QStringLiteral("delete from sol_mtto where man_id=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    return {};
}

Resultado<void> verificar_aprobacion_solicitud(int id, const QString& status, const QString& status2)
{
    if (id == 0)
        return Fallo::regla(QStringLiteral("No hay información que aprobar"));
    // Both conditions must hold. status2 has to be status_procesado here, where a delete asks for
    // status_pendiente.
    if (status != status_aprobado && status2 == status_procesado)
        return {};
    return Fallo::regla(en_status(status2));
}

Resultado<void> aprobar_solicitud(Conexion& c, int id, const QString& status, const QString& status2)
{
    if (auto v = verificar_aprobacion_solicitud(id, status, status2); !v)
        return v;
    // Only man_status changes. Once the caller passes the new status, the checks for editing,
    // deleting and approving refuse the request, so an approval cannot be repeated or undone
    // through these functions.
    Consulta q(c, QStringLiteral("update sol_mtto set man_status=? where man_id=?"));
    if (!q.ejecutar({status_aprobado, id}))
        return q.fallo();
    return {};
}
