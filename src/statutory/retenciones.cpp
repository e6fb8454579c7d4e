/*
 * Sums each worker's taxable payroll lines by withholding percentage, works out the tax withheld
 * and lays the result out on a five-column sheet. listar_retenciones builds one grouped statement
 * from the options, then computes and filters the withholding in code, row by row.
 * construir_retenciones draws the heading, reads the listing, adds a row per result and closes
 * with the totals. That order matters, because totalizar_retenciones takes the row above its own
 * as the end of the range it sums.
 */
#include "statutory/retenciones.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

namespace {

// trab_nomina.monto and porc_islr are double(15,2) or finer.
constexpr int decimales_retenido = Decimal::escala;

// Every order ends in the worker id, which settles ties and keeps the rows of one worker together
// when he has several percentages.
constexpr ClaveOrden ordenes[] = {
    {static_cast<int>(OrdenRetenciones::Apellido), "b.apellido,b.nombre,b.id_trabajador"},
    {static_cast<int>(OrdenRetenciones::Nombre), "b.nombre,b.apellido,b.id_trabajador"},
    {static_cast<int>(OrdenRetenciones::Codigo), "b.id_trabajador"},
    {static_cast<int>(OrdenRetenciones::Cedula), "b.cedula desc,b.id_trabajador"},
    {static_cast<int>(OrdenRetenciones::FechaIngreso), "b.fecha_ing,b.id_trabajador"},
};

}  // namespace

Resultado<std::vector<FilaRetencion>> listar_retenciones(Conexion& c, const OpcionesRetenciones& o)
{
    // The text already ends in a where condition with its own placeholder, so the filters added
    // below extend that condition.
    ConsultaReporte q(
        QStringLiteral("select sum(a.monto) as total,b.id_trabajador,b.nombre,b.apellido,b.rif,a.porc_islr as porc "
                       "from trab_tipo_nomina as d inner join (trab_conceptos as c inner join "
                       "(trab_nomina as a inner join trabajador as b on a.id_trabajador=b.id_trabajador) "
                       "on c.id_concepto_nomina = a.id_concepto) on d.id_tipo_nomina = c.id_tipo_nomina "
                       "where c.base_islr=?"));
    // The columns of the order are grouped too (each follows from the
    // worker), so that either kind accepts the order.
    QString grupo =
        QStringLiteral(" group by b.rif,b.id_trabajador,a.porc_islr,b.nombre,b.apellido,b.cedula,b.fecha_ing");
    // Grouping by the period's dates splits a worker's sum per payroll period, and it is also what
    // lets the order below use a.fecha_inicio.
    if (o.agrupado)
        grupo += QStringLiteral(",a.fecha_inicio,a.fecha_fin");
    // The group and having text must come after the last filter, since the filters belong to the
    // where clause. The having drops groups whose lines cancel out, such as 500 and -500.
    q.rango(QStringLiteral("a.fecha_inicio"), QStringLiteral("a.fecha_fin"), o.desde, o.hasta)
        .igual(QStringLiteral("a.id_proceso"), o.id_proceso)
        .igual(QStringLiteral("a.id_nomina"), o.id_nomina)
        .igual(QStringLiteral("a.suc_id"), o.id_sucursal)
        .texto(grupo + QStringLiteral(" having sum(a.monto) <> 0"));
    // Added behind the chosen order, so it only sorts the rows of one worker: by percentage, then
    // by the start of the period.
    QString orden = QStringLiteral(",a.porc_islr");
    if (o.agrupado)
        orden += QStringLiteral(",a.fecha_inicio");
    q.ordenar(ordenes, static_cast<int>(o.orden));
    Consulta r(c, q.sql() + orden);
    // The value for base_islr goes first because its placeholder stands in the opening text, ahead
    // of those the filters added.
    QVariantList valores{c.dialecto().valor_verdadero};
    valores += q.valores();
    if (!r.ejecutar(valores))
        return r.fallo();
    std::vector<FilaRetencion> filas;
    while (r.siguiente()) {
        FilaRetencion f;
        const auto total = leer_decimal(r, 0, decimales_retenido);
        if (!total)
            return total.error();
        const auto porc = leer_decimal(r, 5, decimales_retenido);
        if (!porc)
            return porc.error();
        f.total = *total;
        f.porc = *porc;
        // A base of 1000 at 3 gives 3000, divided by 100 is 30. Both steps keep the full scale of
        // Decimal, so no rounding to cents happens here.
        f.retencion = dividir(multiplicar(f.total, f.porc, Decimal::escala), Decimal(100), Decimal::escala);
        // 1000 at 3 % gives 30 and is shown; 1000 at 0 % is shown only without solo_con_retencion;
        // -500 at 3 % gives -15 and is skipped.
        const bool mostrar = f.retencion > Decimal() || (!o.solo_con_retencion && f.porc == Decimal());
        if (!mostrar)
            continue;
        f.id_trabajador = static_cast<int>(r.entero(1));
        f.rif = r.texto(4);
        f.nombre = r.texto(3) + QLatin1Char(' ') + r.texto(2);
        filas.push_back(std::move(f));
    }
    return filas;
}

QString titulo_retenciones(const QDate& desde, const QDate& hasta)
{
    QString t = QStringLiteral("RESUMEN DE ISLR");
    // One valid date is enough to add both halves of the range to the title.
    if (desde.isValid() || hasta.isValid())
        t += QStringLiteral(" Desde ") + fecha_visible(desde) + QStringLiteral(" Al ") + fecha_visible(hasta);
    return t;
}

void preparar_hoja_retenciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                               const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_legal, columnas_retenciones);
    titulos_legales(h, {"Rif", "Razón Social", "Sueldo", "% Retención", "Total"});
    encabezado_empresa(c, empresa, h, titulo, columnas_retenciones, fondo, false);
}

void agregar_fila_retencion(Hoja& h, const FilaRetencion& f)
{
    // The row is added first, so h.filas() is then the number of the new row.
    agregar_fila(h);
    const int r = h.filas();
    h.celda(1, r).texto(f.rif);
    h.celda(2, r).texto(f.nombre);
    h.celda(3, r).numero(f.total);
    h.celda(4, r).numero(f.porc);
    h.celda(5, r).numero(f.retencion);
}

void totalizar_retenciones(Hoja& h, int listados)
{
    agregar_fila(h);
    const int r = h.filas();
    h.celda(1, r).texto(QStringLiteral("Total trabajadores (%1)").arg(listados));
    h.celda(4, r).texto(QStringLiteral("Total General: "));
    // Three workers fill rows 7 to 9, the totals land in row 10 and the formula reads SUM(E7:E9).
    h.celda(5, r).formula(QStringLiteral("SUM(E7:E%1)").arg(r - 1));
    h.fila(r).negrita();
}

Resultado<void> construir_retenciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesRetenciones& o,
                                      const QColor& fondo)
{
    // Drawn before the read, which is why a failed read still leaves a sheet with its heading.
    preparar_hoja_retenciones(c, empresa, h, titulo_retenciones(o.desde, o.hasta), fondo);
    const auto filas = listar_retenciones(c, o);
    if (!filas)
        return filas.error();
    for (const FilaRetencion& f : *filas)
        agregar_fila_retencion(h, f);
    // Has to follow the last worker row: the formula covers what is above the totals row at this
    // moment.
    totalizar_retenciones(h, static_cast<int>(filas->size()));
    return {};
}
