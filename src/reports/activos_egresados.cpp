/*
 * Builds one sheet from up to two passes of the same routine, the workers in service and then
 * those who left. Each pass builds its conditions once for the optional month's salaries and again
 * for the workers themselves, so both statements cover the same people. The salaries are read
 * first into a map by worker code, and the rows then look themselves up in it. The company heading
 * must be on the sheet before the first pass, as the lists are appended below it.
 */
#include "reports/activos_egresados.h"

#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "engine/sueldo_integral.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_activos = 7;

// The number is FiltroActEgr::orden. Each order ends in the worker code, so workers with equal
// names or dates keep a fixed sequence from run to run.
const ClaveOrden ordenes_activos[] = {
    {0, "apellido,nombre,id_trabajador"}, {1, "nombre,apellido,id_trabajador"}, {2, "id_trabajador"},
    {3, "fecha_ing,id_trabajador"},       {4, "fecha_egr,id_trabajador"},
};

// The list's condition on the workers, on a statement over trabajador.
void condiciones(ConsultaReporte& q, const FiltroActEgr& f, bool activos)
{
    // Leavers are chosen by egress date alone. For the actives, the hires of the period carry no
    // egress condition, so with both lists a worker hired and gone within the period appears in
    // each. Otherwise the start date is ignored: with an end date of 31/01, someone who left on
    // 31/01 is out, and someone leaving on 01/02 is still in.
    if (!activos)
        q.rango(QStringLiteral("fecha_egr"), QStringLiteral("fecha_egr"), f.desde, f.hasta);
    else if (f.solo_periodo)
        q.rango(QStringLiteral("fecha_ing"), QStringLiteral("fecha_ing"), f.desde, f.hasta);
    else
        q.rango(QStringLiteral("fecha_ing"), QStringLiteral("fecha_ing"), QDate(), f.hasta)
            .y(QStringLiteral("(fecha_egr is null or fecha_egr>=?)"), {f.hasta.addDays(1)});
    q.igual(QStringLiteral("cla_id"), f.sucursal).igual(QStringLiteral("tipotrabajador"), f.tipo_trabajador);
}

QString nombre(const QString& apellido, const QString& nombre)
{
    // Empty parts are dropped before joining, so a worker with only one of the two names gets no
    // stray space.
    QStringList partes;
    for (const QString& p : {apellido, nombre})
        if (!p.isEmpty())
            partes << p;
    return partes.join(QLatin1Char(' '));
}

// encabezado_lista: the title, then the headings.
void encabezado_lista(Hoja& h, const FiltroActEgr& f, const QString& titulo)
{
    agregar_fila(h);
    h.celda(1, h.filas()).texto(titulo).negrita().tamano(11);
    const int fila = encabezados_personal(h,
                                          {{QStringLiteral("Trabajador")},
                                           {QStringLiteral("Cédula")},
                                           {QStringLiteral("Sueldo")},
                                           {QStringLiteral("Cargo")},
                                           {QStringLiteral("Fecha Ingreso")},
                                           {QStringLiteral("Fecha Egreso")},
                                           {QStringLiteral("Dirección")}},
                                          color_luz_3d());
    h.celda(3, fila).alinear(AlineacionH::Derecha);
    // Width 0 only hides the address; listar fills the cell either way.
    h.poner_ancho_columna(columnas_activos, f.direccion ? ancho_digitos(h, 15) : 0);
    // With a single list its headings can stay frozen. With both, the freeze remains at row 5,
    // since the first list's headings would otherwise stand over the second list's rows.
    if (f.condicion != CondicionActEgr::Todos)
        h.congelar(fila, 0);
}

Resultado<void> listar(Conexion& c, Hoja& h, const FiltroActEgr& f, bool activos)
{
    // Stays empty when no month is asked for, so the lookups below find nothing and each row keeps
    // `sueldo`.
    std::map<int, Decimal> integrales;
    if (f.mes_integral) {
        ConsultaReporte ids(QStringLiteral("select id_trabajador from trabajador where 1=1"));
        condiciones(ids, f, activos);
        auto r = sueldo_integral_del_mes(c, *f.mes_integral, ids.sql(), ids.valores(), 0);
        if (!r)
            return r.error();
        integrales = std::move(*r);
    }
    ConsultaReporte q(
        QStringLiteral("select id_trabajador,apellido,nombre,cedula,sueldo,"
                       "(select descripcion from trab_cargos where id_cargo=tipocargo) as cargo,"
                       "fecha_ing,fecha_egr,direccion from trabajador where 1=1"));
    condiciones(q, f, activos);
    q.ordenar(ordenes_activos, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    qint64 n = 0;
    while (r.siguiente()) {
        auto sueldo = r.decimal(4, decimales_monto);
        if (!sueldo)
            return r.fallo();
        // A posted salary replaces the basic one only above 0: with `sueldo` 500, a posted 650
        // shows 650, while a posted 0 or no entry leaves 500.
        const auto integral = integrales.find(static_cast<int>(r.entero(0)));
        if (integral != integrales.end() && integral->second.signo() > 0)
            sueldo = integral->second;
        // Title and headings wait for the first worker, which is how an empty list leaves no trace
        // on the sheet.
        if (n == 0)
            encabezado_lista(h, f, activos ? QStringLiteral("Activos") : QStringLiteral("Egresados"));
        // detalle_lista
        agregar_fila(h);
        const int fila = h.filas();
        h.celda(1, fila).texto(nombre(r.texto(1), r.texto(2)));
        h.celda(2, fila).texto(r.texto(3));
        h.celda(3, fila).tipo(TipoCelda::Numero).numero(*sueldo);
        h.celda(4, fila).texto(r.texto(5));
        h.celda(5, fila).texto(fecha_visible(r.fecha(6)));
        h.celda(6, fila).texto(fecha_visible(r.fecha(7)));
        h.celda(7, fila).texto(r.texto(8));
        ++n;
    }
    if (n > 0)
        cuenta_personal(h, QStringLiteral("Trabajadores"), n);
    return {};
}

}  // namespace

Resultado<void> reporte_activos_egresados(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroActEgr& f,
                                          const QColor& fondo)
{
    QString titulo = QStringLiteral("Listado de Trabajadores ");
    if (f.condicion == CondicionActEgr::Activos)
        titulo += QStringLiteral("Activos");
    else if (f.condicion == CondicionActEgr::Egresados)
        titulo += QStringLiteral("Egresados");
    hoja_personal(c, contexto, h, 5, columnas_activos, titulo, fondo);
    h.congelar(5, 0);
    // Starts as a success, so the leavers are still listed when the actives are skipped. A failure
    // in the actives skips the leavers, and the sheet is locked in either case.
    Resultado<void> r;
    if (f.condicion != CondicionActEgr::Egresados)
        r = listar(c, h, f, true);
    if (r && f.condicion != CondicionActEgr::Activos)
        r = listar(c, h, f, false);
    bloquear_hoja(h);
    return r;
}
