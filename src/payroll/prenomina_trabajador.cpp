#include "payroll/prenomina_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "workers/regreso_vacaciones.h"

namespace {

QString fallo_lectura()
{
    return QStringLiteral("Ha sucedido el siguiente error ") + ultimo_error();
}

}  // namespace

CorridaTrabajador corrida_trabajador(int id_trabajador, int id_proceso, const QDate& desde, const QDate& hasta,
                                     const QString& sin_proceso)
{
    CorridaTrabajador r;
    r.corrida.id_proceso = id_proceso;
    r.corrida.desde = desde;
    r.corrida.hasta = hasta;
    const QString sin_trabajador = QStringLiteral("Debe seleccionar un trabajador");
    if (id_trabajador <= 0) {
        r.rechazo = sin_trabajador;
        return r;
    }
    if (id_proceso <= 0) {
        r.rechazo = sin_proceso;
        return r;
    }
    Consulta q(conexion(), QStringLiteral("select tipotrabajador,cla_id from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador})) {
        r.rechazo = fallo_lectura();
        return r;
    }
    if (!q.siguiente()) {
        r.rechazo = sin_trabajador;
        return r;
    }
    r.corrida.tipo_trabajador = q.valor(0).toInt();
    r.corrida.id_sucursal = q.valor(1).toInt();
    r.corrida.id_trabajador = id_trabajador;
    return r;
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

ResultadoPrenomina calcular_prenomina_trabajador(const SeleccionPrenomina& corrida, bool regreso_vacaciones,
                                                 const OpcionesPrenomina& opciones)
{
    const auto fallida = [] {
        ResultadoPrenomina r;
        r.estado = EstadoPrenomina::Fallida;
        r.error = ultimo_error();
        r.mensaje = r.error;
        return r;
    };
    if (regreso_vacaciones && !actualizar_regreso_vacaciones(corrida.hasta, corrida.tipo_trabajador))
        return fallida();
    FlagsProceso flags;
    if (!cargar_flags_proceso(corrida.id_proceso, flags))
        return fallida();
    return calcular_prenomina(parametros_seleccion(corrida, flags), opciones);
}

std::optional<QString> rechazo_conversion(int id_proceso)
{
    FlagsProceso flags;
    if (!cargar_flags_proceso(id_proceso, flags))
        return std::nullopt;
    if (!flags.vacacion)
        return QString();
    return QStringLiteral("Proceso seleccionado es vacaciones no puede ser procesado, Vaya a procesos=> vacaciones "
                          "convertir en nómina");
}
