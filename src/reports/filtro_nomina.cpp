/*
 * Turns the values of a payroll filter into what the total reports consume: a table name, a
 * payment run and a payment filter. The free functions fill the lists of the filter frame and read
 * group rows into plain structs. The readers hand a database failure back in their Resultado,
 * while the list fillers return nothing and leave it with the list.
 */
#include "reports/filtro_nomina.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/listas.h"

QString FiltroNomina::tabla() const
{
    return oficial ? QStringLiteral("trab_nomina") : QStringLiteral("trab_pre_nomina");
}

CorridaPago FiltroNomina::corrida() const
{
    // Filled by position, so the order must follow the fields of CorridaPago; swapping the two ids
    // would still compile.
    return {id_proceso, id_nomina, desde, hasta};
}

FiltroTotalPagado FiltroNomina::pagos() const
{
    FiltroTotalPagado f;
    // The lines the report's body adds up: those within the dates, so that
    // the payment forms split the total the report shows.
    f.dentro_del_periodo = true;
    f.id_sucursal = id_sucursal;
    f.forma_pago = forma_pago;
    // Assigned only for a chosen bank, so with 0 the field keeps the default of FiltroTotalPagado.
    if (id_banco > 0)
        f.id_banco = id_banco;
    return f;
}

QStringList formas_pago()
{
    return {QStringLiteral("CC"), QStringLiteral("CA"), QStringLiteral("DP"),
            QStringLiteral("EF"), QStringLiteral("OT"), QStringLiteral("CH")};
}

void cargar_dptos_reporte(Conexion& c, ControlLista& lista)
{
    llenar_combo(c, QStringLiteral("(Todos)"), lista, QStringLiteral("select dpt_id,dpt_des from dpto"));
}

void cargar_bancos_reporte(Conexion& c, ControlLista& lista)
{
    llenar_combo(c, QStringLiteral("(Entidad Bancaria)"), lista,
                 QStringLiteral("select id_banco,descripcion from bancos order by descripcion"));
}

void cargar_trabajadores_tipo(Conexion& c, ControlLista& lista, int id_tipo)
{
    lista.limpiar();
    lista.agregar(QStringLiteral("(Todos)"), 0);
    Consulta q(c, QStringLiteral("select id_trabajador,nombre,apellido from trabajador where tipotrabajador=? "
                                 "order by id_trabajador"));
    if (!q.ejecutar({id_tipo})) {
        lista.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        lista.agregar(q.texto(2) + QLatin1Char(' ') + q.texto(1), q.entero(0));
    lista.seleccionar(0);
}

Resultado<std::vector<GrupoReporte>> leer_grupos(Conexion& c, const ConsultaReporte& q, int columna)
{
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<GrupoReporte> grupos;
    while (r.siguiente())
        grupos.push_back({static_cast<int>(r.entero(columna)), r.texto(columna + 1)});
    return grupos;
}

Resultado<QHash<int, std::vector<GrupoReporte>>> leer_grupos_por_tipo(Conexion& c, const ConsultaReporte& q)
{
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    QHash<int, std::vector<GrupoReporte>> grupos;
    // The first row of a type creates its vector, so a type without rows has no key; within a type
    // the order of the statement is kept.
    while (r.siguiente())
        grupos[static_cast<int>(r.entero(0))].push_back({static_cast<int>(r.entero(1)), r.texto(2)});
    return grupos;
}
