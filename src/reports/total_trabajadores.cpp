/*
 * Writes the payable amounts of the workers in one of three layouts: by concept, one line per
 * worker, or grouped by worker type and department. Each layout prepares the sheet, builds its
 * main query on lineas_pagables with its own columns and grouping, and prints through the same
 * small row writers. These append at the bottom of the sheet, so the order of the calls is the
 * order of the rows. Totals are added up in code as the rows are written. The two summary layouts
 * are followed by the payment form totals, and the sheet is locked last.
 */
#include "reports/total_trabajadores.h"

#include <QHash>
#include <optional>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/totales_concepto.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_totales = 4;

// The order choice on the workers d; the columns are among every grouping.
const ClaveOrden ordenes_totales[] = {
    {0, "d.apellido,d.nombre"}, {1, "d.nombre,d.apellido"}, {2, "d.id_trabajador"},
    {3, "d.cedula desc"},       {4, "d.fecha_ing"},
};

// The payable lines of the table (c) joined to their concept (b) and worker
// (d), with the worker's columns every layout groups by; a saved
// liquidation's loan repayments (id_liq) are no payroll's to pay, as for
// the payment forms' rows (payroll/total_pagado.h).
ConsultaReporte lineas_pagables(const FiltroNomina& f, const QString& columnas_sql)
{
    // The statement ends inside its where clause, so callers must append their conditions first
    // and the group by and order after them.
    return ConsultaReporte(
        QStringLiteral("select %1 from trab_conceptos b join %2 c on b.id_concepto_nomina=c.id_concepto "
                       "join trabajador d on c.id_trabajador=d.id_trabajador "
                       "where b.aportes=0 and b.tipo_movimiento='Total'%3")
            .arg(columnas_sql, f.tabla(), f.oficial ? QStringLiteral(" and c.id_liq is null") : QString()));
}

// The worker's filters on the worker d: branch, payment form, bank.
void filtros_trabajador(ConsultaReporte& q, const FiltroNomina& f)
{
    q.igual(QStringLiteral("d.cla_id"), f.id_sucursal)
        .igual(QStringLiteral("d.tipo_cb"), f.forma_pago)
        .igual(QStringLiteral("d.id_banco"), f.id_banco)
        .igual(QStringLiteral("d.id_trabajador"), f.id_trabajador);
}

// Every filter of the per-concept and summary lines; the summaries take the
// runs whose whole period lies within the dates, the per-concept layout the
// lines whose period starts within them.
void filtros_lineas(ConsultaReporte& q, const FiltroNomina& f, bool por_concepto)
{
    // Payroll and department are those stored in the line (c), not the worker's current ones (d).
    q.igual(QStringLiteral("c.id_proceso"), f.id_proceso)
        .igual(QStringLiteral("c.id_nomina"), f.id_nomina)
        .igual(QStringLiteral("c.dpto"), f.id_dpto);
    filtros_trabajador(q, f);
    // For dates 1 to 15 March, a line from 10 to 20 March enters the per-concept layout, because
    // it starts inside, but not the summaries, because it ends outside.
    q.rango(QStringLiteral("c.fecha_inicio"),
            por_concepto ? QStringLiteral("c.fecha_inicio") : QStringLiteral("c.fecha_fin"), f.desde, f.hasta);
}

std::optional<Decimal> suma(const Consulta& r, int col)
{
    // In SQL a sum over nothing but nulls is null; it counts as 0 here instead of being read as a
    // number.
    if (r.es_nulo(col))
        return Decimal(0);
    return r.decimal(col, decimales_monto);
}

QString nombre_orden(int orden, const QString& nombre, const QString& apellido)
{
    // Only order 0, by surname, puts the surname first; the other orders show the first name
    // first.
    return orden == 0 ? apellido + QLatin1Char(' ') + nombre : nombre + QLatin1Char(' ') + apellido;
}

// te_encabezado: the title (20 blanks before it when headings follow), then
// the headings of the column set.
void te_encabezado(Hoja& h, const QString& titulo, bool con_encabezados, bool cuentas)
{
    titulo_bloque(h, con_encabezados ? QString(20, QLatin1Char(' ')) + titulo : titulo);
    if (!con_encabezados)
        return;
    agregar_fila(h);
    const int f = h.filas();
    // With accounts the texts fill columns 1 to 3; without them column 1 stays blank and the other
    // two move one to the right. detalle_reporte and anchos_resumen make the same choice, so the
    // three must get the same flag.
    const QStringList textos =
        cuentas ? QStringList{QStringLiteral("Cédula"), QStringLiteral("Trabajador"), QStringLiteral("Cuenta Bancaria")}
                : QStringList{QString(), QStringLiteral("Cédula"), QStringLiteral("Trabajador")};
    for (int c = 0; c < textos.size(); ++c)
        h.celda(c + 1, f).texto(textos[c]);
    h.celda(4, f).texto(QStringLiteral("Total")).alinear(AlineacionH::Derecha);
    h.bloque(1, f, columnas_totales, f).negrita();
}

// A worker of the summaries.
struct LineaTrabajador {
    QString cedula;
    // Already joined by nombre_orden, so the row writer does not need to know the order.
    QString nombre;
    // Read for both summaries but printed only when the accounts are asked for.
    QString cuenta;
    Decimal total;
};

// detalle_reporte: a summary line.
void detalle_reporte(Hoja& h, const LineaTrabajador& l, bool cuentas)
{
    agregar_fila(h);
    const int f = h.filas();
    if (cuentas) {
        h.celda(1, f).texto(l.cedula);
        h.celda(2, f).texto(l.nombre);
        h.celda(3, f).texto(l.cuenta);
    } else {
        h.celda(2, f).texto(l.cedula);
        h.celda(3, f).texto(l.nombre);
    }
    h.celda(4, f).tipo(TipoCelda::Numero).numero(l.total);
}

// resumen_reporte: the light 3-D rule under the last row, then the totals
// row (the worker count when above 0), bold and right-aligned.
void resumen_reporte(Hoja& h, const QString& titulo, const Decimal& total, int cuenta)
{
    // Taken before the new row is added, so the rule is drawn under the last row already there and
    // not under the totals row itself.
    const int ultima = h.filas();
    if (ultima > 0)
        h.bloque(1, ultima, columnas_totales, ultima).borde(LadoInferior, color_luz_3d());
    agregar_fila(h);
    const int f = h.filas();
    if (cuenta > 0)
        h.celda(2, f).texto(QStringLiteral("Total Trabajadores: ") + QString::number(cuenta));
    h.celda(3, f).texto(titulo);
    h.celda(4, f).tipo(TipoCelda::Numero).numero(total);
    h.bloque(1, f, columnas_totales, f).negrita().alinear(AlineacionH::Derecha);
}

// linea_reporte: a text in column 2, bold without amount.
void linea_reporte(Hoja& h, const QString& texto, const std::optional<Decimal>& monto)
{
    agregar_fila(h);
    const int f = h.filas();
    h.celda(2, f).texto(texto).negrita(!monto);
    if (monto)
        h.celda(4, f).tipo(TipoCelda::Numero).numero(*monto);
}

void preparar(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f, const QColor& fondo)
{
    preparar_hoja(h, 5, columnas_totales);
    encabezado_empresa(c, contexto.empresa, h, titulo_totales(f.desde, f.hasta), columnas_totales, fondo, false);
}

void anchos_resumen(Hoja& h, bool cuentas)
{
    // The wide column follows the name: column 2 with accounts, column 3 without.
    h.poner_ancho_columna(2, cuentas ? 30 : 12.12);
    h.poner_ancho_columna(3, cuentas ? 26.12 : 44);
}

Resultado<void> reporte_por_concepto(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f, int orden,
                                     const QColor& fondo)
{
    preparar(c, contexto, h, f, fondo);
    te_encabezado(h, QStringLiteral("Trabajadores / Conceptos"), false, false);
    // Freezes whatever has been written so far, the company heading and the title, so it must come
    // before the first worker.
    h.congelar(h.filas(), 0);

    ConsultaReporte q = lineas_pagables(
        f, QStringLiteral("d.id_trabajador,d.nombre,d.apellido,c.id_concepto,b.descripcion,sum(c.monto)"));
    // Zero lines are dropped before the sum, so a concept with only zeros gets no row. One whose
    // lines cancel out, such as 50 and -50, still shows with 0.
    q.y(QStringLiteral("c.monto<>0"));
    filtros_lineas(q, f, true);
    q.texto(QStringLiteral(" group by d.id_trabajador,d.cedula,d.apellido,d.nombre,d.fecha_ing,c.id_concepto,"
                           "b.descripcion,b.tipo_concepto,b.prioridad"))
        .ordenar(ordenes_totales, orden)
        .texto(QStringLiteral(",b.tipo_concepto,b.prioridad,d.id_trabajador,c.id_concepto"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    Decimal general;
    Decimal trabajador;
    int cuenta = 0;
    // Empty until the first row is read, which is how the loop knows that there is no previous
    // worker to close.
    std::optional<qint64> anterior;
    while (r.siguiente()) {
        const auto monto = suma(r, 5);
        if (!monto)
            return r.fallo();
        const qint64 id = r.entero(0);
        // A change of id closes the previous block with its subtotal and opens the next one with a
        // bold line. For ids 4, 4, 7 the subtotal of 4 is written when 7 is read.
        if (!anterior || *anterior != id) {
            if (anterior)
                resumen_reporte(h, QStringLiteral("Total Empleado"), trabajador, 0);
            linea_reporte(h, QStringLiteral("%1 %2 %3").arg(id).arg(r.texto(1), r.texto(2)), std::nullopt);
            trabajador = Decimal(0);
            anterior = id;
            ++cuenta;
        }
        linea_reporte(h, r.texto(3) + QLatin1Char(' ') + r.texto(4), *monto);
        trabajador += *monto;
        general += *monto;
    }
    // The loop closes a worker only when another one follows, so the last is closed here. Without
    // rows this still writes a subtotal of 0.
    resumen_reporte(h, QStringLiteral("Total Empleado"), trabajador, 0);
    resumen_reporte(h, QStringLiteral("TOTAL GENERAL: "), general, cuenta);
    return {};
}

Resultado<void> reporte_resumido(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                 const OpcionesTotalTrabajadores& o, const QColor& fondo)
{
    preparar(c, contexto, h, f, fondo);
    anchos_resumen(h, o.cuentas);
    te_encabezado(h, QStringLiteral("Trabajadores"), true, o.cuentas);
    h.congelar(7, 0);

    ConsultaReporte q =
        lineas_pagables(f, QStringLiteral("d.id_trabajador,d.nombre,d.apellido,d.cedula,d.nro_cb,sum(c.monto)"));
    filtros_lineas(q, f, false);
    // d.fecha_ing is not selected, but it is grouped because order 4 sorts by it.
    q.texto(QStringLiteral(" group by d.apellido,d.nombre,d.id_trabajador,d.cedula,d.nro_cb,d.fecha_ing"))
        .ordenar(ordenes_totales, o.orden)
        .texto(QStringLiteral(",d.id_trabajador"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    Decimal general;
    int cuenta = 0;
    while (r.siguiente()) {
        const auto total = suma(r, 5);
        if (!total)
            return r.fallo();
        // A worker whose lines cancel out, such as 300 and -300, gets no row and is not counted.
        if (total->es_cero())
            continue;
        general += *total;
        detalle_reporte(h, {r.texto(3), nombre_orden(o.orden, r.texto(1), r.texto(2)), r.texto(4), *total}, o.cuentas);
        ++cuenta;
    }
    resumen_reporte(h, QStringLiteral("TOTAL GENERAL: "), general, cuenta);
    return {};
}

Resultado<void> reporte_agrupado(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                 const OpcionesTotalTrabajadores& o, const QColor& fondo)
{
    preparar(c, contexto, h, f, fondo);
    anchos_resumen(h, o.cuentas);
    h.congelar(5, 0);

    // The worker types of the lines of any concept.
    ConsultaReporte tipos(QStringLiteral("select distinct a.id_tipo_e,a.descripcion from %1 c "
                                         "join trab_tipo_empleado a on c.id_nomina=a.id_tipo_e "
                                         "join trabajador d on c.id_trabajador=d.id_trabajador where c.monto<>0")
                              .arg(f.tabla()));
    filtros_lineas(tipos, f, false);
    tipos.texto(QStringLiteral(" order by a.id_tipo_e"));
    const auto lista_tipos = leer_grupos(c, tipos);
    if (!lista_tipos)
        return lista_tipos.error();

    // The current departments of each type's workers that have lines.
    ConsultaReporte dptos(
        QStringLiteral("select distinct d.tipotrabajador,a.dpt_id,a.dpt_des from dpto a "
                       "join trabajador d on a.dpt_id=d.dpto where 1=1"));
    // The parenthesis of the exists stays open here and each branch below closes it. The
    // department condition goes inside, so it is tested on the same line that gives the worker his
    // place in the list.
    const QString con_lineas =
        QStringLiteral("exists (select 1 from %1 c where c.id_trabajador=d.id_trabajador").arg(f.tabla());
    if (f.id_dpto > 0)
        dptos.y(con_lineas + QStringLiteral(" and c.dpto=?)"), {f.id_dpto});
    else
        dptos.y(con_lineas + QLatin1Char(')'));
    dptos.igual(QStringLiteral("d.tipo_cb"), f.forma_pago)
        .igual(QStringLiteral("d.id_banco"), f.id_banco)
        .igual(QStringLiteral("d.id_trabajador"), f.id_trabajador)
        .texto(QStringLiteral(" order by d.tipotrabajador,a.dpt_id"));
    const auto dptos_tipo = leer_grupos_por_tipo(c, dptos);
    if (!dptos_tipo)
        return dptos_tipo.error();

    // Every worker's sum by the lines' worker type and department at once,
    // in the order of its grouping.
    ConsultaReporte q = lineas_pagables(
        f, QStringLiteral("c.id_nomina,c.dpto,d.id_trabajador,d.nombre,d.apellido,d.cedula,d.nro_cb,sum(c.monto)"));
    // f.id_nomina is not applied here: it already limits lista_tipos, and the sums of a type
    // outside that list are not looked up.
    q.y(QStringLiteral("d.dpto in (select dpt_id from dpto)")).igual(QStringLiteral("c.id_proceso"), f.id_proceso);
    filtros_trabajador(q, f);
    // This sort fixes the order within each list of sumas, since rows are pushed as they arrive.
    // In this layout o.orden does not change it and only decides how nombre_orden writes the name.
    q.rango(QStringLiteral("c.fecha_inicio"), QStringLiteral("c.fecha_fin"), f.desde, f.hasta)
        .texto(QStringLiteral(" group by c.id_nomina,c.dpto,d.apellido,d.nombre,d.id_trabajador,d.nro_cb,d.cedula "
                              "order by c.id_nomina,c.dpto,d.apellido,d.nombre,d.id_trabajador,d.nro_cb"));
    Consulta rs(c, q.sql());
    if (!rs.ejecutar(q.valores()))
        return rs.fallo();
    // Keyed by the worker type and department of the lines, so the nested loops below find each
    // block's workers without a query per block.
    QHash<QPair<int, int>, std::vector<LineaTrabajador>> sumas;
    while (rs.siguiente()) {
        const auto total = suma(rs, 7);
        if (!total)
            return rs.fallo();
        sumas[{static_cast<int>(rs.entero(0)), static_cast<int>(rs.entero(1))}].push_back(
            {rs.texto(5), nombre_orden(o.orden, rs.texto(3), rs.texto(4)), rs.texto(6), *total});
    }

    Decimal general;
    for (const GrupoReporte& tipo : *lista_tipos) {
        Decimal total_tipo;
        te_encabezado(h, tipo.descripcion, false, o.cuentas);
        // value gives an empty list for a type without departments, so that type still gets its
        // title and a total of 0.
        for (const GrupoReporte& dpto : dptos_tipo->value(tipo.id)) {
            te_encabezado(h, dpto.descripcion, true, o.cuentas);
            Decimal total_dpto;
            // A department without sums prints its headings and a total of 0 in the same way.
            for (const LineaTrabajador& l : sumas.value({tipo.id, dpto.id})) {
                total_dpto += l.total;
                detalle_reporte(h, l, o.cuentas);
            }
            // Totals build upwards from the printed rows: departments of 100 and 50 give a type
            // total of 150, which then goes into the grand total.
            total_tipo += total_dpto;
            resumen_reporte(h, QStringLiteral("TOTAL ") + dpto.descripcion, total_dpto, 0);
        }
        general += total_tipo;
        resumen_reporte(h, QStringLiteral("TOTAL ") + tipo.descripcion, total_tipo, 0);
    }
    resumen_reporte(h, QStringLiteral("TOTAL GENERAL: "), general, 0);
    return {};
}

// A payment-form row: the label in column 3, the total paid in column 4.
Resultado<void> fila_pago(Conexion& c, Hoja& h, const FiltroNomina& f, const QString& etiqueta,
                          const QStringList& formas)
{
    Decimal total;
    // Without payment forms nothing is queried, but the row is still written with 0, so the layout
    // keeps its three rows.
    if (!formas.isEmpty()) {
        FiltroTotalPagado filtro;
        filtro.dentro_del_periodo = true;
        filtro.trabajadores.tipos_cuenta = formas;
        filtro.id_sucursal = f.id_sucursal;
        // An id of 0 or less is no choice of bank and leaves the filter's own default in place.
        if (f.id_banco > 0)
            filtro.id_banco = f.id_banco;
        const auto r = total_pagado_periodo(c, f.tabla(), f.corrida(), filtro);
        if (!r)
            return r.error();
        total = *r;
    }
    fila_montos(h, 3, etiqueta, 4, {total});
    return {};
}

Resultado<void> totales_forma_pago(Conexion& c, Hoja& h, const FiltroNomina& f)
{
    // The empty row separates the payment forms from the last total of the summary.
    agregar_fila(h);
    const QString efectivo = QStringLiteral("EF");
    const QString cheques = QStringLiteral("CH");
    QStringList transferencias;
    // With no form chosen, CA and CC together count as transfers; with CA chosen, only CA does.
    // Choosing EF or CH leaves the list empty, so the transfer row shows 0.
    if (f.forma_pago.isEmpty())
        transferencias = {QStringLiteral("CA"), QStringLiteral("CC")};
    else if (f.forma_pago != efectivo && f.forma_pago != cheques)
        transferencias = {f.forma_pago};
    // Each row is tried only if the one before it succeeded, and the first failure is what the
    // caller gets.
    Resultado<void> r = fila_pago(c, h, f, QStringLiteral("Total Transferencia"), transferencias);
    if (r)
        r = fila_pago(c, h, f, QStringLiteral("Total Efectivo"), {efectivo});
    if (r)
        r = fila_pago(c, h, f, QStringLiteral("Total Cheques"), {cheques});
    return r;
}

}  // namespace

QStringList ordenes_total_trabajadores()
{
    // The position of each text is the number looked up in ordenes_totales, so both lists must
    // change together: "Cédula" is 3 here and sorts by d.cedula desc there.
    return {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"), QStringLiteral("Cédula"),
            QStringLiteral("Fecha Ingreso")};
}

Resultado<void> totales_por_trabajador(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                       const OpcionesTotalTrabajadores& o, const QColor& fondo)
{
    // agrupado counts only when resumido is set; without it the per-concept layout is used
    // whatever its value.
    Resultado<void> r = !o.resumido  ? reporte_por_concepto(c, contexto, h, f, o.orden, fondo)
                        : o.agrupado ? reporte_agrupado(c, contexto, h, f, o, fondo)
                                     : reporte_resumido(c, contexto, h, f, o, fondo);
    // The summaries end with the payment forms, also after a failure.
    if (o.resumido) {
        // An error of the layout takes precedence: a failure of the payment forms is returned only
        // when the layout itself succeeded.
        const auto pagos = totales_forma_pago(c, h, f);
        if (r && !pagos)
            r = pagos;
    }
    // Runs whether or not a step failed, so a sheet left incomplete by an error is locked as well.
    bloquear_hoja(h);
    return r;
}
