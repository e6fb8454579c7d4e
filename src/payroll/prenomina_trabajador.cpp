/*
 * Prepares and computes the pre-payroll of a single worker. corrida_trabajador turns his record, a
 * process and a period into a run, and calcular_prenomina_trabajador takes that run, reads the
 * process's flags and hands both to the engine as parameters. rechazo_conversion reads the same
 * flags to decide whether a process may be converted.
 */
#include "payroll/prenomina_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "workers/regreso_vacaciones.h"

Resultado<SeleccionPrenomina> corrida_trabajador(Conexion& c, int id_trabajador, int id_proceso, const QDate& desde,
                                                 const QDate& hasta, const QString& sin_proceso)
{
    // Shared by two cases: no id was given, or the id has no row in trabajador.
    const Fallo sin_trabajador = Fallo::regla(QStringLiteral("Debe seleccionar un trabajador"));
    if (id_trabajador <= 0)
        return sin_trabajador;
    if (id_proceso <= 0)
        return Fallo::regla(sin_proceso);
    Consulta q(c, QStringLiteral("select tipotrabajador,cla_id from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return fallo_sql(q.fallo());
    if (!q.siguiente())
        return sin_trabajador;
    SeleccionPrenomina corrida;
    corrida.id_proceso = id_proceso;
    corrida.desde = desde;
    corrida.hasta = hasta;
    // Type and branch come from his record at this moment, and they go into the conditions that
    // later select his lines.
    corrida.tipo_trabajador = q.valor(0).toInt();
    corrida.id_sucursal = q.valor(1).toInt();
    corrida.id_trabajador = id_trabajador;
    return corrida;
}

ParametrosPrenomina parametros_seleccion(const SeleccionPrenomina& corrida, const FlagsProceso& flags)
{
    ParametrosPrenomina p;
    p.desde = corrida.desde;
    p.hasta = corrida.hasta;
    p.id_proceso = corrida.id_proceso;
    p.tipo_trabajador = corrida.tipo_trabajador;
    p.utilidades = flags.utilidad;
    p.vacaciones = flags.vacacion;
    p.utilidad_desde = corrida.desde;
    p.utilidad_hasta = corrida.hasta;
    p.id_trabajador = corrida.id_trabajador;
    p.id_sucursal = corrida.id_sucursal;
    return p;
}

ResultadoPrenomina calcular_prenomina_trabajador(Conexion& c, const SeleccionPrenomina& corrida,
                                                 bool regreso_vacaciones, const OpcionesPrenomina& opciones)
{
    // Puts a failure in the engine's own result type, filling both the state and the message, so
    // callers handle one kind of answer.
    const auto fallida = [](const Fallo& fallo) {
        ResultadoPrenomina r;
        r.estado = fallo;
        r.error = fallo.mensaje();
        return r;
    };
    // Runs before the engine so that the calculation follows the status change; if it fails,
    // nothing is computed. It works on the worker's whole type, not on him alone.
    if (regreso_vacaciones) {
        if (const auto regreso = actualizar_regreso_vacaciones(c, corrida.hasta, corrida.tipo_trabajador); !regreso)
            return fallida(regreso.error());
    }
    FlagsProceso flags;
    if (const auto leidos = cargar_flags_proceso(c, corrida.id_proceso, flags); !leidos)
        return fallida(leidos.error());
    return calcular_prenomina(c, parametros_seleccion(corrida, flags), opciones);
}

Resultado<QString> rechazo_conversion(Conexion& c, int id_proceso)
{
    FlagsProceso flags;
    if (const auto leidos = cargar_flags_proceso(c, id_proceso, flags); !leidos)
        return leidos.error();
    // The flags start as false, so a process without a row also gets the empty text.
    if (!flags.vacacion)
        return QString();
    return QStringLiteral(
        "Proceso seleccionado es vacaciones no puede ser procesado, Vaya a procesos=> vacaciones "
        "convertir en nómina");
}
